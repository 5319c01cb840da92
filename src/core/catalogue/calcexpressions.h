#pragma once
#include <QHash>
#include <QString>

// A catalogue row: column name -> text; a null QString stands for NULL.
using TCatalogueRow = QHash<QString, QString>;

// The text of the column AFieldName with its field references and embedded expressions worked
// out: every "#Name" becomes the text of the row's column Name (names in any case), then every
// "{expression}" on one line becomes the value of the script expression. Empty for a NULL or
// empty column. Throws ECatalogueError for a missing column, an expression that fails, or
// replacements that never end.
QString CalcExpressions(const QString& AFieldName, const TCatalogueRow& row);
