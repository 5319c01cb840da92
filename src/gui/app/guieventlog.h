#pragma once
#include "core/app/eventlogfile.h"
#include "gui/app/eventlogmodel.h"
#include "core/base/eventlog.h"

class TUserQuestions;

// The window's event log sink: installed before the settings are loaded, so entries made while
// loading reach the log that the main window shows later. It keeps the entries in its model and
// appends each to EventLog.txt; a log file that cannot be written is told through the questions.
class TGuiEventLog : public TEventLogSink
{
    Q_OBJECT
public:
    explicit TGuiEventLog(TUserQuestions& questions, QObject* parent = nullptr);

    void AddToLog(const TEventsLogStruct& entry) override;
    TEventLogModel& Model() { return FModel; }
    // True once an error or critical entry has arrived.
    bool HadError() const { return FHadError; }

signals:
    // An error or critical entry arrived: the log should be shown.
    void ErrorArrived();

private:
    TUserQuestions& FQuestions;
    TEventLogModel FModel;
    TEventLogFile FFile;
    bool FHadError = false;
    bool FFileFailed = false;
};
