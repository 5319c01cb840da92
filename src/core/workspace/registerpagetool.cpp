#include "core/workspace/registerpagetool.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/model/device.h"
#include "core/model/devicebackup.h"
#include "core/model/template.h"
#include "core/workers/devicethr.h"
#include "core/workers/portactivity.h"
#include "core/workers/workerresults.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
QString templateFilter()
{
    return TRegisterPageTool::tr("Quillon template file (*.qtf);;All files (*)");
}

TUserQuestion writeWarning()
{
    return {QString::fromLatin1(TRegisterPageTool::WriteWarningName),
            diWarning,
            {dbOK},
            dbOK,
            TRegisterPageTool::tr(
                "In a moment, the values of some registers will be changed in the device.") +
                QStringLiteral("<br><br>") +
                TRegisterPageTool::tr(
                    "It's recommended to <b>disconnect all actuators</b> from the device!"),
            TRegisterPageTool::tr("Don't warn me any more for this program session"),
            true};
}

TUserQuestion testWarning()
{
    return {QString::fromLatin1(TRegisterPageTool::TestWarningName),
            diWarning,
            {dbOK},
            dbOK,
            TRegisterPageTool::tr(
                "Register which affects values of other registers has been changed.<br>"
                "Dependencies of these are determined by device. In a moment,<br>there will be "
                "test change the value of the register in the device.<br><br>It's recommended to "
                "<b>disconnect all actuators</b> from the device!"),
            TRegisterPageTool::tr("Don't warn me any more for this program session"),
            false};
}

TUserQuestion baudQuestion()
{
    return {QString::fromLatin1(TRegisterPageTool::BaudQuestionName),
            diQuestion,
            {dbYes, dbNo},
            dbYes,
            TRegisterPageTool::tr(
                "Baudrate was changed.<br><br>Do you also want to change the baudrate setting of "
                "the COM port?"),
            TRegisterPageTool::tr("Don't ask me more for this session of program"),
            false};
}
} // namespace

TRegisterPageTool::TRegisterPageTool(TAppSettings& settings, TPortActivity& ports,
                                     TUserQuestions& questions, QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
    connect(&FPorts, &TPortActivity::PortFreed, this, &TRegisterPageTool::PortFreed);
}

void TRegisterPageTool::SetProgressPlaces(QObject* read, QObject* write)
{
    FReadProgress = read;
    FWriteProgress = write;
}

void TRegisterPageTool::ShowDevice(const std::shared_ptr<TDevice>& device, bool readFirst)
{
    FDevice = device;
    FReadWhenFree = false;
    FPendingTest = nullptr;
    ForgetWrite();
    if (readFirst && !device->FWasRead)
        Read();
}

void TRegisterPageTool::ClearDevice()
{
    FDevice.reset();
    FReadWhenFree = false;
    FPendingTest = nullptr;
    ForgetWrite();
}

int TRegisterPageTool::ComNumber() const
{
    return FDevice ? FDevice->ComNumber() : 0;
}

bool TRegisterPageTool::PortBusy() const
{
    // Also false without a device or a port number, so a caller that needs them has to test for
    // them as well.
    return ComNumber() > 0 && FPorts.IsPortBusy(ComNumber());
}

void TRegisterPageTool::ForgetWrite()
{
    FWritten.clear();
    FUnwritten.clear();
    FReadBackDiffers.clear();
}

bool TRegisterPageTool::HasValuesToWrite(bool changedOnly) const
{
    return FDevice &&
           !SetRegsToRaw(changedOnly ? doWriteSelected : doWriteAll, FDevice->Regs(), true).empty();
}

bool TRegisterPageTool::Working() const
{
    // The port counts as busy until its last worker's end handler has run.
    return PortBusy() || FPorts.BusyPorts().contains(ComNumber()) || FReadWhenFree ||
           FQuestionPending || FPendingTest || FTestsComing > 0;
}

bool TRegisterPageTool::CanWork() const
{
    // The port is reached through the device's parent, so a device without one cannot be worked
    // on.
    return FDevice && FDevice->ComNumber() > 0 && FDevice->Parent() && !PortBusy();
}

bool TRegisterPageTool::Shows(const TRegister* reg) const
{
    if (!FDevice)
        return false;
    const TRegisters& regs = FDevice->Regs();
    // Compares addresses and never dereferences reg, so it can be asked about a pointer whose
    // register may be gone.
    for (int i = 0; i < regs.Count(); ++i)
        if (&regs.Items(i) == reg)
            return true;
    return false;
}

