#pragma once
#include "core/base/eventlog.h"

#include <QFile>
#include <QStringEncoder>

// "EventLog.txt" in the program folder.
QString EventLogFilePath();

// An entry's time as the log shows and files it: "yyyy-mm-dd hh:nn:ss.zzz".
QString EventLogTimeText(const QDateTime& timeStamp);

// The entry with its time stamp filled in (a null stamp becomes the current time).
TEventsLogStruct Stamped(const TEventsLogStruct& entry);

// EventLog.txt, kept open while the program logs: each stamped entry is appended as
// "time<TAB>category<TAB>description" with CR LF and flushed at once, so it is on disk when a
// reader looks; the header line comes first when the file is new.
class TEventLogFile
{
public:
    explicit TEventLogFile(QString path);
    // False when the file could not be written.
    bool Append(const TEventsLogStruct& entry);

private:
    QString FPath;
    QFile FFile;
    // The log is read with the tools of the user's system: its encoding, not always UTF-8.
    QStringEncoder FEncode{QStringConverter::System};
};
