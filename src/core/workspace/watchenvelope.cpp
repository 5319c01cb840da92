#include "core/workspace/watchenvelope.h"

#include <algorithm>
#include <cmath>

TWatchEnvelope::TWatchEnvelope(int slices) : FWanted(std::max(2, slices)) {}

void TWatchEnvelope::Clear()
{
    FSlices.clear();
    FWidthMs = 1;
    FGap = false;
}

void TWatchEnvelope::Add(qint64 timeMs, double value)
{
    if (!std::isfinite(value)) {
        FGap = !FSlices.empty(); // a gap before the first value breaks nothing
        return;
    }
    const QPointF p(double(timeMs), value);
    const qint64 index = timeMs / FWidthMs;
    // A value after a gap never joins the slice before it, even within the same time slice.
    if (FSlices.empty() || FGap || FSlices.back().Index != index) {
        FSlices.push_back({index, p, p, FGap});
        FGap = false;
        if (int(FSlices.size()) > 2 * FWanted)
            Widen();
        return;
    }
    TSlice& s = FSlices.back();
    if (value < s.Low.y())
        s.Low = p;
    else if (value > s.High.y())
        s.High = p;
}

void TWatchEnvelope::Widen()
{
    // Down to at most one and a half times the slices wanted (once, unless gaps keep slices
    // apart), so that many rounds come before the next widening and the line keeps about the
    // slices wanted.
    while (int(FSlices.size()) > FWanted * 3 / 2) {
        FWidthMs *= 2;
        std::deque<TSlice> joined;
        for (TSlice& s : FSlices) {
            s.Index /= 2;
            if (joined.empty() || joined.back().Index != s.Index) {
                joined.push_back(s);
                continue;
            }
            // A break inside the slice is narrower than the slice: the line goes on.
            TSlice& j = joined.back();
            if (s.Low.y() < j.Low.y())
                j.Low = s.Low;
            if (s.High.y() > j.High.y())
                j.High = s.High;
        }
        FSlices.swap(joined);
    }
}

void TWatchEnvelope::DropBefore(qint64 timeMs)
{
    const double t = double(timeMs);
    while (!FSlices.empty() && std::max(FSlices.front().Low.x(), FSlices.front().High.x()) < t)
        FSlices.pop_front();
    if (FSlices.empty())
        FGap = false;
    else
        FSlices.front().BreakBefore = false;
}

QList<QList<QPointF>> TWatchEnvelope::Pieces() const
{
    QList<QList<QPointF>> pieces;
    const auto seconds = [](const QPointF& p) { return QPointF(p.x() / 1000.0, p.y()); };
    for (const TSlice& s : FSlices) {
        if (pieces.isEmpty() || s.BreakBefore)
            pieces.append(QList<QPointF>());
        QList<QPointF>& piece = pieces.last();
        const bool lowFirst = s.Low.x() <= s.High.x();
        piece << seconds(lowFirst ? s.Low : s.High);
        if (s.Low != s.High)
            piece << seconds(lowFirst ? s.High : s.Low);
    }
    return pieces;
}
