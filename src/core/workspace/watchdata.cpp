#include "workspace/watchdata.h"
#include "model/delimited.h"

#include <QStringList>
#include <cmath>

namespace {
constexpr QChar separator = QLatin1Char(';');
constexpr QChar quote = QLatin1Char('"');
const QString lineEnd = QStringLiteral("\r\n");
} // namespace

TWatchStats TWatchData::Stats(size_t column) const
{
    TWatchStats s;
    double sum = 0;
    for (const TWatchRow& row : Rows) {
        const double v = column < row.Values.size() ? row.Values[column] : NAN;
        if (!std::isfinite(v))
            continue;
        if (s.Count == 0 || v < s.Min) {
            s.Min = v;
            s.MinTimeMs = row.TimeMs;
        }
        if (s.Count == 0 || v > s.Max) {
            s.Max = v;
            s.MaxTimeMs = row.TimeMs;
        }
        sum += v;
        s.Last = v;
        ++s.Count;
    }
    if (s.Count > 0)
        s.Mean = sum / s.Count;
    return s;
}

QString TWatchData::CsvHeader() const
{
    QStringList names{QStringLiteral("Time (ms)")};
    for (const TWatchColumn& c : Columns)
        names << (c.Unit.isEmpty() ? c.Name : QStringLiteral("%1 (%2)").arg(c.Name, c.Unit));
    return CsvRecord(names, separator);
}

QString TWatchData::CsvRow(const TWatchRow& row) const
{
    QStringList fields{QString::number(row.TimeMs)};
    for (size_t i = 0; i < Columns.size(); ++i) {
        const double v = i < row.Values.size() ? row.Values[i] : NAN;
        fields << (std::isfinite(v) ? QString::number(v, 'f', Columns[i].Decimals) : QString());
    }
    return fields.join(separator);
}

QString TWatchData::Csv() const
{
    QString text = CsvHeader() + lineEnd;
    for (const TWatchRow& row : Rows)
        text += CsvRow(row) + lineEnd;
    return text;
}
