#pragma once
// The catalogue the programs hand to their settings and port lists: types.db in the program
// folder of the moment, so one object serves every test.
#include "core/catalogue/typescatalogue.h"

inline const TDeviceCatalogue& ProgramCatalogue()
{
    static const TTypesCatalogue catalogue;
    return catalogue;
}
