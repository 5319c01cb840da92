/*
 * Translates word orders to names and back through one table indexed by ordinal, so its entries
 * must follow the enum's order.
 */
#include "core/model/wordorder.h"

namespace {
const char* const orderNames[WordOrderCount] = {"abcd", "cdab", "badc", "dcba"};
}

QString WordOrderName(TWordOrder order)
{
    // An ordinal beyond the table gives "abcd".
    return QString::fromLatin1(orderNames[order < WordOrderCount ? order : 0]);
}

std::optional<TWordOrder> WordOrderFromName(const QString& name)
{
    for (int k = 0; k < WordOrderCount; ++k)
        if (name.compare(QLatin1String(orderNames[k]), Qt::CaseInsensitive) == 0)
            return TWordOrder(k);
    return std::nullopt;
}
