#pragma once
#include "workspace/watchdata.h"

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
// mean. Each line holds at most two points per three pixel columns, so a long watch redraws
// about as quickly as a short one.
class TTrendPlot : public QChartView
{
    Q_OBJECT
public:
    explicit TTrendPlot(QWidget* parent = nullptr);

    // A line per column, without values.
    void SetColumns(const std::vector<TWatchColumn>& columns);
    // Shows the values of the rows.
    void Refresh(const TWatchData& data);
    void SetMarkersVisible(bool visible);
    bool MarkersVisible() const { return FMarkersVisible; }
    // Back to the whole watch, following the newest values.
    void ResetZoom();
    int SeriesCount() const { return int(FLines.size()); }
    // The points a register's line holds now (fewer than its values on a long watch).
    int PointCount(int column) const;

private:
    struct TMarkers
    {
        QScatterSeries* Extremes;
        QLineSeries* Mean;
    };
    QValueAxis* AxisForUnit(const QString& unit);

    QValueAxis* FTime;
    QMap<QString, QValueAxis*> FUnitAxes;
    std::vector<QLineSeries*> FLines;
    std::vector<QValueAxis*> FLineAxes;
    std::vector<TMarkers> FMarkers;
    bool FMarkersVisible = true;
};
