#include "core/workers/diagnosticsthr.h"

TMBDiagnosticsThr::TMBDiagnosticsThr(TComPortItem* port, quint8 address)
    : TModbusThr("TMBDiagnosticsThr", port, std::nullopt, nullptr), FAddress(address)
{
    AppendToThreadName(QStringLiteral("_DA%1").arg(address));
}

TDiagnosticsResult TMBDiagnosticsThr::Result() const
{
    QMutexLocker lock(&FLock);
    return FResult;
}

TDiagAnswer TMBDiagnosticsThr::Ask(quint16 subFunction, quint16 data)
{
    TDiagAnswer a;
    a.SubFunction = subFunction;
    a.Status = Master().Diagnostics(FAddress, subFunction, data, a.Value);
    if (a.Status == mbsException)
        a.Exception = Master().GetLastExceptionCode();
    return a;
}

void TMBDiagnosticsThr::Execute()
{
    if (OpenComPort()) {
        FOpenFailed.store(true);
        return;
    }
    const TDiagAnswer echo = Ask(dsEcho, TDiagnostics::EchoData);
    {
        QMutexLocker lock(&FLock);
        FResult.Echo = echo;
    }
    if (echo.Status != mbsDone)
        return;
    for (const quint16 counter : TDiagnostics::LineCounters()) {
        if (Terminated())
            return;
        const TDiagAnswer a = Ask(counter, 0);
        {
            QMutexLocker lock(&FLock);
            FResult.Counters.push_back(a);
        }
        if (a.Status == mbsTimeout || a.Status < 0)
            return;
    }
}
