#include "core/catalogue/dbstrings.h"
#include "core/catalogue/catalogueerror.h"
#include "core/catalogue/dbstringtables.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace {
// Tokens expand in passes, so wordings may hold tokens of their own; unknown tokens are found
// again in every pass, which this bounds.
constexpr int MaxPasses = 20;

QString decimalSeparator()
{
    return QLocale().decimalPoint();
}

QString tableText(const TDBText* entry)
{
    const QString text = QCoreApplication::translate("TDBStrings", entry->Text);
    return entry->Formatted ? QString(text).replace(QLatin1String("%s"), decimalSeparator()) : text;
}

// The replacement of a token, or nullopt when the token has none and stays.
std::optional<QString> tokenText(const QString& code, const QString& number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok)
        throw ECatalogueError(
            QCoreApplication::translate("TDBStrings", "'%1' is not a valid integer value")
                .arg(number));
    const QString c = code.toUpper();
    if (c == QLatin1String("CM") && n == 0)
        return decimalSeparator();
    if (c == QLatin1String("DD") && n == 1)
        return QCoreApplication::translate("TDBStrings", "@DD1");
    const TDBText* entry = c == QLatin1String("RD")   ? RegisterDescriptionText(n)
                           : c == QLatin1String("LD") ? ListText(n)
                                                      : nullptr;
    if (entry)
        return tableText(entry);
    return std::nullopt;
}
} // namespace

QString ExpandDBStrings(const QString& text)
{
    QString s =
        QString(text).replace(QLatin1String("\\n"), QLatin1String("\n\r"), Qt::CaseInsensitive);
    if (!s.contains(QLatin1Char('@')))
        return s;
    static const QRegularExpression token(QStringLiteral("@(CM|DD|RD|LD)([-]?\\d+)@?"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (int pass = 0; pass < MaxPasses; ++pass) {
        QList<QRegularExpressionMatch> matches;
        for (auto it = token.globalMatch(s); it.hasNext();)
            matches << it.next();
        if (matches.isEmpty())
            break;
        // Each match replaces the first occurrence of its text, which an earlier replacement of
        // this pass may have moved.
        for (const QRegularExpressionMatch& m : matches) {
            const QString found = m.captured(0);
            const QString replacement = tokenText(m.captured(1), m.captured(2)).value_or(found);
            const qsizetype at = s.indexOf(found, 0, Qt::CaseInsensitive);
            if (at >= 0)
                s.replace(at, found.size(), replacement);
        }
    }
    return s;
}
