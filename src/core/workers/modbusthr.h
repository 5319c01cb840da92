#pragma once
#include "core/modbus/comports.h"
#include "core/modbus/mbmasterrtu.h"
#include "core/workers/progressview.h"

#include <QMutex>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A worker thread that owns one COM port while it runs. Created on the GUI thread, started by
// its creator, it works on a private copy of its port's settings with its own Modbus master.
// When its work ends, on its own thread, it closes the port and leaves the registry, so a port
// the registry calls free is really closed. Then the end handler runs on the GUI thread, the
// registry announces the free port, and the worker deletes itself. An exception from the work
// ends it the same way, with its cause in the event log.
class TModbusThr : public QThread
{
    Q_OBJECT
public:
    using TInvalidateEvent = std::function<void(TModbusThr* Sender)>;
    using TTerminateEvent = std::function<void(TModbusThr* Sender)>;

    // Registers the worker for AComPort's number before it starts; its thread is named after
    // AClassName and the port ("TMBDetectDevicesThr_C3"). With AProgParent, the installed
    // progress view makes a bar in it with AProgAppear (defaults when none). A worker that
    // AYields works in the background (the live values): it leaves the port to any other
    // worker that comes, and the port counts as free while it is the only one there.
    TModbusThr(const char* AClassName, TComPortItem* AComPort,
               std::optional<TProgressAppear> AProgAppear, QObject* AProgParent,
               bool AYields = false);
    ~TModbusThr() override;

    // The port item the worker was made for; the GUI's, so only for the GUI thread while that
    // item lives. The registry and the worker itself go by the COM number.
    TComPortItem* ComPort() const { return FComPort; }
    int ComNumber() const { return FComNumber; }
    TComPortItem& ComPortCp() const { return *FComPortCp; }
    QString ThreadName() const { return FThreadName; }
    bool Finished() const { return FFinished.load(); }
    bool Yields() const { return FYields; }
    // A yielding worker that stopped because another worker came for the port.
    bool YieldedLine() const { return FYieldedLine.load(); }
    void SetFinished(bool value) { FFinished.store(value); }
    void SetOnInvalidate(TInvalidateEvent handler) { FOnInvalidate = std::move(handler); }
    // Runs on the GUI thread when the worker has ended, before it deletes itself.
    void SetOnTerminate(TTerminateEvent handler) { FOnTerminate = std::move(handler); }
    void SetProgressRect(int left, int top, int width, int height);
    // Asks the worker to stop at its next request.
    // Asks the worker to stop; a request waiting on a network line (to connect, or for an
    // answer) ends at once.
    void Terminate();
    bool Terminated() const { return isInterruptionRequested(); }
    TMBMasterRTU& Master() { return *FMBMaster; }

protected:
    // The work, on the worker's thread.
    virtual void Execute() = 0;
    void run() final;
    // Opens and sets up the port; true when it could not be opened.
    bool OpenComPort();
    // True when the library refused to close an open port.
    bool CloseComPort();
    void SetProgress(double percent);
    void SyncProgress();
    void SyncRemoveProgressBar();
    void SyncInvalidate();
    // Runs fn on the GUI thread and waits for it (directly when already there).
    static void RunOnGuiThread(const std::function<void()>& fn);
    void AppendToThreadName(const QString& suffix);

private:
    friend class TMBThreads;
    TInvalidateEvent FOnInvalidate;
    TTerminateEvent FOnTerminate;
    std::atomic<bool> FFinished{false};
    const bool FYields;
    std::atomic<bool> FYieldedLine{false};
    QString FThreadName;
    TComPortItem* FComPort;
    const int FComNumber;
    std::unique_ptr<TComPortItem> FComPortCp;
    std::unique_ptr<TMBMasterRTU> FMBMaster;
    QObject* FProgressBar = nullptr;
    std::atomic<double> FProgPos{0};
};

// The registry of running workers: at most one per COM port, besides yielding workers. A worker
// is registered from its creation until its work has ended and its port is closed. A worker that
// comes for a port asks the yielding workers there to stop and, before its work, waits until
// they have closed the port; a yielding worker that comes to a held port does no work.
//
// A found worker stays alive while the GUI thread looks at it: workers delete themselves only
// through the GUI thread's event loop, after their end handler, so a worker found on the GUI
// thread lives at least until that thread processes events again. WaitForCom therefore looks the
// worker up anew after every round of event processing.
class TMBThreads : public QObject
{
    Q_OBJECT
public:
    static TMBThreads& Instance();

    void Add(TModbusThr* worker);
    void Remove(TModbusThr* worker);
    // The first registered worker of the port (of the class T or derived from it), or nullptr.
    // Yielding workers hold no port for others: they are not found.
    template <class T = TModbusThr> T* FindThreadByComNumber(int AComNumber)
    {
        QMutexLocker lock(&FLock);
        for (TModbusThr* w : FList)
            if (w->ComNumber() == AComNumber && !w->Yields())
                if (T* typed = qobject_cast<T*>(w))
                    return typed;
        return nullptr;
    }
    void TerminateAll();
    // On the GUI thread: waits, processing events, until no unfinished worker uses the port.
    // False when WaitTimeMS ran out (the worker keeps running).
    bool WaitForCom(int AComNumber, int WaitTimeMS, bool TerminateAll);
    int Count();
    // Orderly shutdown, on the GUI thread: asks every worker to stop and processes events without
    // user input until every worker has ended, run its end handler and gone. False when
    // WaitTimeMS ran out first.
    bool StopAll(int WaitTimeMS);

signals:
    // On the GUI thread: a worker was registered for the port. Yielding workers tell neither.
    void PortBusy(int AComNumber);
    // On the GUI thread, after the end handler of the port's worker: the port is closed.
    void PortFreed(int AComNumber);

private:
    friend class TModbusThr;
    // On the worker's thread before its work: false for a yielding worker that finds another
    // worker at its port; else true once no other yielding worker holds the port.
    bool TakeLine(TModbusThr* worker);

    QMutex FLock;
    // A worker left the registry. The standard one, not QWaitCondition: the thread sanitizer sees
    // it release and take FLock again.
    std::condition_variable_any FLeft;
    std::vector<TModbusThr*> FList;
    std::atomic<int> FLiving{0}; // worker objects not yet deleted
};
