/*
 * A 100 ms timer drives Pull, which takes the frames captured after FSeen, adds them to the
 * statistics, drops the oldest rows over the bound and appends the new ones. The text of a row is
 * composed as it arrives, in capture order, because an answer can be read only against the last
 * request remembered for its line. The views ask for cells through data, and the filter reads the
 * frames straight from the source model. FSeen links the model to the capture: it moves forward
 * with each batch and jumps to the newest frame on Clear.
 */
#include "gui/capture/trafficmodel.h"
#include "gui/base/palettecolors.h"
#include "core/capture/framedecode.h"
#include "core/capture/registernames.h"

#include <QApplication>
#include <QDateTime>
#include <QPalette>

// FSeen starts at the newest sequence number, so frames captured before the model existed are not
// shown.
TTrafficModel::TTrafficModel(TBusCapture& Capture, QObject* parent, int MaxRows)
    : QAbstractTableModel(parent), FCapture(Capture), FMaxRows(MaxRows), FSeen(Capture.LastSeq())
{
    // Ten times a second is quick enough to follow and keeps a busy bus at one insertion per
    // batch.
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, &TTrafficModel::Pull);
    FTimer.start();
}

// The timer keeps running while paused and Pull returns early. FSeen stays where it was, so the
// first tick after the pause asks for everything since then.
void TTrafficModel::SetPaused(bool Paused)
{
    FPaused = Paused;
}

// Requests must pass through here before their answers, since this call also records them in
// FLastRequest. A null lookup, an unknown device or a span that cannot be read leaves the plain
// summary.
QString TTrafficModel::SummaryOf(const TBusFrame& Frame)
{
    const QString summary = TFrameDecode::Summary(Frame);
    if (Frame.IsRequest())
        FLastRequest[Frame.Line] = Frame;
    // The values that a write request writes, or a read answer carries, by their registers'
    // names.
    const TBusFrame* request = nullptr;
    if (Frame.IsRequest()) {
        request = &Frame;
    } else if (Frame.Outcome == TFrameOutcome::Answer) {
        const auto it = FLastRequest.find(Frame.Line);
        request = it == FLastRequest.end() ? nullptr : &it->second;
    }
    if (!request || !FLookup)
        return summary;
    const TFramePdu asked = PduOf(*request);
    const auto span = SpanOf(asked);
    // A write request passes (true and true), and so does the answer to a read (false and false).
    // A read request carries no values yet, and the answer to a write is left with its plain
    // summary.
    if (!span || Frame.IsRequest() != span->Writes())
        return summary;
    TDevice* device = FLookup(Frame.Line, asked.Address);
    const QString named = device ? NamedValues(*device, *span, ValuesOf(PduOf(Frame))) : QString();
    return named.isEmpty() ? summary : summary + QLatin1String(": ") + named;
}

void TTrafficModel::Pull()
{
    if (FPaused)
        return;
    TBusCapture::TTake take = FCapture.Since(FSeen, FMaxRows);
    // The loss is counted before the check for an empty batch, so a take that brought no frames
    // but lost some still reaches the listeners.
    FLost += take.Lost;
    if (take.Frames.empty()) {
        if (take.Lost)
            emit Updated();
        return;
    }
    FSeen = take.Frames.back().Seq;
    FStatistics.Add(take.Frames);
    // The oldest rows go first, so the table never holds more than its bound.
    const int overflow = int(FRows.size() + take.Frames.size()) - FMaxRows;
    // With a bound of 100000, 99990 rows and 25 new frames, overflow is 15 and rows 0 to 14 go.
    // The minimum keeps the erase within the rows that exist.
    if (overflow > 0) {
        const int drop = qMin(overflow, int(FRows.size()));
        beginRemoveRows(QModelIndex(), 0, drop - 1);
        FRows.erase(FRows.begin(), FRows.begin() + drop);
        endRemoveRows();
    }
    const int first = int(FRows.size());
    beginInsertRows(QModelIndex(), first, first + int(take.Frames.size()) - 1);
    for (TBusFrame& f : take.Frames) {
        // The summary is made before the frame is moved into the row, because afterwards f no
        // longer holds its content.
        QString summary = SummaryOf(f);
        FRows.push_back({std::move(f), std::move(summary)});
    }
    endInsertRows();
    emit Updated();
}

