#pragma once
#include "core/modbus/diagnostics.h"
#include "core/workers/modbusthr.h"

#include <QMutex>

// Asks one device of a line for its line health (function 8): the echo, then each counter of
// TDiagnostics::LineCounters. A device that refuses the echo or does not answer it is asked
// nothing more, and a counter that goes unanswered ends the questions, so nothing waits long.
class TMBDiagnosticsThr : public TModbusThr
{
    Q_OBJECT
public:
    TMBDiagnosticsThr(TComPortItem* port, quint8 address);

    quint8 Address() const { return FAddress; }
    // What came; read it once the worker has ended.
    TDiagnosticsResult Result() const;
    bool OpenFailed() const { return FOpenFailed.load(); }

protected:
    void Execute() override;

private:
    TDiagAnswer Ask(quint16 subFunction, quint16 data);

    const quint8 FAddress;
    mutable QMutex FLock;
    TDiagnosticsResult FResult;
    std::atomic<bool> FOpenFailed{false};
};
