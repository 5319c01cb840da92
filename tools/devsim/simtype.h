#pragma once
// A simulated device made from a device type of a catalogue: the shipped types.db (found by
// name) or the user's usertypes.db. Every register holds its default, 0 or the lower limit when
// 0 is outside the limits, laid out in the register's word order (floats as their IEEE bits).
#include "simdevice.h"

#include <QString>

// Throws std::runtime_error when neither catalogue has the type or a catalogue cannot be read.
// userTypesDb may be missing: then only the shipped catalogue is asked.
SimDeviceConfig SimDeviceOfType(const QString& typeName, const QString& typesDb,
                                const QString& userTypesDb);

// Whether the value that the limit's registers hold among registers lies within its limits
// (floats: the value times 10^decimals; a NaN never does).
bool SimWithinLimits(const SimLimit& limit, const std::map<uint16_t, uint16_t>& registers);
