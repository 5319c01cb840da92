/*
 * Answers the program's questions for a command-line run: an earlier answer wins, then the default
 * for a question without a Yes button, then --yes, then the user.
 */
#include "cliquestions.h"
#include "clibus.h"

#include <QTextStream>
#include <algorithm>

namespace {
// The question's text as PlainTextHtml made it HTML.
QString plainText(QString html)
{
    html.replace(QLatin1String("<br>"), QLatin1String("\n"));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    // The ampersand comes last, or text escaped twice would lose a level: "&amp;lt;" must end as
    // "&lt;", not as "<".
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}
} // namespace

TDialogButton TCliQuestions::Ask(const TUserQuestion& question)
{
    if (const auto answered = FAnswered.constFind(question.Name); answered != FAnswered.cend())
        return *answered;
    QTextStream err(stderr);
    const bool yesNo = std::find(question.Buttons.begin(), question.Buttons.end(), dbYes) !=
                       question.Buttons.end();
    if (!yesNo) {
        err << plainText(question.Html) << '\n';
        return question.Default;
    }
    if (FYesToAll)
        return dbYes;
    return askYes(plainText(question.Html), err) ? dbYes : dbNo;
}

QString TCliQuestions::AskFileName(bool, const QString& proposed, const QString&)
{
    // Nobody is asked for a file here: the proposed name is taken.
    return proposed;
}
