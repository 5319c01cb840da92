#pragma once
#include <QString>

// The folder that holds main.db, types.db, EventLog.txt, Firmwares/ and the other files of the
// program: $QUILLON_HOME when set, otherwise the folder of the running executable.
// Returned without a trailing separator.
QString ProgramFolder();

// A file or folder name inside the program folder.
QString ProgramFile(const QString& name);
