#include "gui/base/logtable.h"

#include <QHeaderView>
#include <QTableView>

void SetUpLogTable(QTableView* table)
{
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control, as in any list the user only reads.
    table->setTabKeyNavigation(false);
}
