#pragma once
// Waiting on the GUI thread for what the workers do.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Runs the event loop until done() holds or ms have passed; true when it holds. QTest::qWaitFor
// sleeps 10 ms between its looks, and a worker's synchronous call onto the GUI thread waits for
// the end of that sleep: a firmware update that reports each of its thousand pages would take
// ten seconds for nothing. This loop serves such calls as they come.
inline bool WaitFor(const std::function<bool()>& done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() >= ms)
            loop.quit();
    });
    look.start(5);
    loop.exec();
    return done();
}
