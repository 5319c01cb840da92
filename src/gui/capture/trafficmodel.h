#pragma once
// The frames of the capture point as a table: time, line, address, direction, what the frame
// says (with the register names of a known device) and its bytes. It takes the new frames from
// the capture ring on a timer, in one insertion per batch, and keeps the newest rows up to its
// bound (DefaultMaxRows in the window); the statistics follow the same frames.
#include "core/capture/busstatistics.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <deque>
#include <functional>

class TDevice;

class TTrafficModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        colTime,
        colLine,
        colAddress,
        colDirection,
        colSummary,
        colBytes,
        ColumnCount
    };
    static constexpr int DefaultMaxRows = 100000;
    // The device a frame of a line and address belongs to, for its register names; none when
    // unknown.
    using TDeviceLookup = std::function<TDevice*(const QString& Line, int Address)>;

    explicit TTrafficModel(TBusCapture& Capture, QObject* parent = nullptr,
                           int MaxRows = DefaultMaxRows);
    void SetDeviceLookup(TDeviceLookup Lookup) { FLookup = std::move(Lookup); }

    // Paused, no frames are taken; they wait in the ring, which may lose the oldest meanwhile.
    void SetPaused(bool Paused);
    bool Paused() const { return FPaused; }
    // Takes the frames that came since the last time, now.
    void Pull();
    void Clear();

    const TBusFrame& Frame(int Row) const { return FRows.at(size_t(Row)).Frame; }
    std::vector<TBusFrame> Frames() const;
    const TBusStatistics& Statistics() const { return FStatistics; }
    // Frames the ring lost before this model took them.
    quint64 Lost() const { return FLost; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // New frames arrived (after their rows were inserted), or the statistics changed.
    void Updated();

private:
    struct Row
    {
        TBusFrame Frame;
        QString Summary; // made once, when the frame arrives
    };
    QString SummaryOf(const TBusFrame& Frame);

    TBusCapture& FCapture;
    const int FMaxRows;
    TDeviceLookup FLookup;
    std::deque<Row> FRows;
    TBusStatistics FStatistics;
    std::map<QString, TBusFrame> FLastRequest; // by line: what an answer answers
    quint64 FSeen = 0;
    quint64 FLost = 0;
    bool FPaused = false;
    QTimer FTimer;
};

// The traffic filtered by line, address and kind of outcome.
class TTrafficFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum class TKind
    {
        All,
        Requests,
        Answers,
        Errors, // exceptions, CRC errors, wrong answers and timeouts
        Discarded
    };
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetLine(const QString& Line);       // empty: every line
    void SetAddress(int Address);            // -1: every address
    void SetKind(TKind Kind);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString FLine;
    int FAddress = -1;
    TKind FKind = TKind::All;
};
