#include "app/eventlogfile.h"
#include "platform/programfolder.h"

#include <cstdio>

QString EventLogFilePath()
{
    return ProgramFile(QStringLiteral("EventLog.txt"));
}

QString EventLogTimeText(const QDateTime& timeStamp)
{
    // Formatted by hand: QDateTime::toString parses its format for every entry, which made the
    // time text the larger part of what a burst of entries costs.
    const QDate date = timeStamp.date();
    const QTime time = timeStamp.time();
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(),
                                date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return QString::fromLatin1(text, n > 0 && n < int(sizeof text) ? n : 0);
}

TEventsLogStruct Stamped(const TEventsLogStruct& entry)
{
    TEventsLogStruct e = entry;
    if (!e.TimeStamp.isValid())
        e.TimeStamp = QDateTime::currentDateTime();
    return e;
}

TEventLogFile::TEventLogFile(QString path) : FPath(std::move(path)) {}

bool TEventLogFile::Append(const TEventsLogStruct& entry)
{
    if (!FFile.isOpen()) {
        FFile.setFileName(FPath);
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    QString text;
    if (FFile.size() == 0)
        text = QStringLiteral("Time\tCategory\tDescription\r\n");
    text += EventLogTimeText(entry.TimeStamp) + QLatin1Char('\t') +
            EventLogCategoryText(entry.Category) + QLatin1Char('\t') + entry.Description +
            QStringLiteral("\r\n");
    const QByteArray bytes = FEncode(text);
    if (FFile.write(bytes) == bytes.size() && FFile.flush())
        return true;
    FFile.close(); // opened again for the next entry
    return false;
}
