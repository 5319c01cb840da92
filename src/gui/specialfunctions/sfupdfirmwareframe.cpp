/*
 * Shows the device's firmware version beside the image its loader library offers, and uploads that
 * image on request. InitializeFrame looks the image up and leaves two things behind, the image
 * record and a reason why it cannot be used; UploadOffered decides from both whether the action is
 * enabled. An upload passes through question, backup and worker, then UpdateThrTerminate reports
 * how it ended. After a success Reidentify reads the device's identification anew and fills the
 * frame again.
 */
#include "gui/specialfunctions/sfupdfirmwareframe.h"
#include "gui/base/actionstate.h"
#include "gui/base/boldlabel.h"
#include "core/app/userquestions.h"
#include "core/model/devicebackup.h"
#include "core/model/devinforecords.h"
#include "core/specialfunctions/bootlib.h"
#include "core/specialfunctions/updfirmwarethr.h"
#include "core/workers/devicethr.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A value beside its caption: the caption names it on the accessibility tree, the value itself
// is its description there.
void showValue(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

// Starts out as "unavailable", which stands until InitializeFrame puts a real value in.
QLabel* boldLabel()
{
    QLabel* label = BoldLabel(QString());
    showValue(label, TSF_UpdFirmwareFrame::tr("unavailable"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString deviceVersionText(const TDevice& device)
{
    return device.SoftVer().isEmpty() ? TSF_UpdFirmwareFrame::tr("unknown") : device.SoftVer();
}
} // namespace

TSF_UpdFirmwareFrame::TSF_UpdFirmwareFrame(TSFShared& shared, QWidget* parent)
    : TSF_CommonFrame(shared, parent)
{
    FDeviceVersion = boldLabel();
    FDeviceVersion->setObjectName(QStringLiteral("lblDeviceFirmwareVersion"));
    FAvailableVersion = boldLabel();
    FAvailableVersion->setObjectName(QStringLiteral("lblAvailableFirmwareVersion"));
    auto* versions = new QGridLayout;
    // Ties a caption to its value label. The accessible name is the caption without its last
    // character, so "Firmware image:" becomes "Firmware image"; a translated caption has to end in
    // a single punctuation mark too.
    const auto caption = [](const QString& text, QLabel* value) {
        auto* label = new QLabel(text);
        label->setBuddy(value);
        value->setAccessibleName(text.chopped(1));
        return label;
    };
    versions->addWidget(caption(tr("Device firmware version:"), FDeviceVersion), 0, 0);
    versions->addWidget(FDeviceVersion, 0, 1);
    versions->addWidget(caption(tr("Available firmware version:"), FAvailableVersion), 1, 0);
    versions->addWidget(FAvailableVersion, 1, 1);
    // Which image an upload writes, so the user knows before saying yes.
    FImage = new QLabel;
    FImage->setObjectName(QStringLiteral("lblFirmwareImage"));
    FImage->setTextFormat(Qt::PlainText);
    FImage->setWordWrap(true);
    FImage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versions->addWidget(caption(tr("Firmware image:"), FImage), 2, 0, Qt::AlignTop);
    versions->addWidget(FImage, 2, 1);
    versions->setColumnStretch(1, 1);

    FUpload = AddAction("actUpload", tr("Upload"), tr("Upload firmware to the device"));
    connect(FUpload, &QAction::triggered, this, &TSF_UpdFirmwareFrame::actUploadExecute);
    FUploadProgress = new QWidget;
    FUploadProgress->setObjectName(QStringLiteral("pnlUpdProgress"));
    FUploadProgress->setFixedHeight(16);

    FMainLayout->addLayout(versions);
    FMainLayout->addWidget(ActionButton("btnUpload", FUpload), 0, Qt::AlignLeft);
    FMainLayout->addWidget(FUploadProgress);
    FMainLayout->addWidget(FResult);
}

void TSF_UpdFirmwareFrame::InitializeFrame()
{
    const TDevice* device = Device().get();
    if (!device)
        return;
    showValue(FDeviceVersion, deviceVersionText(*device));
    // Has to run before the lines below: it refills FLastProgInfoR and FUnavailableReason, which
    // they and UploadOffered read.
    LookUpAvailableVersion(*device);
    const QString text = ProgInfoVersionText(FLastProgInfoR);
    showValue(FAvailableVersion, text.isEmpty() ? tr("unavailable") : text);
    // Converted from plain text so that a "<" or "&" in the name appears as typed instead of being
    // read as markup by the tooltip.
    FAvailableVersion->setToolTip(
        text.isEmpty() ? QString() : Qt::convertFromPlainText(ProgInfoNameText(FLastProgInfoR)));
    showValue(FImage,
              (FLastProgInfoR.Flags & 1) ? ProgInfoDescription(FLastProgInfoR) : tr("none"));
    if (!FUnavailableReason.isEmpty())
        ShowResult(false, FUnavailableReason);
    else if (!UploadOffered(*device))
        ShowResult(true, tr("The device runs the firmware that is available."));
    else
        ClearResult();
    UpdateActions();
}

// Both members are cleared first, so nothing of the device shown before remains. The chain then
// stops at the first obstacle and records it: no device name, no usable library, no image for the
// name, or a serial number that does not fit. The order matters, since the image can be asked for
// only once the library path is set. The record is copied out because the lookup object ends with
// this method.
void TSF_UpdFirmwareFrame::LookUpAvailableVersion(const TDevice& device)
{
    FLastProgInfoR = TProgInfoR{};
    FUnavailableReason.clear();
    const QString library = TMBUpdFirmwareThr::LibraryNameOf(device);
    const QString name = device.ReportSlave() ? device.ReportSlave()->DeviceName() : QString();
    TBootLib lookup;
    if (name.isEmpty())
        FUnavailableReason = tr("The device did not tell its name, so no firmware can be chosen "
                                "for it.");
    else if (!lookup.SetLibraryPath(TBootLib::FirmwareFile(library)))
        FUnavailableReason = tr("The firmware loader %1 is missing or cannot be used.")
                                 .arg(library.isEmpty() ? tr("(none named)") : library);
    else if (!lookup.GetProgInfo(name.toLatin1()))
        FUnavailableReason = tr("%1 holds no firmware for %2.")
                                 .arg(QFileInfo(lookup.LibraryPath()).fileName(), name);
    else if (!ProgInfoFitsSerial(lookup.ProgInfoR, device.SerialNumberBCD())) {
        // The record is kept for display, while the reason set beside it makes UploadOffered
        // return false.
        FUnavailableReason = tr("The firmware image %1 is not meant for this device, whose serial "
                                "number is %2.")
                                 .arg(ProgInfoDescription(lookup.ProgInfoR),
                                      SerialNumberText(device.SerialNumberBCD()));
        FLastProgInfoR = lookup.ProgInfoR; // shown, never offered
    } else
        FLastProgInfoR = lookup.ProgInfoR;
    // What the library offers is shown; a network line cannot carry it to the device.
    if (const TComPortItem* line = device.Parent() ? device.Parent()->Parent() : nullptr)
        if (const QString why = TMBUpdFirmwareThr::UnavailableOn(*line); !why.isEmpty())
            FUnavailableReason = why;
}

// Only a difference counts, not which version is higher: with "1.20" in the device and "1.10" in
// the library, the older image is offered as well. A reason left by the lookup rules the upload
// out whatever the versions are.
bool TSF_UpdFirmwareFrame::UploadOffered(const TDevice& device) const
{
    // A version text that is no number (hexadecimal letters in it) is not offered. Versions are
    // compared as texts: as numbers, builds 1 and 10 of one version would be the same.
    const double available = ProgInfoVersionNum(FLastProgInfoR);
    return FUnavailableReason.isEmpty() && available > 0 &&
           device.SoftVer() != ProgInfoVersionText(FLastProgInfoR) &&
           ProgInfoFitsSerial(FLastProgInfoR, device.SerialNumberBCD());
}

void TSF_UpdFirmwareFrame::actComPortActiveUpdate(const TGuiState& state)
{
    const TDevice* device = Device().get();
    FUpload->setEnabled(device && UploadOffered(*device) && ComPortActive(state));
}

void TSF_UpdFirmwareFrame::actUploadExecute()
{
    // This pointer serves the question only; the device to be written is fetched anew after the
    // answer.
    const std::shared_ptr<TDevice> shown = FreeDevice();
    if (!shown)
        return;
    const QString question =
        tr("Do you really want update device with the new firmware?") + QStringLiteral("<br><br>") +
        tr("%1 is written to %2 (serial number %3).")
            .arg(ProgInfoDescription(FLastProgInfoR).toHtmlEscaped(), shown->Name().toHtmlEscaped(),
                 SerialNumberText(shown->SerialNumberBCD())) +
        QStringLiteral("<br>") +
        ProgInfoVersusDevice(FLastProgInfoR, shown->SoftVer(), shown->SoftVerNum()).toHtmlEscaped();
    if (FShared.Questions.Ask(
            {.Icon = diWarning, .Buttons = {dbYes, dbNo}, .Default = dbNo, .Html = question}) !=
        dbYes)
        return;
    // The answer may have taken a while: a worker that started meanwhile keeps the port.
    const std::shared_ptr<TDevice> device = FreeDevice();
    if (!device)
        return;
    // The backup has to succeed before the worker is created; an empty return is a failure and
    // ends the update with the error shown.
    if (QString error; TDeviceBackup::Write(*device, tr("a firmware update"), &error).isEmpty()) {
        FShared.Questions.Tell(PlainTextHtml(error), diError);
        return;
    }
    TProgressAppear appear;
    appear.ColorFrom = 0xFF0000; // red
    appear.ColorTo = 0x800000;   // maroon
    appear.ValueVisible = true;
    // Stands beside the progress display until UpdateThrTerminate replaces it with the outcome.
    ShowResult(true, tr("Updating the firmware of %1…").arg(device->Name()));
    // The worker is given a plain pointer; the shared pointer captured by the callback below is
    // what holds the device meanwhile.
    auto* worker = new TMBUpdFirmwareThr(device.get(), appear, FUploadProgress);
    worker->SetOnTerminate([frame = QPointer<TSF_UpdFirmwareFrame>(this), device](TModbusThr* w) {
        if (frame)
            frame->UpdateThrTerminate(device, static_cast<TMBUpdFirmwareThr*>(w)->Result());
    });
    worker->start();
}

// A result of 0 is success. Cancelled is tested before the sign, so it gets its own text whatever
// its value; after that a positive result is shown as a code, 5 giving "failed (code 5)", and a
// negative one only says that nothing was updated. Texts appear only while the updated device is
// still the one shown.
void TSF_UpdFirmwareFrame::UpdateThrTerminate(const std::shared_ptr<TDevice>& device, int result)
{
    const bool shown = Device() == device;
    if (result != 0) {
        // Errors were put before the user by the worker; a quiet end says nothing happened.
        if (shown)
            ShowResult(false, result == TMBUpdFirmwareThr::Cancelled
                                  ? tr("The firmware update was cancelled.")
                              : result > 0 ? tr("The firmware update failed (code %1).").arg(result)
                                           : tr("The firmware was not updated."));
        return;
    }
    if (shown)
        ShowResult(true, tr("The firmware was updated; the device is identified again."));
    // Not tied to the device being shown: an updated device is identified again even if the user
    // has moved on to another one. The frame is checked once more because it may be gone when this
    // runs.
    AfterWorker([frame = QPointer<TSF_UpdFirmwareFrame>(this), device] {
        if (frame)
            frame->Reidentify(device);
    });
}

// Needs a positive port number, a parent and an idle port. If one of them is lacking it returns
// before ForgetIdentification, so the records already held stay and the success text remains.
void TSF_UpdFirmwareFrame::Reidentify(const std::shared_ptr<TDevice>& device)
{
    if (device->ComNumber() <= 0 || !device->Parent() ||
        FShared.Actions.IsPortBusy(device->ComNumber()))
        return;
    // The new firmware tells its version in fresh records.
    device->ForgetIdentification();
    auto* worker = new TMBDeviceThr(device.get(), doReadInfo, std::nullopt, nullptr);
    worker->SetOnTerminate([frame = QPointer<TSF_UpdFirmwareFrame>(this), device](TModbusThr*) {
        if (!frame)
            return;
        // Emitted before the comparison below, so listeners hear of the change even when this
        // frame shows another device.
        emit frame->DeviceChanged(device.get());
        if (frame->Device() != device)
            return;
        // InitializeFrame sets or clears the result text itself, so the outcome has to be shown
        // after it or it would be overwritten.
        frame->InitializeFrame();
        // Either kind of record, the slave report or the device information, counts as an answer.
        const bool answered = device->ReportSlave() || device->DevInfo();
        frame->ShowResult(answered, answered
                                        ? tr("The firmware was updated; the device runs %1 now.")
                                              .arg(deviceVersionText(*device))
                                        : tr("The firmware was updated, but the device did not "
                                             "answer its identification."));
    });
    worker->start();
}
