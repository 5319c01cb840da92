// The order in which a sweep tries the line settings, and its waits.
#include "core/modbus/linesetting.h"

#include <gtest/gtest.h>

namespace {
// Keeps the order of the settings, so comparing two lists checks the order of the sweep as well as
// its content, and a failed comparison prints readable texts.
QStringList texts(const std::vector<TLineSetting>& settings)
{
    QStringList list;
    for (const TLineSetting& s : settings)
        list << s.Text();
    return list;
}
} // namespace

TEST(SweepOrder, CommonRatesFirstThenTheRestAndNoParityBeforeEvenBeforeOdd)
{
    // Empty lists set no restriction: each supported rate comes with all four formats, hence the
    // factor 4.
    const auto all = SweepOrder({}, {});
    ASSERT_EQ(all.size(), TComPortItem::Baudrates.size() * 4);
    // Twenty entries are the five common rates times four formats. The 21st shows where the
    // remaining rates begin, at 110.
    const QStringList start = texts(all).mid(0, 21);
    EXPECT_EQ(start, (QStringList{"9600 8N1",   "9600 8N2",   "9600 8E1",   "9600 8O1",
                                  "19200 8N1",  "19200 8N2",  "19200 8E1",  "19200 8O1",
                                  "115200 8N1", "115200 8N2", "115200 8E1", "115200 8O1",
                                  "38400 8N1",  "38400 8N2",  "38400 8E1",  "38400 8O1",
                                  "57600 8N1",  "57600 8N2",  "57600 8E1",  "57600 8O1",
                                  "110 8N1"}));
    EXPECT_EQ(all.back().Text(), QStringLiteral("256000 8O1"));
    // A list given keeps that order, whatever order it was given in.
    EXPECT_EQ(texts(SweepOrder({4800, 38400, 9600}, {cff8O1, cff8N1})),
              (QStringList{"9600 8N1", "9600 8O1", "38400 8N1", "38400 8O1", "4800 8N1",
                           "4800 8O1"}));
}

TEST(SweepOrder, AProbeWaitsForItsTimeOnTheWirePlusTheAnswerAllowance)
{
    // The wire time is rounded up to whole milliseconds before the allowance is added. At 110 8N2
    // a byte takes 11 bits, so 15 bytes are 165 bits, or 1500 ms; at 256000 8O1 the same 165 bits
    // take 0.64 ms and count as 1.
    const struct
    {
        TLineSetting setting;
        int allowance, expected;
    } cases[] = {
        {{9600, cff8N1}, 20, 16 + 20},     // 15 bytes of 10 bits: 15.6 ms
        {{9600, cff8E1}, 20, 18 + 20},     // 11 bits: 17.2 ms
        {{115200, cff8N1}, 20, 2 + 20},    // 1.3 ms
        {{110, cff8N2}, 0, 1500 + 1},      // no allowance still leaves a millisecond
        {{256000, cff8O1}, 5, 1 + 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProbeTimeoutMs(c.setting, c.allowance), c.expected) << c.setting.Text().toStdString();
}

TEST(SweepOrder, ListsOfRatesAndFormatsNameTheWordThatIsWrong)
{
    QString why;
    const auto bauds = ParseBaudList(QStringLiteral("9600, 38400"), &why);
    ASSERT_TRUE(bauds);
    EXPECT_EQ(*bauds, (std::vector<quint32>{9600, 38400}));
    // A well-formed number is still refused when it is no supported rate, and the whole list fails
    // with it.
    EXPECT_FALSE(ParseBaudList(QStringLiteral("9600,12345"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("12345"))) << why.toStdString();
    EXPECT_FALSE(ParseBaudList(QStringLiteral("fast"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("fast")));

    // Lower case is accepted, and the parsed list keeps the order as written; sorting is left to
    // SweepOrder.
    const auto formats = ParseFormatList(QStringLiteral("8e1,8N2"), &why);
    ASSERT_TRUE(formats);
    EXPECT_EQ(*formats, (std::vector<TComDataFormat>{cff8E1, cff8N2}));
    EXPECT_FALSE(ParseFormatList(QStringLiteral("8N1,7E1"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("7E1")));
}
