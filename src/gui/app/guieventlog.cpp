#include "gui/app/guieventlog.h"
#include "core/app/userquestions.h"

TGuiEventLog::TGuiEventLog(TUserQuestions& questions, QObject* parent)
    : TEventLogSink(parent), FQuestions(questions), FFile(EventLogFilePath())
{
}

void TGuiEventLog::AddToLog(const TEventsLogStruct& entry)
{
    const TEventsLogStruct stamped = Stamped(entry);
    FModel.Append(stamped);
    if (!FFile.Append(stamped) && !FFileFailed) {
        // Said once per run, and after the sender has been let go: a worker waits for this call,
        // and a box per entry would hold every worker up.
        FFileFailed = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FQuestions.Ask({.Icon = diError,
                                .Html = tr("Error in saving \"Event log\" to file!"),
                                .Caption = tr("Error")});
            },
            Qt::QueuedConnection);
    }
    if (stamped.Category == elcError || stamped.Category == elcCritical) {
        FHadError = true;
        emit ErrorArrived();
    }
}
