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

// The values of one watch, and their CSV file as ModbusScope reads it: a "Time (ms)" column,
// then one column per register ("Name (unit)"), separated by semicolons, numbers with a decimal
// point whatever the locale, an empty field for a value not read.
struct TWatchData
{
    std::vector<TWatchColumn> Columns;
    std::vector<TWatchRow> Rows;

    QString CsvHeader() const;
    QString CsvRow(const TWatchRow& row) const;
    // The header and every row, each line ended by CR LF.
    QString Csv() const;
};
