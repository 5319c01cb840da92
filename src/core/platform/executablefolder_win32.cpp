/*
 * Asks Windows for the running executable's path and drops the file name.
 */
#include "core/platform/executablefolder.h"

#include <QDir>

#include <windows.h>

QString ExecutableFolder()
{
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    // A result equal to the buffer size means a truncated path.
    if (n == 0 || n >= std::size(path))
        return QString();
    return QDir::fromNativeSeparators(QString::fromWCharArray(path, int(n)))
        .section(QLatin1Char('/'), 0, -2);
}
