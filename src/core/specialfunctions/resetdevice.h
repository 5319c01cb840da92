#pragma once
// Restoring a device's factory settings: two writes to its service block, an unlock with the
// access code of its type and the reset command carrying the device's serial number, so that
// only the device with that number obeys.
#include "core/specialfunctions/specialworker.h"

#include <optional>

class TDevice;
class TDeviceType;

constexpr int ResetFunctionID = 1;

// The first parameter of the type's reset function as the catalogue lists it; empty when the
// type lists none (or no reset).
QString ResetFunctionParam(const TDeviceType& type);
// The access code a parameter gives, read as hexadecimal: the setting's default when it is
// empty, 0 when it is no 16-bit hexadecimal number.
quint16 ResetAccessCode(const QString& param);
// The same parameter also names the lowest software version that may be reset: false when the
// device's version is below it. An empty parameter sets no limit.
bool ResetAllowedForVersion(const TDevice& device);

// The unlock and the reset request for the device; none when its serial number is unknown (it
// has no identification), and error says so.
std::optional<TRawAsks> PrepareResetQuery(const TDevice& device, quint16 accessCode,
                                          QString* error = nullptr);
// A worker that writes the requests one after the other; a failed write is tried once more on
// its own, the reset too.
TMBDeviceThr* CreateResetWorker(TDevice* device, TRawAsks asks, QObject* progParent);
// On the GUI thread after the run: done only when the device took the unlock and the reset.
// The result goes to the event log.
TSpecialResult TakeResetResult(TMBDeviceThr& worker);
