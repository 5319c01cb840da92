/*
 * Finds devices on the lines, identifies the one selected and adds or removes devices by hand.
 * Scans and identifications run in workers, at most one of these being started on a port that is
 * free; their handlers bring the results back and tell the views by signals. FSelected and
 * FIdentifyWhenFree carry a selection that has to wait for a busy port, until PortFreed takes it
 * up again. Before a port's devices are replaced the selection on it is let go, so views drop the
 * old device before the new list is signalled.
 */
#include "core/workspace/detectiontool.h"
#include "core/workspace/adddevice.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/model/device.h"
#include "core/workers/devicethr.h"
#include "core/workers/portactivity.h"
#include "core/workers/workerresults.h"

#include <QPointer>

namespace {
// For a device of ours both statuses must be 0 or more and the check registers tested; if one of
// these is lacking, selecting the device identifies it again.
bool identified(const TDevice& d)
{
    // Another maker's device has nothing of ours to tell; it is asked once to name itself.
    if (d.IsUserType())
        return d.FDeviceIdStatus >= 0;
    return d.FReportSlaveStatus >= 0 && d.FDevInfoStatus >= 0 && d.CheckRegs.Tested;
}

// "COM3", or a network line's address.
QString lineName(const TDevice& d)
{
    if (d.Parent() && d.Parent()->Parent())
        return d.Parent()->Parent()->Name();
    return QStringLiteral("COM%1").arg(d.ComNumber());
}
} // namespace

TDetectionTool::TDetectionTool(TAppSettings& settings, TPortActivity& ports,
                               TUserQuestions& questions, QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
    // A port that becomes busy just has its display renewed; one that is freed may also have a
    // selected device waiting for it.
    connect(&FPorts, &TPortActivity::PortBusy, this, &TDetectionTool::PortInvalidated);
    connect(&FPorts, &TPortActivity::PortFreed, this, &TDetectionTool::PortFreed);
}

// Starts a scan of the active ports or, when any port is busy, stops the work on all of them. The
// same call therefore serves as start and stop.
void TDetectionTool::DetectAll(bool readdressing)
{
    if (!FPorts.BusyPorts().isEmpty()) {
        // Stopping is confirmed in addressing mode alone, as it can leave devices with overlapping
        // addresses; otherwise the workers are stopped without a question.
        if (readdressing) {
            const QString question =
                tr("Are you sure you want to stop automatic addressing mode?\n\n"
                   "Make sure that all devices on the network have been readressed by set 255 "
                   "(FFh) or 0 address. "
                   "Devices that have not been readdressed may overlap with just readdressed, "
                   "which will cause "
                   "problems with the configuration for each of them.");
            if (FQuestions.Ask({.Icon = diWarning,
                                .Buttons = {dbYes, dbNo},
                                .Default = dbNo,
                                .Html = PlainTextHtml(question)}) != dbYes)
                return;
        }
        FPorts.Workers().TerminateAll();
        return;
    }
    // While the ports are being looked for no worker may be running yet, so the busy test above
    // does not catch a second call; this flag does.
    if (FCheckingPorts)
        return; // the scan starts as soon as the ports are known
    const TDetectMode mode =
        Mode(readdressing, tr("Please set 255 (0xFF) or 0 address for each device on every "
                              "network you want to readdress."));
    // The list of ports is about to be rebuilt, so the selection goes before the tree and the list
    // do.
    ClearSelection();
    emit TreeCleared();
    // Opening every port number can take a while (adapters, Bluetooth ports): done in the
    // background, the scan starts when the list is known.
    FCheckingPorts = true;
    emit StatusMessage(tr("Looking for serial ports…"));
    ProbePortsInBackground(
        FSettings.COMPorts().NumbersToCheck(100, 1), this, [this, mode](const auto& statuses) {
            // Cleared before the scans start; from then on busy ports are what turns a further
            // call into a stop.
            FCheckingPorts = false;
            emit StatusMessage(QString()); // the tree shows the scans now
            emit TreeCleared();            // it points into the list that is rebuilt
            TComPorts& ports = FSettings.COMPorts();
            // A port that a worker took meanwhile stays as it is.
            auto found = statuses;
            std::erase_if(found, [this](const auto& s) { return FPorts.IsPortBusy(s.first); });
            ports.TakeStatuses(found);
            for (int i = 0; i < ports.Count(); ++i)
                if (ports.Items(i).Active)
                    StartDetection(ports.Items(i), mode);
        });
}

