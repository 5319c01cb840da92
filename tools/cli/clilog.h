#pragma once
#include "app/eventlog.h"

// The command line's event log: each entry goes to standard error and to EventLog.txt.
class TCliEventLog : public TEventLogSink
{
public:
    using TEventLogSink::TEventLogSink;
    void AddToLog(const TEventsLogStruct& entry) override;

private:
    bool FFileFailed = false;
};
