#include "core/workers/listenthr.h"
#include "core/modbus/buscapture.h"

TListenThr::TListenThr(TComPortItem* AComPort)
    : TModbusThr("TListenThr", AComPort, std::nullopt, nullptr)
{
}

void TListenThr::Execute()
{
    if (OpenComPort()) {
        FFailure = tr("%1 cannot be opened.").arg(ComPortCp().Name());
        return;
    }
    TBusCapture::Instance().SetEnabled(true);
    // Short rounds, so that a stop is heeded at once.
    while (!Terminated())
        if (Master().Listen(100) < 0) {
            // The port stays open here; run() closes it after Execute() returns.
            FFailure = tr("%1 failed while it was listened to.").arg(ComPortCp().Name());
            return;
        }
}
