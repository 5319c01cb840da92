#pragma once
#include "core/workspace/watchdata.h"
#include "core/workspace/watchenvelope.h"

#include <QChartView>
#include <QMap>
#include <vector>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The trend plot of the live values: a line per register on a value axis per unit, time in
// seconds along the bottom, the register names in the legend. Dragging a rectangle zooms in
// (the right button zooms out); while zoomed the plot stays where the user put it, otherwise it
// follows the newest values. Markers show each register's smallest and largest value and its
// mean. The axes tick at round steps, their numbers written as the user's locale writes them.
// A line breaks where the device did not answer: each piece between gaps is a series of
// its own (Qt Charts draws a series as one unbroken line). Following the newest values, each
// line is kept thinned as the rounds come (TWatchEnvelope), so a round costs the same in a long
// watch as in a short one; a zoomed view is thinned from the rounds it shows when it changes.
class TTrendPlot : public QChartView
{
    Q_OBJECT
public:
    // A line shows the newest gaps as breaks, at most this many pieces of it.
    static constexpr int MaxPieces = 64;

    explicit TTrendPlot(QWidget* parent = nullptr);

    // The round step (1, 2 or 5 times a power of ten) that divides span into at most maxTicks
    // intervals, and the decimals its labels need.
    static double RoundStep(double span, int maxTicks);
    static int StepDecimals(double step);

    // A line per column, without values.
    void SetColumns(const std::vector<TWatchColumn>& columns);
    // Shows the values of the rows: those that came since the last call are added.
    void Refresh(const TWatchData& data);
    // The plot as a picture under a band with the caption's lines (what was watched, when).
    QImage Picture(const QStringList& caption);
    void SetMarkersVisible(bool visible);
    bool MarkersVisible() const { return FMarkersVisible; }
    // Back to the whole watch, following the newest values.
    void ResetZoom();
    int SeriesCount() const { return int(FLines.size()); }
    // The points a register's line holds now (fewer than its values on a long watch).
    int PointCount(int column) const;
    // The pieces a register's line is drawn in: one more than the gaps shown.
    int PieceCount(int column) const;

private:
    struct TMarkers
    {
        QScatterSeries* Extremes;
        QLineSeries* Mean;
    };
    struct TLine
    {
        std::vector<QLineSeries*> Pieces; // the first carries the name in the legend
        QValueAxis* Axis = nullptr;
        TMarkers Markers{};
        TWatchEnvelope Envelope;
    };
    QValueAxis* AxisForUnit(const QString& unit);
    // Ticks at multiples of a round step over the axis's range, as many as its length holds;
    // kept so when the range changes (zooming too).
    void FollowWithRoundTicks(QValueAxis* axis, Qt::Orientation orientation);
    void SetRoundTicks(QValueAxis* axis, Qt::Orientation orientation);
    void Feed(const TWatchData& data);
    void Show(TLine& line, QList<QList<QPointF>> pieces);
    QList<QList<QPointF>> Zoomed(const TWatchData& data, size_t column, double from, double to) const;

    QValueAxis* FTime;
    QMap<QString, QValueAxis*> FUnitAxes;
    std::vector<TLine> FLines;
    bool FMarkersVisible = true;
    quint64 FFed = 0; // the number of the next row to give the envelopes
    // The zoomed view drawn last, and the newest row it took: redrawn when either changes.
    double FZoomFrom = 0, FZoomTo = 0;
    quint64 FZoomRows = 0;
    bool FZoomDrawn = false;
};
