#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("QUILLON_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    // Works before (and without) a QCoreApplication, unlike applicationDirPath().
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString ProgramFile(const QString& name)
{
    return ProgramFolder() + QLatin1Char('/') + name;
}
