#pragma once
// What the program does on the GUI thread when a worker has ended, shared by the window and the
// command line.
#include <QtGlobal>
#include <functional>

class TMBDetectDevicesThr;
class TMBDeviceThr;

// The port takes over the devices the detection found: a complete scan replaces its list; a
// stopped scan or a readdressing run adds what it found, so devices found earlier stay.
void TakeDetectionResult(TMBDetectDevicesThr& worker);

// Asked when a write changed the device's baud rate away from its port's: true makes the port
// follow.
using TBaudrateQuestion = std::function<bool(quint32 newBaudrate)>;

// The results of a device worker into its device: read and written values with their statuses,
// the logic test's values as changes, and after a write the device's new address and, when the
// question agrees, its port's new baud rate. A value that a write did not get into the device
// stays an edit, with the status of the write, after the read that follows (unless the user has
// changed or undone it meanwhile).
void TakeDeviceWorkerResult(TMBDeviceThr& worker, const TBaudrateQuestion& askBaudrate);
