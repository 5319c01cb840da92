#pragma once
#include <QIcon>

// The window's shared 16-pixel icon list, by role. The numbers are the list's indexes, which the
// tree and grid rules name.
enum TIconRole {
    icoComPort = 0,
    icoDeviceNew = 2,           // never identified, configurable
    icoDeviceNewDetectOnly = 3, // never identified, detected only
    icoRegEditable = 4,
    icoRegReadOnly = 6,
    icoRegNoEditor = 8,
    icoRead = 14,
    icoWrite = 15,
    icoUndo = 16,
    icoOpen = 17,
    icoSaveAs = 18,
    icoRegWithDependents = 19,
    icoDeviceIdentified = 20,
    icoDeviceNoAnswer = 21,
    icoDetectOnlyIdentified = 22,
    icoDetectOnlyNoAnswer = 23,
    icoRegistersTab = 24,
    icoSpecialFunctionsTab = 25,
    icoNetworkLine = 26,
};

// The icon of a role: the desktop's icon theme where it has a fitting one, else the program's
// own. Null for an index the list does not have.
QIcon SharedIcon(int role);

// One of the program's own pictures (data/icons), by name: its SVG drawing, or where the
// resources hold pictures instead, those at each size.
QIcon OwnIcon(const QString& name);
