#pragma once
#include <QString>
#include <optional>

// Integer texts as settings, documents and the catalogue write them: optional blanks and sign,
// then decimal digits, or "$" or "0x" and hexadecimal digits. Hexadecimal covers all the bits of
// the type ($FFFFFFFF is -1 as a 32-bit integer); decimal must fit the signed range.
// nullopt when the text is no such integer.
std::optional<qint32> IntegerFromText(const QString& text);
std::optional<qint64> Int64FromText(const QString& text);
