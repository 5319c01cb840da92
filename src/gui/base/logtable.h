#pragma once
// A table that grows by many rows a second (the event log, the traffic): flat, rows of one fixed
// height, no editing. A tree view or rows fitted to their contents would lay out every row
// again at each insertion, which a table of 100,000 rows would feel.
class QTableView;

void SetUpLogTable(QTableView* table);
