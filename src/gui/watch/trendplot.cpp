/*
 * Draws the watched registers as lines over time and keeps the number of points small however long
 * the watch lasts. SetColumns() must come first, as it builds the series and axes that Refresh()
 * fills. Refresh() gives the new rows to an envelope per line, then draws either those envelopes
 * or, while zoomed, a fresh thinning of the rows in view. Both ways end in Show(), which spreads
 * the pieces over reusable series. The value axes are fitted to the data only while the plot
 * follows the newest values.
 */
#include "gui/watch/trendplot.h"

#include <QLegendMarker>
#include <QLocale>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// The smallest and largest value of every three pixel columns keep the line's shape: each point
// drawn costs the chart its outline as well.
constexpr int pixelsPerSlice = 3;
constexpr int followedSlices = 400;

// The legend makes its markers when a series joins the chart, so call this after addSeries();
// before that there is nothing to hide.
void hideFromLegend(QChart* chart, QAbstractSeries* s)
{
    for (QLegendMarker* m : chart->legend()->markers(s))
        m->setVisible(false);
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
    // Numbers as the grid writes them: the user's decimal separator, no grouping.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart()->setLocale(locale);
    // The chart uses its locale for the axis labels only with this switched on.
    chart()->setLocalizeNumbers(true);
    FTime->setTitleText(tr("Time (s)"));
    chart()->addAxis(FTime, Qt::AlignBottom);
    FollowWithRoundTicks(FTime, Qt::Horizontal);
    // A larger plot holds more ticks.
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        SetRoundTicks(FTime, Qt::Horizontal);
        for (QValueAxis* axis : std::as_const(FUnitAxes))
            SetRoundTicks(axis, Qt::Vertical);
    });
}

// Takes the least step that stays within maxTicks and rounds it up to 1, 2, 5 or 10 times its
// power of ten. A span of 100 with 8 ticks needs at least 12.5; the power is 10, 1 x 10 is too
// small, so the step is 20 and makes 5 intervals.
double TTrendPlot::RoundStep(double span, int maxTicks)
{
    // An empty, negative or non-finite span has no usable logarithm; a step of 1 keeps the axis
    // valid.
    if (!(span > 0) || !std::isfinite(span))
        return 1.0;
    const double least = span / std::max(1, maxTicks);
    double step = std::pow(10.0, std::floor(std::log10(least)));
    // The small tolerance lets a step that equals the least one up to rounding error pass, instead
    // of jumping to the next factor.
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * step >= least * (1 - 1e-9))
            return factor * step;
    return 10 * step;
}

int TTrendPlot::StepDecimals(double step)
{
    // A step of 0.05 has a logarithm of about -1.3, whose floor -2 gives 2 decimals; 20 would give
    // -1 and is held at 0. The 1e-9 keeps exact powers such as 0.1 from slipping to one decimal
    // too many.
    return std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
}

void TTrendPlot::FollowWithRoundTicks(QValueAxis* axis, Qt::Orientation orientation)
{
    connect(axis, &QValueAxis::rangeChanged, this,
            [this, axis, orientation] { SetRoundTicks(axis, orientation); });
    SetRoundTicks(axis, orientation);
}

void TTrendPlot::SetRoundTicks(QValueAxis* axis, Qt::Orientation orientation)
{
    // A label takes about 90 pixels across, a line of text about 30 up the plot.
    const QRectF area = chart()->plotArea();
    const double length = orientation == Qt::Horizontal ? area.width() : area.height();
    // At 800 pixels across this allows 8 ticks, and never fewer than 2. Before the chart is laid
    // out its plot area has no size, so fixed counts stand in until plotAreaChanged brings the
    // real one.
    const int ticks = length > 0 ? std::max(2, int(length / (orientation == Qt::Horizontal ? 90 : 30)))
                                 : (orientation == Qt::Horizontal ? 8 : 5);
    const double step = RoundStep(axis->max() - axis->min(), ticks);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from zero, so they fall on multiples of the step wherever the range
    // begins: a range from 13 to 87 with step 20 has them at 20, 40, 60 and 80.
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(StepDecimals(step)));
}

