#include "busyworker.h"
#include "core/doctor/portwatcher.h"
#include "core/modbus/comports.h"
#include "qtapp.h"
#include "testhome.h"
#include "core/workers/modbusthr.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

// An adapter appearing in the port map, and leaving it again, is noticed without a restart; with
// no worker running the port list may be rebuilt at once.
TEST(PortWatcher, NoticesPortsComingAndGoing)
{
    TestApp();
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    TPortWatcher watcher;
    QSignalSpy changed(&watcher, &TPortWatcher::PortsChanged);
    QSignalSpy free(&watcher, &TPortWatcher::PortsChangedWhileFree);

    const QString link = home.File(QStringLiteral("ports/COM7"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(free.count(), 1);

    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(free.count(), 2);
}

// While a worker uses a port the port list stays as it is; it is rebuilt once the worker has
// freed its port.
TEST(PortWatcher, WaitsForTheWorkersBeforeTheListIsRebuilt)
{
    TestApp();
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    TPortWatcher watcher;
    QSignalSpy changed(&watcher, &TPortWatcher::PortsChanged);
    QSignalSpy free(&watcher, &TPortWatcher::PortsChangedWhileFree);
    TComPortItem port;
    port.Number = 1;
    auto* worker = new BusyWorker(&port);
    worker->start();

    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), home.File(QStringLiteral("ports/COM7"))));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(free.count(), 0);

    worker->Terminate();
    ASSERT_TRUE(free.wait(5000));
    EXPECT_EQ(TMBThreads::Instance().Count(), 0);
}
