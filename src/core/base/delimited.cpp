/*
 * Splits and joins delimited texts and writes CSV records that spreadsheets do not take for
 * formulas. CsvRecord first neutralises a field and then quotes it; CsvFieldText takes the added
 * apostrophe off again. Both sides rest on formulaLike, which looks past leading apostrophes, so a
 * change to its test must suit writing and reading alike.
 */
#include "core/base/delimited.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Whether a spreadsheet would read the field, past its leading apostrophes, as a formula.
bool formulaLike(const QString& field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char('\''))
        ++i;
    if (i == field.size())
        return false;
    const QChar c = field[i];
    if (c != QLatin1Char('=') && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('@') &&
        c != QLatin1Char('\t') && c != QLatin1Char('\r'))
        return false;
    // A signed number is a value, as a spreadsheet reads it too.
    static const QRegularExpression number(QStringLiteral("^[+-](\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    // The number test also starts past the apostrophes: -5 and +1,5e3 are values, -5+A1 is a
    // formula.
    return !number.match(QStringView(field).mid(i)).hasMatch();
}

bool blank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}
} // namespace

QStringList SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        if (!strict)
            while (p < n && blank(text[p]))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text[p] == quote) {
            ++p;
            // Delimiters and blanks are plain text in here. A quote that is never closed runs to
            // the end of the text.
            while (p < n) {
                if (text[p] == quote) {
                    // A doubled quote adds one quote to the item and does not end it.
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            // May stop at once, which gives the empty item between two delimiters, as in a,,b.
            while (p < n && text[p] != delimiter && (strict || text[p].unicode() > ' '))
                ++p;
            item = text.mid(start, p - start);
        }
        items << item;
        // When not strict, blanks alone end an item: in "a b,c" no delimiter follows a, so the
        // loop goes on with b.
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            // The loop ends when p reaches n, so the empty item after a final delimiter must be
            // added here: "a," gives a and an empty item.
            if (p + 1 == n)
                items << QString();
            ++p;
            skipBlanks();
        }
    }
    return items;
}

QString JoinDelimited(const QStringList& items, QChar delimiter, QChar quote, bool strict)
{
    QStringList parts;
    for (const QString& item : items) {
        bool needsQuotes = item.contains(delimiter) || item.contains(quote);
        if (!strict)
            needsQuotes = needsQuotes
                          || std::any_of(item.begin(), item.end(), [](QChar c) { return c.unicode() <= ' '; });
        if (!needsQuotes) {
            parts << item;
            continue;
        }
        QString quoted = item;
        // Inner quotes are doubled before the outer ones go on, so a"b becomes "a""b".
        quoted.replace(quote, QString(2, quote));
        parts << quote + quoted + quote;
    }
    return parts.join(delimiter);
}

QString ValueOfName(const QStringList& items, const QString& name)
{
    for (const QString& item : items) {
        // Splits at the first equals sign, so the value may hold more of them: a=b=c gives b=c for
        // a. An item without one is passed over.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq >= 0 && item.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1);
    }
    return QString();
}

QString NeutralisedCsvField(const QString& field)
{
    // =A1 becomes '=A1, and a field that already reads '=A1 becomes ''=A1, so taking one
    // apostrophe off restores either.
    return formulaLike(field) ? QLatin1Char('\'') + field : field;
}

QString CsvFieldText(const QString& written)
{
    // An apostrophe before ordinary text, as in 'abc, belongs to the field and stays.
    return written.startsWith(QLatin1Char('\'')) && formulaLike(written) ? written.mid(1) : written;
}

QString CsvRecord(const QStringList& fields, QChar delimiter)
{
    const QChar quote = QLatin1Char('"');
    QStringList parts;
    for (const QString& field : fields) {
        // Neutralised before quoting, so that the apostrophe lands inside the quotes.
        QString f = NeutralisedCsvField(field);
        if (f.contains(delimiter) || f.contains(quote) || f.contains(QLatin1Char('\r')) ||
            f.contains(QLatin1Char('\n')))
            f = quote + f.replace(quote, QString(2, quote)) + quote;
        parts << f;
    }
    return parts.join(delimiter);
}
