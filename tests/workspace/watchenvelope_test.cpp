// The trend plot's thinned lines: bounded however many rounds come, the extremes kept, and a
// gap in the rounds a break in the line.
#include "core/workspace/watchenvelope.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
double smallest(const QList<QList<QPointF>>& pieces, bool largest = false)
{
    double v = largest ? -INFINITY : INFINITY;
    for (const auto& piece : pieces)
        for (const QPointF& p : piece)
            v = largest ? std::max(v, p.y()) : std::min(v, p.y());
    return v;
}
} // namespace

TEST(WatchEnvelope, StaysBoundedAndKeepsEveryExtremeOfALongWatch)
{
    TWatchEnvelope line(100);
    // A day at 10 ms would be 8.6 million rounds; a million shows the bound as well.
    for (qint64 i = 0; i < 1000000; ++i) {
        const double v = i == 654321 ? 1e6 : i == 123456 ? -1e6 : std::sin(double(i) / 5000.0);
        line.Add(i * 10, v);
        ASSERT_LE(line.Slices(), 200) << i;
    }
    EXPECT_GE(line.Slices(), 100);
    const QList<QList<QPointF>> pieces = line.Pieces();
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_DOUBLE_EQ(smallest(pieces), -1e6);
    EXPECT_DOUBLE_EQ(smallest(pieces, true), 1e6);
    for (qsizetype i = 1; i < pieces[0].size(); ++i)
        ASSERT_LE(pieces[0][i - 1].x(), pieces[0][i].x()) << i;
    EXPECT_DOUBLE_EQ(pieces[0].front().x(), 0.0);
    EXPECT_DOUBLE_EQ(pieces[0].back().x(), 9999.99);

    // Rounds that left the history leave the line.
    line.DropBefore(5000000);
    EXPECT_GE(line.Pieces()[0].front().x(), 5000.0 - double(line.SliceWidthMs()) / 1000.0);
    EXPECT_DOUBLE_EQ(smallest(line.Pieces(), true), 1e6);
    EXPECT_GT(smallest(line.Pieces()), -2.0);
}

TEST(WatchEnvelope, RoundsWithoutValueBreakTheLine)
{
    TWatchEnvelope line(100);
    line.Add(0, NAN); // before the first value: nothing to break
    for (qint64 i = 1; i <= 400; ++i)
        line.Add(i * 10, (i > 100 && i <= 150) || (i > 300 && i <= 310) ? NAN : double(i));
    QList<QList<QPointF>> pieces = line.Pieces();
    ASSERT_EQ(pieces.size(), 3);
    // No piece reaches into a gap.
    EXPECT_DOUBLE_EQ(pieces[0].front().x(), 0.01);
    EXPECT_DOUBLE_EQ(pieces[0].back().x(), 1.0);
    EXPECT_DOUBLE_EQ(pieces[1].front().x(), 1.51);
    EXPECT_DOUBLE_EQ(pieces[1].back().x(), 3.0);
    EXPECT_DOUBLE_EQ(pieces[2].front().x(), 3.11);
    EXPECT_DOUBLE_EQ(pieces[2].back().x(), 4.0);

    // When the rounds before a gap leave, so does the piece and its break.
    line.DropBefore(2000);
    pieces = line.Pieces();
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_GE(pieces[0].front().x(), 1.9);
}
