#include "core/specialfunctions/specialworker.h"
#include "core/modbus/statustexts.h"
#include "core/base/eventlog.h"

#include <QCoreApplication>

TProgressAppear SpecialProgressAppear()
{
    TProgressAppear appear;
    appear.ColorFrom = 0xFF0000; // red
    appear.ColorTo = 0x800000;   // maroon
    appear.ValueVisible = false;
    return appear;
}

TMBDeviceThr* CreateSpecialWorker(TDevice* device, TDevOperation operation, TRawAsks asks,
                                  QObject* progParent)
{
    auto* worker = new TMBDeviceThr(device, operation, SpecialProgressAppear(), progParent);
    worker->RawAsks = std::move(asks);
    return worker;
}

QString SpecialAskStatusText(const TRawAsk& ask)
{
    if (ask.Status == -1)
        return QCoreApplication::translate("TSpecialResult", "not sent");
    QString text = MBStatusToText(ask.Status, true);
    if (ask.Status == mbsException)
        text += QStringLiteral(": ") + MBExceptionCodeToText(ask.Exception);
    return text;
}

TSpecialResult LogSpecialResult(TMBDeviceThr& worker, TSpecialResult result)
{
    SendToEventsLog(&worker, result.Text, result.Done ? elcInfo : elcError);
    return result;
}
