/*
 * Resolves the /proc/self/exe link and drops the last path component.
 */
#include "core/platform/executablefolder.h"

#include <QFileInfo>

QString ExecutableFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}
