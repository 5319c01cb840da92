// The raw view's hand-made request.
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/capture/framedecode.h"
#include "core/workers/portactivity.h"
#include "core/workspace/rawviewtool.h"

bool TRawViewTool::SendRequest(const QString& pduText)
{
    if (Running())
        return false;
    TComPortItem* port = Port();
    if (!port) {
        SetStatus(tr("Choose a line first."));
        return false;
    }
    const std::optional<QByteArray> pdu = TFrameDecode::FromHex(pduText);
    if (!pdu || pdu->size() > 253) {
        SetStatus(tr("\"%1\" is no request: give the function code and its data as 1 to 253 bytes "
                     "in hex, as 03 00 10 00 02.")
                      .arg(pduText));
        return false;
    }
    if (FPorts.IsPortBusy(FComNumber)) {
        SetStatus(tr("%1 is busy: send when the work on it has ended.").arg(port->Name()));
        return false;
    }
    if (FAddress == 0 &&
        FQuestions.Ask({.Icon = diWarning,
                        .Buttons = {dbYes, dbNo},
                        .Default = dbNo,
                        .Html = PlainTextHtml(tr("Address 0 is a broadcast: every device of %1 "
                                                 "carries the request out, and none answers. "
                                                 "Send it to every device?")
                                                  .arg(port->Name()))}) != dbYes)
        return false;
    SetStatus(tr("Sending %1…").arg(TFrameDecode::Hex(*pdu)));
    FRequest = new TMBRequestThr(port, quint8(FAddress), *pdu);
    Launch(FRequest.data(), &TRawViewTool::RequestDone);
    return true;
}

void TRawViewTool::RequestDone(TMBRequestThr& worker)
{
    FRequest = nullptr;
    if (worker.OpenFailed()) {
        FRequestLines.clear();
        SetStatus(tr("%1 could not be opened.").arg(worker.ComPortCp().Name()));
    } else {
        FRequestLines = TFrameDecode::ExchangeLines(worker.Request(), worker.Status(),
                                                    worker.Answer(), worker.Address() == 0);
        SetStatus(FRequestLines.join(QLatin1String("  ")));
    }
    emit RunningChanged(false);
    emit RequestEnded();
}
