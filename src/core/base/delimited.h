#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Delimited texts as the catalogue, the unit rules and the check-list texts write them.
// An item that begins with the quote character runs to the closing quote, two quotes standing for
// one. With strict, only the delimiter separates items; otherwise blanks (and control
// characters) separate them too and are skipped around items. An empty text has no items; a text
// that ends in a delimiter has a last, empty item.
QStringList SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict);

// Items joined by the delimiter; an item holding the delimiter or the quote character (or, when
// not strict, a blank or control character) is quoted, its quotes doubled.
QString JoinDelimited(const QStringList& items, QChar delimiter, QChar quote, bool strict);

// The value of the first "name=value" item whose name equals name without regard to case;
// empty when there is none.
QString ValueOfName(const QStringList& items, const QString& name);

// CSV for spreadsheets. A field a spreadsheet would take for a formula (it begins with =, +, -,
// @, a tab or a carriage return and is no number) gets a leading apostrophe, which spreadsheets
// show as text; one that begins with apostrophes before such a character gets one more, so that
// CsvFieldText gives back exactly the field written.
QString NeutralisedCsvField(const QString& field);
QString CsvFieldText(const QString& written);
// One CSV record, without its line end: every field neutralised, and quoted (its quotes doubled)
// where it holds the delimiter, a quote, a carriage return or a line feed.
QString CsvRecord(const QStringList& fields, QChar delimiter = QLatin1Char(','));
