/*
 * Turns registers read from a device into the texts of a table, and back into words or a register
 * map file. A row's texts start from its own word; for a wider reading the words after it are
 * gathered, put into each word order, joined into one bit pattern and printed as the chosen
 * format. The same gathering and joining decide which readings look plausible and which registers
 * can start a row of the map. The functions share no state and work on the range passed to them.
 */
#include "core/workspace/rawregisters.h"
#include "core/base/modiconaddress.h"
#include "core/modbus/statustexts.h"
#include "core/catalogue/registermapcsv.h"
#include "core/base/delimited.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {
// The context of the texts, for the translation tools.
struct TRawRegisterTexts
{
    Q_DECLARE_TR_FUNCTIONS(TRawRegisterTexts)
};

QString hex16(quint16 v)
{
    // Only the digits go through toUpper, so the prefix keeps its small x: 255 gives 0x00FF.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

// The reading's words at regs[row] and after, without a gap; fewer when the range ends first.
std::vector<quint16> followingWords(const std::vector<TRawRegister>& regs, size_t row, int count)
{
    std::vector<quint16> words;
    for (size_t k = row; k < regs.size() && int(words.size()) < count; ++k) {
        // The first register without a value or out of sequence ends the run, so a reading is
        // never put together across a hole. The register at row is checked too: without a value
        // there, the result is empty.
        if (!regs[k].HasValue() || regs[k].Address != quint16(regs[row].Address + (k - row)))
            break;
        words.push_back(regs[k].Value);
    }
    return words;
}

// Prints the low 32 or all 64 bits as the format says. The 32-bit cases narrow before they take
// the sign, so 0xFFFFFFFF is 4294967295 as u32 and -1 as s32. One-word formats give an empty text.
QString readingText(TMapFormat reading, quint64 bits)
{
    switch (reading) {
    case TMapFormat::U32:
        return QString::number(quint32(bits));
    case TMapFormat::S32:
        return QString::number(qint32(quint32(bits)));
    case TMapFormat::F32:
        return RawFloatText(std::bit_cast<float>(quint32(bits)));
    case TMapFormat::U64:
        return QString::number(bits);
    case TMapFormat::S64:
        return QString::number(qint64(bits));
    case TMapFormat::F64: {
        const double d = std::bit_cast<double>(bits);
        if (std::isnan(d))
            return QStringLiteral("NaN");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        char buffer[32];
        // The shortest form of a double needs at most 24 characters, so the buffer suffices and
        // the error code is not looked at. to_chars writes no terminating zero, hence the explicit
        // length.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }
    default:
        return {};
    }
}

const char* readingName(TMapFormat reading)
{
    // Indexed by the enum's numeric value without a range check: the names must stay in the order
    // of TMapFormat, and a new format needs its name here.
    static const char* const names[] = {"u16", "s16", "u32", "s32", "u64", "s64", "f32", "f64", "bit"};
    return names[int(reading)];
}
} // namespace

bool IsRawReading(TMapFormat format)
{
    return format != TMapFormat::U16 && format != TMapFormat::S16 && format != TMapFormat::Bit;
}

QString RawColumnTitle(int column, TMapFormat reading)
{
    switch (column) {
    case rcAddress:
        return TRawRegisterTexts::tr("Address");
    case rcAddressHex:
        return TRawRegisterTexts::tr("Address (hex)");
    case rcModicon:
        return TRawRegisterTexts::tr("Modicon");
    case rcUnsigned:
        return TRawRegisterTexts::tr("u16");
    case rcSigned:
        return TRawRegisterTexts::tr("s16");
    case rcHex:
        return TRawRegisterTexts::tr("Hex");
    case rcABCD:
    case rcCDAB:
    case rcBADC:
    case rcDCBA:
        // The distance from rcABCD is the word order itself, so the four columns must stay
        // together and in the order of TWordOrder.
        return QStringLiteral("%1 %2").arg(QLatin1String(readingName(reading)),
                                            WordOrderName(TWordOrder(column - rcABCD)).toUpper());
    case rcNote:
        return TRawRegisterTexts::tr("Note");
    default:
        return {};
    }
}

QString RawColumnKey(int column)
{
    // Looked up by column number, so a column added to TRawColumn needs its key at the same
    // position. The keys are not translated, as programs read them.
    static const char* const keys[RawColumnCount] = {"address", "addressHex", "modicon", "u16",  "s16", "hex",
                                                     "abcd",    "cdab",       "badc",    "dcba", "note"};
    return column >= 0 && column < RawColumnCount ? QString::fromLatin1(keys[column]) : QString();
}

QString RawFloatText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

// Takes the words by value because they are reordered in place. Each word then pushes the earlier
// ones 16 bits up: 0x41C8 and 0x0000, once in order, give 0x41C80000, which is 25 as f32.
quint64 RawReadingBits(std::vector<quint16> words, TWordOrder order)
{
    ApplyWordOrder(words, order);
    quint64 bits = 0;
    for (quint16 w : words)
        bits = (bits << 16) | w;
    return bits;
}

bool RawReadingLooksPlausible(TMapFormat reading, quint64 bits)
{
    // Zero is let through separately, as it lies below the lower limit; 0.0000005 is refused.
    const auto sensible = [](double magnitude) { return magnitude == 0 || (magnitude >= 1e-6 && magnitude <= 1e9); };
    switch (reading) {
    case TMapFormat::F32: {
        const float f = std::bit_cast<float>(quint32(bits));
        return std::isfinite(f) && sensible(std::fabs(f));
    }
    case TMapFormat::F64: {
        const double d = std::bit_cast<double>(bits);
        return std::isfinite(d) && sensible(std::fabs(d));
    }
    case TMapFormat::U32:
        return quint32(bits) <= 1000000000u;
    case TMapFormat::S32:
        // Widened to 64 bits before abs, because the smallest 32-bit value has no positive
        // counterpart in 32 bits.
        return std::abs(qint64(qint32(quint32(bits)))) <= 1000000000;
    case TMapFormat::U64:
        return bits <= 1000000000u;
    case TMapFormat::S64:
        return qint64(bits) >= -1000000000 && qint64(bits) <= 1000000000;
    default:
        return false;
    }
}

// Works in two passes: the first judges each row's reading alone in each order, the second looks
// at the rows one reading's width before and after. With four consecutive registers and f32, row 0
// is compared with row 2, while row 3 has too few words for a reading.
std::vector<std::array<bool, WordOrderCount>> RawPlausibleReadings(const std::vector<TRawRegister>& regs,
                                                                   TMapFormat reading)
{
    const int width = MapFormatRegisters(reading);
    // -1: no reading there; else a bit per order that looks plausible alone.
    std::vector<int> alone(regs.size(), -1);
    for (size_t row = 0; row < regs.size(); ++row) {
        const std::vector<quint16> words = followingWords(regs, row, width);
        if (int(words.size()) < width)
            continue;
        // Zero differs from -1: a reading exists here though no order is plausible yet, so it
        // still counts as a neighbour and can speak against the rows beside it.
        alone[row] = 0;
        for (int o = 0; o < WordOrderCount; ++o)
            if (RawReadingLooksPlausible(reading, RawReadingBits(words, TWordOrder(o))))
                alone[row] |= 1 << o;
    }
    std::vector<std::array<bool, WordOrderCount>> marks(regs.size(), std::array<bool, WordOrderCount>{});
    for (size_t row = 0; row < regs.size(); ++row) {
        if (alone[row] < 0)
            continue;
        const auto beside = [&](ptrdiff_t offset) {
            const ptrdiff_t k = ptrdiff_t(row) + offset;
            // Rows are in address order without gaps, so the row a width away is the neighbour.
            return k >= 0 && k < ptrdiff_t(regs.size()) ? alone[size_t(k)] : -1;
        };
        const int before = beside(-width), after = beside(width);
        for (int o = 0; o < WordOrderCount; ++o) {
            const bool lone = before < 0 && after < 0;
            // The sign checks matter: -1 has all its bits set and would otherwise pass for a
            // neighbour that is plausible in every order. One agreeing neighbour is enough.
            const bool company = (before >= 0 && (before >> o & 1)) || (after >= 0 && (after >> o & 1));
            marks[row][size_t(o)] = (alone[row] >> o & 1) && (lone || company);
        }
    }
    return marks;
}

QStringList RawWordTexts(quint16 address, std::optional<quint16> word, const std::vector<quint16>& following,
                         TMapFormat reading, bool input, bool bit)
{
    QStringList texts(RawColumnCount);
    texts[rcAddress] = QString::number(address);
    texts[rcAddressHex] = hex16(address);
    texts[rcModicon] = ModiconText({input, bit, address});
    if (!word)
        return texts;
    texts[rcUnsigned] = QString::number(*word);
    texts[rcSigned] = QString::number(qint16(*word));
    texts[rcHex] = hex16(*word);
    const int width = IsRawReading(reading) ? MapFormatRegisters(reading) : 0;
    // The register's own word counts as the first, so a two-word reading needs one following word
    // and a four-word reading three. Extra following words are ignored.
    if (width > 0 && int(following.size()) + 1 >= width) {
        std::vector<quint16> words{*word};
        words.insert(words.end(), following.begin(), following.begin() + (width - 1));
        for (int o = 0; o < WordOrderCount; ++o)
            texts[rcABCD + o] = readingText(reading, RawReadingBits(words, TWordOrder(o)));
    }
    return texts;
}

namespace {
QStringList rowTexts(const TRawRegister& reg, const std::vector<quint16>& following, TMapFormat reading,
                     bool input = false, bool bit = false)
{
    QStringList texts = RawWordTexts(reg.Address, reg.HasValue() ? std::optional<quint16>(reg.Value) : std::nullopt,
                                     following, reading, input, bit);
    switch (reg.State) {
    case TRawRegister::rrValue:
        break;
    case TRawRegister::rrUnread:
        texts[rcNote] = TRawRegisterTexts::tr("not read");
        break;
    case TRawRegister::rrMissing:
        // Overwrites only the one-word cells; the wider readings are already empty, as the
        // register has no word.
        for (int c = rcUnsigned; c <= rcHex; ++c)
            texts[c] = QStringLiteral("—");
        texts[rcNote] = TRawRegisterTexts::tr("no register (%1)")
                            .arg(MBExceptionCodeToText(reg.Exception));
        break;
    case TRawRegister::rrFailed:
        texts[rcNote] = reg.Status == mbsException
                            ? MBExceptionCodeToText(reg.Exception)
                            : MBStatusToText(reg.Status, false);
        break;
    }
    return texts;
}
} // namespace

QStringList RawRowTexts(const std::vector<TRawRegister>& regs, size_t row, TMapFormat reading, bool bit,
                        bool input)
{
    if (row >= regs.size())
        return {};
    std::vector<quint16> following;
    if (!bit && IsRawReading(reading)) {
        following = followingWords(regs, row, MapFormatRegisters(reading));
        // followingWords starts with the row's own word, which RawWordTexts takes separately; left
        // in, it would be used twice. The list is empty when the register has no value.
        if (!following.empty())
            following.erase(following.begin());
    }
    return rowTexts(regs[row], following, reading, input, bit);
}

QStringList RawRowTexts(const TRawRegister& reg)
{
    // With no following words the f32 cells stay empty, so the format passed here does not show.
    return rowTexts(reg, {}, TMapFormat::F32);
}

std::optional<quint16> RawValueFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // One to four hexadecimal digits, leading zeros included: 0x1F gives 31, while 0x00012 is
        // refused for its length.
        const QString digits = t.mid(2);
        // toUInt would take a sign or blanks after the prefix.
        if (digits.isEmpty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](QChar c) { return std::isxdigit(c.toLatin1()) != 0; }))
            return std::nullopt;
        const uint v = digits.toUInt(&ok, 16);
        return ok ? std::optional<quint16>(quint16(v)) : std::nullopt;
    }
    if (t.isEmpty() || t.contains(QLatin1Char(' ')))
        return std::nullopt;
    const int v = t.toInt(&ok, 10);
    // Signed and unsigned spellings share one range, and the cast below folds negative values onto
    // the same word: -1 becomes 65535, and -25536 gives the same word as 40000.
    if (!ok || v < -32768 || v > 65535)
        return std::nullopt;
    return quint16(v);
}

