#include "core/workers/modbusthr.h"
#include "core/base/eventlog.h"

#include <QCoreApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {
std::atomic<TProgressView*> progressView{nullptr};
}

void InstallProgressView(TProgressView* view)
{
    progressView.store(view);
}

TProgressView* InstalledProgressView()
{
    return progressView.load();
}

TModbusThr::TModbusThr(const char* AClassName, TComPortItem* AComPort,
                       std::optional<TProgressAppear> AProgAppear, QObject* AProgParent,
                       bool AYields)
    : FYields(AYields), FComPort(AComPort), FComNumber(AComPort->Number), FComPortCp(std::make_unique<TComPortItem>())
{
    // Counted until the destructor, which is later than leaving the list; StopAll() relies on that
    // difference to wait for end handlers too.
    ++TMBThreads::Instance().FLiving;
    TMBThreads::Instance().Add(this);
    FComPortCp->Assign(*AComPort, false);
    FThreadName =
        QStringLiteral("%1_C%2").arg(QString::fromLatin1(AClassName)).arg(AComPort->Number);
    setObjectName(FThreadName);
    if (AProgParent)
        if (TProgressView* view = InstalledProgressView())
            FProgressBar =
                view->CreateBar(this, AProgParent, AProgAppear.value_or(TProgressAppear()));
    FMBMaster = std::make_unique<TMBMasterRTU>();
    // The end handler runs on the GUI thread (this object lives there), then the worker goes.
    connect(this, &QThread::finished, this, [this] {
        // run() has already unregistered this worker, so the handler can start another one for the
        // same port without finding this one in the way.
        if (FOnTerminate)
            FOnTerminate(this);
        // A yielding worker never made its port busy.
        if (!FYields)
            emit TMBThreads::Instance().PortFreed(FComNumber);
        deleteLater();
    });
}

TModbusThr::~TModbusThr()
{
    // The thread uses the members released below, so it must have ended first; for a thread that
    // was never started this returns at once.
    wait();
    FMBMaster.reset(); // closes the port of a worker that never ran
    TMBThreads::Instance().Remove(this);
    if (FProgressBar)
        if (TProgressView* view = InstalledProgressView())
            view->RemoveBar(FProgressBar);
    if (FOnInvalidate)
        FOnInvalidate(this);
    --TMBThreads::Instance().FLiving;
}

void TModbusThr::run()
{
    try {
        // A false result skips only the work: the closing steps below still run, so a worker
        // turned away leaves the registry like any other.
        if (TMBThreads::Instance().TakeLine(this))
            Execute();
    } catch (const std::exception& e) {
        SendToEventsLog(this,
                        tr("The work on port %1 was stopped by an error: %2")
                            .arg(FComPortCp->Name(), QString::fromUtf8(e.what())),
                        elcError);
    } catch (...) {
        SendToEventsLog(
            this, tr("The work on port %1 was stopped by an unknown error").arg(FComPortCp->Name()),
            elcError);
    }
    // The order matters: the port is closed before Remove() wakes the workers waiting in
    // TakeLine(), so the next one does not try to open a port still held here.
    SetFinished(true);
    SyncRemoveProgressBar();
    CloseComPort();
    TMBThreads::Instance().Remove(this);
}

void TModbusThr::AppendToThreadName(const QString& suffix)
{
    FThreadName += suffix;
    setObjectName(FThreadName);
}

void TModbusThr::SetProgressRect(int left, int top, int width, int height)
{
    if (FProgressBar)
        if (TProgressView* view = InstalledProgressView())
            view->SetRect(FProgressBar, left, top, width, height);
}

void TModbusThr::Terminate()
{
    requestInterruption();
    // Only a network line needs this; on others the interruption request alone is left for the
    // work to notice through Terminated().
    if (FComPortCp->IsNetwork())
        FMBMaster->Interrupt();
}

bool TModbusThr::OpenComPort()
{
    // OpenPort() reports success as 1. A port that is already open is kept, but the settings below
    // are applied again.
    if (!FMBMaster->Opened() && FMBMaster->OpenPort(FComPortCp->GetFullName(), FComPortCp->Name()) != 1)
        return true;
    if (FComPortCp->IsNetwork())
        FMBMaster->SetConnectTimeout(FComPortCp->ConnectTimeout);
    FMBMaster->SetMBSpeedAndFormat(int(FComPortCp->Baudrate()), FComPortCp->DataFormat);
    FMBMaster->SetMBTimeout(FComPortCp->Timeout);
    FMBMaster->SetMBNoRetry(FComPortCp->RepeatCount);
    return false;
}

