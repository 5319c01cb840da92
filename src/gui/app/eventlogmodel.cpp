/*
 * Collects log entries in FPending and moves them to FRows in one insertion when the timer fires
 * or Flush is called. Views see FRows alone, so a pending entry is in neither the row count nor
 * the data. The category colours are chosen here too, by the lightness of the background.
 */
#include "gui/app/eventlogmodel.h"
#include "core/app/eventlogfile.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// Long enough to gather a burst, short enough to look immediate.
constexpr int batchMs = 40;
} // namespace

TEventLogModel::TEventLogModel(QObject* parent) : QAbstractTableModel(parent)
{
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(batchMs);
    connect(&FFlushTimer, &QTimer::timeout, this, &TEventLogModel::Flush);
}

void TEventLogModel::Append(const TEventsLogStruct& entry)
{
    FPending.append({EventLogTimeText(entry.TimeStamp), entry.Category, entry.Description});
    // A running timer is not restarted, or a steady stream of entries would put off the insertion
    // for ever. Entries at 0 and 30 ms both go in at about 40 ms.
    if (!FFlushTimer.isActive())
        FFlushTimer.start();
}

void TEventLogModel::Flush()
{
    // Flush may also be called directly; the batch the timer was waiting for then goes in now.
    FFlushTimer.stop();
    if (FPending.isEmpty())
        return;
    // The last row is inclusive: 100 rows and 3 pending ones announce 100 to 102. An empty batch
    // would give an invalid range, hence the return above.
    beginInsertRows(QModelIndex(), FRows.size(), FRows.size() + FPending.size() - 1);
    FRows.append(std::move(FPending));
    FPending.clear();
    endInsertRows();
}

int TEventLogModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : FRows.size();
}

int TEventLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TEventLogModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& row = FRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case colTime:
            return row.Time;
        case colCategory:
            return EventLogCategoryText(row.Category);
        default:
            return row.Description;
        }
    case Qt::ForegroundRole: {
        // The palette is read at each call, so a change of theme needs no stored colour updated.
        const QColor color =
            EventLogCategoryColor(row.Category, QGuiApplication::palette().color(QPalette::Base));
        // An empty variant leaves the text in the view's own colour.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant TEventLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case colTime:
        return tr("Time");
    case colCategory:
        return tr("Category");
    case colDescription:
        return tr("Description");
    }
    return QVariant();
}

QColor EventLogCategoryColor(TEventLogCategory category, const QColor& background)
{
    // Lightness runs from 0 to 255, so 127 still counts as dark and 128 as light.
    const bool dark = background.lightness() < 128;
    switch (category) {
    case elcImportantInfo:
        return dark ? QColor(0x6f, 0xd8, 0x6f) : QColor(0x00, 0x80, 0x00);
    case elcOperation:
        return dark ? QColor(0x8c, 0xb4, 0xff) : QColor(0x00, 0x00, 0x80);
    case elcError:
        return dark ? QColor(0xff, 0x8c, 0x8c) : QColor(0x80, 0x00, 0x00);
    case elcCritical:
        return dark ? QColor(0xff, 0x55, 0x55) : QColor(0xff, 0x00, 0x00);
    case elcNone:
    case elcInfo:
        break;
    }
    return QColor();
}
