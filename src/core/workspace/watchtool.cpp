/*
 * Turns chosen registers into columns and read requests, hands the requests to a polling worker,
 * and makes a row of numbers from each sample that comes back. Watch, Pause, Resume, Stop and the
 * port's free signal set FState and then start or stop the worker; WorkerEnded reads FState to
 * decide what follows. StartWorker creates no worker while FWorker is set: it asks the old one to
 * end and leaves the rest to WorkerEnded. FData outlives a pause or a stop, and the next
 * successful Watch replaces it.
 */
#include "core/workspace/watchtool.h"
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/base/eventlog.h"
#include "core/base/savefile.h"
#include "core/model/device.h"
#include "core/modbus/comports.h"
#include "core/workers/portactivity.h"
#include "core/workers/watchthr.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <tuple>

TWatchTool::TWatchTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
                       QObject* parent)
    : TWorkspaceTool(settings, ports, questions, parent)
{
    connect(&FPorts, &TPortActivity::PortFreed, this, &TWatchTool::PortFreed);
}

TWatchTool::~TWatchTool()
{
    // The worker may end after the tool is gone; its end handler then finds a null QPointer and
    // does nothing.
    StopWorker();
}

int TWatchTool::ComNumber() const
{
    return FDevice ? FDevice->ComNumber() : 0;
}

bool TWatchTool::Watch(const std::shared_ptr<TDevice>& device,
                       const std::vector<TRegister*>& regs, int periodMs)
{
    // Refusals come before any member is touched, so an earlier watch runs on undisturbed.
    if (!device || !device->Parent() || device->ComNumber() <= 0)
        return false;
    TRawAsks asks;
    std::vector<TWatchColumn> columns;
    // A register type gets one column at most, as TakeSample matches by type: types 5, 7, 5 give
    // the columns 5 and 7.
    for (TRegister* r : regs) {
        if (!r || !r->Exists || r->IsWriteOnly() ||
            std::any_of(columns.begin(), columns.end(),
                        [r](const TWatchColumn& c) { return c.RegTypeID == r->RegTypeID; }))
            continue;
        QString unit;
        r->TryGetValueUnit(&unit, nullptr);
        try {
            // Its format and decimals come from scripts, which may fail: then it has no number.
            if (r->GetRegFormat() == rfStream)
                continue;
            // Called before Decimals() is read for the column. A throw skips the register while
            // nothing of it is stored, so columns and asks stay equal in number.
            r->UpdatePointFromCode();
        } catch (const std::exception&) {
            continue;
        }
        columns.push_back({r->RegTypeID, r->Name, unit, r->Decimals()});
        TRawAsk ask = RegisterAsk(*r, TRawValue());
        ask.AskType = atRead;
        asks.push_back(ask);
    }
    if (columns.empty())
        return false;
    // False sorts before true, so the asks run by Bit, then Input, then rising RegNo. The columns
    // keep the caller's order, which need not match that of the asks.
    std::stable_sort(asks.begin(), asks.end(),
                     [](const TRawAsk& a, const TRawAsk& b) {
                         return std::tuple(a.Bit, a.Input, a.RegNo) < std::tuple(b.Bit, b.Input, b.RegNo);
                     });
    // From here on the old watch is replaced. Its worker's samples carry the old number and fail
    // the comparison in StartWorker's handler; otherwise they would land in the new columns.
    ++FGeneration;
    FDevice = device;
    FAsks = std::move(asks);
    FData = TWatchData(std::move(columns), FKeptRows > 0 ? FKeptRows : FSettings.WatchHistoryRows);
    // Keys in English, as the column titles: the file is read by programs.
    FData.About = {{QStringLiteral("Device"), device->Name()}};
    for (const auto& [key, value] : {std::pair{QStringLiteral("Name"), device->UserName()},
                                     std::pair{QStringLiteral("Tag number"), device->TagNumber()},
                                     std::pair{QStringLiteral("Serial number"), device->SerialNumber()}})
        if (!value.isEmpty())
            FData.About.emplace_back(key, value);
    const TComPortItem* port = device->Parent()->Parent();
    FData.About.emplace_back(QStringLiteral("Line"), port ? port->Name() : QString());
    FData.About.emplace_back(QStringLiteral("Address"), QString::number(device->FAddress));
    FData.Start = QDateTime::currentDateTime();
    FAnswering = true;
    FSilentSinceMs = 0;
    FUnansweredRounds = 0;
    FPeriodMs = std::max(1, periodMs);
    // Row times count from here. Pause does not stop this clock, so a pause shows as a jump in the
    // row times.
    FClock.start();
    emit Started();
    SetState(wsPolling);
    // If an earlier worker still runs, this just asks it to stop, and WorkerEnded starts the new
    // one. On a busy port the watch begins in wsWaiting, and Watch still returns true.
    StartWorker();
    return true;
}

