#pragma once
#include "core/workers/modbusthr.h"

#include <set>

class TDevice;

enum TDetectMode { dmScanAll, dmReaddress };

// Identification of one device on the calling worker's thread: the device-information registers,
// the Report Slave ID answer, and the existence test of its registers (firmware version and
// check registers). Address 0xFFFF stands for the device's own. True when the device has either
// identification record.
bool ReadDeviceInfo(TMBMasterRTU& Master, TDevice& Device, quint16 Address);

// Finds the devices on one port: scans the address range, or readdresses devices that answer at
// the factory address 255. The devices found go into the working copy's device list.
class TMBDetectDevicesThr : public TModbusThr
{
    Q_OBJECT
public:
    TMBDetectDevicesThr(TComPortItem* AComPort, QObject* AProgParent, TDetectMode ADetectMode);

    // The devices found so far; may be read while the scan runs.
    int FoundCount() const { return FFound.load(); }
    TDetectMode DetectMode() const { return FDetectMode; }
    // Why the line could not be searched (it could not be opened, or a network line cannot be
    // reached), for the user; empty when it could. Read it once the worker has ended.
    QString Unreachable() const { return FUnreachable; }
    // The rest (ms) between two looks for a device at address 255 while readdressing: the
    // setting ReaddressPause when the worker is made.
    void SetReaddressPauseMs(int ms) { FReaddressPauseMs = ms; }

signals:
    // After each address of a scan and each device found: the devices found so far and the part
    // of the range done (percent).
    void Scanned(int found, double percent);

protected:
    void Execute() override;

private:
    void ScanAddresses();
    // Waits ms, or less when the worker is asked to stop meanwhile.
    void Rest(int ms);
    // The request's status.
    int ProbeAddress(quint8 Address);
    // Something answers at the address without our line registers: another maker's device. It
    // is asked to name itself, and the event log says what it is; false when it named nothing.
    bool TellOtherMakersDevice(quint8 Address);
    int Readdress(quint8& Address, quint8 NewAddress);
    // The next address of the range that no known device holds and no device answers at; 0 when
    // the range is used up.
    int NextFreeAddress();
    // The automatic wait at the line's setting with the allowance as it stands.
    int AutoWaitMs() const;
    // A device found answered later than the allowance allows: the rest of the scan waits for
    // answers as slow as its slowest.
    void LearnFrom(const TDevice& Device, int DelayUs);

    int FLastAutoAddress;
    int FDetectTimeOut;
    bool FAutoWait = false; // the probe's wait follows the line's setting
    int FAllowanceMs = 30;  // with FAutoWait: how long a device may take to begin its answer
    TDetectMode FDetectMode;
    int FReaddressPauseMs;
    std::atomic<int> FFound{0};
    double FDone = 0; // percent of the range scanned
    std::set<int> FTakenAddresses; // the port's devices when the worker was made
    QString FUnreachable;
};
