#pragma once
#include "core/model/devicecatalogue.h"

// types.db in the program folder as the device lists' catalogue, and the user's catalogue for
// the devices of the user's own types. Each device opens a manager of its own, since a manager
// serves one task on one thread: one object serves the window and the workers, and the program
// folder is the one of the moment the device is added.
class TTypesCatalogue : public TDeviceCatalogue
{
public:
    bool InitDevice(TDevice& Device) const override;
};
