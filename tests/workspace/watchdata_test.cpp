// The live values' CSV file and statistics: gaps where a value was not read, names that hold the
// separator, numbers with the register's decimals whatever the locale.
#include "workspace/watchdata.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

TEST(WatchData, CsvKeepsGapsQuotesNamesAndWritesADecimalPoint)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    TWatchData data{{{1, QStringLiteral("Voltage"), QStringLiteral("V"), 2},
                     {2, QStringLiteral("Mode; local"), QString(), 0}},
                    {{0, {230.456, 3}}, {250, {NAN, 4}}, {500, {-0.5, NAN}}}};
    EXPECT_EQ(data.Csv(), QStringLiteral("Time (ms);Voltage (V);\"Mode; local\"\r\n"
                                         "0;230.46;3\r\n"
                                         "250;;4\r\n"
                                         "500;-0.50;\r\n"));
    QLocale::setDefault(before);

    const TWatchStats volts = data.Stats(0);
    EXPECT_EQ(volts.Count, 2);
    EXPECT_DOUBLE_EQ(volts.Min, -0.5);
    EXPECT_EQ(volts.MinTimeMs, 500);
    EXPECT_DOUBLE_EQ(volts.Max, 230.456);
    EXPECT_EQ(volts.MaxTimeMs, 0);
    EXPECT_DOUBLE_EQ(volts.Mean, (230.456 - 0.5) / 2);
    EXPECT_DOUBLE_EQ(volts.Last, -0.5);
    EXPECT_EQ(TWatchData{}.Stats(0).Count, 0);
}
