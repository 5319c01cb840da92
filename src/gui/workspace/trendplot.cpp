/*
 * Draws the watched columns over time, with one value axis per unit. SetColumns builds a line, its
 * markers and the axes for each column; Refresh then refills them from the data by column
 * position, so the columns set must be in the order of the values in each row. Lines are thinned
 * to the width of the plot before they are drawn. While the chart is not zoomed, Refresh also fits
 * the axes to the data; a zoomed view keeps its range.
 */
#include "workspace/trendplot.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The points of one column within [from, to] seconds, thinned to the smallest and largest value
// of each of buckets slices, in time order; the nearest point outside on either side keeps the
// line running to the edge.
QList<QPointF> thinned(const TWatchData& data, size_t column, double from, double to, int buckets)
{
    QList<QPointF> points;
    const double width = (to - from) / std::max(1, buckets);
    int bucket = -1;
    QPointF low, high;
    // Ends a slice by adding its extremes in time order, so the line never runs backwards. A slice
    // whose extremes are the same point adds it once.
    const auto flush = [&] {
        if (bucket < 0)
            return;
        const bool lowFirst = low.x() <= high.x();
        points << (lowFirst ? low : high);
        if (low != high)
            points << (lowFirst ? high : low);
    };
    // Each earlier point overwrites the last, so the one nearest to the left edge remains; it is
    // added just ahead of the first point in range.
    std::optional<QPointF> before;
    for (const TWatchRow& row : data.Rows) {
        const double v = column < row.Values.size() ? row.Values[column] : NAN;
        // A missing or non-finite value is skipped, and the line joins the points on either side
        // of it.
        if (!std::isfinite(v))
            continue;
        const QPointF p(double(row.TimeMs) / 1000.0, v);
        if (p.x() < from) {
            before = p;
            continue;
        }
        if (p.x() > to) {
            // The open slice has to be added before the point beyond the edge to keep the time
            // order, and the reset keeps the last flush from adding it twice. Stopping here relies
            // on rows sorted by time.
            flush();
            bucket = -1;
            points << p;
            break;
        }
        if (before) {
            points << *before;
            before.reset();
        }
        // For 0 to 100 s in 50 slices the width is 2, so 37 s falls in slice 18. A point exactly
        // at 100 s would give 50 and is held at 49.
        const int b = width > 0 ? std::min(buckets - 1, int((p.x() - from) / width)) : 0;
        if (b != bucket) {
            flush();
            bucket = b;
            low = high = p;
        } else if (v < low.y()) {
            low = p;
        } else if (v > high.y()) {
            high = p;
        }
    }
    flush();
    return points;
}
} // namespace

TTrendPlot::TTrendPlot(QWidget* parent) : QChartView(parent), FTime(new QValueAxis(this))
{
    setObjectName(QStringLiteral("chvWatch"));
    setAccessibleName(tr("Trend plot"));
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::RectangleRubberBand);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    FTime->setTitleText(tr("Time (s)"));
    FTime->setLabelFormat(QStringLiteral("%.1f"));
    chart()->addAxis(FTime, Qt::AlignBottom);
}

