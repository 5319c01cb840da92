#include "core/workers/detectdevices.h"
#include "core/modbus/statustexts.h"
#include "core/base/deviceconventions.h"
#include "core/app/appsettings.h"
#include "core/base/eventlog.h"
#include "core/model/device.h"
#include "core/model/devicecatalogue.h"
#include "core/platform/programfolder.h"
#include "core/workers/forcedtypes.h"
#include "core/modbus/linesetting.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
int setting(std::atomic<int> TAppSettings::*field, int otherwise)
{
    return AppSettings() ? (AppSettings()->*field).load() : otherwise;
}

// " (status text)" or, for an exception, ": exception text)".
QString statusSuffix(int status, TMBMasterRTU& master, bool withNumber)
{
    if (status == mbsException)
        return QStringLiteral(" (%1: %2)").arg(MBStatusToText(status, withNumber),
                                               MBExceptionCodeToText(master.GetLastExceptionCode()));
    return QStringLiteral(" (%1)").arg(MBStatusToText(status, withNumber));
}
} // namespace

bool ReadDeviceInfo(TMBMasterRTU& Master, TDevice& Device, quint16 Address)
{
    const quint8 slave = quint8(Address == 0xFFFF ? Device.FAddress : Address);
    if (Device.FDevInfoStatus < 0) {
        std::unique_ptr<THiRegsDevInfo> info;
        Device.FDevInfoStatus = Master.ReadHiRegsDevInfo(slave, info, Device.MaxRegsInBlock());
        if (Device.FDevInfoStatus == mbsDone && info)
            Device.SetDevInfo(std::move(info));
    }
    if (Device.FReportSlaveStatus < 0) {
        std::unique_ptr<TReportSlave> report;
        Device.FReportSlaveStatus = Master.ReadReportSlaveID(slave, report);
        if (Device.FReportSlaveStatus == mbsDone && report)
            Device.SetReportSlave(std::move(report));
    }
    if (!Device.CheckRegs.Tested) {
        const double version = Device.SoftVerNum();
        if (version > 0)
            for (int i = 0; i < Device.Regs().Count(); ++i) {
                TRegister& r = Device.Regs().Items(i);
                bool ok = false;
                const double from = QLocale::c().toDouble(r.FromFirm.trimmed(), &ok);
                if ((ok ? from : 0) - version > 0.000001)
                    r.Exists = false;
            }
        for (const TCheckReg& check : Device.CheckRegs.List) {
            quint16 value = 0;
            const int status = Master.ReadHRs(slave, quint16(check.CheckRegNo), 1, &value);
            if (status == mbsException && Master.GetLastExceptionCode() == ExceptionCodes::IllegalAddress)
                for (qint32 type : check.DepRegsTypeID)
                    if (TRegister* r = Device.Regs().FindRegisterByRegTypeID(type))
                        r->Exists = false;
        }
        Device.CheckRegs.Tested = true;
    }
    return Device.DevInfo() || Device.ReportSlave();
}

TMBDetectDevicesThr::TMBDetectDevicesThr(TComPortItem* AComPort, QObject* AProgParent,
                                         TDetectMode ADetectMode)
    : TModbusThr("TMBDetectDevicesThr", AComPort, TProgressAppear(), AProgParent),
      FLastAutoAddress(setting(&TAppSettings::DetectAddrFrom, 1) - 1),
      FDetectTimeOut(AppSettings() && AppSettings()->QuickDevicesDetection
                         ? AppSettings()->QDDTimeout.load()
                         : 0),
      FDetectMode(ADetectMode), FReaddressPauseMs(setting(&TAppSettings::ReaddressPause, 300))
{
    if (AppSettings() && AppSettings()->QuickDevicesDetection &&
        FDetectTimeOut == TAppSettings::QDDTimeoutAuto) {
        FAutoWait = true;
        FAllowanceMs = std::max(setting(&TAppSettings::QDDAnswerAllowance, 30), 1);
        FDetectTimeOut = AutoWaitMs();
    }
    const TDevices& known = AComPort->Devices();
    for (int i = 0; i < known.Count(); ++i)
        FTakenAddresses.insert(known.Items(i).FAddress);
}