QByteArray RawRegisterMapCsv(const std::vector<TRawRegister>& regs, bool input, bool bit,
                             std::optional<std::pair<TMapFormat, TWordOrder>> reading)
{
    TRegisterMap map;
    // Bits and one-word formats fall back to one row per register, and the word order passed with
    // them is not used.
    const bool wide = !bit && reading && IsRawReading(reading->first);
    const TMapFormat format = bit ? TMapFormat::Bit : wide ? reading->first : TMapFormat::U16;
    const int width = MapFormatRegisters(format);
    const auto [low, high] = MapFormatRange(format);
    for (size_t k = 0; k < regs.size();) {
        const TRawRegister& r = regs[k];
        // Moves on by a single register when no reading can start here, but by a whole width after
        // a row is written, so rows never overlap. With f32 and registers 0 to 4 all read, rows
        // start at 0 and 2, and 4 is left out; if 2 was not read, they start at 0 and 3.
        if (!r.HasValue() || (wide && int(followingWords(regs, k, width).size()) < width)) {
            ++k;
            continue;
        }
        TRegisterMapRow row;
        row.Address = r.Address;
        row.Input = input;
        row.Bit = bit;
        row.Format = format;
        if (wide)
            row.WordOrder = reading->second;
        if (bit)
            row.Values = {{0, QStringLiteral("Off")}, {1, QStringLiteral("On")}};
        row.Name = bit ? (input ? TRawRegisterTexts::tr("Discrete input %1") : TRawRegisterTexts::tr("Coil %1")).arg(r.Address)
                       : TRawRegisterTexts::tr("Register %1").arg(r.Address);
        // Input registers and discrete inputs can only be read in Modbus, so the kind of the range
        // alone settles the access.
        row.ReadOnly = input;
        row.Min = low;
        row.Max = high;
        map.Rows.push_back(row);
        k += size_t(width);
    }
    return WriteRegisterMap(map);
}
