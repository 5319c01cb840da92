#pragma once
#include <QString>
#include <QtGlobal>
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

// What one column's values did: the smallest and largest with when they came, and the mean.
struct TWatchStats
{
    int Count = 0; // values read; the rest are 0 when none was
    double Min = 0, Max = 0, Mean = 0, Last = 0;
    qint64 MinTimeMs = 0, MaxTimeMs = 0;
};

// The values of one watch, and their CSV file as ModbusScope reads it: a "Time (ms)" column,
// then one column per register ("Name (unit)"), separated by semicolons, numbers with a decimal
// point whatever the locale, an empty field for a value not read.
struct TWatchData
{
    std::vector<TWatchColumn> Columns;
    std::vector<TWatchRow> Rows;

    TWatchStats Stats(size_t column) const;
    QString CsvHeader() const;
    QString CsvRow(const TWatchRow& row) const;
    // The header and every row, each line ended by CR LF.
    QString Csv() const;
};
