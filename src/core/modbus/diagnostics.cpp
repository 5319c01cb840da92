/*
 * Turns the outcome of function 8 exchanges into text to show. ResultLines judges the echo first:
 * the counters are listed only when it came back with mbsDone, otherwise a single line gives the
 * reason. The echo and the counters share one helper for their failure texts, which takes the
 * exception's text for an exception and the status text for the rest.
 */
#include "core/modbus/diagnostics.h"
#include "core/base/deviceconventions.h"
#include "core/modbus/statustexts.h"
#include "core/model/opstatus.h"

namespace {
QString failure(const TDiagAnswer& a)
{
    return a.Status == mbsException ? MBExceptionCodeToText(a.Exception)
                                    : MBStatusToText(a.Status, true);
}
} // namespace

bool TDiagnosticsResult::Answered() const
{
    return Echo.Status == mbsDone;
}

bool TDiagnosticsResult::Unsupported() const
{
    return Echo.Status == mbsException && Echo.Exception == ExceptionCodes::IllegalFunction;
}

QStringList TDiagnostics::ResultLines(const TDiagnosticsResult& Result)
{
    // Has to come before the Answered test: an echo refused with exception 1 is not answered
    // either, so in the other order it would be shown as a failed echo.
    if (Result.Unsupported())
        return {tr("The device has no diagnostics (function 8): %1").arg(failure(Result.Echo))};
    if (!Result.Answered())
        return {tr("The echo failed: %1").arg(failure(Result.Echo))};
    QStringList lines{tr("Echo: answered")};
    // A counter that failed keeps its line, with the reason in place of the number, so one refusal
    // does not hide the others.
    for (const TDiagAnswer& a : Result.Counters)
        lines << tr("%1: %2").arg(SubFunctionText(a.SubFunction),
                                  a.Status == mbsDone ? QString::number(a.Value) : failure(a));
    return lines;
}

const QVector<quint16>& TDiagnostics::LineCounters()
{
    static const QVector<quint16> counters{dsBusMessages, dsBusCrcErrors, dsBusExceptions,
                                           dsSlaveMessages, dsNoResponse};
    return counters;
}

bool TDiagnostics::IsCounter(int SubFunction)
{
    // A range test over 11 to 18, so it needs the counters to stay consecutive; 10 and 20, which
    // clear, fall outside.
    return SubFunction >= dsBusMessages && SubFunction <= dsCharOverruns;
}

QString TDiagnostics::SubFunctionText(int SubFunction)
{
    switch (SubFunction) {
    case dsEcho:
        return tr("echo");
    case dsRestart:
        return tr("restart communications");
    case dsDiagRegister:
        return tr("diagnostic register");
    case dsListenOnly:
        return tr("listen only");
    case dsClearCounters:
        return tr("clear counters");
    case dsBusMessages:
        return tr("bus messages");
    case dsBusCrcErrors:
        return tr("bus CRC errors");
    case dsBusExceptions:
        return tr("exceptions");
    case dsSlaveMessages:
        return tr("messages to the device");
    case dsNoResponse:
        return tr("messages not answered");
    case dsSlaveNak:
        return tr("NAKs");
    case dsSlaveBusy:
        return tr("busy answers");
    case dsCharOverruns:
        return tr("character overruns");
    case dsClearOverrun:
        return tr("clear overrun counter");
    }
    // Reached by numbers without a case, such as 3 or 19.
    return QString();
}
