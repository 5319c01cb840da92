// Conversions between raw register values and the texts the user sees and types.
#include "core/base/deviceconventions.h"
#include "core/model/convert.h"
#include "core/base/delimited.h"
#include "core/model/device.h"
#include "core/model/opstatus.h"
#include "core/model/registers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <bit>
#include <limits>
#include <string>

namespace {
QString hexStatus(int code)
{
    return QString::number(uint(code), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Rounds a non-negative decimal text ("12.345") to that many decimals, a half away from zero.
std::string roundDecimal(std::string_view text, int decimals)
{
    const size_t point = std::min(text.find('.'), text.size());
    std::string digits(text.substr(0, point));
    std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
    bool up = int(fraction.size()) > decimals && fraction[size_t(decimals)] >= '5';
    fraction = fraction.substr(0, std::min(fraction.size(), size_t(decimals)));
    digits.append(fraction).append(size_t(decimals) - fraction.size(), '0');
    for (size_t i = digits.size(); up; --i) {
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            break;
        }
        up = digits[i - 1] == '9';
        digits[i - 1] = up ? '0' : char(digits[i - 1] + 1);
    }
    if (decimals > 0)
        digits.insert(digits.size() - size_t(decimals), 1, '.');
    return digits;
}

// "%.*f" (or "%.0f") with the locale's decimal separator and no thousands separators. A half
// of the last shown digit rounds away from zero, as Delphi's Format that this notation comes
// from does and as devices show their values (12.5 shows 13). The half is judged on the
// number's shortest decimal text, the digits a person reads: 0.15 shows 0.2 although its binary
// value is a little less.
QString formatFixed(double x, int point)
{
    if (!std::isfinite(x))
        return QString::number(x).toUpper();
    const int decimals = point < 0 ? std::min(-point, 60) : 0;
    char buffer[400]; // the longest double in fixed notation takes 326 characters
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed).ptr;
    std::string text = roundDecimal(std::string_view(buffer, size_t(end - buffer)), decimals);
    // No minus sign on a value that shows as zero.
    if (std::signbit(x) && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    QString shown = QString::fromLatin1(text);
    shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return shown;
}

// v × 10^exponent, worked out on the decimal digits of v (its shortest text) by moving the
// decimal point, so that scaling adds no binary error: a typed 2.675 with two decimals is
// 267.5, a half that rounds to even, where 2.675 × 100 gives 267.49999999999997.
double scaled(double v, int exponent)
{
    if (exponent == 0 || !std::isfinite(v))
        return v;
    char text[64];
    char* end = std::to_chars(text, text + 32, v, std::chars_format::scientific).ptr;
    char* e = std::find(text, end, 'e');
    int power = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, power);
    end = std::to_chars(e + 1, text + sizeof text, power + exponent).ptr;
    double result = 0;
    if (std::from_chars(text, end, result).ec != std::errc())
        return v * std::pow(10.0, exponent); // beyond the range of a double: its infinity or 0
    return result;
}

// The bits a value of the register spans: its format's width, or fewer when the register has
// fewer words (a 48-bit value), so that hexadecimal shows no sign-extended digits.
int valueBits(TRegFormat format, int regCount)
{
    int bits = 64;
    switch (ReadKindOf(format)) {
    case TRawKind::Signed16:
    case TRawKind::Unsigned16:
        bits = 16;
        break;
    case TRawKind::Signed32:
    case TRawKind::Unsigned32:
        bits = 32;
        break;
    default:
        break;
    }
    return regCount > 0 ? std::min(bits, regCount * 16) : bits;
}

// Check-list texts: items joined by ",", quoted with the grave accent when they hold one or a
// comma. The display writes them and the editor reads them back, so both use this pair.
const QChar checkListQuote(0x60);

// Runs a conversion for a caller that must not throw (an event handler of the window, where
// an exception would end the program): false with the reason instead.
template <class F> bool reported(F convert, QString* error)
{
    try {
        convert();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
}

// The number an IEEE 754 register holds in its raw value's bits.
double floatOf(const TRawValue& raw, TRegFormat format)
{
    const quint64 bits = raw.ToUInt64();
    if (format == rfFloat32)
        return double(std::bit_cast<float>(quint32(bits)));
    return std::bit_cast<double>(bits);
}

// The shortest text that reads back as the same float or double, with the locale's separator.
QString shortestText(double v, TRegFormat format)
{
    if (!std::isfinite(v))
        return QString::number(v).toUpper();
    char buffer[64];
    const char* end = format == rfFloat32
                          ? std::to_chars(buffer, buffer + sizeof buffer, float(v)).ptr
                          : std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

// Items of a unit rule: "name=value" separated by ";" or blanks, double quotes allowed.
QStringList unitItems(const QString& rule)
{
    return SplitDelimited(rule, QLatin1Char(';'), QLatin1Char('"'), false);
}
} // namespace

qint64 TRegister::GetMaxValue()
{
    return MaxValueCode.isEmpty() ? MaxValue : VariantToInt64(RunCalcScript(MaxValueCode, QVariant(MaxValue)));
}

qint64 TRegister::GetMinValue()
{
    return MinValueCode.isEmpty() ? MinValue : VariantToInt64(RunCalcScript(MinValueCode, QVariant(MinValue)));
}

QString TRegister::GetValueUnit() const
{
    if (ValueUnits.isEmpty())
        return QString();
    const QStringList own = unitItems(ValueUnits);
    const QString selector = ValueOfName(own, QStringLiteral("R"));
    if (selector.isEmpty())
        return ValueUnits;
    const QString text = selector.trimmed();
    bool ok = false;
    const qint64 address = text.startsWith(QLatin1Char('$')) ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(tr("'%1' is not a valid integer value").arg(selector));
    if (address == -1)
        return QString();
    if (address == 0)
        return ValueOfName(own, CurrentRawValue().ToString());
    const TRegister* source = FParent ? FParent->FindRegisterByRegNo(int(address), 0) : nullptr;
    if (!source)
        return QString();
    const QString key = source->CurrentRawValue().ToString();
    if (key.isEmpty())
        return QString();
    return own.size() > 1 ? ValueOfName(own, key) : ValueOfName(unitItems(source->ValueUnits), key);
}

QString TRegister::RawToStr(const TRawValue& ARawValue, bool IncludeError)
{
    if (IncludeError && LastOpStatus != mbsDone) {
        if (LastOpStatus < 0)
            return IsWriteOnly() ? tr("[Write only]") : tr("[Not initialized]");
        if (LastOpStatus == mbsException)
            return QStringLiteral("[Exception: %1h]").arg(hexStatus(LastOpException));
        return QStringLiteral("[Error: %1h]").arg(hexStatus(LastOpStatus));
    }
    const TRegFormat format = GetRegFormat();
    if (format == rfList && ValueList)
        return ValueList->FindDescByValue(quint64(VariantToInt64(ValInterpreterFromRaw(ARawValue.ToVariant()))));
    if (format == rfCheckList && ValueList) {
        const quint64 bits = VariantToUInt64(ValInterpreterFromRaw(ARawValue.ToVariant()));
        QStringList texts;
        for (const TValueListItem& item : ValueList->Items)
            if ((bits & item.Value) == item.Value)
                texts << item.Desc;
        return JoinDelimited(texts, QLatin1Char(','), checkListQuote, true);
    }
    if (IsFloatFormat(format)) {
        if (ARawValue.IsEmpty())
            return QString();
        const double x = floatOf(ARawValue, format);
        // Decimals given round the number; without them it shows as the device holds it.
        return Point < 0 ? formatFixed(x, Point) : shortestText(x, format);
    }
    if (Point != 0 || !ReadCode.isEmpty() || !PointCode.isEmpty()) {
        UpdatePointFromCode();
        const double x = ARawValue.IsEmpty() ? 0 : RawToNumber(ARawValue);
        return formatFixed(x, Point);
    }
    if (Editor == evtHexView) {
        const int bits = valueBits(format, RegCount);
        const quint64 value =
            bits < 64 ? ARawValue.ToUInt64() & ((1ULL << bits) - 1) : ARawValue.ToUInt64();
        return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0')) +
               QLatin1Char('h');
    }
    return ARawValue.ToString();
}

double TRegister::RawToNumber(const TRawValue& ARawValue)
{
    const TRegFormat format = GetRegFormat();
    if ((format == rfList || format == rfCheckList) && ValueList)
        return VariantToDouble(ValInterpreterFromRaw(ARawValue.ToVariant()));
    if (IsFloatFormat(format))
        return floatOf(ARawValue, format);
    if (Point != 0 || !ReadCode.isEmpty() || !PointCode.isEmpty()) {
        UpdatePointFromCode();
        return scaled(VariantToDouble(ValInterpreterFromRaw(ARawValue.ToVariant())), Point);
    }
    return ARawValue.ToDouble();
}

TRawValue TRegister::StrToRaw(const QString& ATextValue) const
{
    const TRegFormat format = GetRegFormat();
    qint64 n = 0;
    if (format == rfList && ValueList) {
        // A text that is in no list item is no value, rather than the list's not-found number.
        const int index = ValueList->FindIndexByDesc(ATextValue);
        if (index < 0)
            return TRawValue();
        n = qint64(ValueList->Items[index].Value);
    } else if (format == rfCheckList && ValueList) {
        quint64 bits = 0;
        for (const QString& item :
             SplitDelimited(ATextValue, QLatin1Char(','), checkListQuote, true)) {
            const int index = ValueList->FindIndexByDesc(item);
            if (index < 0)
                return TRawValue();
            bits |= ValueList->Items[index].Value;
        }
        n = qint64(bits);
    } else if (IsFloatFormat(format)) {
        const std::optional<double> typed = LocaleTextToDouble(ATextValue.trimmed());
        if (!typed)
            return TRawValue();
        return FloatRawValue(*typed, format);
    } else {
        const std::optional<double> typed = LocaleTextToDouble(ATextValue.trimmed());
        if (!typed)
            return TRawValue();
        n = RoundToInt64(VariantToDouble(ValInterpreterToRaw(scaled(*typed, -Point))));
    }
    return TRawValue::Make(WriteKindOf(format), quint64(n));
}

TRawValue FloatRawValue(double value, TRegFormat format)
{
    if (format == rfFloat32)
        return TRawValue::Make(TRawKind::Unsigned32, std::bit_cast<quint32>(float(value)));
    return TRawValue::Make(TRawKind::Unsigned64, std::bit_cast<quint64>(value));
}

// A limit as a raw value to show. One that fits the register's width, read signed or unsigned,
// is the register's bits (65535 of a signed register shows as -1, as the device holds it); one
// wider keeps its whole value, which the register's kind would cut to its low bits (99999 of a
// 16-bit register is not -31073).
namespace {
TRawValue limitRaw(TRawKind kind, qint64 limit)
{
    int bits = 64;
    if (kind == TRawKind::Signed16 || kind == TRawKind::Unsigned16)
        bits = 16;
    else if (kind == TRawKind::Signed32 || kind == TRawKind::Unsigned32)
        bits = 32;
    const bool fits = bits == 64 || (limit >= -(qint64(1) << (bits - 1)) && limit < (qint64(1) << bits));
    if (fits)
        return TRawValue::Make(kind, quint64(limit));
    return TRawValue::Make(limit < 0 ? TRawKind::Signed64 : TRawKind::Unsigned64, quint64(limit));
}
} // namespace

double TRegister::FloatLimit(qint64 limit) const
{
    return scaled(double(limit), Point);
}

bool TRegister::TryLimitTexts(QString* minText, QString* maxText, QString* error)
{
    qint64 min = 0, max = 0;
    if (!TryGetLimits(&min, &max, error))
        return false;
    const TRegFormat format = GetRegFormat();
    if (IsFloatFormat(format)) {
        if (FloatLimitsUnset(min, max))
            return false;
        *minText = formatFixed(FloatLimit(min), Point);
        *maxText = formatFixed(FloatLimit(max), Point);
        return true;
    }
    const TRawKind kind = ReadKindOf(format);
    return TryRawToStr(limitRaw(kind, min), false, minText, error) &&
           TryRawToStr(limitRaw(kind, max), false, maxText, error);
}

TRawValue TRegister::DefaultRawValue()
{
    const TRegFormat format = GetRegFormat();
    qint64 min = 0, max = 0;
    QString unused;
    const bool zeroAllowed = !TryGetLimits(&min, &max, &unused) || min > max || (min <= 0 && max >= 0);
    if (IsFloatFormat(format))
        return FloatRawValue(zeroAllowed ? 0.0 : FloatLimit(min), format);
    return TRawValue::Make(WriteKindOf(format), quint64(zeroAllowed ? 0 : min));
}

bool TRegister::TryRawToStr(const TRawValue& ARawValue, bool IncludeError, QString* text,
                            QString* error)
{
    return reported([&] { *text = RawToStr(ARawValue, IncludeError); }, error);
}

bool TRegister::TryStrToRaw(const QString& ATextValue, TRawValue* raw, QString* error) const
{
    if (!reported([&] { *raw = StrToRaw(ATextValue); }, error))
        return false;
    if (raw->IsEmpty() && error)
        *error = tr("'%1' is not a valid value").arg(ATextValue);
    return !raw->IsEmpty();
}

bool TRegister::TryGetValueUnit(QString* unit, QString* error) const
{
    return reported([&] { *unit = GetValueUnit(); }, error);
}

bool TRegister::TryGetLimits(qint64* min, qint64* max, QString* error)
{
    return reported(
        [&] {
            *min = GetMinValue();
            *max = GetMaxValue();
        },
        error);
}