void TRegisterPageTool::Read()
{
    if (!CanWork())
        return;
    TProgressAppear appear;
    appear.ValueVisible = false;
    appear.ColorFrom = 0x00FF00;
    appear.ColorTo = 0x008000;
    Start(new TMBDeviceThr(FDevice.get(), doReadAll, appear, FReadProgress));
}

void TRegisterPageTool::Write()
{
    Write(FSettings.WriteChangedOnly);
}

void TRegisterPageTool::Write(bool changedOnly)
{
    if (!CanWork())
        return;
    FQuestions.Ask(writeWarning());
    if (!CanWork())
        return;
    TProgressAppear appear;
    appear.ValueVisible = false;
    appear.ColorFrom = 0xFF0000;
    appear.ColorTo = 0x800000;
    const TDevOperation op = changedOnly ? doWriteSelected : doWriteAll;
    auto* worker = new TMBDeviceThr(FDevice.get(), op, appear, FWriteProgress);
    worker->RawAsks = SetRegsToRaw(op, FDevice->Regs(), true);
    FReadWhenFree = FSettings.ReadAllAfterWriting;
    ForgetWrite();
    // What goes to the device: a template's read-only values (measurements) do not.
    TRegisters& regs = FDevice->Regs();
    for (int i = 0; i < regs.Count(); ++i)
        if (TRegister& r = regs.Items(i); r.Changed() && r.Exists && !r.IsReadOnly())
            FWritten.push_back({&r, r.CurrentRawValue()});
    Start(worker);
}

void TRegisterPageTool::Start(TMBDeviceThr* worker)
{
    // The handler holds the device: a detection that replaces it meanwhile does not free it.
    worker->SetOnTerminate(
        [tool = QPointer<TRegisterPageTool>(this), device = FDevice](TModbusThr* w) {
            auto& done = *static_cast<TMBDeviceThr*>(w);
            // Without the tool the results still go into the device, which others may hold. The
            // empty callback means that nobody is asked about a new baud rate.
            if (tool)
                tool->WorkerEnded(done, device);
            else
                TakeDeviceWorkerResult(done, {});
        });
    // Sent before the thread starts, so WorkEnded cannot come first.
    emit WorkStarted();
    worker->start();
}

void TRegisterPageTool::Undo(TRegister& reg)
{
    if (!reg.Changed())
        return;
    reg.RevertChanged();
    emit ValuesChanged();
}

void TRegisterPageTool::UndoAll()
{
    if (!FDevice)
        return;
    // The registers are reverted silently, and one signal at the end covers them all.
    for (int i = 0; i < FDevice->Regs().Count(); ++i)
        if (FDevice->Regs().Items(i).Changed())
            FDevice->Regs().Items(i).RevertChanged();
    emit ValuesChanged();
}

void TRegisterPageTool::RegisterEdited(TRegister& reg)
{
    if (!Shows(&reg))
        return;
    // Values shown through scripts that read this register change with it.
    if (FDevice->Regs().IsInAllSrcRegsTypeID(reg.RegTypeID))
        QTimer::singleShot(0, this, [this] { emit ValuesChanged(); });
    if (reg.RegsToReadTypeID.empty() || FDevice->ComNumber() <= 0)
        return;
    // After the edit has closed.
    ++FTestsComing;
    QTimer::singleShot(0, this, [this, reg = &reg, weak = std::weak_ptr<TDevice>(FDevice)] {
        --FTestsComing;
        if (weak.lock() == FDevice && Shows(reg))
            StartLogicTest(reg);
    });
}

