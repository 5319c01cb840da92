#pragma once
#include "app/eventlog.h"

// "EventLog.txt" in the program folder.
QString EventLogFilePath();

// An entry's time as the log shows and files it: "yyyy-mm-dd hh:nn:ss.zzz".
QString EventLogTimeText(const QDateTime& timeStamp);

// The entry with its time stamp filled in (a null stamp becomes the current time).
TEventsLogStruct Stamped(const TEventsLogStruct& entry);

// Appends one stamped entry as "time<TAB>category<TAB>description" with CR LF, writing the header
// line first when the file is new. The file is opened and closed for each entry.
// Returns false when the file could not be written.
bool AppendToEventLogFile(const QString& path, const TEventsLogStruct& entry);
