/*
 * Supplies the library's file name for Windows builds.
 */
#include "core/platform/librarynames.h"

QString MasterLibraryName()
{
    return QStringLiteral("modbus.dll");
}
