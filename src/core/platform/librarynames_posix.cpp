/*
 * Supplies the library's file name for POSIX builds.
 */
#include "core/platform/librarynames.h"

QString MasterLibraryName()
{
    return QStringLiteral("libmbmaster.so");
}
