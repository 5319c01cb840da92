#pragma once
class QCoreApplication;

// Installs the translations of the system locale (quillon_<locale>.qm from translations/ in the
// program folder, and Qt's own). The program has no language setting of its own.
void InstallTranslations(QCoreApplication& app);
