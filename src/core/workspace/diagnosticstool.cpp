/*
 * Puts one question at a time to a device through a background worker and keeps the lines it
 * brought back. Ask notes which device is asked and starts the worker; the worker's end handler
 * calls Ended, which stores the lines before it announces them.
 */
#include "core/workspace/diagnosticstool.h"
#include "core/app/appsettings.h"
#include "core/workers/diagnosticsthr.h"

TDiagnosticsTool::~TDiagnosticsTool()
{
    if (FWorker)
        FWorker->Terminate();
}

bool TDiagnosticsTool::Ask(int comNumber, int address)
{
    if (Running())
        return false;
    const int i = FSettings.COMPorts().IndexByNumber(comNumber);
    // The upper limit keeps the address intact through the quint8 cast below, where 256 would
    // become 0.
    if (i < 0 || address < 1 || address > 255)
        return false;
    TComPortItem& port = FSettings.COMPorts().Items(i);
    if (IsPortBusy(comNumber)) {
        emit StatusMessage(tr("%1 is busy: ask when the work on it has ended.").arg(port.Name()));
        return false;
    }
    FComNumber = comNumber;
    FAddress = address;
    FLines.clear();
    FWorker = new TMBDiagnosticsThr(&port, quint8(address));
    FWorker->SetOnTerminate([tool = QPointer<TDiagnosticsTool>(this)](TModbusThr* w) {
        if (tool)
            tool->Ended(*static_cast<TMBDiagnosticsThr*>(w));
    });
    emit RunningChanged(true);
    FWorker->start();
    return true;
}

QStringList TDiagnosticsTool::Lines(int comNumber, int address) const
{
    return comNumber == FComNumber && address == FAddress ? FLines : QStringList();
}

void TDiagnosticsTool::Ended(TMBDiagnosticsThr& worker)
{
    FLines = worker.OpenFailed() ? QStringList{tr("The line could not be opened.")}
                                 : TDiagnostics::ResultLines(worker.Result());
    // Cleared before the signals go out, so that Running already gives false in their slots.
    FWorker.clear();
    emit RunningChanged(false);
    emit Answered(FComNumber, FAddress);
}
