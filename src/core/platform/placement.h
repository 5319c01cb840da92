#pragma once
#include <QSettings>
#include <memory>

// Where the user's window placement is kept, under the current user: window.ini in the program's
// folder of the user's configuration folder, or on Windows the registry key
// HKEY_CURRENT_USER\Software\Quillon\window. Restoring it brings a window that would be off every
// screen back on one.
std::unique_ptr<QSettings> PlacementSettings();