void TMBDetectDevicesThr::Execute()
{
    if (OpenComPort()) {
        FUnreachable = tr("%1 could not be opened").arg(ComPortCp().Name());
        SendToEventsLog(this, FUnreachable, elcError);
        return;
    }
    SendToEventsLog(this, QStringLiteral("Port %1 opened successfully").arg(ComPortCp().Name()), elcInfo);
    if (FDetectMode == dmScanAll) {
        ComPortCp().WasFullDevicesDetection = false;
        if (!Terminated())
            ScanAddresses();
        SyncInvalidate();
    }
    SyncRemoveProgressBar();
    if (FDetectMode == dmReaddress)
        while (!Terminated()) {
            Rest(FReaddressPauseMs);
            if (!Terminated())
                ProbeAddress(255);
        }
}

void TMBDetectDevicesThr::Rest(int ms)
{
    // In short steps, so that a stop does not wait for the rest to end.
    const QDeadlineTimer until(std::max(ms, 0)); // a negative time would never expire
    while (!Terminated() && !until.hasExpired())
        QThread::msleep(quint64(std::min<qint64>(until.remainingTime(), 20)));
}

void TMBDetectDevicesThr::ScanAddresses()
{
    std::vector<quint8> list{254, 255};
    const int from = setting(&TAppSettings::DetectAddrFrom, 1), to = setting(&TAppSettings::DetectAddrTo, 253);
    for (int a = from; a <= to; ++a)
        list.push_back(quint8(a));
    // A network line that cannot be connected fails every request alike, each after its connect
    // timeout: a few in a row end the scan instead of trying every address.
    constexpr int unreachableAfter = 3;
    int failedInARow = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Terminated())
            return;
        const int status = ProbeAddress(list[i]);
        failedInARow = status == mbsOtherError ? failedInARow + 1 : 0;
        if (ComPortCp().IsNetwork() && failedInARow == unreachableAfter) {
            const QString why = MBLineErrorText(Master().LineError());
            FUnreachable = tr("%1 cannot be reached: %2")
                               .arg(ComPortCp().Name(),
                                    why.isEmpty() ? tr("nothing but broken answers came") : why);
            SendToEventsLog(this, tr("%1; the detection on it stopped").arg(FUnreachable),
                            elcError);
            return;
        }
        FDone = double(i + 1) / double(list.size()) * 100.0;
        SetProgress(FDone);
        emit Scanned(FFound.load(), FDone);
    }
    ComPortCp().WasFullDevicesDetection = true;
}

int TMBDetectDevicesThr::ProbeAddress(quint8 Address)
{
    TMBMasterRTU& master = Master();
    const QString port = ComPortCp().Name();
    quint16 mbid = 0;
    int status;
    if (FDetectTimeOut != 0) {
        master.SetMBTimeout(FDetectTimeOut);
        master.SetMBNoRetry(1);
    }
    master.TakeLongestAnswerDelayUs(); // from this probe on
    status = master.ReadHRs(Address, 33, 1, &mbid);
    if (FDetectTimeOut != 0) {
        master.SetMBTimeout(ComPortCp().Timeout);
        master.SetMBNoRetry(ComPortCp().RepeatCount);
    }
    if (status == mbsDone && Address == 255 && FDetectMode == dmReaddress) {
        if (const int next = NextFreeAddress()) {
            status = Readdress(Address, quint8(next));
        } else {
            SendToEventsLog(this, tr("There are no free addresses to readdress the device %1 on %2 port").arg(Address).arg(port),
                            elcError);
        }
    }
    if (status == mbsDone) {
        if (const auto forced = ForcedType(ProgramFile(QStringLiteral("ForcedTypes.ini")), mbid))
            mbid = *forced;
        // The working copy took the port's catalogue; a port outside the settings' lists may
        // have none, and then what answers cannot be described.
        const TDeviceCatalogue* catalogue = ComPortCp().Catalogue();
        TDevice* device =
            catalogue ? ComPortCp().Devices().AddInitialized(Address, mbid, *catalogue) : nullptr;
        FFound.store(ComPortCp().Devices().Count());
        emit Scanned(FFound.load(), FDone); // also while readdressing, which scans nothing
        if (!catalogue)
            SendToEventsLog(
                this,
                tr("Error while device detection at address %1 on %2 port").arg(Address).arg(port),
                elcError);
        if (device) {
            SendToEventsLog(this, tr("Device %1 was found at address %2 on %3 port").arg(device->Name()).arg(Address).arg(port),
                            elcInfo);
            if (ReadDeviceInfo(master, *device, 0xFFFF))
                SendToEventsLog(this, tr("Received additional information from the device %1").arg(device->Name()), elcInfo);
            // Its probe and its identification, the latter at the port's own timeout.
            LearnFrom(*device, master.TakeLongestAnswerDelayUs());
        }
        SyncInvalidate();
    } else if (!NoDeviceAnswered(status, master.GetLastExceptionCode()) &&
               !(status == mbsException &&
                 master.GetLastExceptionCode() == ExceptionCodes::IllegalAddress &&
                 TellOtherMakersDevice(Address))) {
        SendToEventsLog(this,
                        tr("Error while device detection at address %1 on %2 port").arg(Address).arg(port)
                            + statusSuffix(status, master, false),
                        elcError);
    }
    return status;
}

