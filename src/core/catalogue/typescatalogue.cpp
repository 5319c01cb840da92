#include "catalogue/typescatalogue.h"
#include "catalogue/typesdbmgr.h"

bool TTypesCatalogue::InitDevice(TDevice& Device) const
{
    return TTypesDBMgr().InitDevice(Device);
}
