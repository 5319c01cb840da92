/*
 * Writes one template to many devices, each line worked by its own chain of workers. Start turns
 * the known devices into result rows and, by line, queues of jobs. The front job of a queue then
 * goes through Read, Write, ReadBack, Check and Finish, and Next drops it and begins the one
 * behind it. A job that only identifies goes from Read to Identified and Finish. The lines share
 * FResults, where a job finds its row by index, and FQueues, whose being empty is what Running
 * goes by.
 */
#include "core/workspace/applytemplatetool.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/model/device.h"
#include "core/model/devicebackup.h"
#include "core/base/deviceconventions.h"
#include "core/model/template.h"
#include "core/workers/devicethr.h"
#include "core/workers/portactivity.h"
#include "core/workers/workerresults.h"

#include <algorithm>

namespace {
// The registers that place a device on its line. Write takes the template's values for them back,
// as devices given one address could no longer be told apart, and a changed baud rate or data
// format would cut off the read that follows.
bool isLineRegister(const TRegister& r)
{
    return r.RegNo == LineRegisters::Address || r.RegNo == LineRegisters::Baudrate ||
           r.RegNo == LineRegisters::DataFormat;
}
} // namespace

TApplyTemplateTool::TApplyTemplateTool(TAppSettings& settings, TPortActivity& ports,
                                       TUserQuestions& questions, QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
}

// A worker still at work is not waited for here. Its handler in Run holds a QPointer, finds the
// tool gone and starts no further step.
TApplyTemplateTool::~TApplyTemplateTool()
{
    FStopping = true;
}

// Everything is gathered in local variables until the user has said yes, so a false return leaves
// the rows of an earlier run as they were.
bool TApplyTemplateTool::Start(const QString& templateText, const QString& templateName,
                               const std::vector<int>& comNumbers)
{
    if (Running())
        return false;
    // An optional without a value means that the text names no type; there is then nothing to
    // match devices against.
    const auto mbid = TTemplate::DeviceMBID(templateText);
    if (!mbid) {
        FQuestions.Tell(PlainTextHtml(tr("The template %1 names no device type.").arg(templateName)),
                        diWarning);
        return false;
    }
    std::map<int, std::deque<TJob>> queues;
    std::vector<TApplyResult> results;
    size_t count = 0;
    QString typeName;
    TComPorts& ports = FSettings.COMPorts();
    for (int com : comNumbers) {
        const int p = ports.IndexByNumber(com);
        if (p < 0)
            continue;
        TComPortItem& port = ports.Items(p);
        // One busy line refuses the whole run, even when lines before it were free: no worker has
        // been started yet, so nothing is left half done.
        if (FPorts.IsPortBusy(com)) {
            FQuestions.Tell(PlainTextHtml(tr("%1 is busy: apply the template when the work on it "
                                             "has ended.")
                                              .arg(port.Name())),
                            diWarning);
            return false;
        }
        for (int i = 0; i < port.Devices().Count(); ++i) {
            // The shared pointer goes into the job and keeps the device alive while it waits, even
            // if the line's list drops it.
            const std::shared_ptr<TDevice> d = port.Devices().Shared(i);
            TApplyResult row{.Line = port.Name(), .Address = d->FAddress, .TypeName = d->Name(),
                             .Name = d->UserName(), .TagNumber = d->TagNumber(),
                             .SerialNumber = d->SerialNumber()};
            if (d->FMBID != *mbid) {
                row.Outcome = TApplyResult::aoSkipped;
                row.Detail = tr("another type");
                // Both statuses at -1 mean no identification yet. Row is taken before the row is
                // added, so it is the index the row is about to get: with two rows present it is
                // 2, and push_back below fills results[2].
                if (d->FReportSlaveStatus == -1 && d->FDevInfoStatus == -1)
                    queues[com].push_back({.Row = results.size(), .Device = d, .IdentifyOnly = true});
            } else {
                queues[com].push_back({.Row = results.size(), .Device = d});
                // Jobs that only identify are not counted, so lines with nothing but other types
                // end in the message below and no worker is started for them.
                ++count;
                typeName = d->Name();
            }
            results.push_back(row);
        }
    }
    if (count == 0) {
        FQuestions.Tell(PlainTextHtml(tr("No device of the type that %1 is for is known on these "
                                         "lines.")
                                          .arg(templateName)),
                        diInformation);
        return false;
    }
    QStringList lineNames;
    // A line that has only identifications to do is left out of the question, since nothing is
    // written on it.
    for (const auto& [com, queue] : queues)
        if (std::any_of(queue.begin(), queue.end(), [](const TJob& job) { return !job.IdentifyOnly; }))
            lineNames << ports.Items(ports.IndexByNumber(com)).Name();
    if (FQuestions.Ask({.Icon = diQuestion,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = PlainTextHtml(
                            tr("Write the template %1 to the %n device(s) of the type %2 on %3? "
                               "The settings of each are kept in a backup first.",
                               nullptr, int(count))
                                .arg(templateName, typeName,
                                     lineNames.join(QStringLiteral(", "))))}) != dbYes)
        return false;
    // The answer was yes: from here the run replaces the earlier one, and Running is true as soon
    // as FQueues is filled.
    FText = templateText;
    FName = templateName;
    FResults = std::move(results);
    FQueues = std::move(queues);
    FStopping = false;
    emit ResultsChanged();
    // Each line on its own: its workers hold only that port.
    std::vector<int> lines;
    // The line numbers are copied first because Next erases a finished line from FQueues, which
    // would invalidate an iterator standing on it.
    for (const auto& [com, queue] : FQueues)
        lines.push_back(com);
    for (int com : lines)
        Read(com, FQueues[com].front());
    return true;
}

