#pragma once
// An event log sink that keeps the entries it receives; installed for its lifetime.
#include "core/base/eventlog.h"

#include <QList>

class RecordingLog : public TEventLogSink
{
public:
    RecordingLog() { InstallEventLogSink(this); }
    ~RecordingLog() override { InstallEventLogSink(nullptr); }
    void AddToLog(const TEventsLogStruct& entry) override { Entries << entry; }

    QList<TEventsLogStruct> Entries;
};
