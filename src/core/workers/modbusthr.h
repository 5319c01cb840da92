#pragma once
#include "modbus/comports.h"
#include "modbus/mbmasterrtu.h"
#include "workers/progressview.h"

#include <QMutex>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A worker thread that owns one COM port while it runs. Created on the GUI thread, started by
// its creator, it works on a private copy of its port's settings with its own Modbus master.
// When its run ends, the end handler runs on the GUI thread and the worker then deletes itself;
// its destructor frees the port in the registry.
class TModbusThr : public QThread
{
    Q_OBJECT
public:
    using TInvalidateEvent = std::function<void(TModbusThr* Sender)>;
    using TTerminateEvent = std::function<void(TModbusThr* Sender)>;

    // Registers the worker for AComPort's number before it starts; its thread is named after
    // AClassName and the port ("TMBDetectDevicesThr_C3"). With AProgParent, the installed
    // progress view makes a bar in it with AProgAppear (defaults when none).
    TModbusThr(const char* AClassName, TComPortItem* AComPort, std::optional<TProgressAppear> AProgAppear,
               QObject* AProgParent);
    ~TModbusThr() override;

    TComPortItem* ComPort() const { return FComPort; }
    TComPortItem& ComPortCp() const { return *FComPortCp; }
    QString ThreadName() const { return FThreadName; }
    bool Finished() const { return FFinished.load(); }
    void SetFinished(bool value) { FFinished.store(value); }
    void SetOnInvalidate(TInvalidateEvent handler) { FOnInvalidate = std::move(handler); }
    // Runs on the GUI thread when the worker has ended, before it deletes itself.
    void SetOnTerminate(TTerminateEvent handler) { FOnTerminate = std::move(handler); }
    void SetProgressRect(int left, int top, int width, int height);
    // Asks the worker to stop at its next request.
    void Terminate() { requestInterruption(); }
    bool Terminated() const { return isInterruptionRequested(); }
    TMBMasterRTU& Master() { return *FMBMaster; }
    double ProgPos() const { return FProgPos; }

protected:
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
    TInvalidateEvent FOnInvalidate;
    TTerminateEvent FOnTerminate;
    std::atomic<bool> FFinished{false};
    QString FThreadName;
    TComPortItem* FComPort;
    std::unique_ptr<TComPortItem> FComPortCp;
    std::unique_ptr<TMBMasterRTU> FMBMaster;
    QObject* FProgressBar = nullptr;
    std::atomic<double> FProgPos{0};
};

// The registry of running workers: at most one per COM port.
//
// A found worker stays alive while the GUI thread looks at it: workers delete themselves only
// through the GUI thread's event loop, after their end handler, so a worker found on the GUI
// thread lives at least until that thread processes events again. WaitForCom therefore looks the
// worker up anew after every round of event processing.
class TMBThreads
{
public:
    static TMBThreads& Instance();

    void Add(TModbusThr* worker);
    void Remove(TModbusThr* worker);
    // The first registered worker of the port (of the class T or derived from it), or nullptr.
    template <class T = TModbusThr>
    T* FindThreadByComNumber(int AComNumber)
    {
        QMutexLocker lock(&FLock);
        for (TModbusThr* w : FList)
            if (w->ComPort()->Number == AComNumber)
                if (T* typed = qobject_cast<T*>(w))
                    return typed;
        return nullptr;
    }
    void TerminateAll();
    // On the GUI thread: waits, processing events, until no unfinished worker uses the port.
    // False when WaitTimeMS ran out (the worker keeps running).
    bool WaitForCom(int AComNumber, int WaitTimeMS, bool TerminateAll);
    int Count();

private:
    QMutex FLock;
    std::vector<TModbusThr*> FList;
};