void TApplyTemplateTool::Stop()
{
    // Next is the one place that looks at the flag, so a device already begun still goes through
    // its remaining steps up to Finish.
    FStopping = true;
}

// Ends the line's front job and begins the following one. The pop destroys the job, so a reference
// to it that a caller still holds must not be used afterwards.
void TApplyTemplateTool::Next(int com)
{
    std::deque<TJob>& queue = FQueues[com];
    queue.pop_front();
    if (FStopping)
        for (TJob& job : queue)
            if (!job.IdentifyOnly) {
                // Waiting jobs that would have written are marked as failed; those for
                // identification keep the skipped outcome Start gave them.
                FResults[job.Row].Outcome = TApplyResult::aoFailed;
                FResults[job.Row].Detail = tr("stopped before it began");
            }
    if (FStopping || queue.empty()) {
        FQueues.erase(com);
        emit ResultsChanged();
        if (FQueues.empty())
            emit Ended();
        return;
    }
    Read(com, queue.front());
}

// The job stays at the front of its queue from one step to the next, so the handler needs just the
// line number to find it again.
void TApplyTemplateTool::Run(int com, TMBDeviceThr* worker,
                             void (TApplyTemplateTool::*then)(int, TJob&))
{
    worker->SetOnTerminate([tool = QPointer<TApplyTemplateTool>(this), com, then](TModbusThr* w) {
        // The result is taken over before the tool is looked at, so that it reaches the device
        // even when the tool is gone, and so that the next step sees the new values.
        TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {});
        if (tool && tool->FQueues.count(com))
            (tool->*then)(com, tool->FQueues[com].front());
    });
    worker->start();
}

void TApplyTemplateTool::Read(int com, TJob& job)
{
    if (job.IdentifyOnly)
        return Run(com, new TMBDeviceThr(job.Device.get(), doReadInfo, std::nullopt, nullptr),
                   &TApplyTemplateTool::Identified);
    // Cleared so that Write can tell by it whether this read succeeded; a true left from an
    // earlier read would let a silent device pass as read.
    job.Device->FWasRead = false;
    Run(com, new TMBDeviceThr(job.Device.get(), doReadAll, std::nullopt, nullptr),
        &TApplyTemplateTool::Write);
}

// The row's own detail is handed back to Finish, which keeps "another type" as the reason for
// skipping. A device that gave no serial number leaves the one in the row.
void TApplyTemplateTool::Identified(int com, TJob& job)
{
    if (!job.Device->SerialNumber().isEmpty())
        FResults[job.Row].SerialNumber = job.Device->SerialNumber();
    Finish(com, job, TApplyResult::aoSkipped, FResults[job.Row].Detail);
}

