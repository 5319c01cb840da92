/*
 * Turns each event into one line of text on standard error and hands the same stamped entry to the
 * log file, so both carry one time.
 */
#include "clilog.h"

#include <QCoreApplication>
#include <cstdio>

void TCliEventLog::AddToLog(const TEventsLogStruct& entry)
{
    const TEventsLogStruct e = Stamped(entry);
    const QString category = EventLogCategoryText(e.Category);
    const QString line = EventLogTimeText(e.TimeStamp) + QLatin1Char(' ') +
                         (category.isEmpty() ? QString() : category + QStringLiteral(": ")) +
                         e.Description;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // Append comes first in the condition, so the file is tried for each entry, even after an
    // earlier failure.
    if (!FFile.Append(e) && !FFileFailed) {
        // Said once per run; logging to the terminal goes on.
        FFileFailed = true;
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                         "EventLog", "Error in saving \"Event log\" to file!")));
    }
}
