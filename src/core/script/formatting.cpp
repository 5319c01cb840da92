// Delphi's Format and FormatFloat for scripts, with the locale's separators.
#include "core/script/builtins.h"
#include "core/script/error.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
// Does not return, so callers use it as a plain guard: the code after the guarded call can rely on
// the condition having held.
[[noreturn]] void badFormat(const QString& format)
{
    throw EScriptError(TScriptErrorCode::ConvertError,
                       QCoreApplication::translate(
                           "TScriptBuiltins", "Format '%1' invalid or incompatible with argument")
                           .arg(format));
}

// Takes the first character of the separator in the application's default locale, or a full stop
// if the locale gives none.
QChar decimalSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.front();
}

QChar groupSeparator()
{
    const QString s = QLocale().groupSeparator();
    return s.isEmpty() ? QLatin1Char(',') : s.front();
}

// Used to drop the minus sign from a result whose digits all rounded to zero, so -0.001 with two
// decimals shows as 0.00.
bool hasNonZeroDigit(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

// "1234567" -> "1,234,567"
QString grouped(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in front of a digit when the count of digits left, this one included,
        // is a multiple of three. For 1234567 that is at i = 1 (six left) and i = 4 (three left);
        // i > 0 prevents a leading separator for 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += groupSeparator();
        out += digits[i];
    }
    return out;
}

// Fixed notation of the magnitude with a full stop, rounded half away from zero on its 18-digit
// decimal form as Delphi rounds: 2.25 with one decimal is 2.3, where printf would give 2.2.
QString roundedFixed(double v, int decimals)
{
    // The fixed layout makes the slicing below work: index 0 is the first digit, 1 the full stop,
    // 2 to 18 the seventeen decimals, 19 the 'e', and the signed exponent starts at 20.
    const QString e = QString::asprintf("%.17e", std::fabs(v)); // d.ddddddddddddddddde+xx
    QString digits = e.left(1) + e.mid(2, 17);
    qsizetype point = e.mid(20).toInt() + 1; // digits before the point
    // Values below 1 get leading zeros so that one digit stands before the point. 0.05 has
    // exponent -2, so point is -1; two zeros are prepended, giving 005..., and point becomes 1,
    // which reads as 0.05.
    if (point < 1) {
        digits.prepend(QString(1 - point, QLatin1Char('0')));
        point = 1;
    }
    const qsizetype keep = point + decimals;
    if (keep < digits.size()) {
        // Only the first dropped digit decides. For 2.25 with one decimal, keep is 2 and digits[2]
        // is '5', so 22 becomes 23.
        const bool up = digits[keep] >= QLatin1Char('5');
        digits.truncate(keep);
        // Carries leftwards through nines. 9.96 with one decimal keeps 99, which turns into 00;
        // the carry past the first digit prepends a 1 and moves the point, giving 10.0.
        for (qsizetype i = keep - 1; up && i >= 0; --i) {
            if (digits[i] != QLatin1Char('9')) {
                digits[i] = QChar(char16_t(digits[i].unicode() + 1));
                break;
            }
            digits[i] = QLatin1Char('0');
            if (i == 0) {
                digits.prepend(QLatin1Char('1'));
                ++point;
            }
        }
    } else {
        // More places are wanted than the 18 digits supply, as with 1e20, so the rest is filled
        // with zeros.
        digits = digits.leftJustified(keep, QLatin1Char('0'));
    }
    return digits.left(point) + (decimals > 0 ? QLatin1Char('.') + digits.mid(point) : QString());
}

// Fixed notation with the locale's separator; n adds group separators.
QString fixed(double v, int decimals, bool groups)
{
    // The text is split at the full stop before any locale character goes in, because the group
    // separator may itself be a full stop.
    QString text = roundedFixed(v, decimals);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = text.section(QLatin1Char('.'), 1);
    if (groups)
        integer = grouped(integer);
    text = integer + (fraction.isEmpty() ? QString() : decimalSeparator() + fraction);
    // The sign is decided on the rounded text, not on v, so a small negative value that rounds to
    // zero loses its minus.
    return (std::signbit(v) && hasNonZeroDigit(text) ? QStringLiteral("-") : QString()) + text;
}

// "-d.dddE+ddd": digits significant digits, an exponent of at least three digits.
QString scientific(double v, int digits)
{
    // One significant digit stands before the point, hence the - 1: the default of 15 digits asks
    // for 14 decimals. 1500 then comes out as 1.50000000000000E+003.
    QString text = QString::number(v, 'e', std::clamp(digits, 1, 18) - 1);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    text = text.left(e).replace(QLatin1Char('.'), decimalSeparator());
    return text + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QString::number(std::abs(exponent)).rightJustified(3, QLatin1Char('0'));
}

// Hands out the argument at index and steps past it. Running out of arguments is reported as a bad
// format.
const TValue& nextArg(std::span<const TValue> args, size_t& index, const QString& format)
{
    if (index >= args.size())
        badFormat(format);
    return args[index++];
}

