#pragma once
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <deque>
#include <utility>
#include <vector>

// A register of the live values: what its column is called and how its numbers are written.
struct TWatchColumn
{
    qint32 RegTypeID = -1;
    QString Name;
    QString Unit;
    int Decimals = 0;
};

// One round of the live values: the time on the watch's clock and a number per column, in the
// register's display unit; NaN where the register could not be read.
struct TWatchRow
{
    qint64 TimeMs = 0;
    std::vector<double> Values;
};

// What one column's kept values did: the smallest and largest with when they came, and the mean.
struct TWatchStats
{
    int Count = 0; // values read; the rest are 0 when none was
    double Min = 0, Max = 0, Mean = 0, Last = 0;
    qint64 MinTimeMs = 0, MaxTimeMs = 0;
};

// The newest rounds of one watch, at most Capacity() of them (a day at 10 ms would not fit in
// memory): the oldest round leaves when a new one comes. The statistics follow the rounds kept
// and cost the same for each round however long the watch has run. Their CSV file is written as
// ModbusScope reads it: comment lines ("//") that say what was watched and when it began, a
// "Time (ms)" column, then one column per register ("Name (unit)"), separated by semicolons,
// numbers with a decimal point whatever the locale, an empty field for a value not read.
class TWatchData
{
public:
    static constexpr int DefaultCapacity = 100000;

    explicit TWatchData(std::vector<TWatchColumn> columns = {}, int capacity = DefaultCapacity);

    std::vector<TWatchColumn> Columns;
    // What was watched, as key and value ("Device", "UMX-200"; "Line", "COM1"), and the wall
    // clock at the watch's time 0: the file's comment lines.
    std::vector<std::pair<QString, QString>> About;
    QDateTime Start;

    // Keeps the row, and lets the oldest go when the capacity is reached.
    void Append(TWatchRow row);
    const std::deque<TWatchRow>& Rows() const { return FRows; }
    int Capacity() const { return FCapacity; }
    // Rows appended since the watch began, kept or not: the newest row is number Appended() - 1.
    quint64 Appended() const { return FAppended; }
    // The number of the oldest row kept.
    quint64 FirstKept() const { return FAppended - FRows.size(); }

    TWatchStats Stats(size_t column) const;
    // "//Device;UMX-200", ..., "//Start;2027-01-04T10:43:46.123+01:00", each ended by CR LF.
    QString CsvComments() const;
    QString CsvHeader() const;
    QString CsvRow(const TWatchRow& row) const;
    // The comments, the header and every row kept, each line ended by CR LF.
    QString Csv() const;

private:
    struct TExtreme
    {
        quint64 Number;
        qint64 TimeMs;
        double Value;
    };
    // A column's statistics, kept as rows come and go: the candidates for the smallest and the
    // largest value in the order they came (each deque is monotonic, its front the extreme),
    // and a compensated sum, so that a large value that left does not spoil the mean of the
    // small ones that stay.
    struct TRunning
    {
        std::deque<TExtreme> Lows, Highs;
        double Sum = 0, Compensation = 0, Last = 0;
        int Count = 0;
        void Add(double v);
    };
    void Forget(const TWatchRow& row, quint64 number);

    int FCapacity;
    std::deque<TWatchRow> FRows;
    quint64 FAppended = 0;
    std::vector<TRunning> FRunning;
};
