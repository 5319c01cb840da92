#include "app/eventlogfile.h"
#include "platform/programfolder.h"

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
