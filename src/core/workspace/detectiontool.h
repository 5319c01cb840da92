#pragma once
#include "core/workers/detectdevices.h"

#include "core/workspace/workspacetool.h"
#include <memory>

class TAppSettings;
class TComPortItem;
class TDevice;
struct TDeviceTypeKey;
class TPortActivity;
class TUserQuestions;

// The work behind the device tree: finds the devices on every active port or on one (a scan of
// the address range, or readdressing), stops it, and identifies the selected device as soon as
// its port is free. It tells what happened through its signals; the tree shows it.
class TDetectionTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    TDetectionTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                   QObject* parent = nullptr);

    // Every active port, after the list of ports has been looked for in the background; while
    // workers run, stops them all instead.
    void DetectAll(bool readdressing);
    // The port's devices; while a worker holds the port, stops it instead.
    void DetectPort(int comNumber, bool readdressing);
    // The ports are being looked for; a scan starts when they are known.
    bool CheckingPorts() const { return FCheckingPorts; }

    // The device is selected: shown once its identification is settled, identified first when
    // it was not yet and waiting for its port when a worker holds it.
    void Select(const std::shared_ptr<TDevice>& device);
    void ClearSelection();
    std::shared_ptr<TDevice> Selected() const { return FSelected; }
    // Forgets what the device told about itself and identifies it again (another maker's device
    // too: its device identification is read anew).
    void Reidentify(const std::shared_ptr<TDevice>& device);
    // Places a device of the type at the address of the port without a scan, after asking
    // before it replaces one there; not while a worker holds the port. The device, or nullptr
    // (the user was told why, or chose to keep the device there).
    TDevice* AddDevice(int comNumber, int address, const TDeviceTypeKey& type);
    // Takes the device off its line's list after asking (a device that is gone, or was added at
    // the wrong address); not while a worker holds the port. True when it was removed.
    bool RemoveDevice(const std::shared_ptr<TDevice>& device);

signals:
    // The tree lets go of every port and device (the port list is rebuilt).
    void TreeCleared();
    // A scan of the port starts: its node shows it empty.
    void ScanStarting(TComPortItem& port);
    void ScanProgress(int comNumber, int found, double percent);
    void ScanEnded(int comNumber);
    // The scan's findings replaced the port's devices.
    void PortDevicesReplaced(TComPortItem& port);
    // The selected device was let go: its port's devices are about to be replaced.
    void SelectionLost(int comNumber);
    // What is shown of the port may have changed (a worker started, ended or changed it).
    void PortInvalidated(int comNumber);
    // The selected device's records are being written by a worker: shown when it has let go.
    void DeviceWaiting(std::shared_ptr<TDevice> device);
    // The device's identification changed, or is settled for the selected device.
    void DeviceUpdated(TDevice* device);
    // The selected device is identified as far as it can be: its pages show it.
    void DeviceReady(std::shared_ptr<TDevice> device);
    void IdentificationStarted();
    void IdentificationEnded();

private:
    // A scan, or readdressing after telling the user how to prepare the devices for it.
    TDetectMode Mode(bool readdressing, const QString& howTo);
    void StartDetection(TComPortItem& port, TDetectMode mode);
    void DetectionEnded(TMBDetectDevicesThr& worker);
    void LetGoOfPort(int comNumber);
    void Select(const std::shared_ptr<TDevice>& device, bool identifyAgain);
    void StartIdentification(const std::shared_ptr<TDevice>& device);
    void PortFreed(int comNumber);
    // True when the port's worker may write the device's identification or registers.
    bool WorkerTouches(int comNumber, const TDevice* device) const;

    std::shared_ptr<TDevice> FSelected;
    // Identification waits for the port of the selected device to become free.
    bool FIdentifyWhenFree = false;
    bool FCheckingPorts = false;
};