// Reads a number at i, either literal digits or '*', which takes the next integer argument
// instead. Both i and index move past what was used. Without digits the result is 0 and i stays
// where it is.
int numberSpec(std::span<const TValue> args, size_t& index, const QString& format, qsizetype& i)
{
    if (i < format.size() && format[i] == QLatin1Char('*')) {
        ++i;
        const TValue& v = nextArg(args, index, format);
        if (!v.IsInteger())
            badFormat(format);
        // Anything negative becomes -1, which FormatText treats as no precision given; as a width
        // it adds no padding.
        return int(std::clamp<qint64>(v.ToInt64(), -1, MaxScriptString));
    }
    int n = 0;
    // The loop stops once n exceeds MaxScriptString, so a long run of digits cannot keep growing
    // n.
    while (i < format.size() && format[i].isDigit() && n <= MaxScriptString)
        n = n * 10 + (format[i++].unicode() - '0');
    return n;
}
} // namespace

// format := { text | '%' [ index ':' ] [ '-' ] [ width ] [ '.' precision ] type }
QString FormatText(const QString& format, std::span<const TValue> args)
{
    QString out;
    size_t argIndex = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != QLatin1Char('%')) {
            out += format[i];
            continue;
        }
        if (++i >= format.size())
            badFormat(format);
        if (format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // This number may be an argument index or the width; only a ':' after it tells which. With
        // an index, as in %1:d, the arguments are taken from there on, for later specifiers too,
        // and the width is read afresh.
        int first = numberSpec(args, argIndex, format, i);
        if (i < format.size() && format[i] == QLatin1Char(':')) {
            argIndex = size_t(std::max(first, 0));
            ++i;
            first = numberSpec(args, argIndex, format, i);
        }
        const bool left = i < format.size() && format[i] == QLatin1Char('-');
        if (left) {
            ++i;
            first = numberSpec(args, argIndex, format, i);
        }
        const int width = first;
        int precision = -1;
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            ++i;
            precision = numberSpec(args, argIndex, format, i);
        }
        if (i >= format.size())
            badFormat(format);
        const char16_t type = format[i].toLower().unicode();
        // The value is fetched after any '*' numbers, so the argument order is width, precision,
        // value: %*.*f with 8, 2 and 3.14159 gives 3.14 with four blanks before it.
        const TValue& v = nextArg(args, argIndex, format);
        QString text;
        const bool isReal = v.Kind() == TVarKind::Double;
        switch (type) {
        case 'd':
        case 'u':
        case 'x': {
            if (!v.IsInteger())
                badFormat(format);
            qint64 n = v.ToInt64();
            // The argument's own size sets the number of digits for negative values: -1 as a
            // 32-bit Integer gives FFFFFFFF, as a 64-bit one sixteen Fs.
            if (type == 'x')
                text = v.Kind() == TVarKind::Integer ? QString::number(quint32(n), 16).toUpper()
                                                     : QString::number(quint64(n), 16).toUpper();
            else if (type == 'u' && n < 0)
                text = QString::number(v.Kind() == TVarKind::Integer ? quint64(quint32(n))
                                                                     : quint64(n));
            else
                text = QString::number(std::llabs(n == std::numeric_limits<qint64>::min() ? 0 : n));
            // The magnitude of the smallest 64-bit integer does not fit in qint64, so llabs is
            // given 0 in its place above and the digits are set here.
            if (type == 'd' && n == std::numeric_limits<qint64>::min())
                text = QStringLiteral("9223372036854775808");
            // Zeros are added before the sign so that they end up behind it: -5 with %.3d becomes
            // -005. A precision of -1 adds nothing.
            text = text.rightJustified(precision, QLatin1Char('0'));
            if (type == 'd' && n < 0)
                text.prepend(QLatin1Char('-'));
            break;
        }
        case 'f':
        case 'n':
        case 'm':
            // Real formats accept a Double only; an integer argument is rejected, not converted.
            if (!isReal)
                badFormat(format);
            text = fixed(v.AsDouble(), precision < 0 ? 2 : std::min(precision, 18), type != 'f');
            break;
        case 'e':
            if (!isReal)
                badFormat(format);
            text = scientific(v.AsDouble(), precision < 0 ? 15 : precision);
            break;
        case 'g':
            if (!isReal)
                badFormat(format);
            text = FloatToText(v.AsDouble());
            break;
        case 's':
            if (!v.IsString())
                badFormat(format);
            text = precision >= 0 ? v.AsString().left(precision) : v.AsString();
            break;
        default:
            badFormat(format);
        }
        // The final length, padding included, is checked before the padded text is built, since a
        // format can ask for a huge width.
        CheckStringSize(out.size() + std::max<qsizetype>(text.size(), width));
        // Width is a minimum: longer text is kept whole.
        out += left ? text.leftJustified(width) : text.rightJustified(width);
    }
    return out;
}