void TWatchTool::SetPeriodMs(int ms)
{
    FPeriodMs = std::max(1, ms);
    // While paused or waiting, storing the period is enough: the next StartWorker reads it.
    if (FState == wsPolling && FWorker)
        StartWorker(); // the worker keeps its period: a new one takes over
}

void TWatchTool::Pause()
{
    if (FState != wsPolling && FState != wsWaiting)
        return;
    // The state changes before the worker is told to stop, so WorkerEnded finds it no longer
    // polling and takes the end as intended.
    SetState(wsPaused);
    StopWorker();
}

void TWatchTool::Resume()
{
    if (FState != wsPaused)
        return;
    // Set before StartWorker: if the paused worker has not ended yet, WorkerEnded starts its
    // successor only in wsPolling.
    SetState(wsPolling);
    StartWorker();
}

void TWatchTool::Stop()
{
    if (FState == wsStopped)
        return;
    SetState(wsStopped);
    StopWorker();
}

void TWatchTool::SetState(TState state)
{
    // Setting the same state again is silent, so Resume followed by StartWorker reports wsPolling
    // once.
    if (FState == state)
        return;
    FState = state;
    emit StateChanged(state);
}

void TWatchTool::StopWorker()
{
    FRestart = false;
    if (FWorker)
        FWorker->Terminate();
}

void TWatchTool::StartWorker()
{
    // One worker at a time: a stopping one is followed from its end handler.
    if (FWorker) {
        FWorker->Terminate();
        FRestart = true;
        return;
    }
    TComPortItem* port = FDevice && FDevice->Parent() ? FDevice->Parent()->Parent() : nullptr;
    // The device has left its port since the watch began, so there is no line to poll.
    if (!port) {
        Stop();
        return;
    }
    if (FPorts.IsPortBusy(ComNumber())) {
        SetState(wsWaiting);
        return;
    }
    const qint64 now = FClock.elapsed();
    // Keeps the spacing of rounds across a restart. With the last row at 1000 ms and a period of
    // 250, a start at 1100 is due at 1250, and a start at 5000 is due at once.
    const qint64 firstDue =
        FData.Rows().empty() ? now : std::max(now, FData.Rows().back().TimeMs + FPeriodMs);
    auto* worker = new TMBWatchThr(port, quint8(FDevice->FAddress), FAsks,
                                   FDevice->MaxRegsInBlock(), FPeriodMs, FClock, firstDue);
    FWorker = worker;
    connect(worker, &TMBWatchThr::Sampled, this,
            [this, generation = FGeneration](const TWatchSample& sample) {
                if (generation == FGeneration)
                    TakeSample(sample);
            });
    worker->SetOnTerminate([tool = QPointer<TWatchTool>(this)](TModbusThr* w) {
        if (tool)
            tool->WorkerEnded(*static_cast<TMBWatchThr*>(w));
    });
    SetState(wsPolling);
    worker->start();
}

void TWatchTool::WorkerEnded(const TMBWatchThr& worker)
{
    if (FWorker != &worker)
        return;
    // Cleared before StartWorker is called, which would otherwise see a worker still there and
    // only ask it to stop again.
    FWorker = nullptr;
    if (FRestart) {
        FRestart = false;
        if (FState == wsPolling)
            StartWorker();
        return;
    }
    if (FState != wsPolling)
        return; // paused or stopped by the user
    if (worker.YieldedLine()) {
        SetState(wsWaiting); // the port's next free signal takes the watch on
        return;
    }
    SetState(wsStopped);
    // Told once the end handler has returned: no question inside it.
    if (worker.OpenFailed())
        QMetaObject::invokeMethod(
            this,
            [this, name = worker.ComPortCp().Name()] {
                // The port's name was copied, so nothing here needs the ended worker. With the
                // tool as context, the queued call is dropped if the tool is destroyed first.
                FQuestions.Tell(
                    PlainTextHtml(tr("The live values stopped: port %1 could not be opened.").arg(name)),
                    diError);
            },
            Qt::QueuedConnection);
}

