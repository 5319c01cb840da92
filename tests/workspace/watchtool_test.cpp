// The live values on the simulated bus: a measured value that rises, read at the period in its
// display unit; a write on the same line pauses the watch, which then goes on by itself.
#include "portholder.h"
#include "recordinglog.h"
#include "toolsonthebus.h"
#include "core/workspace/registerpagetool.h"
#include "core/workspace/watchtool.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// The panel meter's measured value (one decimal, in °C) rises by 1.0 every 50 ms.
QByteArray rampScenario()
{
    const QString types =
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return QStringLiteral(R"({"typesDb": "%1", "ports": [
        {"com": 1, "devices": [
          {"address": 1, "mbid": "0x00C8", "registers": {"0x03": 1, "0x10": 2},
           "ramps": [{"register": 1, "from": 100, "step": 10, "everyMs": 50, "to": 30000}]}]}]})")
        .arg(types)
        .toUtf8();
}

class WatchOnTheBus : public ToolsOnTheBus
{
protected:
    WatchOnTheBus() : ToolsOnTheBus(rampScenario())
    {
        Meter = known(1, 1, "00C8");
        Page.ShowDevice(Meter); // the decimal point and the unit come from the device
        EXPECT_TRUE(idle());
        QObject::connect(&Watch, &TWatchTool::StateChanged,
                         [this](TWatchTool::TState s) { States.push_back(s); });
    }
    TRegister* reg(const char* name) const
    {
        for (int i = 0; i < Meter->Regs().Count(); ++i)
            if (Meter->Regs().Items(i).Name == QLatin1String(name))
                return &Meter->Regs().Items(i);
        ADD_FAILURE() << "no register " << name;
        return nullptr;
    }
    bool rows(size_t n) const
    {
        return WaitFor([&] { return Watch.Data().Rows().size() >= n; }, 20000);
    }
    bool noWorker() const
    {
        return WaitFor([] { return TMBThreads::Instance().Count() == 0; }, 20000);
    }

    std::shared_ptr<TDevice> Meter;
    TRegisterPageTool Page{*Settings, Ports, Questions};
    TWatchTool Watch{*Settings, Ports, Questions};
    std::vector<TWatchTool::TState> States;
};
} // namespace

TEST_F(WatchOnTheBus, RowsFollowARisingValueInItsDisplayUnitAtThePeriod)
{
    constexpr int period = 100;
    ASSERT_TRUE(Watch.Watch(Meter, {reg("Measured value"), reg("Decimal point")}, period));
    // The watch alone leaves the port free for any other work.
    EXPECT_FALSE(Ports.IsPortBusy(1));
    ASSERT_TRUE(rows(8));
    Watch.Stop();
    ASSERT_TRUE(noWorker());
    EXPECT_EQ(Watch.State(), TWatchTool::wsStopped);

    const TWatchData& data = Watch.Data();
    EXPECT_EQ(data.CsvHeader(), QStringLiteral("Time (ms);Measured value (°C);Decimal point"));
    // The file says which device on which line, and when the watch began.
    EXPECT_TRUE(data.Csv().startsWith(QStringLiteral("//Device;UMX-200\r\n//Tag number;0\r\n"
                                                     "//Serial number;0012P3456\r\n//Line;COM1\r\n"
                                                     "//Address;1\r\n//Start;")))
        << data.Csv().left(200).toStdString();
    EXPECT_LE(std::abs(data.Start.secsTo(QDateTime::currentDateTime())), 60);
    const std::deque<TWatchRow>& r = data.Rows();
    for (size_t i = 1; i < r.size(); ++i) {
        SCOPED_TRACE(data.CsvRow(r[i]).toStdString());
        // Rounds keep to a grid: one that came late is followed by a shorter interval.
        EXPECT_GT(r[i].TimeMs, r[i - 1].TimeMs);
        EXPECT_GE(r[i].Values[0], r[i - 1].Values[0]);
        EXPECT_EQ(r[i].Values[1], 1.0);
    }
    // 1.0 °C per 50 ms, read with the device's one decimal (raw 10 per step); loosely, as a
    // busy machine delays answers.
    const double slope = (r.back().Values[0] - r.front().Values[0]) /
                         double(r.back().TimeMs - r.front().TimeMs);
    EXPECT_GT(slope, 0.01);
    EXPECT_LT(slope, 0.04);
    EXPECT_GE(double(r.back().TimeMs - r.front().TimeMs) / double(r.size() - 1), 0.9 * period);
    EXPECT_TRUE(data.CsvRow(r.back()).contains(QRegularExpression(QStringLiteral(
        R"(^\d+;\d+\.\d;1$)"))));
    EXPECT_TRUE(data.Csv().startsWith(data.CsvComments() + data.CsvHeader() + QStringLiteral("\r\n")));
}

