/*
 * Lists the device types that can be added without a scan, finds one by name and puts a device of
 * it on a port. Built-in and user types go into one list, and the key stored with each is what
 * AddDeviceByHand passes on to create the device.
 */
#include "core/workspace/adddevice.h"
#include "core/catalogue/typesdbmgr.h"
#include "core/catalogue/usercatalogue.h"
#include "core/modbus/comports.h"

#include <QCoreApplication>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TAddDevice", text);
}
} // namespace

std::vector<TAddableType> AddableTypes()
{
    std::vector<TAddableType> types;
    // Built-in types are keyed by MBID with an empty name, user types by name with MBID 0.
    for (const TDeviceSimpleInfo& info : TTypesDBMgr().GetSupportedDevices(true))
        types.push_back({info.Name, TDeviceTypeKey{info.MBID, {}}, false});
    for (const TDeviceSimpleInfo& info : TUserCatalogue().Types())
        types.push_back({info.Name, TDeviceTypeKey{0, info.Name}, true});
    return types;
}

std::optional<TDeviceTypeKey> AddableTypeNamed(const QString& name)
{
    const std::vector<TAddableType> types = AddableTypes();
    // Built-in types come first in the list, so they win when a user type has the same name. Case
    // matters; only spaces around the typed name are ignored.
    for (const TAddableType& type : types)
        if (type.Name == name.trimmed())
            return type.Key;
    return std::nullopt;
}

TDevice* AddDeviceByHand(TComPortItem& port, int address, const TDeviceTypeKey& type,
                         QString* error)
{
    // Each failure writes its text through error, so the pointer must not be null.
    if (address < 1 || address > HighestDeviceAddress) {
        *error = tr("A device's address lies between 1 and %1.").arg(HighestDeviceAddress);
        return nullptr;
    }
    if (!port.Catalogue()) {
        *error = tr("There is no device type catalogue.");
        return nullptr;
    }
    TDevice* device = port.Devices().AddInitialized(address, type, *port.Catalogue());
    if (device) // another device in its place: the name was the one it replaced
        port.SetDeviceName(address, QString());
    else
        *error = tr("The device type could not be loaded; the event log says why.");
    return device;
}
