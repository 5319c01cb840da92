/*
 * Converts a setting between its typed value and its stored text, the property kind choosing the
 * form in both directions, so a change to one function needs the matching change in the other.
 */
#include "core/base/settingtext.h"
#include "core/base/integertext.h"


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

std::optional<QVariant> SettingFromText(TPropertyKind kind, const QString& stored)
{
    const QString text = stored.isEmpty() ? QStringLiteral("0") : stored;
    switch (kind) {
    case TPropertyKind::Integer:
        return QVariant(IntegerFromText(text).value_or(0));
    case TPropertyKind::Boolean: {
        bool isNumber = false;
        // A number is tried before the words, so "1", " 0.5 " and "-2" all give true. The words
        // are compared untrimmed: " True " has no value.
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
