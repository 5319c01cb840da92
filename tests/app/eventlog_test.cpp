/*
 * Checks the event log in two halves: TEventLogFile, which appends entries to a text file, and
 * SendToEventsLog, which hands an entry to the installed sink. RecordingLog is such a sink and
 * installs itself when constructed, so it has to exist before anything is sent.
 */
#include "core/app/eventlogfile.h"
#include "qtapp.h"
#include "recordinglog.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

TEST(EventLog, CategoryTexts)
{
    EXPECT_EQ(EventLogCategoryText(elcNone), QString());
    EXPECT_EQ(EventLogCategoryText(elcInfo), QStringLiteral("Information"));
    EXPECT_EQ(EventLogCategoryText(elcImportantInfo), QStringLiteral("Information"));
    EXPECT_EQ(EventLogCategoryText(elcOperation), QStringLiteral("Operation"));
    EXPECT_EQ(EventLogCategoryText(elcError), QStringLiteral("Error"));
    EXPECT_EQ(EventLogCategoryText(elcCritical), QStringLiteral("Critical Error"));
}

TEST(EventLog, FileGetsHeaderOnceThenTabSeparatedCrLfLines)
{
    TestHome home;
    const QString path = EventLogFilePath();
    EXPECT_EQ(path, home.File(QStringLiteral("EventLog.txt")));
    const QDateTime at(QDate(2021, 3, 5), QTime(14, 3, 7, 250));
    TEventLogFile file(path);
    ASSERT_TRUE(file.Append({nullptr, at, elcOperation, QStringLiteral("Reading COM3")}));
    ASSERT_TRUE(file.Append({nullptr, at.addMSecs(1), elcNone, QStringLiteral("plain")}));
    // Each entry is on disk while the log is still open.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Time\tCategory\tDescription\r\n"
                                      "2021-03-05 14:03:07.250\tOperation\tReading COM3\r\n"
                                      "2021-03-05 14:03:07.251\t\tplain\r\n"));
}

TEST(EventLog, EntryWithoutTimeStampCarriesTheTimeItIsAdded)
{
    // Read before and after stamping, the clock gives limits for a time the test cannot know
    // exactly.
    const QDateTime before = QDateTime::currentDateTime();
    const TEventsLogStruct e = Stamped({nullptr, QDateTime(), elcInfo, QStringLiteral("x")});
    EXPECT_GE(e.TimeStamp, before);
    EXPECT_LE(e.TimeStamp, QDateTime::currentDateTime());
    const QDateTime fixed(QDate(2020, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(Stamped({nullptr, fixed, elcInfo, QString()}).TimeStamp, fixed);
}

TEST(EventLog, UnwritableFileIsReportedAsFailure)
{
    TestHome home;
    // A folder with the file's name makes opening it for writing fail.
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("EventLog.txt")));
    EXPECT_FALSE(TEventLogFile(EventLogFilePath())
                     .Append(Stamped({nullptr, {}, elcError, QStringLiteral("x")})));
}

TEST(EventLog, WorkerEntryIsHandledOnTheSinkThreadBeforeTheSenderGoesOn)
{
    TestApp();
    RecordingLog log;
    QObject sender;
    bool seenBySender = false;
    QThread* worker = QThread::create([&] {
        SendToEventsLog(&sender, QStringLiteral("from worker"), elcError);
        // Read in the worker right after the call: had the entry merely been queued, the count
        // could still be 0 here.
        seenBySender = log.Entries.size() == 1; // the call returns only after AddToLog ran
    });
    worker->start();
    // The worker's call waits until this thread has handled the entry, so events must be processed
    // here. Going straight to wait() would leave each thread waiting for the other.
    while (!worker->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker->wait();
    delete worker;
    EXPECT_TRUE(seenBySender);
    ASSERT_EQ(log.Entries.size(), 1);
    EXPECT_EQ(log.Entries[0].Sender, &sender);
    EXPECT_EQ(log.Entries[0].Category, elcError);
    EXPECT_EQ(log.Entries[0].Description, QStringLiteral("from worker"));
    EXPECT_FALSE(log.Entries[0].TimeStamp.isValid()); // the sink stamps it
}

TEST(EventLog, EntryWithoutSinkIsDropped)
{
    RecordingLog log;
    // Removes the sink that the log above installed, so the next call has no receiver.
    InstallEventLogSink(nullptr);
    SendToEventsLog(nullptr, QStringLiteral("nobody listens"), elcCritical);
    InstallEventLogSink(&log);
    EXPECT_TRUE(log.Entries.isEmpty());
}
