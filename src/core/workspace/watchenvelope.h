#pragma once
#include <QList>
#include <QPointF>
#include <QtGlobal>
#include <deque>

// One register's line of the trend plot, thinned as it grows so that each round costs the same
// after a day as after a minute: the rounds fall into time slices of equal width, and a slice
// keeps only its smallest and largest value (the line's shape at the plot's resolution). When
// there are more than twice the slices wanted, the slices become twice as wide and neighbours
// join. A round without a value (the device did not answer) breaks the line: the next value
// begins a new piece, and a break survives as long as the gap is wider than a slice.
class TWatchEnvelope
{
public:
    // slices: about how many the line is drawn with once it is long (up to twice as many).
    explicit TWatchEnvelope(int slices = 400);

    // The round's value at that time (ms, rising); NaN is a gap.
    void Add(qint64 timeMs, double value);
    // Rounds before that time have left the history.
    void DropBefore(qint64 timeMs);
    void Clear();
    // The line as pieces between gaps, each in time order, x in seconds.
    QList<QList<QPointF>> Pieces() const;
    int Slices() const { return int(FSlices.size()); }
    qint64 SliceWidthMs() const { return FWidthMs; }

private:
    struct TSlice
    {
        qint64 Index; // time / width
        QPointF Low, High; // x in ms
        bool BreakBefore;
    };
    void Widen();

    const int FWanted;
    qint64 FWidthMs = 1;
    std::deque<TSlice> FSlices;
    bool FGap = false;
};