void TRegisterPageTool::StartLogicTest(TRegister* reg)
{
    // This copy keeps the device alive while the warning is open and is compared with FDevice
    // afterwards.
    const std::shared_ptr<TDevice> device = FDevice;
    if (!device || !device->Parent() || device->ComNumber() <= 0)
        return;
    if (PortBusy()) {
        // There is room for one waiting test, so a later edit replaces an earlier one.
        FPendingTest = reg; // when the port is free
        return;
    }
    // Cleared before the question, so a port freed while the dialog is open does not start the
    // same test a second time.
    FPendingTest = nullptr;
    FQuestions.Ask(testWarning());
    if (PortBusy() || FDevice != device) {
        // If the same device is still shown, the test waits for the port again; for another device
        // it is dropped, as reg is not one of its registers.
        FPendingTest = FDevice == device ? reg : nullptr;
        return;
    }
    auto* worker = new TMBDeviceThr(device.get(), doLogicTest, std::nullopt, nullptr);
    worker->PrepareLogicTest(reg->RegTypeID);
    // The name is copied because the register may no longer exist when the warning is shown.
    worker->SetOnTerminate([tool = QPointer<TRegisterPageTool>(this), device,
                            name = reg->Name](TModbusThr* w) {
        auto& done = *static_cast<TMBDeviceThr*>(w);
        if (!tool) {
            TakeDeviceWorkerResult(done, {});
            return;
        }
        tool->WorkerEnded(done, device);
        // The old value goes back at the end; when it did not, the trial value may be in force.
        // Said once the handler has returned.
        const bool restored =
            std::all_of(done.PrevRegsToSetRaw.begin(), done.PrevRegsToSetRaw.end(),
                        [](const TRawAsk& ask) { return ask.Status == mbsDone; });
        // all_of is also true for an empty list, so a test with nothing to put back gives no
        // warning. One request that did not end with mbsDone is enough for it.
        if (!restored)
            QMetaObject::invokeMethod(
                tool,
                [tool, name] {
                    // The tool is the context of the queued call, so Qt drops the call if the tool
                    // is destroyed first.
                    tool->FQuestions.Tell(
                        PlainTextHtml(
                            tr("The previous value of \"%1\" could not be written back after the "
                               "test. The device may still hold the value tried.")
                                .arg(name)),
                        diWarning);
                },
                Qt::QueuedConnection);
    });
    emit WorkStarted();
    worker->start();
}

void TRegisterPageTool::WorkerEnded(TMBDeviceThr& worker, const std::shared_ptr<TDevice>& shared)
{
    TDevice& device = *worker.Device();
    const TDevOperation op = worker.DevOperation();
    const bool shown = FDevice.get() == &device;
    if (shown)
        emit ResultsComing();
    const bool wasRead = device.FWasRead;
    const int oldAddress = device.FAddress;
    const QString oldTag = device.TagNumber();
    TComPortItem* port = device.Parent() ? device.Parent()->Parent() : nullptr;
    const quint32 oldBaudrate = port ? port->Baudrate() : 0;
    // The port follows a new baud rate only when the user agrees, asked after this handler.
    quint32 newBaudrate = 0;
    TakeDeviceWorkerResult(worker, [&newBaudrate](quint32 rate) {
        newBaudrate = rate;
        return false;
    });
    if (newBaudrate != 0) {
        FQuestionPending = true;
        QMetaObject::invokeMethod(
            this, [this, shared, newBaudrate] { AskPortFollowsBaudrate(shared, newBaudrate); },
            Qt::QueuedConnection);
    }
    if (device.FAddress != oldAddress || device.TagNumber() != oldTag)
        emit DeviceChanged(&device);
    if (port && port->Baudrate() != oldBaudrate)
        emit PortChanged(port);
    if (shown) {
        const bool write = op == doWriteSelected || op == doWriteAll;
        if (write)
            for (const TDevice::TUnwrittenValue& u : device.FUnwritten)
                if (TRegister* r = device.Regs().FindRegisterByRegTypeID(u.RegTypeID))
                    FUnwritten.push_back({r, u.Edit});
        if (op == doReadAll) {
            FUnread = int(std::count_if(worker.RawAsks.begin(), worker.RawAsks.end(),
                                        [](const TRawAsk& a) { return a.Status != mbsDone; }));
            CheckReadBack();
        }
        else if (write && !FReadWhenFree)
            FWritten.clear(); // no read follows
        emit ValuesChanged(!wasRead);
        if (!write)
            FReadWhenFree = false;
    }
    emit WorkEnded();
}

void TRegisterPageTool::CheckReadBack()
{
    for (const TWrittenValue& w : FWritten)
        if (w.Reg->ReadsBackOtherwise(w.Value))
            FReadBackDiffers.push_back(w);
    FWritten.clear();
}