bool TMBDetectDevicesThr::TellOtherMakersDevice(quint8 Address)
{
    TDeviceIdObjects objects;
    if (Master().ReadDeviceIdentification(Address, false, objects) != mbsDone)
        return false;
    const QString identity = TDeviceIdTexts::Identity(objects);
    if (identity.isEmpty())
        return false;
    SendToEventsLog(this,
                    tr("Another maker's device answers at address %1 on %2 port: %3; add it with "
                       "its register map")
                        .arg(Address)
                        .arg(ComPortCp().Name(), identity),
                    elcInfo);
    return true;
}

int TMBDetectDevicesThr::AutoWaitMs() const
{
    // Behind a gateway the serial side's speed is unknown: the line's own timeout, asked once.
    if (ComPortCp().IsNetwork())
        return std::max(int(ComPortCp().Timeout), 1);
    return ProbeTimeoutMs({ComPortCp().Baudrate(), ComPortCp().DataFormat}, FAllowanceMs);
}

void TMBDetectDevicesThr::LearnFrom(const TDevice& Device, int DelayUs)
{
    if (!FAutoWait || FDetectMode != dmScanAll || DelayUs <= FAllowanceMs * 1000)
        return;
    // A quarter more: one device's answers vary, and so do its neighbours' of the same type.
    FAllowanceMs = int(std::ceil(DelayUs * 1.25 / 1000.0));
    FDetectTimeOut = AutoWaitMs();
    SendToEventsLog(this,
                    tr("Device %1 at address %2 answers after %3 ms: the detection on %4 waits "
                       "%5 ms at each address from now on")
                        .arg(Device.Name())
                        .arg(Device.FAddress)
                        .arg(QLocale().toString(DelayUs / 1000.0, 'f', 1))
                        .arg(ComPortCp().Name())
                        .arg(FDetectTimeOut),
                    elcInfo);
}

int TMBDetectDevicesThr::NextFreeAddress()
{
    while (FLastAutoAddress < setting(&TAppSettings::DetectAddrTo, 253)) {
        const int candidate = ++FLastAutoAddress;
        if (FTakenAddresses.count(candidate) || ComPortCp().Devices().DeviceIndexByAddr(candidate) >= 0)
            continue;
        // A device the list does not know may still sit there: only silence makes it free.
        quint16 mbid = 0;
        const int status = Master().ReadHRs(quint8(candidate), 33, 1, &mbid);
        if (NoDeviceAnswered(status, Master().GetLastExceptionCode()))
            return candidate;
        FTakenAddresses.insert(candidate);
        SendToEventsLog(this,
                        tr("Address %1 on %2 port is used by another device and is skipped")
                            .arg(candidate)
                            .arg(ComPortCp().Name()),
                        elcImportantInfo);
    }
    return 0;
}

// Writes the new address to register 32 under the old one. Address is a reference and changes only
// after a successful write, so the caller's next requests follow the device.
int TMBDetectDevicesThr::Readdress(quint8& Address, quint8 NewAddress)
{
    const quint16 value = NewAddress;
    const int status = Master().WriteHRs(Address, 32, 1, &value);
    const QString port = ComPortCp().Name();
    if (status == mbsDone) {
        SendToEventsLog(this, tr("Device was readdress from %1 to %2 on %3 port").arg(Address).arg(NewAddress).arg(port),
                        elcImportantInfo);
        Address = NewAddress;
    } else {
        SendToEventsLog(this,
                        tr("Device can not be readdress from %1 to %2 on %3 port").arg(Address).arg(NewAddress).arg(port)
                            + statusSuffix(status, Master(), false),
                        elcError);
    }
    return status;
}
