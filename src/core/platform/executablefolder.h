#pragma once
#include <QString>

// The folder of the running program's executable, with forward slashes. Works before (and
// without) a QCoreApplication, unlike applicationDirPath().
QString ExecutableFolder();
