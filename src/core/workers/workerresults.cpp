/*
 * Carries what an ended worker gathered over into the port and device objects that the program
 * shows. TakeDetectionResult replaces or extends the port's device list, depending on whether the
 * scan was complete. TakeDeviceWorkerResult loads the raw answers into the device's registers, and
 * uses FUnwritten to carry values that a write failed to deliver from that call to the one for the
 * next read. After a write it also follows a changed address and baud rate.
 */
#include "core/workers/workerresults.h"
#include "core/model/device.h"
#include "core/model/opstatus.h"
#include "core/workers/detectdevices.h"
#include "core/workers/devicethr.h"

#include <algorithm>

void TakeDetectionResult(TMBDetectDevicesThr& worker)
{
    TComPortItem& port = *worker.ComPort();
    if (worker.ComPortCp().WasFullDevicesDetection) {
        std::unique_ptr<TDevices> found = worker.ComPortCp().TakeDevices();
        // This must come before SetDevices, which puts the new list in the place of the one
        // consulted here.
        found->KeepUserTypesOf(port.Devices());
        port.SetDevices(std::move(found));
        port.WasFullDevicesDetection = true;
        return;
    }
    // A stopped scan or a readdressing run saw only part of the line.
    port.Devices().TakeFrom(worker.ComPortCp().Devices());
    // A stopped full scan withdraws the mark of completeness; other modes leave it as it was.
    if (worker.DetectMode() == dmScanAll)
        port.WasFullDevicesDetection = false;
}

namespace {
const TRegister* unmaskedAt(const TRegisters& regs, int regNo)
{
    // Several registers can share a number and differ in their mask; only the one with mask 0 is
    // wanted.
    for (const TRegister* r : regs.FindRegistersByRegNo(regNo, 0))
        if (r->Mask == 0)
            return r;
    return nullptr;
}
} // namespace

void TakeDeviceWorkerResult(TMBDeviceThr& worker, const TBaudrateQuestion& askBaudrate)
{
    TDevice& device = *worker.Device();
    const TDevOperation op = worker.DevOperation();
    // A read counts only when the device answered it; which registers it gave, each register's
    // status says.
    const bool answered = std::any_of(worker.RawAsks.begin(), worker.RawAsks.end(), [](const TRawAsk& a) {
        return a.Status == mbsDone || a.Status == mbsAnswerCorrect || a.Status == mbsException;
    });
    if ((op == doReadSelected || op == doReadAll) && answered)
        device.FWasRead = true;
    if (op == doLogicTest) {
        GetRegsFromRaw(op, worker.NewRegsToSetRaw, device.Regs(), true);
        GetRegsFromRaw(op, worker.RegsToUpdateRaw, device.Regs(), true);
        return;
    }
    if (op == doReadInfo || op == doDoCommands)
        return;
    const bool write = op == doWriteSelected || op == doWriteAll;
    std::vector<TDevice::TUnwrittenValue> unwritten;
    // Picks the edits to restore before the read's values go in. If a write of 7 failed and the
    // register still holds the edit 7, it is kept; if the user has since typed 9 or undone the
    // change, it is dropped.
    if (!write)
        for (const TDevice::TUnwrittenValue& u : device.FUnwritten)
            if (const TRegister* reg = device.Regs().FindRegisterByRegTypeID(u.RegTypeID))
                if (reg->Changed() && reg->CurrentRawValue() == u.Edit)
                    unwritten.push_back(u);
    device.FUnwritten.clear();
    GetRegsFromRaw(op, worker.RawAsks, device.Regs(), false);
    if (!write) {
        for (const TDevice::TUnwrittenValue& u : unwritten)
            if (TRegister* reg = device.Regs().FindRegisterByRegTypeID(u.RegTypeID)) {
                reg->SetCurrentRawValue(u.Edit);
                reg->LastOpStatus = u.Status;
            }
        return;
    }
    // Remembers each value the write did not deliver, with its status, for the read that follows.
    for (const TRawAsk& ask : worker.RawAsks)
        if (ask.Status != mbsDone)
            if (const TRegister* reg = device.Regs().FindRegisterByRegTypeID(ask.RegTypeID))
                device.FUnwritten.push_back({reg->RegTypeID, reg->CurrentRawValue(), ask.Status});
    if (const TRegister* address = unmaskedAt(device.Regs(), 32)) {
        const qint64 value = address->DeviceRawValue().ToInt64();
        if (!address->DeviceRawValue().IsEmpty() && value != device.FAddress && address->LastOpStatus != mbsAddressTaken)
            device.FNewAddress = int(value);
    }
    TComPortItem* port = device.Parent() ? device.Parent()->Parent() : nullptr;
    // The name is moved first, while FAddress still holds the old address.
    if (device.FNewAddress != 0 && device.FNewAddress != device.FAddress) {
        if (port)
            port->MoveDeviceName(device.FAddress, device.FNewAddress);
        device.FAddress = device.FNewAddress;
    }
    const quint32 rate = device.GetBaudrateFromRegValue(false);
    // Only plausible rates pass: 19200 and 110 do, 19205 does not. The question stands last, so it
    // is asked only when the port exists and its rate differs.
    if (rate != 0 && (rate % 100 == 0 || rate == 110) && port && rate != port->Baudrate() && askBaudrate
        && askBaudrate(rate))
        port->SetBaudrate(rate);
}
