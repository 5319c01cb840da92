/*
 * Converts setting values to the text kept in the store and back, driven by the property kind.
 * Integer texts pass through a parser that takes a sign and decimal or hexadecimal digits. Strings
 * and object documents go through as plain text.
 */
#include "app/settingtext.h"

#include <algorithm>

QString SettingToText(TPropertyKind kind, const QVariant& value)
{
    switch (kind) {
    case TPropertyKind::Integer:
        return QString::number(value.toInt());
    case TPropertyKind::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TPropertyKind::String:
    case TPropertyKind::Object:
        break;
    }
    return value.toString();
}

// Strips blanks and one sign, then picks the base by prefix, so the sign stands before it: "-$10"
// is -16.
std::optional<qint32> IntegerFromText(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    bool ok = false;
    qint64 value;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else {
        // Digits are checked one by one because toLongLong would itself take another sign or
        // blanks.
        const bool digits = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        value = digits ? t.toLongLong(&ok, 10) : 0;
        ok = ok && digits;
        // The negative side reaches one further: "-2147483648" fits, "2147483648" does not.
        if (ok && value > (negative ? 2147483648LL : 2147483647LL))
            return std::nullopt;
        return qint32(negative ? -value : value);
    }
    // Hexadecimal covers all 32 bits: $FFFFFFFF is -1.
    if (!ok || value > 0xFFFFFFFFLL)
        return std::nullopt;
    // The cast through quint32 keeps the bit pattern, so $80000000 becomes -2147483648.
    const auto bits = qint32(quint32(value));
    return negative ? -bits : bits;
}

std::optional<QVariant> SettingFromText(TPropertyKind kind, const QString& stored)
{
    const QString text = stored.isEmpty() ? QStringLiteral("0") : stored;
    switch (kind) {
    case TPropertyKind::Integer:
        return QVariant(IntegerFromText(text).value_or(0));
    case TPropertyKind::Boolean: {
        bool isNumber = false;
        // Any number is accepted, so "0.5" is true and "0.0" is false. Blanks are trimmed for this
        // test only, not for the words below.
        const double number = text.trimmed().toDouble(&isNumber);
        if (isNumber)
            return QVariant(number != 0);
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return std::nullopt;
    }
    case TPropertyKind::String:
    case TPropertyKind::Object:
        break;
    }
    return QVariant(text);
}
