// The live values' CSV file and statistics: gaps where a value was not read, names that hold the
// separator, numbers with the register's decimals whatever the locale; a bounded history whose
// statistics follow the rounds kept.
#include "core/workspace/watchdata.h"

#include <QLocale>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Appends the rows in the order given, so with a small capacity the last ones stay.
TWatchData dataOf(std::vector<TWatchColumn> columns, const std::vector<TWatchRow>& rows,
                  int capacity = TWatchData::DefaultCapacity)
{
    TWatchData data(std::move(columns), capacity);
    for (const TWatchRow& r : rows)
        data.Append(r);
    return data;
}
} // namespace

TEST(WatchData, CsvKeepsGapsQuotesNamesAndWritesADecimalPoint)
{
    // The default locale is shared by the whole process, so it is kept here and put back below.
    // The checks in between are EXPECTs, which do not return early and skip that.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    // German writes a decimal comma, so a number formatted by the locale would show up in the
    // text.
    const TWatchData data = dataOf({{1, QStringLiteral("Voltage"), QStringLiteral("V"), 2},
                                    {2, QStringLiteral("Mode; local"), QString(), 0}},
                                   {{0, {230.456, 3}}, {250, {NAN, 4}}, {500, {-0.5, NAN}}});
    // Two decimals turn 230.456 into 230.46. A NAN leaves its field empty but keeps the separator,
    // so the columns stay aligned even when the last value is missing.
    EXPECT_EQ(data.Csv(), QStringLiteral("Time (ms);Voltage (V);\"Mode; local\"\r\n"
                                         "0;230.46;3\r\n"
                                         "250;;4\r\n"
                                         "500;-0.50;\r\n"));
    QLocale::setDefault(before);

    // Statistics use the unrounded values and skip the NAN: two values count, with mean 229.956 /
    // 2 = 114.978.
    const TWatchStats volts = data.Stats(0);
    EXPECT_EQ(volts.Count, 2);
    EXPECT_DOUBLE_EQ(volts.Min, -0.5);
    EXPECT_EQ(volts.MinTimeMs, 500);
    EXPECT_DOUBLE_EQ(volts.Max, 230.456);
    EXPECT_EQ(volts.MaxTimeMs, 0);
    EXPECT_DOUBLE_EQ(volts.Mean, (230.456 - 0.5) / 2);
    EXPECT_DOUBLE_EQ(volts.Last, -0.5);
    // Without columns, asking for column 0 gives an empty result.
    EXPECT_EQ(TWatchData{}.Stats(0).Count, 0);
}

TEST(WatchData, CommentLinesSayWhatWasWatchedAndWhenItBegan)
{
    TWatchData data = dataOf({{1, QStringLiteral("Level"), QString(), 0}}, {{0, {1}}});
    data.About = {{QStringLiteral("Device"), QStringLiteral("UMX-200")},
                  {QStringLiteral("Name"), QStringLiteral("Pump 3; north")}};
    // A fixed offset of 3600 seconds makes the expected +01:00 independent of the machine's time
    // zone.
    data.Start = QDateTime(QDate(2027, 1, 4), QTime(10, 43, 46, 123), QTimeZone(3600));
    EXPECT_EQ(data.Csv(), QStringLiteral("//Device;UMX-200\r\n"
                                         "//Name;\"Pump 3; north\"\r\n"
                                         "//Start;2027-01-04T10:43:46.123+01:00\r\n"
                                         "Time (ms);Level\r\n0;1\r\n"));
}

// The history keeps the newest rounds only; what the CSV holds and the statistics say is about
// those, and rounds are still counted.
TEST(WatchData, KeepsTheNewestRoundsUpToItsCapacity)
{
    TWatchData data({{1, QStringLiteral("Level"), QString(), 0}}, 3);
    for (int i = 0; i < 10; ++i) {
        data.Append({i * 10, {double(i)}});
        EXPECT_LE(data.Rows().size(), 3u);
    }
    EXPECT_EQ(data.Appended(), 10u);
    // Ten appended less three kept: the oldest round still held is number 7, counted from 0, at 70
    // ms.
    EXPECT_EQ(data.FirstKept(), 7u);
    EXPECT_EQ(data.Rows().front().TimeMs, 70);
    EXPECT_EQ(data.Csv(), QStringLiteral("Time (ms);Level\r\n70;7\r\n80;8\r\n90;9\r\n"));
    // A capacity of 0 is raised to 1.
    EXPECT_EQ(TWatchData({}, 0).Capacity(), 1);
}

// Each case: the values of one column, a round every 10 ms, into a history of three rounds.
TEST(WatchData, StatisticsFollowTheRoundsKeptAsOldOnesLeave)
{
    // Times follow from the position: in "the smallest leaves" 9, 5 and 6 remain, so the minimum 5
    // sits at index 2, which is 20 ms. The huge value guards against a plain running sum: 1e17 + 1
    // is still 1e17 in a double, so subtracting 1e17 later would not bring the 1 back.
    const struct
    {
        const char* name;
        std::vector<double> values;
        // Values that are not NAN among the rounds kept; with none, the other results are expected
        // to be 0, not NAN.
        int count;
        double min;
        qint64 minTime;
        double max;
        qint64 maxTime;
        // The last value is the newest that is not a gap: NAN, 7, NAN gives 7.
        double mean, last;
    } cases[] = {
        {"rising", {1, 2, 3, 4, 5}, 3, 3, 20, 5, 40, 4, 5},
        {"the smallest leaves", {0, 9, 5, 6}, 3, 5, 20, 9, 10, 20.0 / 3, 6},
        {"the largest leaves", {9, 1, 2, 3}, 3, 1, 10, 3, 30, 2, 3},
        {"the smallest leaves, the next smallest came later", {1, 8, 4, 9, 7}, 3, 4, 20, 9, 30, 20.0 / 3, 7},
        {"equal values: the first time kept", {2, 2, 2, 2, 2}, 3, 2, 20, 2, 20, 2, 2},
        {"a huge value leaves the mean of the small ones exact", {1e17, 1, 2, 3}, 3, 1, 10, 3, 30, 2, 3},
        {"gaps do not count", {5, NAN, 7, NAN}, 1, 7, 20, 7, 20, 7, 7},
        {"only gaps kept", {5, 6, NAN, NAN, NAN}, 0, 0, 0, 0, 0, 0, 0},
        {"values again after only gaps", {5, NAN, NAN, NAN, -1}, 1, -1, 40, -1, 40, -1, -1},
        {"negative and positive", {-3, 4, -5, 6, -7, 8}, 3, -7, 40, 8, 50, 7.0 / 3, 8},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as all cases share the checks below.
        SCOPED_TRACE(c.name);
        TWatchData data({{1, QStringLiteral("Level"), QString(), 0}}, 3);
        for (size_t i = 0; i < c.values.size(); ++i)
            data.Append({qint64(i) * 10, {c.values[i]}});
        const TWatchStats s = data.Stats(0);
        EXPECT_EQ(s.Count, c.count);
        EXPECT_DOUBLE_EQ(s.Min, c.min);
        EXPECT_EQ(s.MinTimeMs, c.minTime);
        EXPECT_DOUBLE_EQ(s.Max, c.max);
        EXPECT_EQ(s.MaxTimeMs, c.maxTime);
        EXPECT_DOUBLE_EQ(s.Mean, c.mean);
        EXPECT_DOUBLE_EQ(s.Last, c.last);
    }
}