// For readdressing the user is told how to prepare the devices before the mode is returned, so the
// text comes before the scan begins.
TDetectMode TDetectionTool::Mode(bool readdressing, const QString& howTo)
{
    if (!readdressing)
        return dmScanAll;
    FQuestions.Tell(PlainTextHtml(howTo), diInformation);
    return dmReaddress;
}

void TDetectionTool::DetectPort(int comNumber, bool readdressing)
{
    TComPorts& ports = FSettings.COMPorts();
    const int i = ports.IndexByNumber(comNumber);
    if (i < 0)
        return;
    TComPortItem& port = ports.Items(i);
    const TDetectMode mode = Mode(
        readdressing, tr("Please set 255 (0xFF) or 0 address for each device on this network."));
    // Any worker on the port is stopped, not just a scan, and no new one is started; a further
    // call can start the scan.
    if (TModbusThr* worker = FPorts.Workers().FindThreadByComNumber(port.Number)) {
        worker->Terminate();
        return;
    }
    StartDetection(port, mode);
}

// The selection is let go before ScanStarting is sent, so that its slots no longer find a selected
// device on this port.
void TDetectionTool::StartDetection(TComPortItem& port, TDetectMode mode)
{
    LetGoOfPort(port.Number);
    emit ScanStarting(port);
    // Tested after the signal, so that work begun on the port by one of its slots is noticed too.
    if (FPorts.IsPortBusy(port.Number))
        return;
    auto* worker = new TMBDetectDevicesThr(&port, nullptr, mode);
    emit ScanProgress(port.Number, 0, 0);
    // The port number is copied into the handler, which then does not depend on the port item
    // still being there when progress arrives.
    connect(worker, &TMBDetectDevicesThr::Scanned, this,
            [this, com = port.Number](int found, double percent) {
                emit ScanProgress(com, found, percent);
            });
    // If the tool is gone the result is still taken over, just without the signals and without
    // letting go of a selection.
    worker->SetOnTerminate([tool = QPointer<TDetectionTool>(this)](TModbusThr* w) {
        auto& scan = *static_cast<TMBDetectDevicesThr*>(w);
        if (tool)
            tool->DetectionEnded(scan);
        else
            TakeDetectionResult(scan);
    });
    worker->SetOnInvalidate([tool = QPointer<TDetectionTool>(this)](TModbusThr* w) {
        if (tool)
            emit tool->PortInvalidated(w->ComNumber());
    });
    worker->start();
}

void TDetectionTool::DetectionEnded(TMBDetectDevicesThr& worker)
{
    emit ScanEnded(worker.ComNumber());
    TComPorts& ports = FSettings.COMPorts();
    const int i = ports.IndexByNumber(worker.ComNumber());
    // The number alone is not enough: the list may have been rebuilt with another item for the
    // same port, and the scan's result belongs to the item it was started with.
    if (i < 0 || &ports.Items(i) != worker.ComPort())
        return; // the port left the settings meanwhile
    // The port's devices are replaced: a device selected from it is let go first.
    LetGoOfPort(worker.ComNumber());
    TakeDetectionResult(worker);
    emit PortDevicesReplaced(ports.Items(i));
}

void TDetectionTool::Select(const std::shared_ptr<TDevice>& device)
{
    Select(device, false);
}

