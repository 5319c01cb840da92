/*
 * Turns script results and typed numbers into doubles, 64-bit integers and Booleans.
 * VariantToDouble is the common base: the other variant conversions first handle the types they
 * can take exactly or by their own rule, then fall back on it. Values that fit no rule end in an
 * EConvertError, so a caller gets a usable number or an exception.
 */
#include "core/model/convert.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace {
[[noreturn]] void fail(const QVariant& value, const char* type)
{
    throw EConvertError(QCoreApplication::translate("Convert", "Could not convert variant of type (%1) into type (%2)")
                            .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "Empty"),
                                 QString::fromLatin1(type)));
}

std::optional<double> numberIn(QLocale locale, const QString& text)
{
    // The locale is a copy, so this option does not reach the application's default locale.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = locale.toDouble(text, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The locale's decimal separator or a full stop, as scripts may write either.
double textToDouble(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    std::optional<double> d = LocaleTextToDouble(text);
    // With a German locale "1,5" is read at the first try; "1.5" is refused there, as the full
    // stop separates groups, and this second try reads it as 1.5.
    if (!d)
        d = numberIn(QLocale::c(), text);
    if (!d)
        fail(value, "Double");
    return *d;
}
} // namespace

std::optional<double> LocaleTextToDouble(const QString& text)
{
    return numberIn(QLocale(), text);
}

double VariantToDouble(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QString:
        return textToDouble(value);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return double(value.toLongLong());
    case QMetaType::ULongLong:
        return double(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        fail(value, "Double");
    }
}

qint64 RoundToInt64(double value)
{
    const double r = std::nearbyint(value);
    // The upper bound is exclusive: 2^63 is one more than qint64 holds, while -2^63 still fits.
    // NaN fails isfinite; casting any of these would be undefined.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw EConvertError(QCoreApplication::translate("Convert", "Value out of range: %1").arg(value));
    return qint64(r);
}

qint64 VariantToInt64(const QVariant& value)
{
    switch (value.typeId()) {
    // Integers skip the detour through double, which would turn 9007199254740993 into
    // 9007199254740992.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // Values from 2^63 up keep their bits and turn negative: 18446744073709551615 gives -1.
        return qint64(value.toULongLong());
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return RoundToInt64(VariantToDouble(value));
    }
}

quint64 VariantToUInt64(const QVariant& value)
{
    if (value.typeId() == QMetaType::ULongLong)
        return value.toULongLong();
    // RoundToInt64 would refuse reals from 2^63 up, though they fit unsigned. Lower ones take the
    // signed way, where -1 becomes 18446744073709551615.
    if (value.typeId() == QMetaType::Double && value.toDouble() >= 9223372036854775808.0
        && value.toDouble() < 18446744073709551616.0)
        return quint64(std::nearbyint(value.toDouble()));
    return quint64(VariantToInt64(value));
}

bool VariantToBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Other strings fall through to the number rules: "0" is false, "2" true, and "yes" throws.
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return VariantToDouble(value) != 0;
}
