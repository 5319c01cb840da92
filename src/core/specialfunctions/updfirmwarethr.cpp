#include "core/specialfunctions/updfirmwarethr.h"
#include "core/base/eventlog.h"
#include "core/model/device.h"
#include "core/model/devinforecords.h"
#include "core/specialfunctions/firmwarequestions.h"
#include "core/specialfunctions/servicesettings.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {
constexpr int FirmwareFunctionID = 3;

TComPortItem* PortOf(TDevice* device)
{
    // The port is the parent of the device's parent; a device without a parent has none.
    return device->Parent() ? device->Parent()->Parent() : nullptr;
}

// The device name a bootloader told, up to its NUL.
QByteArray BootloaderName(const TDevInfoR& devInfo)
{
    // The length is bounded by the array, so a name that fills it without a NUL is not read past
    // its end.
    return QByteArray(devInfo.DevName, int(qstrnlen(devInfo.DevName, sizeof devInfo.DevName)));
}
} // namespace

QString TMBUpdFirmwareThr::LibraryNameOf(const TDevice& device)
{
    const int index = device.GetDevFunctionIndexByID(FirmwareFunctionID);
    return index < 0 ? QString() : device.DevFunctions[size_t(index)].Params[0].trimmed();
}

// Copies what the update needs from the device: name, controller type, serial number and library.
// The device must belong to a port, whose number and speed are read here. Without a report the
// firmware name stays empty and Update ends as NotStarted.
TMBUpdFirmwareThr::TMBUpdFirmwareThr(TDevice* ADevice, std::optional<TProgressAppear> AProgAppear,
                                     QObject* AProgParent)
    : TModbusThr("TMBUpdFirmwareThr", PortOf(ADevice), AProgAppear, AProgParent), FDevice(ADevice),
      FMBAddr(quint16(ADevice->FAddress)), FBootLib(std::make_unique<TBootLib>()),
      FConnectTimeoutMs(AppSettings() ? AppSettings()->FirmwareConnectTimeout.load() : 15000)
{
    ComPortCp().Timeout = 500;
    ComPortCp().RepeatCount = 3;
    AppendToThreadName(QStringLiteral("_DA%1").arg(FMBAddr));
    if (const TReportSlave* report = ADevice->ReportSlave()) {
        FFirmwareID = report->DeviceName().toLatin1();
        // The first two characters are dropped; the rest selects the controller type for the page
        // limit and the upload.
        FuCType = report->BootloaderStr().mid(2);
    }
    FSerialHi = ADevice->SerialNumberHi();
    FSerialLo = ADevice->SerialNumberLo();
    const QString library = LibraryNameOf(*ADevice);
    if (!library.isEmpty())
        FBootLib->SetLibraryPath(TBootLib::FirmwareFile(library));
    FBootLib->SetComPortParams(quint8(ComPort()->Number), ComPort()->Baudrate(), false);
}

QString TMBUpdFirmwareThr::UnavailableOn(const TComPortItem& port)
{
    if (!port.IsNetwork())
        return QString();
    return tr("A firmware update needs a serial port: the loader switches the line's speed, "
              "which a network line (%1) cannot do.")
        .arg(port.Name());
}

TMBUpdFirmwareThr::~TMBUpdFirmwareThr()
{
    wait(); // the binding goes with the worker; the thread must not use it any more
}

void TMBUpdFirmwareThr::Execute()
{
    if (!Terminated())
        FResult = Update();
    else
        FResult = NotStarted;
    CloseComPort();
    FBootLib->Disconnect();
    // The event log keeps what became of the update beside the backup kept before it.
    const int result = FResult;
    const QString device = tr("%1 at address %2").arg(FDevice->Name()).arg(FDevice->FAddress);
    if (result == 0)
        SendToEventsLog(this, tr("The firmware of %1 was updated").arg(device), elcImportantInfo);
    else if (result == Cancelled)
        SendToEventsLog(this, tr("The firmware update of %1 was cancelled").arg(device), elcError);
    else if (result > 0)
        SendToEventsLog(this, tr("The firmware update of %1 failed (code %2)").arg(device).arg(result),
                        elcError);
}

