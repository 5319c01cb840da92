/*
 * Finds devices that answer at other line settings than their serial port's and brings device and
 * port to one setting. Start hands a TMBSweepThr the settings to try; its findings arrive through
 * signals and are replaced by the complete list when it ends. The index of a finding then leads
 * either to PortFollowsDevice, which changes the port alone, or to DeviceFollowsLine, which runs a
 * chain of workers on a private copy of the port: the write, FollowEnded, LookForFollower,
 * FollowerLooked. FFindings, FComNumber and FFollowPort carry the state between these steps, and
 * CanFollow guards both ways in.
 */
#include "core/workspace/sweeptool.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/base/deviceconventions.h"
#include "core/model/device.h"
#include "core/model/valuelist.h"
#include "core/workers/devicethr.h"
#include "core/workers/portactivity.h"

namespace {
TLineSetting settingOf(const TComPortItem& port)
{
    return {port.Baudrate(), port.DataFormat};
}

// The raw value of the register's list item whose text the test accepts; none when no item does.
std::optional<TRawValue> listValue(const TRegister* reg,
                                   const std::function<bool(const QString&)>& fits)
{
    // A register the type lacks, or one without a value list, gives the same empty result as a
    // list with no fitting text, so callers have one failure to handle.
    if (!reg || !reg->ValueList)
        return std::nullopt;
    for (const TValueListItem& item : reg->ValueList->Items)
        if (fits(item.Desc))
            return RawFromImage(item.Value, reg->GetRegFormat());
    return std::nullopt;
}
} // namespace

TSweepTool::TSweepTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                       QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
}

TSweepTool::~TSweepTool()
{
    // The sweep's end handler holds this tool through a QPointer, so it does nothing once the tool
    // is gone.
    if (FSweep)
        FSweep->Terminate();
}

// Looks the port up by number on each call and keeps no pointer, so a port taken off the list
// meanwhile shows as null.
TComPortItem* TSweepTool::Port() const
{
    const int i = FSettings.COMPorts().IndexByNumber(FComNumber);
    return i < 0 ? nullptr : &FSettings.COMPorts().Items(i);
}

bool TSweepTool::Start(int comNumber, const std::vector<quint32>& bauds,
                       const std::vector<TComDataFormat>& formats)
{
    if (Running())
        return false;
    FComNumber = comNumber;
    // Port() goes by FComNumber, so the number has to be set before this call.
    TComPortItem* port = Port();
    if (!port)
        return false;
    if (port->IsNetwork()) {
        FQuestions.Tell(PlainTextHtml(tr("%1 is a network line: its gateway sets the speed, so "
                                         "there are no line settings to search.")
                                          .arg(port->Name())),
                        diInformation);
        return false;
    }
    if (FPorts.IsPortBusy(comNumber)) {
        emit StatusMessage(tr("%1 is busy: search its line settings when the work on it has ended")
                               .arg(port->Name()));
        return false;
    }
    FFindings.clear();
    emit FindingsChanged();
    auto* sweep = new TMBSweepThr(port, SweepOrder(bauds, formats), FSettings.DetectAddrFrom,
                                  FSettings.DetectAddrTo, FSettings.SweepAnswerAllowance);
    FSweep = sweep;
    connect(sweep, &TMBSweepThr::Progress, this,
            [this](TLineSetting setting, double percent, qint64 msLeft) {
                emit Progress(setting.Text(), percent, msLeft);
            });
    connect(sweep, &TMBSweepThr::Found, this, [this](const TSweepFinding& finding) {
        FFindings.push_back(finding);
        // The whole list is flagged anew, since a new finding can share its address with an older
        // one.
        FlagAddressesAtTwoSettings(FFindings);
        emit FindingsChanged();
    });
    // The handler is set before the thread starts, so that even a very short sweep ends through
    // it.
    sweep->SetOnTerminate([tool = QPointer<TSweepTool>(this)](TModbusThr* w) {
        if (!tool)
            return;
        auto& ended = *static_cast<TMBSweepThr*>(w);
        // Cleared before the signals below, so that their receivers already see Running() as false
        // and CanFollow no longer refuses because of the sweep.
        tool->FSweep = nullptr;
        // What the worker met, complete: its last signals may still wait in the queue.
        tool->FFindings = ended.Findings();
        FlagAddressesAtTwoSettings(tool->FFindings);
        emit tool->FindingsChanged();
        emit tool->Ended(ended.Complete());
    });
    // Emitted before the thread starts, so listeners hear of the start before any progress or
    // finding.
    emit Started(comNumber, sweep->PlannedMs());
    sweep->start();
    return true;
}

