#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

// A value that cannot be converted to the type its user needs (a script result that is no number,
// a template number that is not valid). What() is the user-facing text.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A number written in the user's locale: its decimal separator, no group separators ("1,250"
// is no number in English, where it would otherwise read as 1250). nullopt when it is no number.
std::optional<double> LocaleTextToDouble(const QString& text);

// Conversions of script results with variant rules: empty is 0, Booleans are -1 and 0, numeric
// strings convert (decimal point or the locale's separator), anything else throws EConvertError.
double VariantToDouble(const QVariant& value);
// Reals round to the nearest integer, halves to even.
qint64 VariantToInt64(const QVariant& value);
quint64 VariantToUInt64(const QVariant& value);
// Numbers are true when not 0; strings "True"/"False" (any case) or numbers.
bool VariantToBool(const QVariant& value);

// Rounds to the nearest integer, halves to the even neighbour; throws EConvertError outside the
// signed 64-bit range.
qint64 RoundToInt64(double value);
