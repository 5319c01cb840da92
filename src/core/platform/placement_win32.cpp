/*
 * The application name fills the organization part of the registry path, so set it first.
 */
#include "core/platform/placement.h"

#include <QCoreApplication>

std::unique_ptr<QSettings> PlacementSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::applicationName(), QStringLiteral("window"));
}
