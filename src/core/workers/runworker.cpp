#include "workers/runworker.h"
#include "workers/modbusthr.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

bool RunToEnd(TModbusThr* worker, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(worker, &QObject::destroyed, &loop, &QEventLoop::quit);
    bool timedOut = false;
    QTimer::singleShot(timeoutMs, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QPointer<TModbusThr> alive(worker);
    worker->start();
    loop.exec();
    if (alive) {
        alive->Terminate();
        QEventLoop rest;
        QObject::connect(alive, &QObject::destroyed, &rest, &QEventLoop::quit);
        rest.exec();
    }
    return !timedOut;
}