void TWatchTool::PortFreed(int comNumber)
{
    // The signal comes for other ports too; a paused or stopped watch stays as it is even when its
    // own port is freed.
    if (comNumber == ComNumber() && FState == wsWaiting && !FWorker)
        StartWorker();
}

void TWatchTool::TakeSample(const TWatchSample& sample)
{
    // Each value starts as NaN and is replaced only by a number that was read and converted. If
    // the second of three registers fails, the row is like 1.5, NaN, 20, and the columns stay
    // aligned.
    TWatchRow row{sample.TimeMs, std::vector<double>(FData.Columns.size(), NAN)};
    for (size_t i = 0; i < FData.Columns.size(); ++i) {
        const qint32 type = FData.Columns[i].RegTypeID;
        const auto ask = std::find_if(sample.Asks.begin(), sample.Asks.end(),
                                      [type](const TRawAsk& a) { return a.RegTypeID == type; });
        TRegister* r = FDevice->Regs().FindRegisterByRegTypeID(type);
        if (ask == sample.Asks.end() || ask->Status != mbsDone || !r)
            continue;
        try {
            const TRawValue raw = RegisterValue(*r, ask->Buffer);
            if (!raw.IsEmpty())
                row.Values[i] = r->RawToNumber(raw);
        } catch (const std::exception&) {
            // A script that gives no number leaves a gap, as the grid shows an error.
        }
    }
    FData.Append(std::move(row));
    // A silent device is one change of state, logged once when it begins and once when it
    // ends, however many rounds it lasts.
    const bool answered = std::any_of(sample.Asks.begin(), sample.Asks.end(),
                                      [](const TRawAsk& a) { return a.Status == mbsDone; });
    // One finished request is enough for the round to count as answered, even if the others
    // failed.
    if (!answered)
        ++FUnansweredRounds;
    // FAnswering starts as true, so a watch whose very first round is silent reports that as a
    // change.
    const bool changed = answered != FAnswering;
    if (changed) {
        FAnswering = answered;
        const TComPortItem* port = FDevice->Parent() ? FDevice->Parent()->Parent() : nullptr;
        const QString device = tr("Device %1 on %2").arg(FDevice->FAddress).arg(port ? port->Name() : QString());
        if (!answered) {
            // Kept from the first silent round: with silence at 1000 and 1250 ms it stays 1000.
            FSilentSinceMs = sample.TimeMs;
            SendToEventsLog(this,
                            tr("%1 does not answer: the live values have a gap from %2 s on")
                                .arg(device)
                                .arg(double(sample.TimeMs) / 1000.0, 0, 'f', 1),
                            elcError);
        } else {
            SendToEventsLog(this,
                            tr("%1 answers again: the live values go on at %2 s")
                                .arg(device)
                                .arg(double(sample.TimeMs) / 1000.0, 0, 'f', 1),
                            elcImportantInfo);
        }
    }
    // Sent after the row and the answering state are stored, so slots of both signals read the new
    // values.
    emit RowAdded();
    if (changed)
        emit AnsweringChanged(answered);
}

void TWatchTool::ExportCsv()
{
    if (FData.Columns.empty())
        return;
    const QString path = FQuestions.AskFileName(
        true, QStringLiteral("LiveValues.csv"), tr("CSV file (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // An empty reason means the file was written.
    if (const QString why = SaveWholeFile(path, FData.Csv().toUtf8()); !why.isEmpty()) {
        FQuestions.Tell(PlainTextHtml(tr("The values could not be saved to %1: %2")
                                          .arg(QDir::toNativeSeparators(path), why)),
                        diError);
        return;
    }
    emit StatusMessage(tr("Live values saved as %1").arg(QDir::toNativeSeparators(path)));
}
