/*
 * Runs one listening worker at a time on a free port. Start marks the port as listened to before
 * the worker runs; Stop only asks the worker to end, and its end handler then clears the mark and
 * queues Ended with the failure text.
 */
#include "core/workspace/listentool.h"
#include "core/app/userquestions.h"
#include "core/modbus/comports.h"
#include "core/workers/listenthr.h"

TListenTool::~TListenTool()
{
    Stop();
}

bool TListenTool::Start(TComPortItem& port)
{
    if (FListening >= 0)
        return false;
    if (IsPortBusy(port.Number)) {
        FQuestions.Tell(PlainTextHtml(tr("%1 is busy; listening can begin when its work has ended.")
                                          .arg(port.Name())),
                        diWarning);
        return false;
    }
    auto* worker = new TListenThr(&port);
    FWorker = worker;
    FListening = port.Number;
    // The QPointer is null once the tool is destroyed, so a late end handler touches nothing.
    worker->SetOnTerminate([tool = QPointer<TListenTool>(this)](TModbusThr* sender) {
        if (!tool)
            return;
        const QString failure = static_cast<TListenThr*>(sender)->Failure();
        tool->FListening = -1;
        // Said after the end handler, where the user may be asked.
        QMetaObject::invokeMethod(
            tool, [tool, failure] { emit tool->Ended(failure); }, Qt::QueuedConnection);
    });
    emit Started(port.Number);
    worker->start();
    return true;
}

void TListenTool::Stop()
{
    if (FWorker)
        FWorker->Terminate();
}