void TSweepTool::Stop()
{
    if (FSweep)
        FSweep->Terminate();
}

bool TSweepTool::CanFollow(int index) const
{
    // The index is checked before it is used below; a negative one would turn into a huge size_t.
    if (index < 0 || index >= int(FFindings.size()) || Running())
        return false;
    const TSweepFinding& f = FFindings[size_t(index)];
    const TComPortItem* port = Port();
    // With the port at 9600 baud, a device found at 19200 can be followed; one found at 9600 in
    // the same format cannot, as nothing is left to bring together.
    return f.Kind == TSweepFinding::fkDevice && port && !FPorts.IsPortBusy(FComNumber) &&
           !(f.Setting == settingOf(*port));
}

// Checks everything that can fail before asking the user, and sets register values only after a
// yes. The write runs in a worker, so its outcome is known in FollowEnded and not on return.
void TSweepTool::DeviceFollowsLine(int index)
{
    if (!CanFollow(index))
        return;
    // A copy, so the values used after the question do not depend on FFindings staying as it is
    // while the question is open.
    const TSweepFinding f = FFindings[size_t(index)];
    TComPortItem& port = *Port();
    const TLineSetting line = settingOf(port);
    const TDeviceCatalogue* catalogue = port.Catalogue();
    // The worker must talk at the setting the device answers at now, while the real port keeps its
    // own. The copy is a member because the workers go on using its device after this method has
    // returned.
    FFollowPort = std::make_unique<TComPortItem>(catalogue);
    FFollowPort->Assign(port, false);
    FFollowPort->Number = port.Number;
    FFollowPort->SetBaudrate(f.Setting.Baud);
    FFollowPort->DataFormat = f.Setting.Format;
    TDevice* device =
        catalogue ? FFollowPort->Devices().AddInitialized(f.Address, f.MBID, *catalogue) : nullptr;
    const auto cannot = [&](const QString& why) {
        FQuestions.Tell(PlainTextHtml(why), diWarning);
    };
    if (!device) {
        cannot(tr("The device at address %1 is of no type the catalogue describes, so its line "
                  "settings cannot be written.")
                   .arg(f.Address));
        return;
    }
    // The registers to write, through the type's lists: what it calls the line's rate and format.
    std::vector<std::pair<TRegister*, TRawValue>> writes;
    // Only a setting that differs is written. For a device at 19200 and a line at 9600 with equal
    // formats, the list gets the baud rate alone.
    if (f.Setting.Baud != line.Baud) {
        TRegister* reg = device->Regs().FindRegisterByRegNo(LineRegisters::Baudrate, 0);
        const auto value = listValue(reg, [&](const QString& text) {
            return TDevice::BaudrateFromText(text) == line.Baud;
        });
        // Leaving here, with nothing set yet, keeps a device from getting one of two settings when
        // the other is not in its list.
        if (!value) {
            cannot(tr("%1 cannot be set to %2 baud.").arg(device->Name()).arg(line.Baud));
            return;
        }
        writes.emplace_back(reg, *value);
    }
    if (f.Setting.Format != line.Format) {
        TRegister* reg = device->Regs().FindRegisterByRegNo(LineRegisters::DataFormat, 0);
        const auto value = listValue(reg, [&](const QString& text) {
            return text.trimmed() == ComDataFormatName(line.Format);
        });
        if (!value) {
            cannot(tr("%1 cannot be set to the data format %2.")
                       .arg(device->Name(), ComDataFormatName(line.Format)));
            return;
        }
        writes.emplace_back(reg, *value);
    }
    QString question = tr("Write the line settings of %1 at address %2, so that it answers at "
                          "%3 like the other devices on %4 instead of %5?")
                           .arg(device->Name())
                           .arg(f.Address)
                           .arg(line.Text(), port.Name(), f.Setting.Text());
    // A known device at the same address does not forbid the move; it adds a warning to the
    // question, and No stays the default answer.
    if (port.Devices().DeviceIndexByAddr(f.Address) >= 0)
        question += QStringLiteral("\n\n") +
                    tr("Another device is known at address %1 on %2: the two would answer "
                       "together.")
                        .arg(f.Address)
                        .arg(port.Name());
    if (FQuestions.Ask({.Icon = diQuestion,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = PlainTextHtml(question)}) != dbYes)
        return;
    for (auto& [reg, value] : writes)
        reg->SetCurrentRawValue(value);
    auto* worker = new TMBDeviceThr(device, doWriteSelected, std::nullopt, nullptr);
    worker->RawAsks = SetRegsToRaw(doWriteSelected, device->Regs(), true);
    // Keeps the write to the two line registers, whatever else the device's registers would have
    // sent. FollowEnded then judges by these asks alone.
    std::erase_if(worker->RawAsks, [](const TRawAsk& a) {
        return a.RegNo != LineRegisters::Baudrate && a.RegNo != LineRegisters::DataFormat;
    });
    // The worker may outlive the tool, hence the QPointer; the finding is passed on by its index.
    worker->SetOnTerminate([tool = QPointer<TSweepTool>(this), index](TModbusThr* w) {
        if (tool)
            tool->FollowEnded(*static_cast<TMBDeviceThr*>(w), index);
    });
    emit StatusMessage(tr("Writing the line settings of the device at address %1…").arg(f.Address));
    worker->start();
}

