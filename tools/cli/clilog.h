#pragma once
#include "core/base/eventlog.h"
#include "core/app/eventlogfile.h"

// The command line's event log: each entry goes to standard error and to EventLog.txt.
class TCliEventLog : public TEventLogSink
{
public:
    TCliEventLog() : FFile(EventLogFilePath()) {}
    void AddToLog(const TEventsLogStruct& entry) override;

private:
    TEventLogFile FFile;
    bool FFileFailed = false;
};