// Columns with the same unit share one axis, and those without a unit share the one under the
// empty string. New axes go left and right in turn: the first left, the second right, the third
// left.
QValueAxis* TTrendPlot::AxisForUnit(const QString& unit)
{
    if (QValueAxis* axis = FUnitAxes.value(unit))
        return axis;
    auto* axis = new QValueAxis;
    axis->setTitleText(unit);
    chart()->addAxis(axis, FUnitAxes.size() % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
    FUnitAxes.insert(unit, axis);
    FollowWithRoundTicks(axis, Qt::Vertical);
    return axis;
}

void TTrendPlot::SetColumns(const std::vector<TWatchColumn>& columns)
{
    chart()->removeAllSeries();
    // The series are gone by now, so no line still uses these axes. removeAxis() hands the axis
    // back to the caller, which is why it is deleted here.
    for (QValueAxis* axis : std::as_const(FUnitAxes)) {
        chart()->removeAxis(axis);
        delete axis;
    }
    FUnitAxes.clear();
    FLines.clear();
    FFed = 0;
    FZoomDrawn = false;
    chart()->zoomReset();
    for (const TWatchColumn& c : columns) {
        TLine line{{}, AxisForUnit(c.Unit), {new QScatterSeries, new QLineSeries}, TWatchEnvelope(followedSlices)};
        auto* first = new QLineSeries;
        first->setName(c.Unit.isEmpty() ? c.Name : QStringLiteral("%1 (%2)").arg(c.Name, c.Unit));
        // The chart's theme gives the series its colour when it is added, so the markers below can
        // copy it only afterwards. An axis, too, can be attached only to a series already in the
        // chart.
        chart()->addSeries(first);
        first->attachAxis(FTime);
        first->attachAxis(line.Axis);
        line.Pieces.push_back(first);
        TMarkers& markers = line.Markers;
        markers.Extremes->setName(tr("%1: smallest and largest").arg(c.Name));
        markers.Extremes->setMarkerSize(9);
        markers.Extremes->setColor(first->color());
        markers.Mean->setName(tr("%1: mean").arg(c.Name));
        QPen dashed(first->color());
        dashed.setStyle(Qt::DashLine);
        markers.Mean->setPen(dashed);
        for (QXYSeries* s : {static_cast<QXYSeries*>(markers.Extremes), static_cast<QXYSeries*>(markers.Mean)}) {
            chart()->addSeries(s);
            s->attachAxis(FTime);
            s->attachAxis(line.Axis);
            s->setVisible(FMarkersVisible);
            hideFromLegend(chart(), s);
        }
        FLines.push_back(std::move(line));
    }
}

// FFed is the number of the next row to take, so each row enters the envelopes once. Rows the data
// dropped before they were fed are skipped: with FFed 100, first kept 150 and 160 appended, rows
// 150 to 159 are added, at places 0 to 9 of the deque.
void TTrendPlot::Feed(const TWatchData& data)
{
    if (data.Appended() < FFed) { // another watch's rows
        FFed = 0;
        for (TLine& line : FLines)
            line.Envelope.Clear();
    }
    const std::deque<TWatchRow>& rows = data.Rows();
    for (quint64 n = std::max(FFed, data.FirstKept()); n < data.Appended(); ++n) {
        const TWatchRow& row = rows[size_t(n - data.FirstKept())];
        // A value the row lacks is added as NAN, so every envelope gets an entry for the round.
        for (size_t i = 0; i < FLines.size(); ++i)
            FLines[i].Envelope.Add(row.TimeMs, i < row.Values.size() ? row.Values[i] : NAN);
    }
    FFed = data.Appended();
    if (!rows.empty())
        for (TLine& line : FLines)
            line.Envelope.DropBefore(rows.front().TimeMs);
}

void TTrendPlot::Show(TLine& line, QList<QList<QPointF>> pieces)
{
    // Beyond the pieces a line may have, its oldest gaps are drawn across.
    if (pieces.size() > MaxPieces) {
        QList<QPointF> joined;
        // With 70 pieces extra is 6: the oldest seven are joined into one and 63 stay as they are,
        // which makes 64.
        const qsizetype extra = pieces.size() - MaxPieces;
        for (qsizetype i = 0; i <= extra; ++i)
            joined += pieces[i];
        pieces.remove(0, extra + 1);
        pieces.prepend(joined);
    }
    QLineSeries* first = line.Pieces.front();
    // Series are added as needed and kept for later calls. The first one exists since SetColumns()
    // and lends its name and pen, so all pieces look like one line.
    while (line.Pieces.size() < size_t(pieces.size())) {
        auto* s = new QLineSeries;
        s->setName(first->name());
        s->setPen(first->pen());
        chart()->addSeries(s);
        s->attachAxis(FTime);
        s->attachAxis(line.Axis);
        hideFromLegend(chart(), s);
        line.Pieces.push_back(s);
    }
    for (size_t p = 0; p < line.Pieces.size(); ++p) {
        QLineSeries* s = line.Pieces[p];
        // Unused pieces stay in the chart empty: hiding a series would show its legend entry.
        if (p < size_t(pieces.size()))
            s->replace(pieces[qsizetype(p)]);
        else if (s->count() > 0)
            s->clear();
    }
}

QList<QList<QPointF>> TTrendPlot::Zoomed(const TWatchData& data, size_t column, double from, double to) const
{
    // The rounds within the view and the nearest on either side, which keep the line running to
    // the edges.
    const std::deque<TWatchRow>& rows = data.Rows();
    const auto time = [](const TWatchRow& r, qint64 ms) { return r.TimeMs < ms; };
    // The view is in seconds and the rows in milliseconds, so the edges are rounded outwards. The
    // binary search relies on rows in ascending time. The added 1 keeps a row exactly on the right
    // edge: for 5.0 s the search looks for 5001 and so includes 5000.
    auto begin = std::lower_bound(rows.begin(), rows.end(), qint64(std::floor(from * 1000.0)), time);
    auto end = std::lower_bound(begin, rows.end(), qint64(std::ceil(to * 1000.0)) + 1, time);
    if (begin != rows.begin())
        --begin;
    if (end != rows.end())
        ++end;
    // A plot 900 pixels wide gets 300 slices; one without a size yet still gets one.
    const int buckets = std::max(1, int(chart()->plotArea().width()) / pixelsPerSlice);
    TWatchEnvelope view(buckets);
    for (auto r = begin; r != end; ++r)
        view.Add(r->TimeMs, column < r->Values.size() ? r->Values[column] : NAN);
    return view.Pieces();
}

void TTrendPlot::Refresh(const TWatchData& data)
{
    if (FLines.empty())
        return;
    // The envelopes are fed while zoomed too, so the whole watch can be drawn at once when the
    // zoom ends.
    Feed(data);
    const bool following = !chart()->isZoomed();
    double first = 0, last = 1;
    if (!data.Rows().empty()) {
        first = double(data.Rows().front().TimeMs) / 1000.0;
        // The time axis spans at least one second, so a single row does not give it an empty
        // range.
        last = std::max(first + 1.0, double(data.Rows().back().TimeMs) / 1000.0);
    }
    if (following) {
        FTime->setRange(first, last);
        FZoomDrawn = false;
        for (TLine& line : FLines)
            Show(line, line.Envelope.Pieces());
    } else {
        const double from = FTime->min(), to = FTime->max();
        // New rounds call for a redraw only while the newest one lies at or before the right edge
        // of the view. Otherwise an unchanged view is left as drawn and costs nothing per round.
        const bool newInView =
            !data.Rows().empty() && FZoomRows != data.Appended() && data.Rows().back().TimeMs <= to * 1000.0;
        if (!FZoomDrawn || from != FZoomFrom || to != FZoomTo || newInView) {
            for (size_t i = 0; i < FLines.size(); ++i)
                Show(FLines[i], Zoomed(data, i, from, to));
            FZoomDrawn = true;
            FZoomFrom = from;
            FZoomTo = to;
            FZoomRows = data.Appended();
        }
    }
    // Collects one range per axis, since lines of the same unit share it. While zoomed it stays
    // empty, so the loop at the end leaves the user's value range alone.
    QMap<QValueAxis*, std::pair<double, double>> ranges;
    for (size_t i = 0; i < FLines.size(); ++i) {
        TLine& line = FLines[i];
        const TWatchStats s = data.Stats(i);
        if (s.Count > 0) {
            line.Markers.Extremes->replace({QPointF(double(s.MinTimeMs) / 1000.0, s.Min),
                                            QPointF(double(s.MaxTimeMs) / 1000.0, s.Max)});
            line.Markers.Mean->replace({QPointF(first, s.Mean), QPointF(last, s.Mean)});
        } else {
            line.Markers.Extremes->clear();
            line.Markers.Mean->clear();
        }
        if (!following || s.Count == 0)
            continue;
        if (auto it = ranges.find(line.Axis); it == ranges.end()) {
            ranges.insert(line.Axis, {s.Min, s.Max});
        } else {
            it->first = std::min(it->first, s.Min);
            it->second = std::max(it->second, s.Max);
        }
    }
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
        // Values from 20 to 30 get 5 percent of room on either side, 19.5 to 30.5; a constant 20
        // gets 19 to 21, as its own span would be zero.
        const double pad = std::max(1e-9, (it->second - it->first) * 0.05);
        const double span = it->second > it->first ? pad : 1.0;
        it.key()->setRange(it->first - span, it->second + span);
    }
}