// Ends in one of three ways: the device is ready at once, it waits for the port, or its
// identification is started. The device must not be null. A new selection also cancels the wait of
// the one before.
void TDetectionTool::Select(const std::shared_ptr<TDevice>& device, bool identifyAgain)
{
    FSelected = device;
    FIdentifyWhenFree = false;
    const int com = device->ComNumber();
    if (WorkerTouches(com, device.get())) {
        // Its records are being written: they are shown when the worker has let go.
        FIdentifyWhenFree = true;
        emit DeviceWaiting(device);
        emit StatusMessage(tr("%1 is busy: the device is shown when the work on the port has ended")
                               .arg(device->Name()));
        return;
    }
    emit DeviceUpdated(device.get());
    // An identified device is ready unless asked for again. One without a port number or a line
    // cannot be asked anything, so it is shown with what is known.
    if ((identified(*device) && !identifyAgain) || com <= 0 || !device->Parent()) {
        emit DeviceReady(device);
    } else if (FPorts.IsPortBusy(com)) {
        // The device's known data has been signalled above, but DeviceReady waits: PortFreed
        // selects it again when the port is free.
        FIdentifyWhenFree = true;
        emit StatusMessage(tr("%1 is busy: %2 is identified when the work on the port has ended")
                               .arg(lineName(*device), device->Name()));
    } else {
        StartIdentification(device);
    }
}

void TDetectionTool::ClearSelection()
{
    FSelected.reset();
    FIdentifyWhenFree = false;
}

// A selection on another port stays. The members are cleared before the signal, so a slot that
// selects something new is not undone here.
void TDetectionTool::LetGoOfPort(int comNumber)
{
    if (!FSelected || FSelected->ComNumber() != comNumber)
        return;
    ClearSelection();
    emit SelectionLost(comNumber);
}

void TDetectionTool::StartIdentification(const std::shared_ptr<TDevice>& device)
{
    emit StatusMessage(
        tr("Identifying %1 at address %2…").arg(device->Name()).arg(device->FAddress));
    emit IdentificationStarted();
    auto* worker = new TMBDeviceThr(device.get(), doReadInfo, std::nullopt, nullptr);
    // The handler holds the device: a detection that replaces it meanwhile does not free it.
    worker->SetOnTerminate([tool = QPointer<TDetectionTool>(this), device](TModbusThr*) {
        // Without the tool there is nobody left to signal, so the handler ends.
        if (!tool)
            return;
        emit tool->IdentificationEnded();
        emit tool->DeviceUpdated(device.get());
        // The user has selected something else meanwhile: this device's display was renewed above,
        // but it must not be presented as the selected one.
        if (tool->FSelected != device)
            return;
        // One of the three answers is enough for the device to count as identified.
        const bool named = device->ReportSlave() || device->DevInfo() || !device->FDeviceId.empty();
        // Exception 1: another maker's device that does not offer identification.
        const bool refused = device->IsUserType() && device->FDeviceIdStatus == mbsException;
        emit tool->StatusMessage(named     ? tr("%1 identified").arg(device->Name())
                                 : refused ? tr("%1 does not name itself").arg(device->Name())
                                           : tr("%1 did not answer the identification").arg(device->Name()));
        // Sent also when the device refused or stayed silent, so that the selection does not wait
        // for good.
        emit tool->DeviceReady(device);
    });
    worker->start();
}

void TDetectionTool::Reidentify(const std::shared_ptr<TDevice>& device)
{
    const int com = device->ComNumber();
    // Tested before the identification is forgotten; otherwise a busy port would leave the device
    // without the old one and without a new one.
    if (FPorts.IsPortBusy(com)) {
        emit StatusMessage(
            tr("%1 is busy: identify the device again when the work on the port has ended")
                .arg(lineName(*device)));
        return;
    }
    device->ForgetIdentification();
    emit DeviceUpdated(device.get());
    // The true makes Select ask the device even if it would still count as identified.
    Select(device, true);
}

