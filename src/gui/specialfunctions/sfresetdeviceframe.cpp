/*
 * Walks the user through putting a device back to its defaults, from the question to the outcome.
 * The execute handler asks, prepares the query, writes a backup and only then starts a worker;
 * giving up or failing at one of these steps ends the run before the worker exists. The worker's
 * callback shows the result and, after a success, has the device read again through a signal.
 */
#include "gui/specialfunctions/sfresetdeviceframe.h"
#include "gui/base/actionstate.h"
#include "core/app/userquestions.h"
#include "core/model/devicebackup.h"
#include "core/specialfunctions/resetdevice.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

TSF_ResetDeviceFrame::TSF_ResetDeviceFrame(TSFShared& shared, QWidget* parent)
    : TSF_CommonFrame(shared, parent)
{
    auto* info = new QLabel(
        tr("Remember, this function resets also all communication settings of the device like its "
           "Address in the Modbus Network, Baudrate, ModbusDelay, ModbusTimeout, etc. It may be "
           "required to redetect this device after restoring its default settings."));
    info->setObjectName(QStringLiteral("lblInfo"));
    info->setWordWrap(true);

    FResetDevice = AddAction("actResetDevice", tr("Restore Defaults"),
                             tr("Restore device to its factory settings"));
    connect(FResetDevice, &QAction::triggered, this, &TSF_ResetDeviceFrame::actResetDeviceExecute);
    QToolButton* button = ActionButton("btnResetDevice", FResetDevice);

    FWriteProgress = new QWidget;
    FWriteProgress->setObjectName(QStringLiteral("pnlWriteProgr"));
    FWriteProgress->setFixedHeight(6);

    FMainLayout->addWidget(info);
    FMainLayout->addWidget(button, 0, Qt::AlignLeft);
    FMainLayout->addWidget(FWriteProgress);
    FMainLayout->addWidget(FResult);
}

void TSF_ResetDeviceFrame::InitializeFrame()
{
    ClearResult();
    UpdateActions();
}

void TSF_ResetDeviceFrame::actComPortActiveUpdate(const TGuiState& state)
{
    // The catalogue's own parameter names the lowest version that may be reset.
    const TDevice* device = Device().get();
    FResetDevice->setEnabled(device && ResetAllowedForVersion(*device) && ComPortActive(state));
}

void TSF_ResetDeviceFrame::actResetDeviceExecute()
{
    // The shared pointer keeps the device alive while the question is open and, through the
    // callback's capture, while the worker runs.
    const std::shared_ptr<TDevice> device = FreeDevice();
    if (!device)
        return;
    // The question is shown as HTML, so name and serial number are escaped: a "<" in a name would
    // otherwise be taken as markup.
    const QString question =
        tr("In a moment, the settings of the device will be restored to its default values.") +
        QStringLiteral("<br>") +
        tr("It's recommended to <b>disconnect all actuators</b> from the device!") +
        QStringLiteral("<br><br>") +
        tr("Do you really want to restore selected device to its factory settigs?") +
        QStringLiteral("<br><br>") +
        tr("The device: %1 at address %2 (serial number %3).")
            .arg(device->Name().toHtmlEscaped())
            .arg(device->FAddress)
            .arg(device->SerialNumber().isEmpty() ? tr("unknown") : device->SerialNumber().toHtmlEscaped());
    if (FShared.Questions.Ask(
            {.Icon = diQuestion, .Buttons = {dbYes, dbNo}, .Default = dbNo, .Html = question}) !=
        dbYes)
        return;
    QString error;
    // Preparing comes before the backup, so a query that cannot be built ends here with its error
    // and leaves no backup behind.
    const std::optional<TRawAsks> asks =
        PrepareResetQuery(*device, ResetAccessCode(DevFunction().Params[0].trimmed()), &error);
    if (!asks) {
        FShared.Questions.Tell(PlainTextHtml(error), diError);
        return;
    }
    // The answer may have taken a while: a worker that started meanwhile keeps the port.
    if (!FreeDevice())
        return;
    // An empty return means the backup failed, and without a backup the reset is not started.
    if (TDeviceBackup::Write(*device, tr("a factory reset"), &error).isEmpty()) {
        FShared.Questions.Tell(PlainTextHtml(error), diError);
        return;
    }
    ClearResult();
    auto* worker = CreateResetWorker(device.get(), *asks, FWriteProgress);
    // The frame may be destroyed while the worker runs; the QPointer is null then. The result is
    // taken before that check, so this happens with or without a frame.
    worker->SetOnTerminate([frame = QPointer<TSF_ResetDeviceFrame>(this), device](TModbusThr* w) {
        const TSpecialResult result = TakeResetResult(*static_cast<TMBDeviceThr*>(w));
        if (!frame)
            return;
        // The cursor belongs to the frame, not to the device, so it is restored even if another
        // device is shown by now.
        frame->unsetCursor();
        if (frame->Device() != device)
            return; // another device is shown now; the event log keeps the outcome
        frame->ShowResult(result.Done, result.Text);
        if (result.Done)
            frame->AfterWorker([frame] {
                if (frame)
                    emit frame->ReadDeviceRequested();
            });
    });
    setCursor(Qt::BusyCursor);
    worker->start();
}
