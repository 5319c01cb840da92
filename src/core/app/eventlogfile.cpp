#include "core/app/eventlogfile.h"
#include "core/platform/programfolder.h"

QString EventLogFilePath()
{
    return ProgramFile(QStringLiteral("EventLog.txt"));
}

QString EventLogTimeText(const QDateTime& timeStamp)
{
    // Written digit by digit: QDateTime::toString parses its format for every entry, and even
    // snprintf made the time text the larger part of what a burst of entries costs.
    const QDate date = timeStamp.date();
    const QTime time = timeStamp.time();
    QString text(23, Qt::Uninitialized);
    QChar* at = text.data();
    const auto put = [&at](int value, int digits, char16_t after) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            at[i] = QChar(u'0' + value % 10);
        at += digits;
        if (after)
            *at++ = QChar(after);
    };
    put(qBound(0, date.year(), 9999), 4, u'-');
    put(date.month(), 2, u'-');
    put(date.day(), 2, u' ');
    put(time.hour(), 2, u':');
    put(time.minute(), 2, u':');
    put(time.second(), 2, u'.');
    put(time.msec(), 3, 0);
    return text;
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
    QString text;
    if (!FFile.isOpen()) {
        FFile.setFileName(FPath);
        if (!FFile.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        // Looked at once per opening, not for every entry.
        if (FFile.size() == 0)
            text = QStringLiteral("Time\tCategory\tDescription\r\n");
    }
    text += EventLogTimeText(entry.TimeStamp) + QLatin1Char('\t') +
            EventLogCategoryText(entry.Category) + QLatin1Char('\t') + entry.Description +
            QStringLiteral("\r\n");
    const QByteArray bytes = FEncode(text);
    if (FFile.write(bytes) == bytes.size() && FFile.flush())
        return true;
    FFile.close(); // opened again for the next entry
    return false;
}
