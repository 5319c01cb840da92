/*
 * Tries each line setting on each address of a range and records who answers. Execute sets the
 * master's speed, format and timeout once per setting, then probes the addresses with a
 * one-register read; Identify turns a valid answer into a type name, serial number and firmware.
 * Findings are shared through FLock and also announced by log and signal as they come.
 * FlagAddressesAtTwoSettings is a separate pass over a list of findings, as it has to see them all
 * to count.
 */
#include "core/workers/sweepdevices.h"
#include "core/modbus/statustexts.h"
#include "core/base/eventlog.h"
#include "core/model/device.h"
#include "core/model/devicecatalogue.h"
#include "core/platform/programfolder.h"
#include "core/workers/detectdevices.h"
#include "core/workers/forcedtypes.h"

#include <map>

void FlagAddressesAtTwoSettings(std::vector<TSweepFinding>& findings)
{
    // Counts device findings per address; noise adds 0. Address 5 found as a device at two
    // settings counts 2 and both findings are flagged, while a device and a noise finding there
    // count 1 and neither is.
    std::map<int, int> devicesAt;
    for (const TSweepFinding& f : findings)
        devicesAt[f.Address] += f.Kind == TSweepFinding::fkDevice;
    for (TSweepFinding& f : findings)
        f.AtTwoSettings = f.Kind == TSweepFinding::fkDevice && devicesAt[f.Address] > 1;
}

TMBSweepThr::TMBSweepThr(TComPortItem* AComPort, std::vector<TLineSetting> ASettings, int AFrom,
                         int ATo, int AAnswerAllowanceMs)
    : TModbusThr("TMBSweepThr", AComPort, std::nullopt, nullptr), FSettings(std::move(ASettings)),
      FFrom(AFrom), FTo(ATo), FAllowanceMs(AAnswerAllowanceMs)
{
}

std::vector<TSweepFinding> TMBSweepThr::Findings() const
{
    QMutexLocker lock(&FLock);
    return FFindings;
}

qint64 TMBSweepThr::PlannedMs() const
{
    qint64 ms = 0;
    // Timeouts of 50 and 20 ms over addresses 1 to 10 plan 700 ms. A range whose end lies before
    // its start counts as no addresses.
    for (const TLineSetting& s : FSettings)
        ms += qint64(ProbeTimeoutMs(s, FAllowanceMs)) * std::max(FTo - FFrom + 1, 0);
    return ms;
}

void TMBSweepThr::Execute()
{
    // Leaving here keeps FComplete false, so a network port or one that did not open is not
    // reported as swept.
    if (ComPortCp().IsNetwork() || OpenComPort())
        return;
    TMBMasterRTU& master = Master();
    master.SetMBNoRetry(1); // the next setting is tried rather than the same one again
    const int addresses = std::max(FTo - FFrom + 1, 0);
    // At least 1, because the percentages divide by it even when there is nothing to probe.
    const qint64 total = std::max<qint64>(addresses * qint64(FSettings.size()), 1);
    qint64 left = PlannedMs(), done = 0;
    for (const TLineSetting& setting : FSettings) {
        const int timeout = ProbeTimeoutMs(setting, FAllowanceMs);
        master.SetMBSpeedAndFormat(int(setting.Baud), setting.Format);
        master.SetMBTimeout(timeout);
        emit Progress(setting, 100.0 * double(done) / double(total), left);
        for (int a = FFrom; a <= FTo; ++a) {
            if (Terminated())
                return;
            quint16 mbid = 0;
            const int status = master.ReadHRs(quint8(a), 33, 1, &mbid);
            const int exception = status == mbsException ? master.GetLastExceptionCode() : 0;
            std::optional<TSweepFinding> met;
            // An exception also proves that a device is there, unless NoDeviceAnswered says
            // otherwise. It brings no identifier, so Identify then starts from 0.
            if (status == mbsDone || (status == mbsException &&
                                      !NoDeviceAnswered(status, exception))) {
                met = TSweepFinding{.Kind = TSweepFinding::fkDevice, .Address = a, .Setting = setting};
                Identify(*met, status == mbsDone ? mbid : 0);
            } else if (status == mbsCRCError || status == mbsOtherError) {
                met = TSweepFinding{.Kind = TSweepFinding::fkNoise, .Address = a, .Setting = setting};
            }
            if (met) {
                {
                    // The finding is added only after Identify has filled it in, so Findings never
                    // returns a half-filled one. The lock is released before the log and the
                    // signal, so a directly connected slot can call Findings without blocking
                    // itself.
                    QMutexLocker lock(&FLock);
                    FFindings.push_back(*met);
                }
                SendToEventsLog(this,
                                met->Kind == TSweepFinding::fkDevice
                                    ? tr("%1 was found at address %2 on %3 at %4")
                                          .arg(met->TypeName)
                                          .arg(a)
                                          .arg(ComPortCp().Name(), setting.Text())
                                    : tr("Something answers at address %1 on %2 at another setting "
                                         "than %3")
                                          .arg(a)
                                          .arg(ComPortCp().Name(), setting.Text()),
                                elcInfo);
                emit Found(*met);
            }
            // The full wait is taken off even when an answer came sooner, so left stays the sum of
            // the waits of the probes still to come.
            left -= timeout;
            ++done;
            emit Progress(setting, 100.0 * double(done) / double(total), std::max<qint64>(left, 0));
        }
    }
    FComplete = true;
}

void TMBSweepThr::Identify(TSweepFinding& finding, quint16 mbid)
{
    // A forced type replaces the identifier that was read, and everything below works with the
    // replacement.
    if (const auto forced = ForcedType(ProgramFile(QStringLiteral("ForcedTypes.ini")), mbid))
        mbid = *forced;
    finding.MBID = mbid;
    const TDeviceCatalogue* catalogue = ComPortCp().Catalogue();
    if (!catalogue) {
        finding.TypeName = TDevice::UnknownName();
        return;
    }
    // A list of its own: the port's devices stay as they are.
    TDevices found;
    TDevice* device = found.AddInitialized(finding.Address, mbid, *catalogue);
    if (!device) {
        finding.TypeName = TDevice::UnknownName();
        return;
    }
    ReadDeviceInfo(Master(), *device, 0xFFFF);
    // The finding takes its own values from the device, as the local list goes away on return.
    finding.TypeName = device->Name();
    finding.SerialNumber = device->SerialNumber();
    finding.Firmware = device->SoftVer();
}