QImage TTrendPlot::Picture(const QStringList& caption)
{
    const QImage plot = grab().toImage();
    const QFontMetrics metrics(font());
    const int margin = metrics.height() / 2;
    // Room for the lines and a margin above and below them; without a caption the band is 0 and
    // the plot starts at the top.
    const int band = caption.isEmpty() ? 0 : int(caption.size()) * metrics.lineSpacing() + 2 * margin;
    QImage picture(plot.width(), plot.height() + band, plot.format());
    picture.setDevicePixelRatio(plot.devicePixelRatio());
    picture.fill(palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const double ratio = plot.devicePixelRatio();
    for (qsizetype i = 0; i < caption.size(); ++i)
        painter.drawText(QPointF(margin, margin + metrics.ascent() + double(i * metrics.lineSpacing())),
                         metrics.elidedText(caption[i], Qt::ElideRight, int(plot.width() / ratio) - 2 * margin));
    painter.drawImage(QPointF(0, band), plot);
    return picture;
}

void TTrendPlot::SetMarkersVisible(bool visible)
{
    FMarkersVisible = visible;
    for (const TLine& line : FLines) {
        line.Markers.Extremes->setVisible(visible);
        line.Markers.Mean->setVisible(visible);
    }
}

// This resets only the axes. The series keep the points of the zoomed view until the next
// Refresh(), so the caller should follow with one.
void TTrendPlot::ResetZoom()
{
    chart()->zoomReset();
}

int TTrendPlot::PointCount(int column) const
{
    if (column < 0 || column >= int(FLines.size()))
        return 0;
    int n = 0;
    for (const QLineSeries* s : FLines[size_t(column)].Pieces)
        n += int(s->count());
    return n;
}

// Emptied series stay in the list for reuse, so only those with points are counted; a column out
// of range gives 0.
int TTrendPlot::PieceCount(int column) const
{
    if (column < 0 || column >= int(FLines.size()))
        return 0;
    int n = 0;
    for (const QLineSeries* s : FLines[size_t(column)].Pieces)
        n += s->count() > 0 ? 1 : 0;
    return n;
}