int TMBUpdFirmwareThr::Update()
{
    // Without the device's name the library would offer its default image.
    if (FFirmwareID.isEmpty() || !FBootLib->Bound())
        return NotStarted;
    // Refused before the library is reserved or the device restarted, as the speed change could
    // not work later.
    if (const QString why = UnavailableOn(*ComPort()); !why.isEmpty()) {
        ShowError(why);
        return NotStarted;
    }
    // The library file is shared between updates, so a second worker using the same one is turned
    // away here.
    if (!FBootLib->ReserveForProgramming()) {
        ShowError(tr("Another firmware update is using %1. Please wait until it has finished.")
                      .arg(QFileInfo(FBootLib->LibraryPath()).fileName()));
        return LoaderBusy;
    }
    if (!FBootLib->GetProgInfo(FFirmwareID))
        return NotStarted;
    // ProgInfoR is read only after GetProgInfo has succeeded. This check must come before
    // RestartDevice, because its message promises that nothing was sent.
    if (!ProgInfoFitsSerial(FBootLib->ProgInfoR, SerialNumber())) {
        ShowError(
            tr("The firmware image %1 is not meant for this device, whose serial number is "
               "%2. Nothing was sent to the device.")
                .arg(ProgInfoDescription(FBootLib->ProgInfoR), SerialNumberText(SerialNumber())));
        return SerialOutOfRange;
    }
    // A failed restart does not end the update: the user may restart the device by hand while
    // ConnectBootloader keeps trying.
    if (!RestartDevice()) {
        const QString question = tr("The device can not be restarted.\r\nIf you sure there is no "
                                    "problem with connection, please click "
                                    "\"Yes\", then restart the device manually.\r\n\r\nDo you want "
                                    "to try update the device with manual "
                                    "restart?");
        // Stays false when nobody is installed to ask, which ends the update as NotStarted.
        bool yes = false;
        RunOnGuiThread([&] {
            if (TFirmwareQuestions* q = InstalledFirmwareQuestions())
                yes = q->AskManualRestart(question);
        });
        if (!yes)
            return NotStarted;
    }
    // Without a bootloader there is nothing to program, whatever an earlier answer left behind.
    const bool connected = ConnectBootloader();
    // A cancel during the wait is reported as such and not as a missing connection; 0 pages
    // selects the "nothing was written" text.
    if (!connected && Terminated()) {
        FBootLib->Disconnect();
        ShowCancelled(0, 0);
        return Cancelled;
    }
    const int result = connected ? Program() : SXL_NOT_CONNECTED;
    // The quit sequence: the device leaves its bootloader and starts the firmware it holds.
    FBootLib->Disconnect();
    // Positive results are shown here with their code. Program has already shown a message of its
    // own for Cancelled, OtherDevice and ImageTooLarge.
    if (result > 0)
        ShowError(tr("Firmware uploading error! Please check a connection between device and PC.") +
                  QLatin1Char(' ') + tr("Code: %1").arg(result));
    return result;
}

// Tries at least once, even with a timeout of 0. Time and cancellation are looked at between
// attempts, so with 15000 ms an attempt begun at 14900 still runs to its end.
bool TMBUpdFirmwareThr::ConnectBootloader()
{
    QElapsedTimer waited;
    waited.start();
    // Each call makes its own attempts; the device may need a while to come up in its bootloader.
    do {
        if (FBootLib->Connect() == SXL_OK)
            return true;
    } while (waited.elapsed() < FConnectTimeoutMs && !Terminated());
    return false;
}

void TMBUpdFirmwareThr::ShowError(const QString& text)
{
    // The lambda captures the text by reference, which relies on RunOnGuiThread returning after
    // the lambda has run.
    RunOnGuiThread([&] {
        if (TFirmwareQuestions* q = InstalledFirmwareQuestions())
            q->ShowUploadError(text);
    });
}

// Returns whether the unlock was confirmed, not whether the device restarted. False also covers a
// port that could not be opened, and leads Update to ask for a manual restart.
bool TMBUpdFirmwareThr::RestartDevice()
{
    CloseComPort();
    if (OpenComPort())
        return false;
    const quint16 unlock[3] = {
        ServiceSetting(&TAppSettings::RestartAccessCode, ServiceCodes::RestartAccessCode),
        ServiceSetting(&TAppSettings::RestartCheckPattern, ServiceCodes::RestartCheckPattern),
        ServiceCodes::Unlock};
    // Without a confirmed unlock the restart command is not sent at all.
    const bool unlocked = Master().WriteHRs(quint8(FMBAddr), ServiceCodes::BlockStart,
                                            ServiceCodes::BlockCount, unlock) == mbsDone;
    if (unlocked) {
        // The device may restart before it answers: whatever comes back counts as done. Sent once:
        // a repeat would reach a device that is already starting its bootloader.
        const quint16 restart[3] = {FSerialHi, FSerialLo, ServiceCodes::Restart};
        // The single attempt can stay set, as this worker sends nothing more through the master
        // afterwards.
        Master().SetMBNoRetry(1);
        Master().WriteHRs(quint8(FMBAddr), ServiceCodes::BlockStart, ServiceCodes::BlockCount,
                          restart);
    }
    // The library was given this port's number and connects next, so the port must be free by
    // then.
    CloseComPort();
    return unlocked;
}

