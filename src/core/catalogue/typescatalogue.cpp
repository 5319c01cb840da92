/*
 * Sends a device to the user's catalogue or to types.db, by its kind of type.
 */
#include "catalogue/typescatalogue.h"
#include "catalogue/typesdbmgr.h"
#include "catalogue/usercatalogue.h"

bool TTypesCatalogue::InitDevice(TDevice& Device) const
{
    if (Device.IsUserType())
        return TUserCatalogue().InitDevice(Device, Device.FUserType);
    return TTypesDBMgr().InitDevice(Device);
}
