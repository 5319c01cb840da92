#pragma once
#include <QString>
#include <vector>

class TComPortItem;

// Saves the commissioning report of the lines by the file's suffix: .csv as CSV, .pdf printed
// to PDF through Qt's printing, anything else as HTML. An error text, empty on success.
QString SaveCommissioningReport(const QString& path, const std::vector<TComPortItem*>& lines);
