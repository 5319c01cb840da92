// quillon-cli raw --pdu: a hand-made request, any function code and data, to any device.
#include "clibus.h"
#include "commands.h"
#include "core/app/appsettings.h"
#include "core/capture/framedecode.h"
#include "core/modbus/comports.h"
#include "core/modbus/lineurl.h"
#include "core/modbus/statustexts.h"
#include "core/workers/requestthr.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

// Sends one request, given as hex bytes, to one address on one port and prints the exchange as
// text lines or as a JSON object. The options, the address and the bytes are checked first, then
// the port is looked up and must be idle. A worker carries out the request while runWorkers waits,
// and its terminate callback hands the outcome back through local variables. The exit code is then
// worked out from that outcome.
int CmdRawRequest(TAppSettings& settings, const CliArgs& args)
{
    for (const char* other : {"kind", "start", "count", "write", "map", "as", "order", "modicon"})
        if (args.isSet(QLatin1String(other)))
            return fail(QCoreApplication::translate(
                            "cli", "--pdu is a request of its own: it takes no --%1.")
                            .arg(QLatin1String(other)),
                        2);
    const QString portName = args.value(QStringLiteral("port"));
    if (portName.isEmpty() || !args.isSet(QStringLiteral("addr")))
        return fail(
            QCoreApplication::translate("cli", "give the device with --port COMn --addr ADDRESS."),
            2);
    const auto address = numberOption(args, "addr", 0, 255);
    if (!address)
        return 2;
    // Address 0 reaches the whole line, so it needs the extra --broadcast; the flag also decides
    // below whether silence counts as success.
    const bool broadcast = *address == 0;
    if (broadcast && !args.isSet(QStringLiteral("broadcast")))
        return fail(
            QCoreApplication::translate(
                "cli",
                "address 0 is a broadcast to every device of the line: say so with --broadcast."),
            2);
    const auto pdu = TFrameDecode::FromHex(args.value(QStringLiteral("pdu")));
    // A Modbus serial frame holds 256 bytes at most; less one for the address and two for the CRC,
    // 253 remain for the function code and its data.
    if (!pdu || pdu->size() > 253)
        return fail(QCoreApplication::translate(
                        "cli",
                        "--pdu takes the function code and its data as 1 to 253 bytes in hex "
                        "(\"03 00 10 00 02\"), not \"%1\".")
                        .arg(args.value(QStringLiteral("pdu"))),
                    2);
    TComPortItem* port = findPort(settings, portName);
    if (!port)
        return LooksLikeLineUrl(portName) ? 2 : 1;
    if (TMBThreads::Instance().FindThreadByComNumber(port->Number))
        return fail(QCoreApplication::translate("cli", "%1 is busy.").arg(port->Name()));

    int status = mbsNoQuery, exception = 0;
    QByteArray answer;
    bool openFailed = false;
    auto* worker = new TMBRequestThr(port, quint8(*address), *pdu);
    // The callback writes to locals by reference, so this function must not return before the
    // worker has ended. The cast holds because the worker created above is a TMBRequestThr.
    worker->SetOnTerminate([&](TModbusThr* w) {
        const auto& request = *static_cast<TMBRequestThr*>(w);
        status = request.Status();
        exception = request.Exception();
        answer = request.Answer();
        openFailed = request.OpenFailed();
    });
    runWorkers({worker});
    if (openFailed)
        return fail(
            QCoreApplication::translate("cli", "%1 could not be opened.").arg(port->Name()));
    // An exception reply is still an answer from the device: it is shown and decoded like a normal
    // one, though the exit code is 1.
    const bool answered = status == mbsDone || status == mbsException;
    if (args.isSet(QStringLiteral("json"))) {
        QJsonObject o{{QStringLiteral("line"), port->Name()},
                      {QStringLiteral("address"), *address},
                      {QStringLiteral("request"), TFrameDecode::Hex(*pdu)}};
        if (answered) {
            o.insert(QStringLiteral("answer"), TFrameDecode::Hex(answer));
            o.insert(QStringLiteral("decoded"), TFrameDecode::AnswerText(*pdu, answer));
        } else {
            o.insert(QStringLiteral("status"), MBStatusToText(status, true));
        }
        if (status == mbsException)
            o.insert(QStringLiteral("exception"), exception);
        out() << QJsonDocument(o).toJson();
    } else {
        for (const QString& line : TFrameDecode::ExchangeLines(*pdu, status, answer, broadcast))
            out() << line << '\n';
    }
    // Devices do not reply to a broadcast, so a timeout is the expected end of one and gives 0.
    // With any other address a timeout gives 1.
    return status == mbsDone || (broadcast && status == mbsTimeout) ? 0 : 1;
}
