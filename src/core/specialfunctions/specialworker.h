#pragma once
// What the special functions' bus commands share: a device worker that sends the command's
// prepared requests with the functions' progress bar, and the outcome of its run.
#include "core/workers/devicethr.h"

#include <QString>

class TDevice;

// The functions' progress bar: red to maroon, without its value.
TProgressAppear SpecialProgressAppear();

// A device worker for the device that sends asks by operation (doWriteAll or doDoCommands), its
// progress bar in progParent. The caller sets its end handler and starts it.
TMBDeviceThr* CreateSpecialWorker(TDevice* device, TDevOperation operation, TRawAsks asks,
                                  QObject* progParent);

// How a command ended. Done only when the device took every request that must reach it.
struct TSpecialResult
{
    bool Done = false;
    QString Text; // for the user; the event log has it too
};

// The status of a request for the user: "not sent" when it never went out.
QString SpecialAskStatusText(const TRawAsk& ask);
// Logs the result for the worker: information when done, an error otherwise.
TSpecialResult LogSpecialResult(TMBDeviceThr& worker, TSpecialResult result);
