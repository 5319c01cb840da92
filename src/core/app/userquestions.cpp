/*
 * Escapes a plain text first, so the break tags added afterwards stay markup.
 */
#include "core/app/userquestions.h"

QString PlainTextHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    // CR LF goes before the lone LF, or its CR would stay behind.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}
