#include "core/catalogue/calcexpressions.h"
#include "core/catalogue/catalogueerror.h"
#include "core/script/scriptprogram.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// A column that refers back to itself, or an expression whose value holds braces again, would
// be replaced without end; real texts need a handful of replacements.
constexpr int MaxReplacements = 1000;

QString tr(const char* text)
{
    return QCoreApplication::translate("TCatalogueExpressions", text);
}

QString column(const TCatalogueRow& row, const QString& name)
{
    auto found = row.constFind(name);
    if (found == row.constEnd())
        found =
            std::find_if(row.constKeyValueBegin(), row.constKeyValueEnd(), [&](const auto& item) {
                return item.first.compare(name, Qt::CaseInsensitive) == 0;
            }).base();
    if (found == row.constEnd())
        throw ECatalogueError(tr("Field '%1' not found").arg(name));
    return *found;
}

QString evaluate(const QString& expression)
{
    const TScriptResult result = RunScriptProgram(QStringLiteral("begin\r\nResult := ") +
                                                  expression + QStringLiteral(";\r\nend;"));
    if (!result.Ok)
        throw ECatalogueError(tr("Expression {%1}: %2").arg(expression, result.Error.Text()));
    try {
        return result.Value.ToStr();
    } catch (const EScriptError& e) {
        throw ECatalogueError(tr("Expression {%1}: %2").arg(expression, e.Error.Message));
    }
}

// Replaces the first match again and again, searching from the start each time. Replace gives
// the span to replace and its new text.
template <class F>
void replaceRepeatedly(QString& text, const QRegularExpression& pattern, const QString& field,
                       F replace)
{
    for (int count = 0;; ++count) {
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            return;
        if (count == MaxReplacements)
            throw ECatalogueError(tr("Field '%1': replacements do not end; a reference or "
                                     "expression leads back to itself")
                                      .arg(field));
        const auto [start, length, replacement] = replace(m);
        text.replace(start, length, replacement);
    }
}
} // namespace

QString CalcExpressions(const QString& AFieldName, const TCatalogueRow& row)
{
    QString text = column(row, AFieldName);
    if (text.isEmpty())
        return QString();
    // Most texts hold neither a reference nor an expression: no pattern needs to look at them.
    if (!text.contains(QLatin1Char('#')) && !text.contains(QLatin1Char('{')))
        return text;
    static const QRegularExpression reference(QStringLiteral("#\\w+"),
                                              QRegularExpression::CaseInsensitiveOption);
    replaceRepeatedly(text, reference, AFieldName, [&](const QRegularExpressionMatch& m) {
        return std::tuple(m.capturedStart(), m.capturedLength(), column(row, m.captured().mid(1)));
    });
    // The shortest text between a brace and the next closing brace on the same line.
    static const QRegularExpression expression(QStringLiteral("(?<=\\{).*?(?=\\})"));
    replaceRepeatedly(text, expression, AFieldName, [&](const QRegularExpressionMatch& m) {
        return std::tuple(m.capturedStart() - 1, m.capturedLength() + 2, evaluate(m.captured()));
    });
    return text;
}
