#pragma once
// Devices placed on a line by hand: another maker's device knows nothing of our identification,
// and a device of ours may be placed without a scan of the line.
#include "core/model/device.h"

#include <QString>
#include <optional>
#include <vector>

class TComPortItem;

// A type a device can be added as.
struct TAddableType
{
    QString Name;
    TDeviceTypeKey Key;
    bool User = false; // from the user's catalogue
};

// The shipped types that have registers, then the user's, each list by name.
std::vector<TAddableType> AddableTypes();
// The type of that name (the user's when a shipped type has no such name); none when unknown.
std::optional<TDeviceTypeKey> AddableTypeNamed(const QString& name);

// The highest address a device may have on a line.
constexpr int HighestDeviceAddress = 247;

// Places a device of the type at the address of the line, replacing a device there, and loads
// its type. nullptr with the reason when the address is not one a device can have or the type
// cannot be loaded.
TDevice* AddDeviceByHand(TComPortItem& port, int address, const TDeviceTypeKey& type,
                         QString* error);
