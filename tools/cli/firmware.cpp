// quillon-cli firmware: what the loader library offers for a device, and the firmware update.
#include "core/app/appsettings.h"
#include "clibus.h"
#include "commands.h"
#include "core/model/devinforecords.h"
#include "core/model/device.h"
#include "core/specialfunctions/bootlib.h"
#include "core/specialfunctions/firmwarequestions.h"
#include "core/specialfunctions/updfirmwarethr.h"
#include "core/workers/devicethr.h"

#include <QCoreApplication>

namespace {
// The questions of the update on the terminal; with no answer on standard input the answer is no.
class TCliFirmwareQuestions : public TFirmwareQuestions
{
public:
    // The object registers itself for its own lifetime and the destructor takes the registration
    // away, so it must live until the update worker has ended.
    TCliFirmwareQuestions() { InstallFirmwareQuestions(this); }
    ~TCliFirmwareQuestions() override { InstallFirmwareQuestions(nullptr); }
    bool AskManualRestart(const QString& text) override
    {
        QTextStream err(stderr);
        return askYes(text, err);
    }
    void ShowUploadError(const QString& text) override { QTextStream(stderr) << text << '\n'; }
};

QString deviceVersion(const TDevice& device)
{
    return device.SoftVer().isEmpty() ? QStringLiteral("unknown") : device.SoftVer();
}
} // namespace

int CmdFirmware(const Target& target, const CliArgs& args)
{
    const bool showOnly = args.isSet(QStringLiteral("available"));
    const bool confirmed = args.isSet(QStringLiteral("yes"));
    TDevice& device = *target.device;
    // The library, the image and the version comparison below rest on the device's identity, so
    // without it the command ends here.
    if (!identify(device))
        return fail(QCoreApplication::translate("cli", "the device did not identify itself."));
    const QString library = TMBUpdFirmwareThr::LibraryNameOf(device);
    if (library.isEmpty())
        return fail(
            QCoreApplication::translate("cli", "the device type %1 offers no firmware update.")
                .arg(device.Name()));

    // A device without a slave report is looked up with an empty ID.
    const QByteArray firmwareID =
        device.ReportSlave() ? device.ReportSlave()->DeviceName().toLatin1() : QByteArray();
    TBootLib lookup;
    // GetProgInfo runs only when the library path was accepted. ProgInfoR is used further down
    // only where available is true.
    const bool available =
        lookup.SetLibraryPath(TBootLib::FirmwareFile(library)) && lookup.GetProgInfo(firmwareID);
    out() << QCoreApplication::translate("cli", "Device firmware version: %1")
                 .arg(deviceVersion(device))
          << '\n'
          << QCoreApplication::translate("cli", "Available firmware version: ")
          << (available ? QStringLiteral("%1 (%2)").arg(ProgInfoVersionText(lookup.ProgInfoR),
                                                        ProgInfoNameText(lookup.ProgInfoR))
                        : QCoreApplication::translate("cli", "unavailable"))
          << '\n';
    if (available)
        out() << QCoreApplication::translate("cli", "Firmware image: %1")
                     .arg(ProgInfoDescription(lookup.ProgInfoR))
              << '\n'
              << ProgInfoVersusDevice(lookup.ProgInfoR, device.SoftVer(), device.SoftVerNum())
              << '\n';
    // Flushed so that the versions are out before a question or an error, which may go to standard
    // error.
    out() << Qt::flush;
    // With --available the command has done its work, so it returns 0 even when the library has no
    // image for the device.
    if (showOnly)
        return 0;
    if (!available)
        return fail(
            QCoreApplication::translate("cli", "%1 has no firmware for this device.").arg(library));
    // From here on an update is wanted. The port and the image's serial numbers are checked before
    // the question and the backup, so the user is not asked about an update that would be refused
    // anyway.
    if (const QString why = TMBUpdFirmwareThr::UnavailableOn(*target.port); !why.isEmpty())
        return fail(why);
    if (!ProgInfoFitsSerial(lookup.ProgInfoR, device.SerialNumberBCD()))
        return fail(QCoreApplication::translate(
                        "cli", "the firmware image is not meant for this device, whose serial "
                               "number is %1; nothing was sent to it.")
                        .arg(SerialNumberText(device.SerialNumberBCD())));
    if (!confirmed && !askYes(QCoreApplication::translate(
                                  "cli", "Do you really want update device with the new firmware?"),
                              out()))
        return fail(QCoreApplication::translate("cli", "nothing was sent to the device."));
    // The settings are read and backed up before the worker is made. If the backup cannot be kept,
    // the command ends with 1 and the update does not start.
    readDevice(device);
    if (!keepBackup(device, QCoreApplication::translate("cli", "a firmware update")))
        return 1;

    TCliFirmwareQuestions questions;
    auto* worker = new TMBUpdFirmwareThr(&device, TProgressAppear(), QCoreApplication::instance());
    // Stays at Running until the callback stores the worker's own result when it ends.
    int result = TMBUpdFirmwareThr::Running;
    worker->SetOnTerminate(
        [&result](TModbusThr* w) { result = static_cast<TMBUpdFirmwareThr*>(w)->Result(); });
    runWorkers({worker});
    // A positive result is passed on as the process exit code, so scripts can tell the failures
    // apart; any other becomes 1.
    if (result != SXL_OK)
        return result > 0 ? result : 1;
    // The device starts its new firmware; its identification tells which it runs now.
    if (identify(device))
        out() << QCoreApplication::translate("cli", "Device firmware version now: %1")
                     .arg(deviceVersion(device))
              << '\n';
    return 0;
}
