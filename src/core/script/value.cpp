/*
 * Implements the script value's conversions, its array storage and its exchange with QVariant.
 * Conversions to integers and reals first reduce other kinds with ToNumber, which reads strings
 * through NumberFromText, and reals become integers through RoundHalfEven. Whatever cannot be
 * converted ends in an EScriptError, so no conversion reports failure through its return value,
 * except NumberFromText, which answers with an Empty value.
 */
#include "core/script/value.h"
#include "core/script/error.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TValue", text);
}

// Never returns, which lets the conversion functions below end in this call without a return
// value.
[[noreturn]] void cannotConvert(const TValue& v, const char* target)
{
    throw EScriptError(TScriptErrorCode::TypeMismatch,
                       tr("Could not convert variant of type (%1) into type (%2)")
                           .arg(v.KindName(), QLatin1String(target)));
}

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

// The size is checked before anything is allocated. A count of 0 is valid and gives an array whose
// High is Low - 1.
TValue TValue::NewArray(qint32 low, qint64 count)
{
    if (count < 0 || count > MaxScriptArray)
        throw EScriptError(TScriptErrorCode::TooLarge, tr("Array too large"));
    auto array = std::make_shared<TVarArray>();
    array->Low = low;
    array->Items.resize(size_t(count));
    return TValue(std::move(array));
}

// The value must already hold an array. The copy is one level deep: nested arrays stay shared
// until MutableArray is called on them in turn. Fetch the reference again after copying the value,
// since a write through an old one would show in both copies.
TVarArray& TValue::MutableArray()
{
    if (FArray.use_count() > 1)
        FArray = std::make_shared<TVarArray>(*FArray);
    return *FArray;
}

qint64 RoundHalfEven(double v)
{
    // Written as a negated range test so that NaN, which fails every comparison, throws as well.
    // The upper bound is exclusive because 2^63 itself does not fit a qint64.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        throw EScriptError(TScriptErrorCode::Overflow, tr("Integer overflow"));
    // 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(v)); // the default rounding mode is to nearest, ties to even
}

TValue NumberFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return TValue();
    // The sign is skipped only to look for "$"; the decimal path below scans the text from its
    // start and keeps the sign.
    qsizetype i = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
    const bool negative = t[0] == QLatin1Char('-');
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        bool ok = false;
        const QString digits = t.mid(i + 1);
        // More than 16 digits cannot fit 64 bits; ok then stays false and the text is rejected.
        const quint64 bits = digits.size() <= 16 ? digits.toULongLong(&ok, 16) : 0;
        // A sign is allowed before the "$" only, so "$-5" is no number.
        if (!ok || digits.contains(QLatin1Char('+')) || digits.contains(QLatin1Char('-')))
            return TValue();
        // Up to eight digits are a 32-bit integer, so $FFFFFFFF is -1.
        const qint64 value = bits <= 0xFFFFFFFFULL ? qint64(qint32(quint32(bits))) : qint64(bits);
        // "-$10" gives -16, and "$100000000", with nine digits, gives 4294967296 as Int64.
        return TValue::FromInt(negative ? -value : value);
    }
    bool sawDigit = false;
    // Collects the text with each separator turned into a full stop, the form the Qt parsers below
    // expect. Where the locale uses a comma, "1,5" becomes "1.5", but "1.234,5" becomes "1.234.5"
    // and fails to parse: grouping is not supported.
    QString plain;
    for (qsizetype k = 0; k < t.size(); ++k) {
        const QChar c = t[k];
        if (isDigit(c))
            sawDigit = true;
        else if (c == decimalSeparator() || c == QLatin1Char('.'))
            plain += QLatin1Char('.');
        else if (!(c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('+') ||
                   c == QLatin1Char('-')))
            return TValue();
        if (c != decimalSeparator() && c != QLatin1Char('.'))
            plain += c;
    }
    if (!sawDigit)
        return TValue();
    bool ok = false;
    // Integers are tried first so that "12" stays an Integer and "3000000000" an Int64. "1.0",
    // "1e3" and integers beyond 64 bits fall through to a real.
    const qint64 integer = plain.toLongLong(&ok, 10);
    if (ok)
        return TValue::FromInt(integer);
    const double real = plain.toDouble(&ok);
    return ok && std::isfinite(real) ? TValue(real) : TValue();
}

QString FloatToText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3.
    QString text = QString::number(v, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1e+20" -> "1E20", "1.5e-07" -> "1.5E-7"
        const qint32 exponent = text.mid(e + 1).toInt();
        text = text.left(e) + QLatin1Char('E') + QString::number(exponent);
    }
    // Comes last because the number was formatted with a full stop whatever the locale.
    return text.replace(QLatin1Char('.'), decimalSeparator());
}

void CheckStringSize(qsizetype size)
{
    if (size > MaxScriptString)
        throw EScriptError(TScriptErrorCode::TooLarge, tr("String too long"));
}

TValue TValue::ToNumber() const
{
    switch (Kind()) {
    case TVarKind::Empty:
        return TValue(qint32(0));
    case TVarKind::Boolean:
        return TValue(qint32(AsBool() ? -1 : 0));
    case TVarKind::String: {
        TValue number = NumberFromText(AsString());
        // Empty is NumberFromText's sign of failure, so a blank string throws here although an
        // Empty value counts as 0.
        if (number.IsEmpty())
            cannotConvert(*this, "Double");
        return number;
    }
    case TVarKind::Array:
        cannotConvert(*this, "Double");
    default:
        return *this;
    }
}

