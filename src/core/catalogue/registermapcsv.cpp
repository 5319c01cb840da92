/*
 * Reads a register map from CSV bytes into checked rows, and writes such rows back as CSV. Reading
 * turns the bytes into text, the text into records with their line numbers, the header into a
 * column layout, and each record below it into one row; overlaps and repeated names are looked for
 * once all rows stand. The first problem found ends the reading with an ERegisterMapError that
 * carries its line, so a caller never gets a partial map. The name tables at the top serve both
 * directions and are indexed by enum value or by flags, so their order is part of the code.
 */
#include "core/catalogue/registermapcsv.h"
#include "core/base/modiconaddress.h"
#include "core/base/integertext.h"
#include "core/base/delimited.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

namespace {
// The order here is the order in which WriteRegisterMap fills its cells, and the index into the
// layout that Columns returns. A map being read may have its columns in any order.
const char* const mapColumns[] = {"address", "kind", "name",   "format",      "unit",   "decimals",
                                  "access",  "min",  "max",    "values",      "description", "modicon"};
// Address and kind may come from a Modicon address instead.
const char* const mapRequired[] = {"name", "format"};
const char* const mapPlace[] = {"address", "kind"};
// Indexed by TMapFormat in both directions: mapFormatName casts the enum to an index, and Row
// casts the found index back to the enum. A format added in one place must be added at the same
// position in the other, and in the counts of MapFormatRegisters.
const char* const mapFormatNames[] = {"u16", "s16", "u32", "s32", "u64", "s64", "f32", "f64", "bit"};
// The kinds, as Input + 2 * Bit.
const char* const mapKindNames[] = {"holding", "input", "coil", "discrete"};
// Counted in QChars, so a character outside the Basic Multilingual Plane counts as two.
constexpr int mapMaxTextLength = 1000;

QString mapFormatName(TMapFormat format)
{
    return QString::fromLatin1(mapFormatNames[int(format)]);
}

QString mapKindName(const TRegisterMapRow& row)
{
    // Holding is 0, input 1, coil 2 and discrete 3; an input row with Bit set gives 1 + 2 = 3,
    // "discrete". Row takes the same index apart again with % 2 and >= 2.
    return QString::fromLatin1(mapKindNames[int(row.Input) + 2 * int(row.Bit)]);
}

// One record of the file with the line it starts on.
struct TCsvRecord
{
    int Line = 0;
    // One entry for each cell, empty ones included, so that positions line up with the header.
    // Cells are not trimmed here; Columns and Row do that.
    QStringList Fields;
};

// Reads the records and checks the rows; a class so that its texts have one translation context.
class TRegisterMapReader
{
    // Supplies a static tr() without deriving from QObject. Its context is the class name, which
    // the constructor of ERegisterMapError repeats by hand.
    Q_DECLARE_TR_FUNCTIONS(TRegisterMapReader)
public:
    static TRegisterMap Read(const QByteArray& data);
    static QString TextProblem(const QString& text, bool withReferences);

private:
    static QString Decode(const QByteArray& data);
    static std::vector<TCsvRecord> Records(const QString& text, QChar delimiter);
    static QChar DelimiterOf(const QString& text);
    static std::vector<int> Columns(const TCsvRecord& header);
    static TRegisterMapRow Row(const TCsvRecord& record, const std::vector<int>& columns);
    static qint64 Limit(const QString& text, const char* which, int decimals, TMapFormat format,
                        int line);
    static std::vector<TRegisterMapItem> Items(const QString& text, TMapFormat format, int line);
    static void CheckText(const QString& text, const QString& what, bool withReferences,
                          bool lineBreaks, int line);
    static void CheckOverlaps(const TRegisterMap& map);
    static void CheckNames(const TRegisterMap& map);
};

QString TRegisterMapReader::Decode(const QByteArray& data)
{
    // A copy, because the byte-order mark is cut off before decoding. Left in, it would become
    // part of the first header cell and make that column unknown.
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // A line feed is never part of a UTF-8 sequence, so decoding line by line finds the line of
    // a bad byte.
    QString text;
    int line = 1;
    for (const QByteArray& part : bytes.split('\n')) {
        // The file's byte-order mark is gone already; one after a line break belongs to a quoted field.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        // Stateless decoding reports a sequence cut short by the end of the part as an error at
        // once, instead of holding it back for more input. The error therefore lands on the line
        // that holds the bad bytes.
        const QString decoded = decoder.decode(part);
        if (decoder.hasError())
            throw ERegisterMapError(line, tr("the text is not UTF-8"));
        if (decoded.contains(QChar(0)))
            throw ERegisterMapError(line, tr("the text holds a null character"));
        // split() took the line feeds out; they go back between the parts, but not before the
        // first. A carriage return stays at the end of its part, so CR LF reaches Records whole.
        if (line > 1)
            text += QLatin1Char('\n');
        text += decoded;
        ++line;
    }
    return text;
}

// The separator the header uses: the one of comma and semicolon it holds more of outside quotes.
QChar TRegisterMapReader::DelimiterOf(const QString& text)
{
    int commas = 0, semicolons = 0;
    // A doubled quote inside a quoted cell flips this twice and so leaves it as it was. Line ends
    // inside quotes do not end the header.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            commas += c == QLatin1Char(','), semicolons += c == QLatin1Char(';');
    }
    // A tie goes to the comma, which includes a header of a single column with neither separator
    // in it.
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

// A hand-written CSV scanner: each turn of the outer loop reads one field, then either goes on
// after the delimiter or closes the record. Line ends are counted inside quotes too, so a record
// that follows a multi-line description still gets its true line number.
std::vector<TCsvRecord> TRegisterMapReader::Records(const QString& text, QChar delimiter)
{
    std::vector<TCsvRecord> records;
    TCsvRecord record{1, {}};
    QString field;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // False at the end of the text as well, so callers need no bounds check of their own.
    const auto isLineEnd = [&](qsizetype at) {
        return at < n && (text[at] == QLatin1Char('\n') || text[at] == QLatin1Char('\r'));
    };
    // Skips one line end (CR LF, LF or CR) at i.
    const auto skipLineEnd = [&]() {
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        ++i;
        ++line;
    };
    // Runs once more with i == n, so that an empty last field is not lost: "a," gives two fields.
    // After a final line break that extra turn yields one empty field, which the blank check below
    // drops.
    while (i <= n) {
        bool quoted = false;
        // A quote opens a quoted field only as the field's very first character. Anywhere else,
        // even after a space, it is kept as ordinary text.
        if (i < n && text[i] == QLatin1Char('"')) {
            quoted = true;
            // Kept because line moves on through the quoted text; a missing closing quote is
            // noticed only at the end of the file, far from its cause.
            const int opened = line;
            ++i;
            for (;;) {
                if (i >= n)
                    throw ERegisterMapError(opened, tr("a quote opened on this line is not closed"));
                if (text[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote in the text, so "a""b" in quotes
                    // reads as a"b.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Any line end in a quoted field becomes a single line feed, so CR LF leaves no
                // carriage return behind for CheckText to refuse as a control character.
                if (isLineEnd(i)) {
                    skipLineEnd();
                    field += QLatin1Char('\n');
                    continue;
                }
                field += text[i++];
            }
        }
        // For an unquoted field this reads all of it. After a quoted one it must find nothing:
        // even a space between the closing quote and the delimiter is an error.
        while (i < n && text[i] != delimiter && !isLineEnd(i)) {
            if (quoted)
                throw ERegisterMapError(line, tr("text follows the closing quote of a field"));
            field += text[i++];
        }
        record.Fields << CsvFieldText(field);
        field.clear();
        if (i < n && text[i] == delimiter) {
            ++i;
            continue;
        }
        // The end of a record: blank ones (a spreadsheet's empty rows) are left out.
        const bool blank = std::all_of(record.Fields.begin(), record.Fields.end(),
                                       [](const QString& f) { return f.trimmed().isEmpty(); });
        if (!blank)
            records.push_back(record);
        if (i >= n)
            break;
        skipLineEnd();
        // The new record takes the line number after skipLineEnd has raised it, so it names the
        // line on which the record starts, even when blank rows were left out before it.
        record = TCsvRecord{line, {}};
    }
    return records;
}

// For each known column, its cell's index in a record; -1 when the header lacks it.
std::vector<int> TRegisterMapReader::Columns(const TCsvRecord& header)
{
    // Indexed like mapColumns; known is filled in the same order, so an index found there can be
    // used here directly.
    std::vector<int> at(std::size(mapColumns), -1);
    QStringList known;
    for (const char* c : mapColumns)
        known << QLatin1String(c);
    for (int i = 0; i < header.Fields.size(); ++i) {
        const QString name = header.Fields[i].trimmed().toLower();
        const qsizetype k = known.indexOf(name);
        if (k < 0)
            throw ERegisterMapError(header.Line, tr("unknown column '%1' (the columns are %2)")
                                                     .arg(header.Fields[i].trimmed(),
                                                          known.join(QLatin1String(", "))));
        // Each header cell thus claims one column of its own. Row relies on this when it takes the
        // number of columns found as the number of cells a record must have.
        if (at[size_t(k)] >= 0)
            throw ERegisterMapError(header.Line, tr("the column '%1' comes twice").arg(name));
        at[size_t(k)] = i;
    }
    // The name must be one from mapColumns: for any other, indexOf gives -1 and the index runs out
    // of the vector.
    const auto has = [&](const char* column) { return at[size_t(known.indexOf(QLatin1String(column)))] >= 0; };
    for (const char* required : mapRequired)
        if (!has(required))
            throw ERegisterMapError(header.Line,
                                    tr("the column '%1' is missing").arg(QLatin1String(required)));
    for (const char* place : mapPlace)
        if (!has(place) && !has("modicon"))
            throw ERegisterMapError(header.Line,
                                    tr("the column '%1' is missing (or give 'modicon')").arg(QLatin1String(place)));
    return at;
}

// Throws for a text that the catalogue could not hold as it stands. Line feeds and tabs pass only
// with lineBreaks, which Row sets for the description alone; names, units and value list texts
// must stay on one line.
void TRegisterMapReader::CheckText(const QString& text, const QString& what, bool withReferences,
                                   bool lineBreaks, int line)
{
    if (text.size() > mapMaxTextLength)
        throw ERegisterMapError(line, tr("the %1 is longer than %2 characters")
                                          .arg(what)
                                          .arg(mapMaxTextLength));
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && !(lineBreaks && (c == QLatin1Char('\n') || c == QLatin1Char('\t'))))
            throw ERegisterMapError(line, tr("the %1 holds a control character").arg(what));
    const QString problem = TextProblem(text, withReferences);
    if (!problem.isEmpty())
        throw ERegisterMapError(line, tr("the %1: %2").arg(what, problem));
}

// Gives the reason why a text would not come through the catalogue literally, or an empty string
// when nothing stands against it. References and expressions count only with withReferences: "Pump
// #2" is refused as a name but may stand in a value list. Escapes and text tokens such as @RD12
// are refused either way, in upper or lower case.
QString TRegisterMapReader::TextProblem(const QString& text, bool withReferences)
{
    static const QRegularExpression reference(QStringLiteral("#\\w+"));
    // Matches the shortest pair of braces on a single line; braces that open on one line and close
    // on another are not taken for an expression.
    static const QRegularExpression expression(QStringLiteral("\\{[^\\r\\n]*?\\}"));
    static const QRegularExpression escape(QStringLiteral("\\\\n"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression token(QStringLiteral("@(CM|DD|RD|LD)-?\\d+"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (withReferences) {
        if (const auto m = reference.match(text); m.hasMatch())
            return tr("'%1' would be taken for a reference to a catalogue column").arg(m.captured());
        if (const auto m = expression.match(text); m.hasMatch())
            return tr("'%1' would be evaluated as an expression").arg(m.captured());
    }
    if (const auto m = escape.match(text); m.hasMatch())
        return tr("'%1' would become a line break").arg(m.captured());
    if (const auto m = token.match(text); m.hasMatch())
        return tr("'%1' would be replaced by a catalogue text").arg(m.captured());
    return QString();
}

// A limit in the row's scale: the number times 10^decimals, which must be a whole number.
qint64 TRegisterMapReader::Limit(const QString& text, const char* which, int decimals,
                                 TMapFormat format, int line)
{
    const QString what = QLatin1String(which);
    QString t = text;
    // The sign comes off first, so that hexadecimal numbers can carry one too. A second sign is
    // left in the text and fails as not a number.
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    // Wider than the result, so that scaling may pass the range of qint64 and still be compared
    // with the format's limits below.
    __int128 scaled = 0;
    constexpr __int128 tooLarge = __int128(1) << 70;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const auto v = Int64FromText(t);
        if (!v || *v < 0)
            throw ERegisterMapError(line, tr("%1 '%2' is not a number").arg(what, text));
        // A hexadecimal limit is scaled like a decimal one: 0x10 with 1 decimal gives 160.
        scaled = *v;
        for (int d = 0; d < decimals; ++d)
            scaled *= 10;
    } else {
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? t : t.left(point);
        QString fraction = point < 0 ? QString() : t.mid(point + 1);
        const auto digits = [](const QString& s) {
            return std::all_of(s.begin(), s.end(),
                               [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        };
        // Either side of the point may be empty, but not both: "5." and ".5" are numbers, "." is
        // not.
        if ((whole.isEmpty() && fraction.isEmpty()) || !digits(whole) || !digits(fraction))
            throw ERegisterMapError(line, tr("%1 '%2' is not a number").arg(what, text));
        // Zeros at the end carry no value, so "1.500" is accepted with 1 decimal and gives 15.
        // They must go before the length check, which would otherwise count them as places.
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (fraction.size() > decimals)
            throw ERegisterMapError(line, tr("%1 '%2' has more decimal places than decimals (%3)")
                                              .arg(what, text)
                                              .arg(decimals));
        fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
        for (const QChar c : whole + fraction) {
            scaled = scaled * 10 + (c.unicode() - '0');
            // Stops a long run of digits before it can overflow the 128 bits. What has been read
            // by then is far beyond qint64, so the range check below refuses it whatever digits
            // were left.
            if (scaled > tooLarge)
                break;
        }
    }
    if (negative)
        scaled = -scaled;
    const auto [low, high] = MapFormatRange(format);
    if (scaled < low || scaled > high) {
        // Without decimals the raw range is also the range as written; with them the message has
        // to say that its numbers are raw.
        if (decimals == 0)
            throw ERegisterMapError(line, tr("%1 %2 is beyond what %3 holds (%4..%5)")
                                              .arg(what, text, mapFormatName(format))
                                              .arg(low)
                                              .arg(high));
        throw ERegisterMapError(line, tr("%1 %2 with %3 decimals is beyond what %4 holds (raw %5..%6)")
                                          .arg(what, text)
                                          .arg(decimals)
                                          .arg(mapFormatName(format))
                                          .arg(low)
                                          .arg(high));
    }
    return qint64(scaled);
}

// Splits "0=Off;1=On" into values with their texts, in the order given. Empty parts are skipped,
// so a semicolon at the end does no harm, but a list with nothing in it is an error. A text may
// hold further equals signs, since only the first one divides, but no semicolon.
std::vector<TRegisterMapItem> TRegisterMapReader::Items(const QString& text, TMapFormat format,
                                                        int line)
{
    std::vector<TRegisterMapItem> items;
    const bool isSigned = format == TMapFormat::S16;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const auto value = eq < 0 ? std::nullopt : Int64FromText(item.left(eq));
        const QString itemText = eq < 0 ? QString() : item.mid(eq + 1).trimmed();
        if (!value || itemText.isEmpty())
            throw ERegisterMapError(line, tr("the value list item '%1' is not VALUE=TEXT").arg(item));
        // Must come before the masking below, which would fold a value that is too large onto a
        // valid one: 65537 would turn into 1.
        if (isSigned ? (*value < -32768 || *value > 32767) : (*value < 0 || *value > 65535))
            throw ERegisterMapError(line, tr("the value list item '%1' is beyond what %2 holds")
                                              .arg(item, mapFormatName(format)));
        CheckText(itemText, tr("value list text"), false, false, line);
        // The value as the register's 16 bits: -1 in an s16 list is kept as 65535.
        // WriteRegisterMap turns it back. Comparing patterns also finds a value that is written in
        // two ways.
        const qint64 pattern = *value & 0xFFFF;
        if (std::any_of(items.begin(), items.end(), [&](const TRegisterMapItem& i) { return i.Value == pattern; }))
            throw ERegisterMapError(line, tr("the value %1 comes twice in the value list").arg(*value));
        items.push_back({pattern, itemText});
    }
    if (items.empty())
        throw ERegisterMapError(line, tr("the value list has no items"));
    return items;
}

// Checks one record cell by cell and fills a row from it. The order matters: the format gives the
// register count that the address check needs, kind and format decide whether decimals and limits
// are allowed, and decimals must be known before Limit can scale min and max.
TRegisterMapRow TRegisterMapReader::Row(const TCsvRecord& record, const std::vector<int>& columns)
{
    const int line = record.Line;
    // Has to come first: cell() indexes the record with the header's positions and does no bounds
    // check. Columns has refused repeated columns, so the count of those found is the header's
    // cell count.
    if (record.Fields.size() != qsizetype(std::count_if(columns.begin(), columns.end(), [](int c) { return c >= 0; })))
        throw ERegisterMapError(line, tr("%1 cells where the header has %2")
                                          .arg(record.Fields.size())
                                          .arg(std::count_if(columns.begin(), columns.end(),
                                                             [](int c) { return c >= 0; })));
    // Gives the trimmed text of a named column. A column that the header lacks reads as empty, so
    // the checks below need not tell it from an empty cell.
    const auto cell = [&](const char* name) {
        for (size_t k = 0; k < std::size(mapColumns); ++k)
            if (qstrcmp(mapColumns[k], name) == 0)
                return columns[k] < 0 ? QString() : record.Fields[columns[k]].trimmed();
        return QString();
    };
    TRegisterMapRow row;
    row.Line = line;

    // FORMAT-ORDER: abcd, cdab, badc or dcba; the older -ws (word swap) is cdab.
    QString format = cell("format").toLower();
    bool ordered = false;
    // "u32-ws" has its dash at 3: the suffix "ws" gives woCDAB and the format is cut to "u32". A
    // dash in first place is no separator, so such a text fails as an unknown format.
    if (const qsizetype dash = format.lastIndexOf(QLatin1Char('-')); dash > 0) {
        const QString suffix = format.mid(dash + 1);
        const auto order = suffix == QLatin1String("ws") ? std::optional(woCDAB) : WordOrderFromName(suffix);
        if (!order)
            throw ERegisterMapError(line, tr("format '%1': the word order '%2' is not one of abcd, cdab, badc, dcba")
                                              .arg(cell("format"), suffix));
        row.WordOrder = *order;
        ordered = true;
        format.truncate(dash);
    }
    QStringList formats;
    for (const char* f : mapFormatNames)
        formats << QLatin1String(f);
    const qsizetype f = formats.indexOf(format);
    if (f < 0)
        throw ERegisterMapError(line, tr("format '%1' is not one of %2 (with -abcd, -cdab, -badc or -dcba for the word order)")
                                          .arg(cell("format"), formats.join(QLatin1String(", "))));
    row.Format = TMapFormat(f);
    const int count = MapFormatRegisters(row.Format);
    // Refused even for abcd, as there is nothing to order in u16, s16 or bit.
    if (ordered && count == 1)
        throw ERegisterMapError(line, tr("format '%1': a value of one register has no word order").arg(cell("format")));

    // A Modicon address (40001) names the kind and the address at once; given beside them, it
    // must name the same register, so that the two forms never mix unnoticed.
    const QString modiconText = cell("modicon");
    const std::optional<TModiconAddress> modicon =
        modiconText.isEmpty() ? std::nullopt : ModiconFromText(modiconText);
    if (!modiconText.isEmpty() && !modicon)
        throw ERegisterMapError(line, tr("Modicon address '%1' is none: 00001 and up for coils, 10001 for "
                                         "discrete inputs, 30001 for input registers, 40001 for holding "
                                         "registers (six digits from 400001 for the higher ones)")
                                          .arg(modiconText));
    // The address column wins where it is filled; the Modicon address only fills a gap. Both are
    // compared further down, a check that a derived address passes by itself.
    const QString address = cell("address").isEmpty() && modicon ? QString::number(modicon->Address)
                                                                 : cell("address");
    // A minus is turned away here because the next check looks only at the upper end.
    const auto a = address.startsWith(QLatin1Char('-')) ? std::nullopt : Int64FromText(address);
    if (!a || *a > 65535)
        throw ERegisterMapError(line, tr("address '%1' is not a number from 0 to 65535").arg(address));
    // The last register must exist too: a u32 at 65535 would need 65536 and is refused, while one
    // at 65534 just fits.
    if (*a + count - 1 > 65535)
        throw ERegisterMapError(line, tr("address %1: the %2 registers of %3 run past 65535")
                                          .arg(address)
                                          .arg(count)
                                          .arg(mapFormatName(row.Format)));
    row.Address = quint16(*a);
    if (modicon && modicon->Address != row.Address)
        throw ERegisterMapError(line, tr("address %1 and Modicon address %2 name different registers: %2 is "
                                         "address %3")
                                          .arg(address, modiconText)
                                          .arg(modicon->Address));

    const QString kind = cell("kind").isEmpty() && modicon
                             ? QLatin1String(mapKindNames[int(modicon->Input) + 2 * int(modicon->Bit)])
                             : cell("kind").toLower();
    const auto* k = std::find_if(std::begin(mapKindNames), std::end(mapKindNames),
                                 [&](const char* name) { return kind == QLatin1String(name); });
    if (k == std::end(mapKindNames))
        throw ERegisterMapError(line, tr("kind '%1' is not one of holding, input, coil, discrete").arg(cell("kind")));
    row.Input = (k - std::begin(mapKindNames)) % 2 == 1;
    row.Bit = k - std::begin(mapKindNames) >= 2;
    if (modicon && (modicon->Input != row.Input || modicon->Bit != row.Bit))
        throw ERegisterMapError(line, tr("kind %1 and Modicon address %2 name different kinds of register")
                                          .arg(kind, modiconText));
    // Holds in both directions: coils and discrete inputs take only bit, and registers never do.
    // Later code can therefore go by row.Bit alone.
    if (row.Bit != (row.Format == TMapFormat::Bit))
        throw ERegisterMapError(line, row.Bit ? tr("a %1 has the format bit, not %2").arg(kind, cell("format"))
                                              : tr("the format bit is for coils and discrete inputs, not %1 registers").arg(kind));

    row.Name = cell("name");
    if (row.Name.isEmpty())
        throw ERegisterMapError(line, tr("the name is empty"));
    CheckText(row.Name, tr("name"), true, false, line);
    row.Description = cell("description");
    CheckText(row.Description, tr("description"), true, true, line);
    row.Unit = cell("unit");
    CheckText(row.Unit, tr("unit"), false, false, line);
    if (row.Unit.contains(QLatin1Char('=')))
        throw ERegisterMapError(line, tr("the unit '%1' holds '=', which would make it a unit rule").arg(row.Unit));

    const QString decimals = cell("decimals");
    bool ok = true;
    // toInt gives 0 for text that is no number, just as an empty cell does; only ok tells the two
    // apart.
    row.Decimals = decimals.isEmpty() ? 0 : decimals.toInt(&ok);
    if (!ok || row.Decimals < 0 || row.Decimals > MaxMapDecimals)
        throw ERegisterMapError(line, tr("decimals '%1' is not a number from 0 to %2").arg(decimals).arg(MaxMapDecimals));

    const QString access = cell("access").toLower();
    if (!access.isEmpty() && access != QLatin1String("r") && access != QLatin1String("rw"))
        throw ERegisterMapError(line, tr("access '%1' is neither r nor rw").arg(cell("access")));
    if (row.Input && access == QLatin1String("rw"))
        throw ERegisterMapError(line, row.Bit ? tr("a discrete input cannot be written (access rw)")
                                              : tr("an input register cannot be written (access rw)"));
    // Without an access, holding registers and coils are written, inputs only read.
    row.ReadOnly = row.Input || access == QLatin1String("r");

    const QString values = cell("values");
    const QString min = cell("min"), max = cell("max");
    // Bits are finished here and return early, with limits fixed at 0 and 1. A min or max is
    // refused even if it names those same values.
    if (row.Bit) {
        if (!min.isEmpty() || !max.isEmpty() || row.Decimals != 0 || !row.Unit.isEmpty())
            throw ERegisterMapError(line, tr("a bit has no min, max, decimals or unit"));
        // Its states are named "Off" and "On" unless the map names them.
        row.Values = values.isEmpty() ? std::vector<TRegisterMapItem>{{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}}
                                      : Items(values, TMapFormat::U16, line);
        // Puts the state for 0 first, so the map may write "1=Open;0=Closed". Items has ruled out
        // repeats, and the size is tested before the two elements are looked at.
        std::sort(row.Values.begin(), row.Values.end(),
                  [](const TRegisterMapItem& a, const TRegisterMapItem& b) { return a.Value < b.Value; });
        if (row.Values.size() != 2 || row.Values[0].Value != 0 || row.Values[1].Value != 1)
            throw ERegisterMapError(line, tr("a bit's value list names its two states, 0 and 1"));
        row.Min = 0;
        row.Max = 1;
        return row;
    }
    if (!values.isEmpty()) {
        if (row.Format != TMapFormat::U16 && row.Format != TMapFormat::S16)
            throw ERegisterMapError(line, tr("a value list needs the format u16 or s16, not %1").arg(cell("format")));
        if (row.Decimals != 0)
            throw ERegisterMapError(line, tr("a register with a value list has no decimals"));
        row.Values = Items(values, row.Format, line);
        // Spreadsheets export limits beside the list: they may stand when the list keeps to them.
        const auto [low, high] = MapFormatRange(row.Format);
        // Scaled with 0 decimals, since any others were refused just above. An empty cell stands
        // for the end of the format's range, so it excludes no item.
        const qint64 lowest = min.isEmpty() ? low : Limit(min, "min", 0, row.Format, line);
        const qint64 highest = max.isEmpty() ? high : Limit(max, "max", 0, row.Format, line);
        // Collects all items that fall outside, so that one message names every one of them.
        QStringList outside;
        for (const TRegisterMapItem& item : row.Values) {
            // The list keeps 16-bit patterns; an s16 limit counts them signed.
            const qint64 value = row.Format == TMapFormat::S16 ? qint64(qint16(item.Value)) : qint64(item.Value);
            if (value < lowest || value > highest)
                outside << QString::number(value);
        }
        if (!outside.isEmpty())
            throw ERegisterMapError(line, tr("the value list's %1 lie outside min and max")
                                              .arg(outside.join(QStringLiteral(", "))));
        // The list's lowest and highest values are its limits, as in the shipped catalogue: a
        // device of the type starts at a value of its list.
        const auto [first, last] = std::minmax_element(
            row.Values.begin(), row.Values.end(),
            [](const TRegisterMapItem& a, const TRegisterMapItem& b) { return a.Value < b.Value; });
        row.Min = first->Value;
        row.Max = last->Value;
        return row;
    }
    const auto [low, high] = MapFormatRange(row.Format);
    // The limits are raw values: "10.5" with 1 decimal is stored as 105. An empty cell gives the
    // end of the format's range, which WriteRegisterMap in turn writes as an empty cell.
    row.Min = min.isEmpty() ? low : Limit(min, "min", row.Decimals, row.Format, line);
    row.Max = max.isEmpty() ? high : Limit(max, "max", row.Decimals, row.Format, line);
    if (row.Min > row.Max)
        throw ERegisterMapError(line, tr("min %1 is greater than max %2").arg(min.isEmpty() ? QString::number(low) : min,
                                                                             max.isEmpty() ? QString::number(high) : max));
    return row;
}

// Sorting by kind and address makes it enough to compare neighbours: if a row reaches into any
// later one of its kind, it also reaches into the one right after it, which starts no further on.
// Rows of different kinds may share an address. Of the two rows, the one further down in the file
// gets the blame.
void TRegisterMapReader::CheckOverlaps(const TRegisterMap& map)
{
    std::vector<const TRegisterMapRow*> rows;
    for (const TRegisterMapRow& r : map.Rows)
        rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [](const TRegisterMapRow* a, const TRegisterMapRow* b) {
        return std::tuple(a->Bit, a->Input, a->Address) < std::tuple(b->Bit, b->Input, b->Address);
    });
    for (size_t i = 1; i < rows.size(); ++i) {
        const TRegisterMapRow& a = *rows[i - 1];
        const TRegisterMapRow& b = *rows[i];
        // A u32 at 100 takes up 100 and 101, so 100 + 2 <= 102 lets a row at 102 pass, while one
        // at 101 is an overlap.
        if (a.Input != b.Input || a.Bit != b.Bit || int(a.Address) + MapFormatRegisters(a.Format) <= b.Address)
            continue;
        const TRegisterMapRow& later = a.Line > b.Line ? a : b;
        const TRegisterMapRow& earlier = a.Line > b.Line ? b : a;
        throw ERegisterMapError(later.Line, tr("'%1' at %2 overlaps '%3' of line %4 (both %5)")
                                                .arg(later.Name)
                                                .arg(later.Address)
                                                .arg(earlier.Name)
                                                .arg(earlier.Line)
                                                .arg(later.Bit ? mapKindName(later) + QStringLiteral("s")
                                                               : mapKindName(later) + QStringLiteral(" registers")));
    }
}

void TRegisterMapReader::CheckNames(const TRegisterMap& map)
{
    // Registers are named on the command line in any case: one name, one register.
    QHash<QString, const TRegisterMapRow*> seen;
    for (const TRegisterMapRow& r : map.Rows) {
        const QString key = r.Name.toCaseFolded();
        // value() gives a null pointer for a name not met yet. The stored pointers lead into
        // map.Rows, which must not change while they are in use.
        if (const TRegisterMapRow* earlier = seen.value(key))
            throw ERegisterMapError(r.Line, tr("the name '%1' is that of line %2 ('%3')")
                                                .arg(r.Name)
                                                .arg(earlier->Line)
                                                .arg(earlier->Name));
        seen.insert(key, &r);
    }
}

// Runs the steps in the order they depend on each other; the header is always the first record
// that is not blank. Both checks across rows wait until the last row is in, because they keep
// pointers to rows that a growing vector would move.
TRegisterMap TRegisterMapReader::Read(const QByteArray& data)
{
    const QString text = Decode(data);
    const std::vector<TCsvRecord> records = Records(text, DelimiterOf(text));
    if (records.empty())
        throw ERegisterMapError(1, tr("the file is empty"));
    const std::vector<int> columns = Columns(records.front());
    if (records.size() == 1)
        throw ERegisterMapError(records.front().Line, tr("the map has no registers below its header"));
    TRegisterMap map;
    for (size_t i = 1; i < records.size(); ++i)
        map.Rows.push_back(Row(records[i], columns));
    CheckOverlaps(map);
    CheckNames(map);
    return map;
}

// The raw value shown with its decimals: "-10.5", trailing zeros dropped.
QString scaledText(qint64 raw, int decimals)
{
    const bool negative = raw < 0;
    // Taken in unsigned arithmetic because the lowest qint64 has no positive counterpart and
    // negating it would overflow.
    QString digits = QString::number(negative ? quint64(0) - quint64(raw) : quint64(raw));
    if (decimals > 0) {
        // Pads with zeros so that at least one digit is left before the point: 5 with 2 decimals
        // becomes "005" and then "0.05". For -1050 the digits split into "10" and "50", which
        // gives "-10.5", a text that Limit reads back as -1050.
        digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
        QString fraction = digits.right(decimals);
        digits.chop(decimals);
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (!fraction.isEmpty())
            digits += QLatin1Char('.') + fraction;
    }
    return negative ? QLatin1Char('-') + digits : digits;
}
} // namespace

// what() carries the line in front of the reason, while FReason keeps the reason alone. A line of
// 0 or less stands for no line and leaves the prefix out. The reason is put in last, so a percent
// sign with a digit in it is not taken for a placeholder.
ERegisterMapError::ERegisterMapError(int line, const QString& reason)
    : std::runtime_error((line > 0 ? QCoreApplication::translate("TRegisterMapReader", "line %1: %2").arg(line).arg(reason)
                                   : reason)
                             .toStdString()),
      FLine(line), FReason(reason)
{
}

int MapFormatRegisters(TMapFormat format)
{
    // In the order of TMapFormat, in registers of 16 bits: the 32-bit formats take 2, the 64-bit
    // ones 4. A bit counts as 1, as it takes up one address among the coils or discrete inputs.
    static const int counts[] = {1, 1, 2, 2, 4, 4, 2, 4, 1};
    return counts[int(format)];
}

bool MapFormatIsFloat(TMapFormat format)
{
    return format == TMapFormat::F32 || format == TMapFormat::F64;
}

// The range of raw values, after scaling by the decimals, that min and max may take and that
// stands where the map gives none.
std::pair<qint64, qint64> MapFormatRange(TMapFormat format)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min(), highest = std::numeric_limits<qint64>::max();
    switch (format) {
    case TMapFormat::U16:
        return {0, 65535};
    case TMapFormat::Bit:
        return {0, 1};
    case TMapFormat::S16:
        return {-32768, 32767};
    case TMapFormat::U32:
        return {0, 4294967295LL};
    case TMapFormat::S32:
        return {-2147483648LL, 2147483647LL};
    case TMapFormat::U64:
        // Limits are kept as qint64, so a u64 limit ends at the highest qint64 instead of the full
        // unsigned range.
        return {0, highest};
    case TMapFormat::S64:
    case TMapFormat::F32:
    case TMapFormat::F64:
        // Floating-point formats set no bounds of their own here and share the whole qint64 range
        // with s64.
        break;
    }
    return {lowest, highest};
}

TRegisterMap ParseRegisterMap(const QByteArray& data)
{
    return TRegisterMapReader::Read(data);
}

QString CatalogueTextProblem(const QString& text, bool withReferences)
{
    return TRegisterMapReader::TextProblem(text, withReferences);
}

// Writes every known column, with each value in the form that Row accepts, so that the output can
// be read again. Cells that Row would fill in by itself, such as limits at the ends of the
// format's range, stay empty.
QByteArray WriteRegisterMap(const TRegisterMap& map)
{
    QStringList header;
    for (const char* c : mapColumns)
        header << QLatin1String(c);
    // Neutralised as every CSV for spreadsheets is; the reader takes the apostrophe off again.
    const auto line = [](const QStringList& fields) { return CsvRecord(fields) + QLatin1String("\r\n"); };
    QString text = line(header);
    for (const TRegisterMapRow& r : map.Rows) {
        const auto [low, high] = MapFormatRange(r.Format);
        QStringList items;
        for (const TRegisterMapItem& item : r.Values) {
            // Undoes the masking of Items for s16: 65535 is written as -1. Written as stored, it
            // would be refused on reading as beyond what s16 holds.
            const qint64 v = r.Format == TMapFormat::S16 && item.Value >= 0x8000 ? item.Value - 0x10000 : item.Value;
            items << QString::number(v) + QLatin1Char('=') + item.Text;
        }
        // With a value list the limits follow from the list, so min and max are left empty. For
        // bits this is required, as Row refuses them there.
        const bool natural = !r.Values.empty();
        // The cells must stand in the order of mapColumns, which the header was written from;
        // nothing checks that the two agree.
        text += line({QString::number(r.Address),
                      mapKindName(r),
                      r.Name,
                      mapFormatName(r.Format) + (r.WordOrder == woABCD ? QString() : QLatin1Char('-') + WordOrderName(r.WordOrder)),
                      r.Unit,
                      QString::number(r.Decimals),
                      r.ReadOnly ? QStringLiteral("r") : QStringLiteral("rw"),
                      natural || r.Min == low ? QString() : scaledText(r.Min, r.Decimals),
                      natural || r.Max == high ? QString() : scaledText(r.Max, r.Decimals),
                      items.join(QLatin1Char(';')),
                      r.Description,
                      // The same register as a data sheet gives it, beside its address.
                      ModiconText({r.Input, r.Bit, r.Address})});
    }
    return text.toUtf8();
}
