#pragma once
#include "core/base/eventlog.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QTimer>

// The event log's entries as a table: time, category, description, each row in its category's
// colour. Entries are collected and inserted in batches, so a burst of thousands (an endless
// readdressing run) costs the view one insertion, not one per entry.
class TEventLogModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        colTime,
        colCategory,
        colDescription,
        ColumnCount
    };

    explicit TEventLogModel(QObject* parent = nullptr);

    // Adds a stamped entry; it shows once the pending batch is inserted, right after the events
    // being processed now.
    void Append(const TEventsLogStruct& entry);
    // Inserts the pending entries now.
    void Flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString Time;
        TEventLogCategory Category;
        QString Description;
    };
    QList<Row> FRows;
    QList<Row> FPending;
    QTimer FFlushTimer;
};

// The colour of a category's entries; invalid for the plain ones (the view's text colour). The
// dark tones become light ones on a dark background, so every entry stays readable.
QColor EventLogCategoryColor(TEventLogCategory category, const QColor& background);
