#pragma once
// The commissioning report of lines: every device with its identity (type, address, the name the
// user gave it, tag and serial number, firmware) and all its settings in display form, as last
// read from it. HTML to read and print, CSV for spreadsheets.
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <vector>

class TComPortItem;

class TCommissioningReport
{
    Q_DECLARE_TR_FUNCTIONS(TCommissioningReport)
public:
    // A page with a section per device: its identity and a table of its registers.
    static QString Html(const std::vector<TComPortItem*>& lines, const QDateTime& now);
    // One row per register of each device (CR LF line ends), after a header row: line, address,
    // type, device name, tag number, serial number, firmware, register, name, value, unit.
    static QString Csv(const std::vector<TComPortItem*>& lines);
    // Writes the text as UTF-8; an error text, empty on success.
    static QString Save(const QString& path, const QString& text);
};
