#include "core/platform/versioninfo.h"
#include "buildversion.h"

QString ProductName()
{
    return QStringLiteral("Quillon");
}

TFileVersion FileVersion()
{
    return {QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH,
            QUILLON_VERSION_TWEAK};
}

QString FileVersionText()
{
    const TFileVersion v = FileVersion();
    return QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
}
