/*
 * Turns the packed list texts of catalogue columns into typed lists. The parsers cut the text at
 * semicolons with CatalogueItems, and the ones with nested lists cut each item again at commas.
 * Numbers go through CatalogueInteger, which throws with the column's name, except for function
 * IDs, where a bad number becomes -1. No state is kept between calls.
 */
#include "core/catalogue/textforms.h"
#include "core/base/integertext.h"
#include "core/base/delimited.h"

#include <QCoreApplication>

QStringList CatalogueItems(const QString& text, QChar sep)
{
    return SplitDelimited(text, sep, QLatin1Char('"'), true);
}

qint32 CatalogueInteger(const QString& item, const char* what)
{
    const auto value = IntegerFromText(item);
    if (!value)
        throw ECatalogueError(QCoreApplication::translate("Catalogue", "'%1' is not a valid integer value (%2)")
                                  .arg(item, QString::fromLatin1(what)));
    return *value;
}

TDevFunctions ParseFunctions(const QString& text)
{
    TDevFunctions functions;
    for (const QString& item : CatalogueItems(text, QLatin1Char(';'))) {
        const QStringList parts = CatalogueItems(item, QLatin1Char(','));
        TDevFunction f;
        // The ID is trimmed before it is read, while the parameters below keep their blanks: "3,
        // x" gives ID 3 and the parameter " x".
        f.ID = parts.isEmpty() ? -1 : IntegerFromText(parts[0].trimmed()).value_or(-1);
        for (int p = 0; p < 5 && p + 1 < parts.size(); ++p)
            f.Params[p] = parts[p + 1];
        functions.push_back(f);
    }
    return functions;
}

std::vector<TCheckReg> ParseCheckRegs(const QString& text)
{
    std::vector<TCheckReg> list;
    for (const QString& item : CatalogueItems(text, QLatin1Char(';'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            throw ECatalogueError(QCoreApplication::translate("Catalogue", "CheckRegs item '%1' has no '='").arg(item));
        TCheckReg check;
        check.CheckRegNo = CatalogueInteger(item.left(eq), "CheckRegs");
        for (const QString& number : CatalogueItems(item.mid(eq + 1), QLatin1Char(',')))
            check.DepRegsTypeID.push_back(CatalogueInteger(number, "CheckRegs"));
        list.push_back(check);
    }
    return list;
}

quint32 ParseViews(const QString& text)
{
    quint32 views = 0;
    for (const QString& item : CatalogueItems(text, QLatin1Char(';'))) {
        const qint32 n = CatalogueInteger(item.trimmed(), "Views");
        // The bounds keep the shift inside 32 bits. "0;3" gives 1 + 8 = 9, and a number outside 0
        // to 31 is passed over without an error.
        if (n >= 0 && n < 32)
            views |= 1u << n;
    }
    return views;
}

TRegsListText ParseRegsList(const QString& text, const char* what)
{
    TRegsListText list;
    for (const QString& raw : CatalogueItems(text, QLatin1Char(';'))) {
        const QString item = raw.trimmed();
        // The size before the push is the index the item is about to get: "12;$0010" gives Items
        // 12 and 16, with Pending holding 1.
        if (item.startsWith(QLatin1Char('$')))
            list.Pending.push_back(list.Items.size());
        list.Items.push_back(CatalogueInteger(item, what));
    }
    return list;
}
