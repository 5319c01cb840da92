// quillon-cli diag: a device's line health through diagnostics (function 8).
#include "clibus.h"
#include "commands.h"
#include "core/app/appsettings.h"
#include "core/modbus/comports.h"
#include "core/modbus/lineurl.h"
#include "core/modbus/statustexts.h"
#include "core/workers/diagnosticsthr.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The name goes in either way. A completed request adds its value; any other adds a status
// instead, with the exception's text or that of the transfer.
QJsonObject answerJson(const TDiagAnswer& a)
{
    QJsonObject o{{QStringLiteral("subFunction"), a.SubFunction},
                  {QStringLiteral("name"), TDiagnostics::SubFunctionText(a.SubFunction)}};
    if (a.Status == mbsDone)
        o.insert(QStringLiteral("value"), a.Value);
    else
        o.insert(QStringLiteral("status"), a.Status == mbsException
                                               ? MBExceptionCodeToText(a.Exception)
                                               : MBStatusToText(a.Status, true));
    return o;
}
} // namespace

int CmdDiag(TAppSettings& settings, const CliArgs& args)
{
    const QString portName = args.value(QStringLiteral("port"));
    if (portName.isEmpty() || !args.isSet(QStringLiteral("addr")))
        return fail(
            QCoreApplication::translate("cli", "give the device with --port COMn --addr ADDRESS."),
            2);
    // A broadcast is never answered.
    const auto address = numberOption(args, "addr", 1, 255);
    if (!address)
        return 2;
    TComPortItem* port = findPort(settings, portName);
    // A name written like a line URL counts as a usage error, 2; any other port that is not found
    // gives 1.
    if (!port)
        return LooksLikeLineUrl(portName) ? 2 : 1;
    // A thread already registered under this port's number means that the line is in use, so the
    // command ends before making a worker of its own.
    if (TMBThreads::Instance().FindThreadByComNumber(port->Number))
        return fail(QCoreApplication::translate("cli", "%1 is busy.").arg(port->Name()));
    TDiagnosticsResult result;
    bool openFailed = false;
    auto* worker = new TMBDiagnosticsThr(port, quint8(*address));
    // The callback copies the outcome out of the worker while it still exists. It holds references
    // to the two locals above, so it must have run by the time runWorkers returns; they are read
    // right after.
    worker->SetOnTerminate([&](TModbusThr* w) {
        const auto& diag = *static_cast<TMBDiagnosticsThr*>(w);
        result = diag.Result();
        openFailed = diag.OpenFailed();
    });
    runWorkers({worker});
    // Tested before the answer, so that a port that did not open is named as the cause.
    if (openFailed)
        return fail(
            QCoreApplication::translate("cli", "%1 could not be opened.").arg(port->Name()));
    // Without an answer the result lines become the error text. Past this point the device has
    // answered, which is why the JSON can state "echo" as true.
    if (!result.Answered())
        return fail(TDiagnostics::ResultLines(result).join(QLatin1Char('\n')));
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray counters;
        for (const TDiagAnswer& a : result.Counters)
            counters.append(answerJson(a));
        out() << QJsonDocument(QJsonObject{{QStringLiteral("line"), port->Name()},
                                           {QStringLiteral("address"), *address},
                                           {QStringLiteral("echo"), true},
                                           {QStringLiteral("counters"), counters}})
                     .toJson();
    } else {
        for (const QString& line : TDiagnostics::ResultLines(result))
            out() << line << '\n';
    }
    return 0;
}