TEST_F(WatchOnTheBus, AWriteOnTheLinePausesTheWatchWhichThenGoesOn)
{
    Questions.Script({dbOK});
    ASSERT_TRUE(Watch.Watch(Meter, {reg("Measured value")}, 50));
    ASSERT_TRUE(rows(2));
    reg("Filter")->SetCurrentRawValue(TRawValue::Make(TRawKind::Signed64, 4));
    Page.Write(); // not refused: the watch does not make the port busy
    ASSERT_TRUE(WaitFor([this] { return simRegister(1, 0, 0x11) == 4; }, 20000));
    const size_t afterWrite = Watch.Data().Rows().size();
    ASSERT_TRUE(rows(afterWrite + 3));
    EXPECT_EQ(Watch.State(), TWatchTool::wsPolling);
    EXPECT_NE(std::find(States.begin(), States.end(), TWatchTool::wsWaiting), States.end());
    EXPECT_FALSE(reg("Filter")->Changed());

    // Paused, the watch holds no worker and keeps its values; resumed, it goes on its clock.
    Watch.Pause();
    ASSERT_TRUE(noWorker());
    const size_t paused = Watch.Data().Rows().size();
    const qint64 lastTime = Watch.Data().Rows().back().TimeMs;
    Watch.Resume();
    ASSERT_TRUE(rows(paused + 2));
    EXPECT_GT(Watch.Data().Rows()[paused].TimeMs, lastTime);
    Watch.Stop();
    EXPECT_TRUE(noWorker());
}

// The window keeps as many rounds as its setting says, quillon-cli the newest one only; either
// way every round is counted and the newest is there.
TEST_F(WatchOnTheBus, KeepsNoMoreRoundsThanAskedForHoweverLongItRuns)
{
    const struct
    {
        int setting, kept;
        size_t held;
    } cases[] = {{3, 0, 3}, {100000, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        Settings->WatchHistoryRows = c.setting;
        Watch.SetKeptRows(c.kept);
        size_t most = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &Watch, &TWatchTool::RowAdded, [&] { most = std::max(most, Watch.Data().Rows().size()); });
        ASSERT_TRUE(Watch.Watch(Meter, {reg("Measured value")}, 20));
        ASSERT_TRUE(WaitFor([this] { return Watch.Data().Appended() >= 8; }, 20000));
        Watch.Stop();
        ASSERT_TRUE(noWorker());
        QObject::disconnect(counting);
        EXPECT_EQ(most, c.held);
        EXPECT_EQ(Watch.Data().Rows().size(), c.held);
        EXPECT_TRUE(std::isfinite(Watch.Data().Rows().back().Values[0]));
        EXPECT_EQ(Watch.Data().Stats(0).Count, int(c.held));
    }
}

TEST_F(WatchOnTheBus, NothingToReadStartsNoWatch)
{
    EXPECT_FALSE(Watch.Watch(Meter, {}));
    EXPECT_FALSE(Watch.Watch(nullptr, {reg("Measured value")}));
    EXPECT_EQ(Watch.State(), TWatchTool::wsStopped);
    EXPECT_EQ(TMBThreads::Instance().Count(), 0);
}

TEST_F(WatchOnTheBus, APortAnotherProgramHoldsEndsTheWatchWithItsReason)
{
    PortHolder holder(port(1).GetFullName());
    ASSERT_TRUE(holder.Holding());
    Questions.Script({dbOK});
    ASSERT_TRUE(Watch.Watch(Meter, {reg("Measured value")}));
    ASSERT_TRUE(WaitFor([this] { return !Questions.Asked.isEmpty(); }, 20000));
    EXPECT_TRUE(Questions.Asked.back().Html.contains(QStringLiteral("could not be opened")));
    EXPECT_EQ(Watch.State(), TWatchTool::wsStopped);
    EXPECT_TRUE(Watch.Data().Rows().empty());
}

// A device that falls silent leaves a gap: told and logged once when it begins and once when it
// ends, the rows between without values, and the watch goes on when the device answers again.
TEST_F(WatchOnTheBus, ASilentDeviceIsAGapLoggedOnceAtEachEnd)
{
    RecordingLog log;
    std::vector<bool> changes;
    std::vector<size_t> at; // the row of each change
    QObject::connect(&Watch, &TWatchTool::AnsweringChanged, [&](bool answering) {
        changes.push_back(answering);
        at.push_back(Watch.Data().Rows().size() - 1);
    });
    ASSERT_TRUE(Watch.Watch(Meter, {reg("Measured value")}, 50));
    ASSERT_TRUE(rows(2));
    const auto silent = [this](bool on) {
        Line.Bus().WithDevice(1, 0, [on](SimDevice& d) { d.Faults().Silent = on; });
    };
    silent(true);
    ASSERT_TRUE(WaitFor([&] { return !Watch.Answering(); }, 20000));
    ASSERT_TRUE(rows(at[0] + 3)); // three rounds unanswered, one change
    silent(false);
    ASSERT_TRUE(WaitFor([&] { return Watch.Answering(); }, 20000));
    ASSERT_TRUE(rows(at[1] + 2));
    Watch.Stop();
    ASSERT_TRUE(noWorker());

    ASSERT_EQ(changes, (std::vector<bool>{false, true}));
    const size_t firstGap = at[0], back = at[1];
    EXPECT_GE(Watch.UnansweredRounds(), 3);
    const std::deque<TWatchRow>& r = Watch.Data().Rows();
    for (size_t i = firstGap; i < back; ++i)
        EXPECT_FALSE(std::isfinite(r[i].Values[0])) << i;
    EXPECT_TRUE(std::isfinite(r[back].Values[0]));
    EXPECT_TRUE(std::isfinite(r.back().Values[0]));
    // The CSV keeps its columns: an empty field where no value came.
    EXPECT_TRUE(Watch.Data().CsvRow(r[firstGap]).endsWith(QLatin1Char(';')));
    QStringList entries;
    for (const TEventsLogStruct& e : log.Entries)
        if (e.Sender == &Watch)
            entries << e.Description;
    ASSERT_EQ(entries.size(), 2) << entries.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(entries[0].contains(QStringLiteral("does not answer")));
    EXPECT_TRUE(entries[1].contains(QStringLiteral("answers again")));
}