bool TValue::ToBool() const
{
    switch (Kind()) {
    case TVarKind::Empty:
        return false;
    case TVarKind::Boolean:
        return AsBool();
    case TVarKind::Integer:
        return AsInt32() != 0;
    case TVarKind::Int64:
        return AsInt64() != 0;
    case TVarKind::Double:
        return AsDouble() != 0;
    case TVarKind::String:
        if (AsString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (AsString().trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Recurses once at most, as a string's number is never a string: "0" is false and "0.5"
        // true. A text that is no number throws from ToNumber.
        return ToNumber().ToBool();
    case TVarKind::Null:
    case TVarKind::Array:
        break;
    }
    cannotConvert(*this, "Boolean");
}

// The slow path of ToInt64, for kinds that are not integers already. True gives -1 and the string
// "2.5" gives 2.
qint64 TValue::otherToInt64() const
{
    const TValue n = IsNull() ? *this : ToNumber();
    switch (n.Kind()) {
    case TVarKind::Integer:
        return n.AsInt32();
    case TVarKind::Int64:
        return n.AsInt64();
    case TVarKind::Double:
        return RoundHalfEven(n.AsDouble());
    // Reached by Null, which has no number; an array has already thrown inside ToNumber.
    default:
        cannotConvert(*this, "Int64");
    }
}

qint32 TValue::ToInt32() const
{
    const qint64 v = ToInt64();
    // Checked before the cast, which would otherwise drop the high bits silently.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw EScriptError(TScriptErrorCode::Overflow, tr("Integer overflow"));
    return qint32(v);
}

double TValue::otherToDouble() const
{
    const TValue n = IsNull() ? *this : ToNumber();
    switch (n.Kind()) {
    case TVarKind::Integer:
        return n.AsInt32();
    case TVarKind::Int64:
        // Beyond 2^53 a double cannot hold every integer, so large values may be rounded.
        return double(n.AsInt64());
    case TVarKind::Double:
        return n.AsDouble();
    default:
        cannotConvert(*this, "Double");
    }
}

QString TValue::ToStr() const
{
    switch (Kind()) {
    case TVarKind::Empty:
    case TVarKind::Null:
        // Null becomes an empty text here, while the number and Boolean conversions throw for it.
        return QString();
    case TVarKind::Boolean:
        return AsBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TVarKind::Integer:
        return QString::number(AsInt32());
    case TVarKind::Int64:
        return QString::number(AsInt64());
    case TVarKind::Double:
        return FloatToText(AsDouble());
    case TVarKind::String:
        return AsString();
    case TVarKind::Array:
        break;
    }
    cannotConvert(*this, "String");
}

int TValue::VarType() const
{
    // Indexed by the kind's number, so the entries must follow the order of TVarKind: Int64 is 4
    // there and gives 20. The names in KindName depend on the same order.
    static constexpr int codes[] = {0, 1, 11, 3, 20, 5, 258, 0x200C};
    return codes[int(Kind())];
}

QString TValue::KindName() const
{
    static const char* const names[] = {"Empty", "Null",   "Boolean", "Integer",
                                        "Int64", "Double", "String",  "Array"};
    return QLatin1String(names[int(Kind())]);
}

QVariant TValue::ToQVariant() const
{
    switch (Kind()) {
    case TVarKind::Empty:
        return QVariant();
    case TVarKind::Null:
        // Keeps Null distinct from Empty, which is the invalid QVariant, so both survive a round
        // trip.
        return QVariant::fromValue(nullptr);
    case TVarKind::Boolean:
        return QVariant(AsBool());
    case TVarKind::Integer:
        return QVariant(AsInt32());
    case TVarKind::Int64:
        return QVariant(AsInt64());
    case TVarKind::Double:
        return QVariant(AsDouble());
    case TVarKind::String:
        return QVariant(AsString());
    case TVarKind::Array:
        break;
    }
    // Only the elements are carried over. An array from 5 to 7 becomes a list of three and comes
    // back with bounds 0 to 2.
    QVariantList list;
    for (const TValue& item : AsArray().Items)
        list << item.ToQVariant();
    return list;
}

TValue TValue::FromQVariant(const QVariant& v)
{
    if (!v.isValid())
        return TValue();
    switch (v.typeId()) {
    case QMetaType::Nullptr:
        return Null();
    case QMetaType::Bool:
        return TValue(v.toBool());
    case QMetaType::Int: // the usual raw value, taken without a conversion
        return TValue(qint32(*static_cast<const int*>(v.constData())));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TValue(qint32(v.toInt()));
    case QMetaType::UInt:
        // Values above 2147483647 do not fit an Integer, so FromInt moves them to Int64.
        return TValue::FromInt(v.toLongLong());
    case QMetaType::LongLong:
    case QMetaType::Long:
        // Stays Int64 even when small, so the kind is kept on a round trip.
        return TValue(qint64(v.toLongLong()));
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return TValue(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return TValue(v.toDouble());
    case QMetaType::QVariantList: {
        const QVariantList list = v.toList();
        // Throws for a list longer than MaxScriptArray, and nested lists meet the same limit
        // through the recursion.
        TValue array = NewArray(0, list.size());
        TVarArray& items = array.MutableArray();
        for (qsizetype i = 0; i < list.size(); ++i)
            items.Items[size_t(i)] = FromQVariant(list[i]);
        return array;
    }
    default:
        return TValue(v.toString());
    }
}
