#pragma once

class TDevice;

// What a device list fills the devices it adds from: the device type catalogue, handed in by
// whoever owns it (the program hands types.db to the settings' port lists at start-up), or a
// test's own. Used from the window's thread and from workers alike.
class TDeviceCatalogue
{
public:
    virtual ~TDeviceCatalogue() = default;
    // Fills the type data of a device whose MBID is set, then its registers. Throws on catalogue
    // errors (EDatabaseError when the catalogue cannot be read at all). False when no type has
    // the MBID: the device keeps the unknown type's name.
    virtual bool InitDevice(TDevice& Device) const = 0;
};