void TRegisterPageTool::AskPortFollowsBaudrate(const std::shared_ptr<TDevice>& device,
                                               quint32 newBaudrate)
{
    // Looked up again because this runs later, when the device may have lost its parent. A port
    // already at the new rate raises no question.
    TComPortItem* port = device->Parent() ? device->Parent()->Parent() : nullptr;
    if (port && port->Baudrate() != newBaudrate && FQuestions.Ask(baudQuestion()) == dbYes) {
        port->SetBaudrate(newBaudrate);
        emit PortChanged(port);
    }
    // Reset on every path, also when nothing was asked, or PortFreed would hold back all later
    // work. The direct call that follows makes up for a PortFreed turned away while the question
    // was open.
    FQuestionPending = false;
    PortFreed(ComNumber()); // the read after writing, at the speed now chosen
}

void TRegisterPageTool::PortFreed(int comNumber)
{
    // The port may have gone to the next worker already (an end handler started it); a question
    // still to be asked decides the speed of what follows.
    if (comNumber != ComNumber() || PortBusy() || FQuestionPending)
        return;
    // The read goes first and its flag is cleared beforehand, so it happens once. A waiting test
    // stays noted and gets its turn when the read has freed the port again.
    if (FReadWhenFree) {
        FReadWhenFree = false;
        Read();
    } else if (FPendingTest) {
        StartLogicTest(FPendingTest);
    }
}

void TRegisterPageTool::OpenTemplate(const QString& file)
{
    if (!FDevice || PortBusy())
        return;
    const QString path =
        file.isEmpty() ? FQuestions.AskFileName(false, QString(), templateFilter()) : file;
    if (path.isEmpty())
        return;
    try {
        const TTemplateLoad load =
            LoadTemplate(TTemplate::Read(path), QFileInfo(path).fileName(), true);
        switch (load.Result) {
        case TTemplate::lrWrongDevice:
            FQuestions.Tell(PlainTextHtml(TTemplate::WrongDeviceText()), diWarning);
            return;
        case TTemplate::lrNoValues:
            FQuestions.Tell(PlainTextHtml(TTemplate::NoValuesText()), diWarning);
            return;
        case TTemplate::lrLoaded:
            break;
        }
        if (load.Backup.isEmpty()) {
            FQuestions.Tell(PlainTextHtml(load.Error), diError);
            return;
        }
    } catch (const std::exception& e) {
        FQuestions.Tell(PlainTextHtml(tr("The template %1 could not be loaded: %2")
                                          .arg(QDir::toNativeSeparators(path),
                                               QString::fromLocal8Bit(e.what()))),
                        diError);
        return;
    }
    emit ValuesChanged();
    emit StatusMessage(tr("Template %1 loaded: write it to send its values to the device")
                           .arg(QDir::toNativeSeparators(path)));
}

TRegisterPageTool::TTemplateLoad TRegisterPageTool::LoadTemplate(const QString& text,
                                                                 const QString& fileName,
                                                                 bool keepBackup)
{
    TTemplateLoad load;
    std::vector<TRawValue> edits;
    for (int i = 0; i < FDevice->Regs().Count(); ++i)
        edits.push_back(FDevice->Regs().Items(i).CurrentRawValue());
    load.Result = TTemplate::Apply(*FDevice, text);
    if (load.Result != TTemplate::lrLoaded || !keepBackup)
        return load;
    // The device's settings are kept before a template's values can reach it; the backup must
    // hold every value the template changes.
    std::vector<TRegister*> changing;
    for (TRegister* r : TTemplate::Named(*FDevice, text))
        if (r->Changed())
            changing.push_back(r);
    load.Backup = TDeviceBackup::Write(*FDevice, tr("the template %1").arg(fileName), &load.Error,
                                       &changing);
    if (load.Backup.isEmpty())
        for (int i = 0; i < FDevice->Regs().Count(); ++i)
            FDevice->Regs().Items(i).SetCurrentRawValue(edits[size_t(i)]);
    return load;
}

void TRegisterPageTool::SaveTemplateAs()
{
    if (!FDevice || PortBusy())
        return;
    const QString proposed = TTemplate::DefaultFileName(*FDevice, FSettings.AddDateToDefaultName,
                                                        QDateTime::currentDateTime());
    const QString path = FQuestions.AskFileName(true, proposed, templateFilter());
    if (path.isEmpty())
        return;
    const QString error = SaveTemplate(path);
    if (!error.isEmpty())
        FQuestions.Tell(PlainTextHtml(error), diError);
    else
        emit StatusMessage(tr("Template saved as %1").arg(QDir::toNativeSeparators(path)));
}

QString TRegisterPageTool::SaveTemplate(const QString& path)
{
    return TTemplate::Save(path, TTemplate::Build(*FDevice, QDateTime::currentDateTime()));
}
