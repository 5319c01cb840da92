#pragma once
#include "base/eventlog.h"
#include "app/eventlogfile.h"
#include "app/eventlogmodel.h"

// The window's event log sink: installed before the settings are loaded, so entries made while
// loading reach the log that the main window shows later. It keeps the entries in its model and
// appends each to EventLog.txt.
class TGuiEventLog : public TEventLogSink
{
    Q_OBJECT
public:
    explicit TGuiEventLog(QObject* parent = nullptr);

    void AddToLog(const TEventsLogStruct& entry) override;
    TEventLogModel& Model() { return FModel; }
    // True once an error or critical entry has arrived.
    bool HadError() const { return FHadError; }

signals:
    // An error or critical entry arrived: the log should be shown.
    void ErrorArrived();

private:
    TEventLogModel FModel;
    TEventLogFile FFile;
    bool FHadError = false;
    bool FFileFailed = false;
};