namespace {
// One section of a FormatFloat pattern, filled by parsePattern and turned into text by
// applyPattern.
struct TFloatPattern
{
    QString Prefix, Suffix;
    int IntZeros = 0;     // '0' before the point: the least number of integer digits
    int FracZeros = 0;    // '0' after the point: decimals always shown
    int FracDigits = 0;   // '0' and '#' after the point: decimals at most
    bool Groups = false;  // ',' in the integer part
    int ExpDigits = -1;   // '0' after E+ or E-; -1 without an exponent
    bool ExpPlus = false; // E+ shows the sign of positive exponents too
};

// section := { literal | '"' text '"' | "'" text "'" | '0' | '#' | '.' | ',' | ( 'E+' | 'E-' ) {
// '0' } }
TFloatPattern parsePattern(const QString& section)
{
    TFloatPattern p;
    // inNumber is set by the first digit placeholder or point and sends later literals to the
    // suffix. point tells integer placeholders from decimal ones.
    bool inNumber = false, afterNumber = false, point = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is taken literally, placeholders included. Without a closing quote it
            // runs to the end of the section, and setting i there ends the loop.
            const qsizetype end = section.indexOf(c, i + 1);
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            inNumber = true;
            if (point) {
                p.FracDigits++;
                p.FracZeros += c == QLatin1Char('0') && p.FracZeros + 1 == p.FracDigits;
            } else {
                p.IntZeros += c == QLatin1Char('0');
            }
            continue;
        } else if (c == QLatin1Char('.') && !point) {
            // Only the first full stop is the decimal point; another one falls through and becomes
            // a literal.
            inNumber = point = true;
            continue;
        } else if (c == QLatin1Char(',')) {
            // The position of the comma does not matter; its presence alone turns grouping on.
            p.Groups = true;
            continue;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && inNumber &&
                   i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            // An E counts as an exponent only after the number has begun and with a sign right
            // behind it; otherwise it is a literal. 0.00E+00 sets ExpPlus and ExpDigits = 2.
            p.ExpPlus = section[++i] == QLatin1Char('+');
            p.ExpDigits = 0;
            while (i + 1 < section.size() && section[i + 1] == QLatin1Char('0')) {
                ++p.ExpDigits;
                ++i;
            }
            afterNumber = true;
            continue;
        } else {
            literal = c;
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.Suffix : p.Prefix) += literal;
    }
    return p;
}

// The magnitude v by the pattern; a minus sign leads when negative and a digit shows.
QString applyPattern(const TFloatPattern& p, double v, bool negative)
{
    const int decimals = std::min(p.FracDigits, 18);
    int exponent = 0;
    // Zero is left out because its logarithm is not finite; it is shown with exponent 0.
    if (p.ExpDigits >= 0 && v != 0) {
        // Scales v so that the mantissa has as many integer digits as the pattern has zeros, at
        // least one. 1234 becomes 1.23E+03 with 0.00E+00, and 12.3E+2 with 00.0E+0.
        const int intDigits = std::max(p.IntZeros, 1);
        exponent = int(std::floor(std::log10(v))) - intDigits + 1;
        v = double(v / std::pow(10.0L, exponent)); // long double: 10^exponent of a denormal fits
        // Rounding can push the mantissa to one digit too many. 9.996 with two decimals would show
        // 10.00, so it is divided by ten once more and comes out as 1.00E+01.
        if (roundedFixed(v, decimals).toDouble() >= std::pow(10.0, intDigits)) {
            v /= 10;
            ++exponent;
        }
    }
    QString text = roundedFixed(v, decimals);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    QString fraction = text.section(QLatin1Char('.'), 1);
    // Removes the zeros that only '#' asked for: 1.5 with 0.0## is first 1.500, then 1.5.
    while (fraction.size() > p.FracZeros && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a '0' before the point the lone zero is dropped, so 0.5 with #.00 gives .50.
    if (integer == QLatin1String("0") && p.IntZeros == 0)
        integer.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 7 with 0,000 gives
    // 0,007.
    integer = integer.rightJustified(p.IntZeros, QLatin1Char('0'));
    if (p.Groups)
        integer = grouped(integer);
    QString number = integer + (fraction.isEmpty() ? QString() : decimalSeparator() + fraction);
    if (p.ExpDigits >= 0)
        number += QLatin1Char('E') +
                  QString(exponent < 0 ? QStringLiteral("-")
                          : p.ExpPlus  ? QStringLiteral("+")
                                       : QString()) +
                  QString::number(std::abs(exponent)).rightJustified(p.ExpDigits, QLatin1Char('0'));
    return (negative && hasNonZeroDigit(number) ? QStringLiteral("-") : QString()) + p.Prefix +
           number + p.Suffix;
}
} // namespace

// format := section [ ';' section [ ';' section ] ]: positive, negative and zero values
QString FormatFloatText(const QString& format, double value)
{
    if (!std::isfinite(value) || format.isEmpty())
        return FloatToText(value);
    const QStringList sections = format.split(QLatin1Char(';'));
    // An empty or absent zero section falls back to the first section, and so does a negative one
    // below.
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return applyPattern(parsePattern(sections[2]), 0, false);
    // A negative section gets the magnitude and no automatic minus, since its own text marks the
    // sign: -5 with 0;(0) gives (5).
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return applyPattern(parsePattern(sections[1]), -value, false);
    return applyPattern(parsePattern(sections[0]), std::fabs(value), value < 0);
}