bool TModbusThr::CloseComPort()
{
    // Said once for the run, not at every request that found the connection gone.
    if (const int again = FMBMaster->Reconnects(); again > 0)
        SendToEventsLog(this,
                        tr("The connection to %1 dropped and was made again; reconnections: %2")
                            .arg(FComPortCp->Name())
                            .arg(again),
                        elcImportantInfo);
    return FMBMaster->Opened() && FMBMaster->ClosePort() != 1;
}

void TModbusThr::RunOnGuiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call.
    // From a worker it returns only once the GUI thread has processed the event, so that thread
    // must not block on the worker without processing events.
    if (!app || QThread::currentThread() == app->thread())
        fn();
    else
        QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

void TModbusThr::SetProgress(double percent)
{
    FProgPos.store(percent);
    SyncProgress();
}

void TModbusThr::SyncProgress()
{
    if (!FProgressBar)
        return;
    const double pos = FProgPos.load();
    RunOnGuiThread([this, pos] {
        if (FProgressBar)
            if (TProgressView* view = InstalledProgressView())
                view->SetPosition(FProgressBar, pos);
    });
}

void TModbusThr::SyncRemoveProgressBar()
{
    RunOnGuiThread([this] {
        if (FProgressBar)
            if (TProgressView* view = InstalledProgressView())
                view->RemoveBar(FProgressBar);
        // Cleared so that the destructor does not remove the same bar a second time.
        FProgressBar = nullptr;
    });
}

void TModbusThr::SyncInvalidate()
{
    RunOnGuiThread([this] {
        if (FOnInvalidate)
            FOnInvalidate(this);
    });
}

TMBThreads& TMBThreads::Instance()
{
    static TMBThreads registry;
    return registry;
}

void TMBThreads::Add(TModbusThr* worker)
{
    {
        QMutexLocker lock(&FLock);
        if (!worker->Yields())
            for (TModbusThr* w : FList)
                if (w->ComNumber() == worker->ComNumber() && w->Yields()) {
                    // Set before the stop request, so a worker that sees the request can already
                    // read the reason for it.
                    w->FYieldedLine.store(true);
                    w->Terminate();
                }
        FList.push_back(worker);
    }
    // Emitted after FLock is released: a slot may look the port up with FindThreadByComNumber(),
    // which takes the same non-recursive lock.
    if (!worker->Yields())
        emit PortBusy(worker->ComNumber());
}

void TMBThreads::Remove(TModbusThr* worker)
{
    QMutexLocker lock(&FLock);
    // Runs twice for a worker that has run, from run() and from the destructor; erasing an absent
    // worker changes nothing.
    std::erase(FList, worker);
    // Workers for different ports wait on the same condition, so all are woken and each checks its
    // own port again.
    FLeft.notify_all();
}

bool TMBThreads::TakeLine(TModbusThr* worker)
{
    QMutexLocker lock(&FLock);
    const auto others = [&](bool yieldingOnly) {
        return std::any_of(FList.begin(), FList.end(), [&](const TModbusThr* w) {
            return w != worker && w->ComNumber() == worker->ComNumber() &&
                   (!yieldingOnly || w->Yields());
        });
    };
    // A yielding worker gives way to any other worker on its port, even another yielding one, and
    // never waits.
    if (worker->Yields()) {
        const bool held = others(false);
        worker->FYieldedLine.store(held);
        return !held;
    }
    // Waiting releases FLock, so the yielding workers can get into Remove() meanwhile.
    while (others(true))
        FLeft.wait(FLock);
    return true;
}

void TMBThreads::TerminateAll()
{
    QMutexLocker lock(&FLock);
    for (TModbusThr* w : FList)
        w->Terminate();
}

int TMBThreads::Count()
{
    QMutexLocker lock(&FLock);
    return int(FList.size());
}

bool TMBThreads::WaitForCom(int AComNumber, int WaitTimeMS, bool TerminateAll)
{
    // Counts only the sleeps, not the time spent in events: a limit of 120 gives rounds at 0, 50
    // and 100, so up to 150 ms of sleep.
    for (int waited = 0; waited < WaitTimeMS; waited += 50) {
        TModbusThr* worker = FindThreadByComNumber(AComNumber);
        if (!worker)
            return true;
        if (worker->Finished()) {
            // Lets the worker's pending calls and its finished handler reach the GUI thread.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        if (worker->isRunning())
            worker->setPriority(QThread::HighPriority);
        if (TerminateAll)
            worker->Terminate();
        QThread::msleep(50);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return false;
}

bool TMBThreads::StopAll(int WaitTimeMS)
{
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Repeated at each tick, because an end handler run by this loop may have started a new
        // worker.
        TerminateAll();
        if (FLiving.load() == 0 || waited.elapsed() >= WaitTimeMS)
            loop.quit();
    });
    poll.start(20);
    if (FLiving.load() > 0) {
        TerminateAll();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return FLiving.load() == 0;
}
