/*
 * Runs workers to their end inside a local event loop, counting a worker as ended when its object
 * is destroyed.
 */
#include "core/workers/runworker.h"
#include "core/workers/modbusthr.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>

bool RunToEnd(TModbusThr* worker, int timeoutMs)
{
    return RunToEnd(std::vector<TModbusThr*>{worker}, timeoutMs);
}

bool RunToEnd(const std::vector<TModbusThr*>& workers, int timeoutMs)
{
    std::vector<QPointer<TModbusThr>> alive(workers.begin(), workers.end());
    const auto running = [&] {
        return std::any_of(alive.begin(), alive.end(), [](const QPointer<TModbusThr>& w) { return !w.isNull(); });
    };
    QEventLoop loop;
    // Connected before any worker starts, so no end is missed. QPointers are cleared before
    // destroyed is emitted, so the last worker's signal finds none running.
    for (TModbusThr* w : workers)
        QObject::connect(w, &QObject::destroyed, &loop, [&] {
            if (!running())
                loop.quit();
        });
    bool timedOut = false;
    QTimer::singleShot(timeoutMs, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    for (TModbusThr* w : workers)
        w->start();
    // With an empty list nothing would ever quit the loop.
    if (running())
        loop.exec();
    if (running()) {
        for (auto& w : alive)
            if (w)
                w->Terminate();
        // This second wait has no time limit: the function returns only when every worker is gone.
        QEventLoop rest;
        for (auto& w : alive)
            if (w)
                QObject::connect(w, &QObject::destroyed, &rest, [&] {
                    if (!running())
                        rest.quit();
                });
        if (running())
            rest.exec();
    }
    return !timedOut;
}