void TSweepTool::FollowEnded(TMBDeviceThr& worker, int index)
{
    // Port and index are checked again, because the port list and the findings can have changed
    // while the worker ran.
    TComPortItem* port = Port();
    if (!port || index >= int(FFindings.size()))
        return;
    TSweepFinding& f = FFindings[size_t(index)];
    // Every ask has to be done: with the baud rate taken and the format refused, the device is at
    // neither setting, which the message below allows for.
    const bool written = std::all_of(worker.RawAsks.begin(), worker.RawAsks.end(),
                                     [](const TRawAsk& a) { return a.Status == mbsDone; });
    if (!written) {
        emit StatusMessage(
            tr("The device at address %1 did not take the line's settings; it still answers at %2 "
               "or at part of the new ones (see the event log)")
                .arg(f.Address)
                .arg(f.Setting.Text()));
        return;
    }
    // An acknowledged write says nothing of where the device answers (write-protected, or it
    // takes line settings at power-up): it is looked for there.
    LookForFollower(index, settingOf(*port));
}

// Points the port copy at the given setting and reads the two line registers there, as a probe for
// an answer. It runs at most once per setting: FollowEnded calls it for the line's, FollowerLooked
// for the old one.
void TSweepTool::LookForFollower(int index, const TLineSetting& at)
{
    const TSweepFinding& f = FFindings[size_t(index)];
    FFollowPort->SetBaudrate(at.Baud);
    FFollowPort->DataFormat = at.Format;
    const int device = FFollowPort->Devices().DeviceIndexByAddr(f.Address);
    if (device < 0)
        return;
    auto* worker =
        new TMBDeviceThr(&FFollowPort->Devices().Items(device), doReadAll, std::nullopt, nullptr);
    std::erase_if(worker->RawAsks, [](const TRawAsk& a) {
        return a.RegNo != LineRegisters::Baudrate && a.RegNo != LineRegisters::DataFormat;
    });
    worker->ReadNewlyShown = false;
    // The setting travels with the handler, so FollowerLooked can tell the first look from the
    // second.
    worker->SetOnTerminate([tool = QPointer<TSweepTool>(this), index, at](TModbusThr* w) {
        if (tool)
            tool->FollowerLooked(*static_cast<TMBDeviceThr*>(w), index, at);
    });
    worker->start();
}

