// Conversions between raw register values and the texts the user sees and types.
#include "model/convert.h"
#include "model/delimited.h"
#include "model/device.h"
#include "model/registers.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
QString hexStatus(int code)
{
    return QString::number(uint(code), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// "%.*f" (or "%.0f") with the locale's decimal separator and no thousands separators.
QString formatFixed(double x, int point)
{
    const int decimals = point < 0 ? -point : 0;
    // The C library rounds the exact binary value, so a true half goes to the even digit;
    // QString::asprintf would round it up.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::min(decimals, 60), x);
    QString text = QString::fromLatin1(buffer);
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
    if (IncludeError && LastOpStatus != 4) {
        if (LastOpStatus < 0)
            return IsWriteOnly() ? tr("[Write only]") : tr("[Not initialized]");
        if (LastOpStatus == 9)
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
        return JoinDelimited(texts, QLatin1Char(','), QChar(0x60), true);
    }
    if (Point != 0 || !ReadCode.isEmpty() || !PointCode.isEmpty()) {
        UpdatePointFromCode();
        double x = 0;
        if (!ARawValue.IsEmpty())
            x = VariantToDouble(ValInterpreterFromRaw(ARawValue.ToVariant())) * std::pow(10.0, Point);
        return formatFixed(x, Point);
    }
    if (Editor == 12)
        return QString::number(ARawValue.ToUInt64(), 16).toUpper().rightJustified(2, QLatin1Char('0'))
               + QLatin1Char('h');
    return ARawValue.ToString();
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
        for (const QString& item : SplitDelimited(ATextValue, QLatin1Char(','), QLatin1Char('"'), true)) {
            const int index = ValueList->FindIndexByDesc(item);
            if (index < 0)
                return TRawValue();
            bits |= ValueList->Items[index].Value;
        }
        n = qint64(bits);
    } else {
        bool ok = false;
        const double typed = QLocale().toDouble(ATextValue.trimmed(), &ok);
        if (!ok)
            return TRawValue();
        n = RoundToInt64(VariantToDouble(ValInterpreterToRaw(typed * std::pow(10.0, -Point))));
    }
    return TRawValue::Make(WriteKindOf(format), quint64(n));
}
