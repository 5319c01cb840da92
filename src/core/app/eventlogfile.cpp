#include "app/eventlogfile.h"
#include "platform/programfolder.h"

#include <QFile>
#include <QStringEncoder>

QString EventLogFilePath()
{
    return ProgramFile(QStringLiteral("EventLog.txt"));
}

QString EventLogTimeText(const QDateTime& timeStamp)
{
    return timeStamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

TEventsLogStruct Stamped(const TEventsLogStruct& entry)
{
    TEventsLogStruct e = entry;
    if (!e.TimeStamp.isValid())
        e.TimeStamp = QDateTime::currentDateTime();
    return e;
}

bool AppendToEventLogFile(const QString& path, const TEventsLogStruct& entry)
{
    QFile file(path);
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString text;
    if (isNew)
        text = QStringLiteral("Time\tCategory\tDescription\r\n");
    text += EventLogTimeText(entry.TimeStamp) + QLatin1Char('\t') + EventLogCategoryText(entry.Category)
            + QLatin1Char('\t') + entry.Description + QStringLiteral("\r\n");
    // The log is read with the tools of the user's system: its encoding, not always UTF-8.
    QStringEncoder encode(QStringConverter::System);
    const QByteArray bytes = encode(text);
    return file.write(bytes) == bytes.size() && file.flush();
}