void TSweepTool::FollowerLooked(TMBDeviceThr& worker, int index, const TLineSetting& at)
{
    TComPortItem* port = Port();
    if (!port || index >= int(FFindings.size()))
        return;
    TSweepFinding& f = FFindings[size_t(index)];
    // One answered register is enough here, unlike after the write: any reply shows that the
    // device is reached at this setting.
    const bool answered = std::any_of(worker.RawAsks.begin(), worker.RawAsks.end(),
                                      [](const TRawAsk& a) { return a.Status == mbsDone; });
    const TLineSetting line = settingOf(*port);
    // Silence at the line's setting leads to a second look at the old one, which f.Setting still
    // holds. For a move from 19200 to 9600 the looks are at 9600, then 19200; silence at both ends
    // in the message below.
    if (!answered && at == line)
        return LookForFollower(index, f.Setting);
    if (!answered) {
        emit StatusMessage(tr("The device at address %1 took the line's settings but answers "
                              "neither at %2 nor at %3 now")
                               .arg(f.Address)
                               .arg(line.Text(), f.Setting.Text()));
        return;
    }
    // An answer at the old setting: the finding keeps it, so the device can still be followed
    // later.
    if (!(at == line)) {
        emit StatusMessage(tr("The device at address %1 took the line's settings but still "
                              "answers at %2 (it may take them when it is switched on again)")
                               .arg(f.Address)
                               .arg(at.Text()));
        return;
    }
    // The finding moves only now that the device has answered at the line's setting; CanFollow
    // then refuses it, as nothing differs any more. The address flags depend on the settings and
    // are worked out again.
    f.Setting = line;
    FlagAddressesAtTwoSettings(FFindings);
    if (const TDeviceCatalogue* catalogue = port->Catalogue())
        port->Devices().AddInitialized(f.Address, f.MBID, *catalogue);
    emit FindingsChanged();
    emit PortChanged(*port);
    emit StatusMessage(tr("The device at address %1 answers at %2 on %3 now")
                           .arg(f.Address)
                           .arg(f.Setting.Text(), port->Name()));
}

// The opposite way: no worker runs and nothing is sent to the device. The port takes the finding's
// setting once the user agrees, and the other devices on it keep theirs, which is what the
// question warns of.
void TSweepTool::PortFollowsDevice(int index)
{
    if (!CanFollow(index))
        return;
    const TSweepFinding f = FFindings[size_t(index)];
    TComPortItem& port = *Port();
    const QString question =
        tr("Set %1 to %2, where the device at address %3 answers? Devices that answer only at "
           "%4 are not reached on it from then on.")
            .arg(port.Name(), f.Setting.Text())
            .arg(f.Address)
            .arg(settingOf(port).Text());
    if (FQuestions.Ask({.Icon = diQuestion,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = PlainTextHtml(question)}) != dbYes)
        return;
    port.SetBaudrate(f.Setting.Baud);
    port.DataFormat = f.Setting.Format;
    // Without a catalogue the port still changes, but the device is not added to it.
    if (const TDeviceCatalogue* catalogue = port.Catalogue())
        port.Devices().AddInitialized(f.Address, f.MBID, *catalogue);
    emit FindingsChanged(); // the device is at the port's setting now: nothing to follow
    emit PortChanged(port);
    emit StatusMessage(tr("%1 uses %2 now").arg(port.Name(), f.Setting.Text()));
}
