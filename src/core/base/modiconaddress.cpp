/*
 * Converts between a protocol address with its kind and the printed form, a lead digit followed by
 * the address plus one. Both directions use the order of leads, so its entries must keep their
 * places.
 */
#include "core/base/modiconaddress.h"

#include <algorithm>
#include <iterator>

namespace {
// The leading digit of each kind, as Input + 2 * Bit: holding, input, coil, discrete.
constexpr char leads[] = {'4', '3', '0', '1'};
} // namespace

QString ModiconText(const TModiconAddress& address)
{
    // Held as int, so address 65535 gives 65536 instead of wrapping to 0.
    const int number = address.Address + 1;
    const QChar lead = QLatin1Char(leads[int(address.Input) + 2 * int(address.Bit)]);
    // Holding register 9998 gives 49999, and 9999 gives 410000.
    return lead + QStringLiteral("%1").arg(number, number <= 9999 ? 4 : 5, 10, QLatin1Char('0'));
}

std::optional<TModiconAddress> ModiconFromText(const QString& text)
{
    const QString t = text.trimmed();
    if ((t.size() != 5 && t.size() != 6) || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const int number = t.mid(1).toInt();
    const char lead = char(t[0].toLatin1());
    const char* kind = std::find(std::begin(leads), std::end(leads), lead);
    if (kind == std::end(leads) || number < 1 || number > 0x10000)
        return std::nullopt;
    const int k = int(kind - std::begin(leads));
    // Undoes the index sum: lead 1 is at index 3, odd and at least 2, so Input and Bit are both
    // set.
    return TModiconAddress{k % 2 == 1, k >= 2, quint16(number - 1)};
}
