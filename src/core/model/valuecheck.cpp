#include "core/model/valuecheck.h"
#include "core/model/convert.h"
#include "core/model/datetimevalue.h"
#include "core/model/registers.h"

#include <QCoreApplication>
#include <cmath>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TRegister", text);
}

bool inRange(const TRawValue& raw, qint64 min, qint64 max)
{
    if (raw.IsSigned())
        return raw.ToInt64() >= min && raw.ToInt64() <= max;
    // Unsigned values above the signed range compare as unsigned against unsigned limits.
    const quint64 v = raw.ToUInt64();
    return (min < 0 || v >= quint64(min)) && max >= 0 && v <= quint64(max);
}
// "; the value must lie between 0 and 99" when the limits can be shown.
QString limitsText(TRegister& reg)
{
    qint64 min = 0, max = 0;
    QString minText, maxText, unused;
    if (!reg.TryGetLimits(&min, &max, &unused) || min >= max ||
        !reg.TryLimitTexts(&minText, &maxText, &unused))
        return {};
    return tr("; the value must lie between %1 and %2").arg(minText, maxText);
}

// A float register's limits count in steps of its decimals, as an integer register's do.
bool floatInRange(TRegister& reg, const TRawValue& raw, qint64 min, qint64 max)
{
    const double v = reg.RawToNumber(raw);
    return FloatLimitsUnset(min, max) || (v >= reg.FloatLimit(min) && v <= reg.FloatLimit(max));
}
} // namespace

bool ValueWithinLimits(TRegister& reg, const TRawValue& raw, QString* error)
{
    const TRegFormat format = reg.GetRegFormat();
    // A list's limits name its first and last items and a check list's its bits; the items
    // chosen are the values it can take.
    if (format == rfList || format == rfCheckList || !raw.IsInteger())
        return true;
    qint64 min = 0, max = 0;
    if (!reg.TryGetLimits(&min, &max, error))
        return false;
    if (IsFloatFormat(format)) {
        if (!std::isfinite(reg.RawToNumber(raw))) {
            if (error)
                *error = tr("The value is not a finite number");
            return false;
        }
        if (min >= max || floatInRange(reg, raw, min, max))
            return true;
    } else if (min >= max || inRange(raw, min, max)) // equal limits set no range
        return true;
    if (error)
        *error = tr("The value is out of range") + limitsText(reg);
    return false;
}

bool ValueFromText(TRegister& reg, const QString& text, TRawValue* raw, QString* error)
{
    // A date or time goes in as its digits, as the editors give it; an impossible one never.
    if (const TDateForm* form = DateFormOf(reg.Editor); form && !DateTimeFromText(text, *form)) {
        if (error)
            *error = tr("'%1' is no date or time of the form %2")
                         .arg(text.trimmed(), QLatin1String(form->Digits));
        return false;
    }
    if (!reg.TryStrToRaw(text, raw, error))
        return false;
    const TRegFormat format = reg.GetRegFormat();
    if (format != rfList && format != rfCheckList && !IsFloatFormat(format) && raw->IsInteger()) {
        // The value must come back as the number typed: a number too wide for the register keeps
        // only its low bits.
        QString back, unused;
        const auto typed = LocaleTextToDouble(text.trimmed());
        const auto shown = reg.TryRawToStr(*raw, false, &back, &unused) ? LocaleTextToDouble(back) : std::nullopt;
        const double step = std::pow(10.0, reg.Point);
        if (typed && shown && std::abs(*typed - *shown) > step / 2 + std::abs(*typed) * 1e-12) {
            if (error)
                *error = tr("'%1' does not fit into the register").arg(text.trimmed()) + limitsText(reg);
            return false;
        }
    }
    return ValueWithinLimits(reg, *raw, error);
}
