#pragma once
#include "core/workspace/watchdata.h"
#include "core/workers/rawask.h"

#include <QElapsedTimer>
#include "core/workspace/workspacetool.h"
#include <QPointer>
#include <algorithm>
#include <memory>

class TAppSettings;
class TDevice;
class TMBWatchThr;
class TPortActivity;
class TRegister;
class TUserQuestions;
struct TWatchSample;

// The live values: polls chosen registers of one device in a worker, a round every period (the
// real interval is the longer of the period and one round), and keeps each round's values in the
// registers' display units. The watch yields its line: any other work on the port stops its
// worker, and the watch goes on by itself once the port is free again; the port never counts as
// busy for the watch alone.
class TWatchTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    static constexpr int DefaultPeriodMs = 250;
    enum TState
    {
        wsStopped, // no watch, or the user ended it
        wsPolling, // a worker reads the registers
        wsWaiting, // other work holds the port; the watch goes on when it is free
        wsPaused   // the user paused; the values stay
    };
    Q_ENUM(TState)

    TWatchTool(TAppSettings& settings, TPortActivity& ports, TUserQuestions& questions,
               QObject* parent = nullptr);
    ~TWatchTool() override;

    // Watches those registers of the device from now on; the values of an earlier watch go.
    // False, and nothing changes, when the device is on no port or none of them can be read.
    bool Watch(const std::shared_ptr<TDevice>& device, const std::vector<TRegister*>& regs,
               int periodMs = DefaultPeriodMs);
    int PeriodMs() const { return FPeriodMs; }
    // How many rounds the next watches keep; 0 (the default) takes the setting WatchHistoryRows.
    // A reader that takes each row as it comes (quillon-cli) keeps one.
    void SetKeptRows(int rows) { FKeptRows = std::max(0, rows); }
    // The next rounds keep the new period.
    void SetPeriodMs(int ms);
    void Pause();
    void Resume();
    void Stop();
    TState State() const { return FState; }
    const TWatchData& Data() const { return FData; }
    std::shared_ptr<TDevice> Device() const { return FDevice; }
    // False from a round in which the device answered none of the requests until one in which
    // it answers again; the rounds between are gaps in the values.
    bool Answering() const { return FAnswering; }
    // When it fell silent, on the watch's clock (ms); rounds it left unanswered since the watch began.
    qint64 SilentSinceMs() const { return FSilentSinceMs; }
    int UnansweredRounds() const { return FUnansweredRounds; }
    // Asks for a file and saves the values there as CSV.
    void ExportCsv();

signals:
    // A new watch began: new columns, no rows yet.
    void Started();
    // A round came: the newest row of Data().
    void RowAdded();
    void StateChanged(TWatchTool::TState state);
    // The device fell silent or answers again; told once for each, and logged.
    void AnsweringChanged(bool answering);

private:
    void SetState(TState state);
    void StartWorker();
    void StopWorker();
    void WorkerEnded(const TMBWatchThr& worker);
    void PortFreed(int comNumber);
    void TakeSample(const TWatchSample& sample);
    int ComNumber() const;

    std::shared_ptr<TDevice> FDevice;
    TRawAsks FAsks; // by address; the columns find theirs by register type
    TWatchData FData;
    QElapsedTimer FClock;
    int FPeriodMs = DefaultPeriodMs;
    int FKeptRows = 0;
    TState FState = wsStopped;
    QPointer<TMBWatchThr> FWorker;
    // Samples of a worker of an earlier watch, still on their way, are dropped.
    quint64 FGeneration = 0;
    // The worker asked to stop is to be followed by a new one (a new period or watch).
    bool FRestart = false;
    bool FAnswering = true;
    qint64 FSilentSinceMs = 0;
    int FUnansweredRounds = 0;
};