int TMBUpdFirmwareThr::Program()
{
    TDevInfoR devInfo{};
    // A non-zero result is the loader's error; devInfo is not used in that case.
    if (const quint16 result = FBootLib->GetDevInfo(devInfo))
        return result;
    // The bootloader protocol has no address: any device waiting in its bootloader on the line
    // may have answered.
    if (!IsOwnBootloader(devInfo)) {
        ShowError(tr("The bootloader that answered belongs to another device (%1, serial "
                     "number %2), not to %3 (serial number %4). Nothing was programmed.")
                      .arg(QString::fromLatin1(BootloaderName(devInfo)),
                           SerialNumberText(devInfo.Serial), QString::fromLatin1(FFirmwareID),
                           SerialNumberText(SerialNumber())));
        return OtherDevice;
    }
    // Asked after the identity check, so the page count is that of the right device.
    if (!ImageFits(devInfo))
        return ImageTooLarge;
    int programmed = 0, pages = 0;
    const int result =
        FBootLib->UploadFirmware(FuCType, TBootLib::PageCountOf(devInfo),
                                 [this, &programmed, &pages](quint16 page, quint16 last) {
                                     // Pages count from 0, so a cancel at page 5 with last page 99
                                     // is reported as 5 of 100, and one at page 0 as nothing
                                     // written.
                                     programmed = page;
                                     pages = last + 1;
                                     // Returning false asks the upload to stop; the cancel is then
                                     // told from a loader error by Terminated below.
                                     if (Terminated())
                                         return false;
                                     // Page 24 with last page 99 gives 25 percent; the last page
                                     // gives 100.
                                     SetProgress((page + 1) * 100.0 / (last + 1));
                                     return true;
                                 });
    // A cancel that comes after the upload has succeeded changes nothing: the result stays SXL_OK.
    if (result != SXL_OK && Terminated()) {
        ShowCancelled(programmed, pages);
        return Cancelled;
    }
    return result;
}

bool TMBUpdFirmwareThr::ImageFits(const TDevInfoR& devInfo)
{
    const int devicePages = TBootLib::PageCountOf(devInfo);
    const int lastImagePage = FBootLib->LastImagePage();
    // The programmable range can end before the device's last page, so the limit depends on the
    // controller type as well as the page count.
    const int lastPage = TBootLib::LastPageToProgram(FuCType, quint16(devicePages));
    // Both are page numbers, not counts, so an image ending exactly on the last programmable page
    // fits.
    if (lastImagePage <= lastPage)
        return true;
    // Refused before anything is erased: the quit sequence then starts the old firmware again.
    ShowError(tr("The firmware image %1 does not fit this device: it holds data up to page %2, "
                 "but the bootloader of the device (version %3.%4) has %5 pages, of which pages 0 "
                 "to %6 can be programmed. Nothing was erased; the device runs its old firmware "
                 "again.")
                  .arg(ProgInfoDescription(FBootLib->ProgInfoR))
                  .arg(lastImagePage)
                  .arg(devInfo.BootVer_Hi)
                  .arg(devInfo.BootVer_Lo)
                  .arg(devicePages)
                  .arg(lastPage));
    return false;
}

void TMBUpdFirmwareThr::ShowCancelled(int pagesProgrammed, int pages)
{
    // The page total is not used in this branch, which is why ConnectBootloader's cancel can pass
    // 0 for it.
    if (pagesProgrammed == 0) {
        ShowError(tr("The firmware update was cancelled before anything was written. The device "
                     "runs its old firmware again."));
        return;
    }
    ShowError(tr("The firmware update was cancelled after %1 of %2 pages. The firmware in the "
                 "device is incomplete, so the device may stay in its bootloader or not work "
                 "properly. Run the update again to finish it; if the device no longer answers, "
                 "answer Yes when asked to restart it by hand.")
                  .arg(pagesProgrammed)
                  .arg(pages));
}

bool TMBUpdFirmwareThr::IsOwnBootloader(const TDevInfoR& devInfo) const
{
    // The name must match byte for byte and the serial number too, since devices of one type can
    // share a name.
    return BootloaderName(devInfo) == FFirmwareID && devInfo.Serial == SerialNumber();
}