// Lays the template on the values just read, keeps a backup and writes what differs. The order
// matters: the backup has to be made before the first value goes out.
void TApplyTemplateTool::Write(int com, TJob& job)
{
    TDevice& d = *job.Device;
    if (!d.SerialNumber().isEmpty()) // a silent device keeps the number it was known by
        FResults[job.Row].SerialNumber = d.SerialNumber();
    if (!d.FWasRead)
        return Finish(com, job, TApplyResult::aoFailed, tr("it did not answer"));
    // Edits pending on the device are dropped first; otherwise they would be written along with
    // the template's values.
    for (int i = 0; i < d.Regs().Count(); ++i)
        d.Regs().Items(i).RevertChanged();
    TTemplate::Apply(d, FText);
    std::vector<TRegister*> changing;
    for (int i = 0; i < d.Regs().Count(); ++i) {
        TRegister& r = d.Regs().Items(i);
        if (isLineRegister(r))
            r.RevertChanged(); // each device keeps its own place on the line
        else if (r.Changed() && r.Exists && !r.IsReadOnly())
            changing.push_back(&r);
    }
    // Nothing is written that the backup could not bring back.
    QString error;
    // An empty return means that no backup was made. The template's edits are then taken back, so
    // they do not stay pending on a device that was not written.
    if (TDeviceBackup::Write(d, tr("the template %1").arg(FName), &error, &changing).isEmpty()) {
        for (int i = 0; i < d.Regs().Count(); ++i)
            d.Regs().Items(i).RevertChanged();
        return Finish(com, job, TApplyResult::aoFailed, error);
    }
    // The intended values are noted now, because the later read replaces what the registers hold
    // and Check needs both to compare.
    for (TRegister* r : changing)
        job.Written.emplace_back(r, r->CurrentRawValue());
    auto* worker = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
    worker->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    // No register needs writing, so the worker is not started and has to be deleted here. The
    // device counts as written, without a read back.
    if (worker->RawAsks.empty()) {
        delete worker;
        return Finish(com, job, TApplyResult::aoWritten, tr("already as the template"));
    }
    Run(com, worker, &TApplyTemplateTool::ReadBack);
}

void TApplyTemplateTool::ReadBack(int com, TJob& job)
{
    // What the device refused stays an edit; the read that follows would take it in.
    TDevice& d = *job.Device;
    for (const TDevice::TUnwrittenValue& u : d.FUnwritten)
        if (TRegister* r = d.Regs().FindRegisterByRegTypeID(u.RegTypeID))
            job.Refused << QStringLiteral("%1 = %2").arg(r->Name, r->RawToStr(u.Edit, false));
    Run(com, new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr), &TApplyTemplateTool::Check);
}

// Compares the noted values with those just read. A register written as 10 and read back as 8 is
// listed as its name, "= 8 (written: 10)".
void TApplyTemplateTool::Check(int com, TJob& job)
{
    QStringList differ;
    for (const auto& [r, value] : job.Written)
        if (r->ReadsBackOtherwise(value))
            differ << QStringLiteral("%1 = %2 (%3)")
                          .arg(r->Name, r->RawToStr(r->DeviceRawValue(), false),
                               tr("written: %1").arg(r->RawToStr(value, false)));
    // Refusals come before differences: a refused value is in Written too and would otherwise be
    // reported as merely read back otherwise.
    if (!job.Refused.isEmpty())
        return Finish(com, job, TApplyResult::aoRefused, job.Refused.join(QStringLiteral(", ")));
    if (!differ.isEmpty())
        return Finish(com, job, TApplyResult::aoDiffers, differ.join(QStringLiteral(", ")));
    Finish(com, job, TApplyResult::aoWritten,
           tr("%n value(s) written and read back", nullptr, int(job.Written.size())));
}

void TApplyTemplateTool::Finish(int com, TJob& job, TApplyResult::TOutcome outcome,
                                const QString& detail)
{
    FResults[job.Row].Outcome = outcome;
    FResults[job.Row].Detail = detail;
    // As the device holds it now: the template may have set it.
    if (const QString tag = job.Device->TagNumber(); !tag.isEmpty())
        FResults[job.Row].TagNumber = tag;
    emit ResultsChanged();
    // Has to come last, since Next destroys the job that the parameter refers to.
    Next(com);
}