// Moving FSeen to the newest frame also skips frames captured but not yet taken, so they do not
// turn up after the clear. The pause state and the device lookup stay as they are.
void TTrafficModel::Clear()
{
    beginResetModel();
    FRows.clear();
    FStatistics.Clear();
    FLastRequest.clear();
    FLost = 0;
    FSeen = FCapture.LastSeq();
    endResetModel();
    emit Updated();
}

std::vector<TBusFrame> TTrafficModel::Frames() const
{
    std::vector<TBusFrame> frames;
    frames.reserve(FRows.size());
    for (const Row& r : FRows)
        frames.push_back(r.Frame);
    return frames;
}

int TTrafficModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FRows.size());
}

int TTrafficModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTrafficModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(FRows.size()))
        return {};
    const Row& row = FRows[size_t(index.row())];
    const TBusFrame& f = row.Frame;
    if (role == Qt::ForegroundRole) {
        // Timeouts and discarded frames count as failed here too, although the Errors filter
        // leaves the discarded ones out.
        const bool failed = f.Outcome != TFrameOutcome::Request && f.Outcome != TFrameOutcome::Answer;
        return failed ? QVariant(FailedColor()) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case colTime:
        // The capture time is in microseconds and the division drops the rest: 1500250 becomes
        // 1500 ms, shown as local time.
        return QDateTime::fromMSecsSinceEpoch(f.TimeUs / 1000).toString(QStringLiteral("HH:mm:ss.zzz"));
    case colLine:
        return f.Line;
    case colAddress: {
        // A negative address means the frame has none to show, and the cell stays blank.
        const int address = PduOf(f).Address;
        return address < 0 ? QString() : QString::number(address);
    }
    case colDirection:
        return f.Outcome == TFrameOutcome::Timeout ? tr("none")
               : f.IsRequest()                      ? tr("to device")
                                                    : tr("from device");
    case colSummary:
        return row.Summary;
    case colBytes:
        return TFrameDecode::Hex(f.Bytes);
    }
    return {};
}

QVariant TTrafficModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colTime:
        return tr("Time");
    case colLine:
        return tr("Line");
    case colAddress:
        return tr("Address");
    case colDirection:
        return tr("Direction");
    case colSummary:
        return tr("Frame");
    case colBytes:
        return tr("Bytes");
    }
    return {};
}

void TTrafficFilter::SetLine(const QString& Line)
{
    FLine = Line;
    invalidateFilter();
}

void TTrafficFilter::SetAddress(int Address)
{
    FAddress = Address;
    invalidateFilter();
}

void TTrafficFilter::SetKind(TKind Kind)
{
    FKind = Kind;
    invalidateFilter();
}

// The three conditions must all hold. The cast is unchecked, so the source model has to be a
// TTrafficModel.
bool TTrafficFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    const TBusFrame& f = static_cast<const TTrafficModel*>(sourceModel())->Frame(row);
    if (!FLine.isEmpty() && f.Line != FLine)
        return false;
    // The frame is decoded for its address only when an address is set, which spares that work for
    // each row otherwise.
    if (FAddress >= 0 && PduOf(f).Address != FAddress)
        return false;
    switch (FKind) {
    case TKind::All:
        return true;
    case TKind::Requests:
        return f.IsRequest();
    case TKind::Answers:
        return f.Outcome == TFrameOutcome::Answer;
    case TKind::Errors:
        return f.Outcome == TFrameOutcome::Exception || f.Outcome == TFrameOutcome::CrcError ||
               f.Outcome == TFrameOutcome::Bad || f.Outcome == TFrameOutcome::Timeout;
    case TKind::Discarded:
        return f.Outcome == TFrameOutcome::Discarded;
    }
    return true;
}
