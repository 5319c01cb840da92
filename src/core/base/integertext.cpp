/*
 * Reads signed decimal or hexadecimal text into a 64-bit value, checked against the width of the
 * wanted type. Both public functions share parse and differ in the number of bits they pass.
 */
#include "core/base/integertext.h"

#include <algorithm>

namespace {
std::optional<qint64> parse(const QString& text, int bits)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    // Tested after the sign is removed, so -$10 is read as -16.
    const bool hex = t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (hex)
        t.remove(0, t.startsWith(QLatin1Char('$')) ? 1 : 2);
    const int base = hex ? 16 : 10;
    // Refuses what toULongLong might accept by itself, such as the blank in "+ 5" or a second
    // sign.
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [base](QChar c) {
            return base == 16 ? isxdigit(c.unicode()) && c.unicode() < 128 : c.isDigit() && c.unicode() < 128;
        }))
        return std::nullopt;
    bool ok = false;
    const quint64 magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    const quint64 limit = bits == 64 ? ~0ULL : (1ULL << bits) - 1;
    // At 32 bits $7FFFFFFF stays positive, while $FFFFFFFF has its top bit set and becomes
    // 4294967295 - 4294967296 = -1.
    if (hex) {
        if (magnitude > limit)
            return std::nullopt;
        // Sign-wrap within the type's bits.
        qint64 value = bits == 64 ? qint64(magnitude)
                                  : (magnitude >> (bits - 1)) ? qint64(magnitude) - qint64(1ULL << bits)
                                                              : qint64(magnitude);
        return negative ? -value : value;
    }
    // The negative side reaches one further: at 32 bits 2147483648 is accepted only with a minus.
    const quint64 maxMagnitude = (1ULL << (bits - 1)) - (negative ? 0 : 1);
    if (magnitude > maxMagnitude)
        return std::nullopt;
    // Negated while unsigned, since the lowest 64-bit value has no positive signed counterpart.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}
} // namespace

std::optional<qint32> IntegerFromText(const QString& text)
{
    const auto v = parse(text, 32);
    return v ? std::optional<qint32>(qint32(*v)) : std::nullopt;
}

std::optional<qint64> Int64FromText(const QString& text)
{
    return parse(text, 64);
}
