/*
 * Tests the event log at three levels: the table model that holds the entries, the log object that
 * also writes them to a file and signals errors, and the frame that scrolls through them. Entries
 * travel from AddToLog, or from SendToEventsLog through the installed sink, into a model that
 * collects them and inserts them later as a batch. A test therefore has to call Flush or let the
 * event loop run before it counts rows.
 */
#include "core/app/eventlogfile.h"
#include "gui/app/eventlogmodel.h"
#include "gui/app/eventslogframe.h"
#include "gui/app/guieventlog.h"
#include "scriptedquestions.h"
#include "testhome.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
TEventsLogStruct entry(TEventLogCategory category, const QString& text,
                       QDateTime time = QDateTime::currentDateTime())
{
    return {nullptr, time, category, text};
}

void waitForRows(const QAbstractItemModel& model, int rows)
{
    // qWaitFor keeps the event loop running, which the model needs to insert its pending entries.
    // A timeout is recorded by EXPECT, so the calling test goes on with whatever rows there are.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == rows; }, 5000))
        << model.rowCount() << " rows instead of " << rows;
}
} // namespace

TEST(EventLogModel, ShowsTimeCategoryAndTextInTheCategorysColour)
{
    struct Case
    {
        TEventLogCategory Category;
        QString Text;
        QColor Light; // invalid: the view's text colour
    };
    const QList<Case> cases{
        {elcNone, QString(), QColor()},
        {elcInfo, QStringLiteral("Information"), QColor()},
        {elcImportantInfo, QStringLiteral("Information"), QColor(0x008000)},
        {elcOperation, QStringLiteral("Operation"), QColor(0x000080)},
        {elcError, QStringLiteral("Error"), QColor(0x800000)},
        {elcCritical, QStringLiteral("Critical Error"), QColor(0xFF0000)},
    };
    TEventLogModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A fixed time with 250 ms lets the test compare the whole text, milliseconds included.
    const QDateTime time(QDate(2021, 3, 5), QTime(14, 3, 7, 250));
    for (const Case& c : cases)
        model.Append(entry(c.Category, QStringLiteral("Device found"), time));
    // Flush inserts the pending entries at once, so the row count can be read without running the
    // event loop.
    model.Flush();
    ASSERT_EQ(model.rowCount(), cases.size());
    for (int row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        auto text = [&](int column) { return model.index(row, column).data().toString(); };
        EXPECT_EQ(text(TEventLogModel::colTime), QStringLiteral("2021-03-05 14:03:07.250"));
        EXPECT_EQ(text(TEventLogModel::colCategory), c.Text);
        EXPECT_EQ(text(TEventLogModel::colDescription), QStringLiteral("Device found"));
        // Two invalid colours compare equal, so the plain categories are checked by the same line
        // as the coloured ones.
        EXPECT_EQ(EventLogCategoryColor(c.Category, Qt::white), c.Light) << row;
        // On a dark background a coloured entry turns light enough to read.
        const QColor onDark = EventLogCategoryColor(c.Category, QColor(0x202020));
        EXPECT_EQ(onDark.isValid(), c.Light.isValid());
        if (onDark.isValid()) {
            EXPECT_GT(onDark.lightness(), 128) << row;
        }
    }
}

TEST(EventLogModel, ABurstOfEntriesIsInsertedAsOneBatch)
{
    TEventLogModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    constexpr int burst = 100000;
    for (int i = 0; i < burst; ++i)
        model.Append(entry(elcError, QStringLiteral("No answer from address %1").arg(i % 253 + 1)));
    // The loop never returned to the event loop, so nothing can have been inserted yet.
    EXPECT_EQ(model.rowCount(), 0) << "inserted before the batch was complete";
    waitForRows(model, burst);
    EXPECT_EQ(inserted.size(), 1);
    model.Append(entry(elcInfo, QStringLiteral("one more")));
    waitForRows(model, burst + 1);
    // The spy is not cleared, so 2 is the total: one insertion for the 100000 entries and one for
    // the late entry.
    EXPECT_EQ(inserted.size(), 2);
}

TEST(GuiEventLog, AFailingLogFileIsReportedOnceAndTheEntriesStillShow)
{
    TestHome home;
    // A directory already has the log file's name, so opening the file for writing fails.
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("EventLog.txt"))); // cannot be written
    ScriptedQuestions questions({dbOK});
    TGuiEventLog log{questions};
    InstallEventLogSink(&log);
    for (int i = 0; i < 3; ++i)
        SendToEventsLog(nullptr, QStringLiteral("entry %1").arg(i), elcInfo);
    // The sink is a plain pointer to a local object, so it is taken out before log is destroyed.
    InstallEventLogSink(nullptr);
    EXPECT_TRUE(questions.Asked.isEmpty()) << "the box must not hold up the sender";
    waitForRows(log.Model(), 3);
    QCoreApplication::processEvents();
    // Three entries failed to reach the file, yet there is a single question, asked only once
    // events were processed.
    ASSERT_EQ(questions.Asked.size(), 1);
    EXPECT_EQ(questions.Asked[0].Html, QStringLiteral("Error in saving \"Event log\" to file!"));
    EXPECT_EQ(questions.Asked[0].Icon, diError);
}

TEST(GuiEventLog, ErrorAndCriticalEntriesAskForTheLog)
{
    TestHome home;
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    QSignalSpy opened(&log, &TGuiEventLog::ErrorArrived);
    const QList<QPair<TEventLogCategory, bool>> cases{
        {elcNone, false},      {elcInfo, false}, {elcImportantInfo, false},
        {elcOperation, false}, {elcError, true}, {elcCritical, true}};
    for (const auto& [category, opens] : cases) {
        // Clearing the spy makes the count below belong to this category alone.
        opened.clear();
        log.AddToLog(entry(category, QStringLiteral("x")));
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << category;
    }
    EXPECT_TRUE(log.HadError());
    QFile file(EventLogFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Six cases and the header give seven line ends; entries of the quiet categories are written
    // too.
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + cases.size()) << "header and one line per entry";
}

TEST(EventsLogFrame, FollowsTheNewestEntryWhileAutoscrollIsChecked)
{
    for (const bool autoscroll : {true, false}) {
        TEventLogModel model;
        TEventsLogFrame frame(model);
        frame.Autoscroll()->setChecked(autoscroll);
        frame.resize(500, 150);
        frame.show();
        for (int i = 0; i < 200; ++i)
            model.Append(entry(elcInfo, QStringLiteral("entry %1").arg(i)));
        waitForRows(model, 200);
        QCoreApplication::processEvents();
        const QScrollBar* bar = frame.List()->verticalScrollBar();
        // With nothing to scroll, value and maximum would both be 0 and the comparison below would
        // hold whatever the frame did.
        ASSERT_GT(bar->maximum(), 0);
        // One comparison serves both passes: the bar must be at the bottom with autoscroll and
        // anywhere else without it.
        EXPECT_EQ(bar->value() == bar->maximum(), autoscroll);
    }
}
