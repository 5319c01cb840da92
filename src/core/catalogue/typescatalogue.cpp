/*
 * Sends a device to the user's catalogue or to types.db, opening a new manager for each call.
 */
#include "core/catalogue/typescatalogue.h"
#include "core/catalogue/typesdbmgr.h"
#include "core/catalogue/usercatalogue.h"

bool TTypesCatalogue::InitDevice(TDevice& Device) const
{
    if (Device.IsUserType())
        return TUserCatalogue().InitDevice(Device, Device.FUserType);
    return TTypesDBMgr().InitDevice(Device);
}
