/*
 * Keeps a bounded window of rounds with statistics per column, and writes the window as CSV text.
 * When the window is full, Append first takes the oldest row out of the statistics through Forget,
 * then counts the new one in, so Stats reads ready results without walking the rows.
 */
#include "core/workspace/watchdata.h"
#include "core/base/delimited.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
constexpr QChar separator = QLatin1Char(';');
const QString lineEnd = QStringLiteral("\r\n");

// A row shorter than the columns counts as not read in the missing ones.
double valueOf(const TWatchRow& row, size_t column)
{
    return column < row.Values.size() ? row.Values[column] : NAN;
}
} // namespace

TWatchData::TWatchData(std::vector<TWatchColumn> columns, int capacity)
    : Columns(std::move(columns)), FCapacity(std::max(1, capacity))
{
}

// Neumaier's summation: the rounding error of each step is kept apart.
void TWatchData::TRunning::Add(double v)
{
    // With Sum at 1e16, adding 1 leaves Sum unchanged and puts the lost 1 into Compensation. When
    // 1e16 leaves, Sum is 0 and the two together still give 1.
    const double t = Sum + v;
    Compensation += std::abs(Sum) >= std::abs(v) ? (Sum - t) + v : (v - t) + Sum;
    Sum = t;
}

void TWatchData::Append(TWatchRow row)
{
    // Columns is public and may be filled after construction, so the statistics are sized here.
    if (FRunning.size() < Columns.size())
        FRunning.resize(Columns.size());
    if (int(FRows.size()) >= FCapacity) {
        // FirstKept() counts from the size of FRows, so Forget must run before the row is popped.
        Forget(FRows.front(), FirstKept());
        FRows.pop_front();
    }
    const quint64 number = FAppended++;
    for (size_t i = 0; i < FRunning.size(); ++i) {
        const double v = valueOf(row, i);
        if (!std::isfinite(v))
            continue;
        TRunning& r = FRunning[i];
        // An older value that is not smaller (larger) can never be the extreme again; equal
        // older ones stay, so the first time a value was reached is the one shown.
        while (!r.Lows.empty() && r.Lows.back().Value > v)
            r.Lows.pop_back();
        // After 5, 3, 4 Lows holds 3, 4 and Highs holds 5, 4: once 5 leaves, 4 is the next
        // largest.
        r.Lows.push_back({number, row.TimeMs, v});
        while (!r.Highs.empty() && r.Highs.back().Value < v)
            r.Highs.pop_back();
        r.Highs.push_back({number, row.TimeMs, v});
        r.Add(v);
        r.Last = v;
        ++r.Count;
    }
    FRows.push_back(std::move(row));
}

void TWatchData::Forget(const TWatchRow& row, quint64 number)
{
    for (size_t i = 0; i < FRunning.size(); ++i) {
        const double v = valueOf(row, i);
        if (!std::isfinite(v))
            continue;
        TRunning& r = FRunning[i];
        // The leaving row can only be at the front; if a better value pushed it out earlier, the
        // numbers differ and nothing is popped.
        if (!r.Lows.empty() && r.Lows.front().Number == number)
            r.Lows.pop_front();
        if (!r.Highs.empty() && r.Highs.front().Number == number)
            r.Highs.pop_front();
        // An emptied column starts afresh, which also drops any rounding left in the sum.
        if (--r.Count == 0) {
            r = TRunning();
            continue;
        }
        r.Add(-v);
    }
}

TWatchStats TWatchData::Stats(size_t column) const
{
    TWatchStats s;
    if (column >= FRunning.size() || FRunning[column].Count == 0)
        return s;
    const TRunning& r = FRunning[column];
    s.Count = r.Count;
    s.Min = r.Lows.front().Value;
    s.MinTimeMs = r.Lows.front().TimeMs;
    s.Max = r.Highs.front().Value;
    s.MaxTimeMs = r.Highs.front().TimeMs;
    s.Mean = (r.Sum + r.Compensation) / r.Count;
    s.Last = r.Last;
    return s;
}

QString TWatchData::CsvComments() const
{
    QString text;
    for (const auto& [key, value] : About)
        text += QStringLiteral("//") + CsvRecord({key, value}, separator) + lineEnd;
    // A fixed offset makes the ISO text carry it; a local time would be written without one.
    if (Start.isValid())
        text += QStringLiteral("//Start;") +
                Start.toOffsetFromUtc(Start.offsetFromUtc()).toString(Qt::ISODateWithMs) + lineEnd;
    return text;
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
        const double v = valueOf(row, i);
        // QString::number ignores the locale, so the decimal point stays a point.
        fields << (std::isfinite(v) ? QString::number(v, 'f', Columns[i].Decimals) : QString());
    }
    return fields.join(separator);
}

QString TWatchData::Csv() const
{
    QString text = CsvComments() + CsvHeader() + lineEnd;
    for (const TWatchRow& row : FRows)
        text += CsvRow(row) + lineEnd;
    return text;
}
