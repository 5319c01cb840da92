#pragma once
// The service block's words as the settings hold them, or their built-in values without settings.
#include "core/app/appsettings.h"

inline quint16 ServiceSetting(std::atomic<int> TAppSettings::*field, quint16 fallback)
{
    const TAppSettings* settings = AppSettings();
    return settings ? quint16((settings->*field).load()) : fallback;
}