// Returns nullptr when the port is unknown or busy, the user declines a replacement, or the device
// cannot be added.
TDevice* TDetectionTool::AddDevice(int comNumber, int address, const TDeviceTypeKey& type)
{
    TComPorts& ports = FSettings.COMPorts();
    const int i = ports.IndexByNumber(comNumber);
    if (i < 0)
        return nullptr;
    TComPortItem& port = ports.Items(i);
    if (FPorts.IsPortBusy(comNumber)) {
        FQuestions.Tell(tr("%1 is busy: add the device when the work on the port has ended.")
                            .arg(port.Name()),
                        diWarning);
        return nullptr;
    }
    // An index below 0 means that the address is free, and the device is then added without a
    // question.
    const int existing = port.Devices().DeviceIndexByAddr(address);
    if (existing >= 0 &&
        FQuestions.Ask({.Icon = diQuestion,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = tr("%1 already has %2 at address %3. Replace it?")
                                    .arg(port.Name(), port.Devices().Items(existing).Name())
                                    .arg(address)}) != dbYes)
        return nullptr;
    // Let go before the list changes, as the selected device may be the very one that is replaced.
    LetGoOfPort(comNumber);
    QString error;
    TDevice* device = AddDeviceByHand(port, address, type, &error);
    // Sent on failure too, before the reason is told, so the views show the list as it now stands.
    emit PortDevicesReplaced(port);
    if (!device)
        FQuestions.Tell(error, diError);
    else
        emit StatusMessage(tr("%1 added at address %2 of %3")
                               .arg(device->Name())
                               .arg(address)
                               .arg(port.Name()));
    return device;
}

bool TDetectionTool::RemoveDevice(const std::shared_ptr<TDevice>& device)
{
    // Yields no port for a null device and for one that has already left its line.
    TComPortItem* port = device && device->Parent() ? device->Parent()->Parent() : nullptr;
    if (!port)
        return false;
    if (FPorts.IsPortBusy(port->Number)) {
        FQuestions.Tell(PlainTextHtml(tr("%1 is busy: remove the device when the work on the port "
                                         "has ended.")
                                          .arg(port->Name())),
                        diWarning);
        return false;
    }
    // Made before the removal, because the message at the end names the place the device had.
    const QString what =
        tr("%1 at address %2 of %3").arg(device->Name()).arg(device->FAddress).arg(port->Name());
    if (FQuestions.Ask({.Icon = diQuestion,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = PlainTextHtml(tr("Remove %1 from the line's devices? A scan of the "
                                                 "line finds it again if it answers.")
                                                  .arg(what))}) != dbYes)
        return false;
    // Looked up after the question, as the list may have changed while it was open. The pointer is
    // compared too, so that another device that has come to this address is not removed instead.
    const int index = port->Devices().DeviceIndexByAddr(device->FAddress);
    if (index < 0 || &port->Devices().Items(index) != device.get())
        return false;
    LetGoOfPort(port->Number);
    // The line keeps names by address, so the name is emptied along with the device and does not
    // stay behind for whatever is found there next.
    port->SetDeviceName(device->FAddress, QString());
    port->Devices().Delete(index);
    emit PortDevicesReplaced(*port);
    emit StatusMessage(tr("%1 removed").arg(what));
    return true;
}

// Select clears the wait itself and sets it again if the port has been taken anew, so a waiting
// device is tried once each time its port is freed.
void TDetectionTool::PortFreed(int comNumber)
{
    emit PortInvalidated(comNumber);
    if (FIdentifyWhenFree && FSelected && FSelected->ComNumber() == comNumber)
        Select(FSelected);
}

// Tells whether the worker on the port may be changing this device. While the device at address 5
// is being read, one at 7 gets false and can be shown at once if it is identified.
bool TDetectionTool::WorkerTouches(int comNumber, const TDevice* device) const
{
    TModbusThr* worker = FPorts.Workers().FindThreadByComNumber(comNumber);
    if (!worker || qobject_cast<TMBDetectDevicesThr*>(worker))
        return false; // a scan works on its own copy of the port's devices
    if (auto* deviceWorker = qobject_cast<TMBDeviceThr*>(worker))
        return deviceWorker->Device() == device;
    // A worker of another kind gives no device to compare with, so it is taken to touch this one.
    return true;
}
