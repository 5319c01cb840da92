/*
 * Builds the event log's panel: a heading and an autoscroll box above a table over the shared
 * model. Column widths are worked out once from the font, and afterwards the panel reacts to the
 * model's insertions only by scrolling.
 */
#include "gui/app/eventslogframe.h"
#include "gui/base/boldlabel.h"
#include "gui/base/logtable.h"
#include "gui/app/eventlogmodel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

TEventsLogFrame::TEventsLogFrame(TEventLogModel& model, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EventsLogFrame"));
    QLabel* heading = BoldLabel(tr("Event log"), this);
    heading->setObjectName(QStringLiteral("lblEventLog"));
    FAutoscroll = new QCheckBox(tr("Autoscroll"), this);
    FAutoscroll->setObjectName(QStringLiteral("chbAutoscroll"));
    FAutoscroll->setChecked(true);

    FList = new QTableView(this);
    FList->setObjectName(QStringLiteral("lvEventsLog"));
    FList->setAccessibleName(tr("Event log"));
    FList->setModel(&model);
    SetUpLogTable(FList);
    // The time and category columns have a width known in advance: fitting columns to their
    // contents would measure every entry again at each insertion.
    QHeaderView* header = FList->horizontalHeader();
    const QFontMetrics metrics(FList->font());
    // Room for the cell's margins beside the text: an average character of 7 pixels gives 22.
    const int padding = 2 * metrics.averageCharWidth() + 8;
    // Starts from the title's width and grows to the widest category text measured, so translated
    // texts fit as well.
    int categoryWidth = metrics.horizontalAdvance(
        model.headerData(TEventLogModel::colCategory, Qt::Horizontal).toString());
    for (TEventLogCategory c : {elcInfo, elcOperation, elcError, elcCritical})
        categoryWidth = qMax(categoryWidth, metrics.horizontalAdvance(EventLogCategoryText(c)));
    // The zeros stand in for a time with milliseconds; 120 pixels is the least.
    header->resizeSection(
        TEventLogModel::colTime,
        qMax(120, metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00.000")) + padding));
    header->resizeSection(TEventLogModel::colCategory, qMax(100, categoryWidth + padding));
    header->setMinimumSectionSize(100);
    // The description, as the last column, takes whatever width is left.
    header->setStretchLastSection(true);

    // Runs once per inserted batch, not per entry. With the table as context, the connection ends
    // with it, even if the model lives on.
    connect(&model, &QAbstractItemModel::rowsInserted, FList, [this] {
        if (FAutoscroll->isChecked())
            FList->scrollToBottom();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(FAutoscroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(top);
    layout->addWidget(FList);
}