QValueAxis* TTrendPlot::AxisForUnit(const QString& unit)
{
    if (QValueAxis* axis = FUnitAxes.value(unit))
        return axis;
    auto* axis = new QValueAxis;
    axis->setTitleText(unit);
    // The side depends on the number of axes before this one is inserted: the first unit goes
    // left, the second right, the third left again.
    chart()->addAxis(axis, FUnitAxes.size() % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
    FUnitAxes.insert(unit, axis);
    return axis;
}

void TTrendPlot::SetColumns(const std::vector<TWatchColumn>& columns)
{
    // The series go first, as they are attached to the axes. removeAxis gives ownership back,
    // hence the delete; the time axis is kept for the new columns.
    chart()->removeAllSeries();
    for (QValueAxis* axis : std::as_const(FUnitAxes)) {
        chart()->removeAxis(axis);
        delete axis;
    }
    FUnitAxes.clear();
    FLines.clear();
    FLineAxes.clear();
    FMarkers.clear();
    chart()->zoomReset();
    for (const TWatchColumn& c : columns) {
        auto* line = new QLineSeries;
        line->setName(c.Unit.isEmpty() ? c.Name : QStringLiteral("%1 (%2)").arg(c.Name, c.Unit));
        chart()->addSeries(line);
        QValueAxis* axis = AxisForUnit(c.Unit);
        line->attachAxis(FTime);
        line->attachAxis(axis);
        TMarkers markers{new QScatterSeries, new QLineSeries};
        markers.Extremes->setName(tr("%1: smallest and largest").arg(c.Name));
        markers.Extremes->setMarkerSize(9);
        // The chart's theme colours the line when it is added, so its colour can be copied only
        // after addSeries.
        markers.Extremes->setColor(line->color());
        markers.Mean->setName(tr("%1: mean").arg(c.Name));
        QPen dashed(line->color());
        dashed.setStyle(Qt::DashLine);
        markers.Mean->setPen(dashed);
        for (QXYSeries* s : {static_cast<QXYSeries*>(markers.Extremes), static_cast<QXYSeries*>(markers.Mean)}) {
            chart()->addSeries(s);
            s->attachAxis(FTime);
            s->attachAxis(axis);
            s->setVisible(FMarkersVisible);
            for (QLegendMarker* m : chart()->legend()->markers(s))
                m->setVisible(false);
        }
        FLines.push_back(line);
        FLineAxes.push_back(axis);
        FMarkers.push_back(markers);
    }
}

void TTrendPlot::Refresh(const TWatchData& data)
{
    if (FLines.empty())
        return;
    // Read before any range is set; a zoomed chart still gets new points, but only for the range
    // in view.
    const bool following = !chart()->isZoomed();
    double first = 0, last = 1;
    if (!data.Rows.empty()) {
        first = double(data.Rows.front().TimeMs) / 1000.0;
        // The range is at least one second wide: a single row at 5 s gives 5 to 6.
        last = std::max(first + 1.0, double(data.Rows.back().TimeMs) / 1000.0);
    }
    if (following)
        FTime->setRange(first, last);
    const double from = FTime->min(), to = FTime->max();
    // The smallest and largest value of every three pixel columns keep the line's shape: each
    // point drawn costs the chart its outline as well (a long watch would take the window's
    // time).
    constexpr int pixelsPerSlice = 3;
    // A plot 900 pixels wide gives 300 slices, thus at most 600 points for a line plus one
    // neighbour on either side.
    const int buckets = std::max(1, int(chart()->plotArea().width()) / pixelsPerSlice);
    QMap<QValueAxis*, std::pair<double, double>> ranges;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const QList<QPointF> points = thinned(data, i, from, to, buckets);
        FLines[i]->replace(points);
        const TWatchStats s = data.Stats(i);
        if (s.Count > 0) {
            FMarkers[i].Extremes->replace({QPointF(double(s.MinTimeMs) / 1000.0, s.Min),
                                           QPointF(double(s.MaxTimeMs) / 1000.0, s.Max)});
            FMarkers[i].Mean->replace({QPointF(first, s.Mean), QPointF(last, s.Mean)});
        } else {
            FMarkers[i].Extremes->clear();
            FMarkers[i].Mean->clear();
        }
        if (!following || s.Count == 0)
            continue;
        // Columns with the same unit share an axis, so its range has to cover the extremes of all
        // of them.
        if (auto it = ranges.find(FLineAxes[i]); it == ranges.end()) {
            ranges.insert(FLineAxes[i], {s.Min, s.Max});
        } else {
            it->first = std::min(it->first, s.Min);
            it->second = std::max(it->second, s.Max);
        }
    }
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
        // Values from 20 to 30 get a margin of 0.5, so the axis runs from 19.5 to 30.5. A constant
        // 5 has no height of its own and gets 4 to 6.
        const double pad = std::max(1e-9, (it->second - it->first) * 0.05);
        const double span = it->second > it->first ? pad : 1.0;
        it.key()->setRange(it->first - span, it->second + span);
    }
}

void TTrendPlot::SetMarkersVisible(bool visible)
{
    // Remembered so that SetColumns gives later markers the same visibility.
    FMarkersVisible = visible;
    for (const TMarkers& m : FMarkers) {
        m.Extremes->setVisible(visible);
        m.Mean->setVisible(visible);
    }
}

void TTrendPlot::ResetZoom()
{
    // The axes follow the data again from the next Refresh on.
    chart()->zoomReset();
}

// Counts the points left after thinning, not the rows watched; a column out of range gives 0.
int TTrendPlot::PointCount(int column) const
{
    return column >= 0 && column < int(FLines.size()) ? int(FLines[size_t(column)]->count()) : 0;
}
