// quillon-cli detect --sweep: devices at other line settings than their port's, and bringing
// one of them and its port together.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "clibus.h"
#include "cliquestions.h"
#include "commands.h"
#include "core/modbus/linesetting.h"
#include "core/workers/portactivity.h"
#include "core/workspace/sweeptool.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Searches one port for devices at several baud rates and data formats, prints what was found, and
// with --follow brings one found device and its port to the same setting. CmdDetectSweep checks
// the options, then drives a TSweepTool whose signals report on standard error while the event
// loop runs. Findings go to standard output as text or JSON through the two helpers. The follow
// step starts only after a complete search and refers to a finding by its index in the tool's
// list.
QString findingText(const TComPortItem& port, const TSweepFinding& f)
{
    QString text = QStringLiteral("%1  address %2  %3  ")
                       .arg(port.Name())
                       .arg(f.Address, 3)
                       .arg(f.Setting.Text().leftJustified(10));
    // For noise the line ends here, so no type, serial number or firmware is shown.
    if (f.Kind == TSweepFinding::fkNoise)
        return text + QCoreApplication::translate("cli", "something answers here at another setting");
    text += f.TypeName;
    if (!f.SerialNumber.isEmpty())
        text += QStringLiteral("  S/N ") + f.SerialNumber;
    if (!f.Firmware.isEmpty())
        text += QStringLiteral("  v") + f.Firmware;
    if (f.AtTwoSettings)
        text += QLatin1String("  ") + QCoreApplication::translate("cli", "(found at two settings)");
    return text;
}

QJsonObject findingJson(const TComPortItem& port, const TSweepFinding& f)
{
    // Noise carries the same keys as a device, so a reader of the JSON has to look at "answer" to
    // tell them apart.
    return {{QStringLiteral("port"), port.Name()},
            {QStringLiteral("address"), f.Address},
            {QStringLiteral("baud"), qint64(f.Setting.Baud)},
            {QStringLiteral("format"), ComDataFormatName(f.Setting.Format)},
            {QStringLiteral("answer"), f.Kind == TSweepFinding::fkDevice ? QStringLiteral("device")
                                                                         : QStringLiteral("noise")},
            {QStringLiteral("name"), f.TypeName},
            {QStringLiteral("serialNumber"), f.SerialNumber},
            {QStringLiteral("firmware"), f.Firmware},
            {QStringLiteral("atTwoSettings"), f.AtTwoSettings}};
}
} // namespace

int CmdDetectSweep(TAppSettings& settings, const CliArgs& args)
{
    const auto usage = [](const QString& what) { return fail(what, 2); };
    if (args.isSet(QStringLiteral("readdress")) || args.isSet(QStringLiteral("all")))
        return usage(QCoreApplication::translate("cli", "--sweep searches one port; it takes no "
                                                        "--readdress and no --all."));
    const QString portName = args.value(QStringLiteral("port"));
    if (portName.isEmpty())
        return usage(QCoreApplication::translate("cli", "--sweep wants the port: --port COMn."));
    QString why;
    const auto bauds = ParseBaudList(args.value(QStringLiteral("bauds")), &why);
    // The formats are parsed only when the baud rates were good, so that why still holds the
    // message of the first error.
    const auto formats = bauds ? ParseFormatList(args.value(QStringLiteral("formats")), &why)
                               : std::nullopt;
    if (!bauds || !formats)
        return usage(why + QLatin1Char('.'));
    const QString follow = args.value(QStringLiteral("follow"));
    // Filled only with --follow, and after these checks it holds 1 to 255. Further down, an empty
    // value means that the search was all that was wanted.
    std::optional<qint64> followAddress;
    if (args.isSet(QStringLiteral("follow"))) {
        followAddress = IntegerFromText(args.value(QStringLiteral("addr")));
        if (follow != QLatin1String("device") && follow != QLatin1String("port"))
            return usage(QCoreApplication::translate("cli", "--follow takes device or port."));
        if (!followAddress || *followAddress < 1 || *followAddress > 255)
            return usage(QCoreApplication::translate(
                "cli", "--follow wants the device's address: --addr 1..255."));
    } else if (args.isSet(QStringLiteral("addr"))) {
        return usage(QCoreApplication::translate("cli", "--addr goes with --follow."));
    }
    const QString range = args.value(QStringLiteral("range"));
    // The tool takes its address range from the settings, so --range is written there for the
    // start of the search, and the saved values are put back after Start.
    const int savedFrom = settings.DetectAddrFrom, savedTo = settings.DetectAddrTo;
    if (!range.isEmpty()) {
        const QStringList bounds = range.split(QLatin1Char('-'));
        const auto from = IntegerFromText(bounds.value(0)), to = IntegerFromText(bounds.value(1));
        // A missing bound reads as an empty string through value(), and the size check also turns
        // away extra parts. "10-20" passes, "20-10" and "1-2-3" do not.
        if (bounds.size() != 2 || !from || !to || *from < 1 || *to > 253 || *from > *to)
            return usage(QStringLiteral("--range wants FROM-TO within 1-253."));
        settings.DetectAddrFrom = int(*from);
        settings.DetectAddrTo = int(*to);
    }
    TComPortItem* port = findPort(settings, portName);
    if (!port)
        return 2;

    TPortActivity ports(TMBThreads::Instance());
    TCliQuestions questions(args.isSet(QStringLiteral("yes")));
    TSweepTool tool(settings, ports, questions);
    QTextStream err(stderr);
    QObject::connect(&tool, &TSweepTool::StatusMessage, [&err](const QString& text) {
        err << text << '\n' << Qt::flush;
    });
    // Progress can arrive many times for one setting; remembering the last one gives a single line
    // per setting.
    QString lastSetting;
    QObject::connect(&tool, &TSweepTool::Progress,
                     [&](const QString& setting, double, qint64 msLeft) {
                         if (setting == lastSetting)
                             return;
                         lastSetting = setting;
                         // The time is rounded up to whole seconds: 1500 ms becomes 2499 / 1000,
                         // shown as 2, and 0 is shown only when no time is left.
                         err << QCoreApplication::translate("cli", "Trying %1, at most %2 s left")
                                    .arg(setting)
                                    .arg((msLeft + 999) / 1000)
                             << '\n'
                             << Qt::flush;
                     });
    // Connected before Start, so an end signalled early is not missed. The variable ended releases
    // the wait below, and complete tells a full search from a stopped one.
    bool ended = false, complete = false;
    QObject::connect(&tool, &TSweepTool::Ended, [&](bool all) {
        ended = true;
        complete = all;
    });
    const bool started = tool.Start(port->Number, *bauds, *formats);
    settings.DetectAddrFrom = savedFrom;
    settings.DetectAddrTo = savedTo;
    if (!started)
        return fail(QCoreApplication::translate("cli", "%1 cannot be searched.").arg(port->Name()));
    runEventsUntil([&] { return ended; });

    const bool json = args.isSet(QStringLiteral("json"));
    QJsonArray all;
    for (const TSweepFinding& f : tool.Findings()) {
        // The array is filled in text mode too, because its emptiness decides whether the "Nothing
        // answered" line is printed. In JSON mode an empty search prints an empty array.
        all.append(findingJson(*port, f));
        if (!json)
            out() << findingText(*port, f) << '\n';
    }
    if (json)
        out() << QJsonDocument(all).toJson();
    else if (all.isEmpty())
        out() << QCoreApplication::translate("cli", "Nothing answered at any of these settings.\n");
    // What was found is written out before a stopped search is reported, so partial results are
    // not lost.
    out().flush();
    if (!complete)
        return fail(QCoreApplication::translate("cli", "The search was stopped before its end."));
    if (!followAddress)
        return 0;

    // The device to move: the one answer of a device at that address at another setting.
    int index = -1, candidates = 0;
    // The index is that of the last match, and it is used only when there was exactly one. With
    // two matches the choice would be a guess, so the user is told to narrow the search.
    for (int i = 0; i < int(tool.Findings().size()); ++i)
        if (tool.Findings()[size_t(i)].Address == *followAddress && tool.CanFollow(i)) {
            index = i;
            ++candidates;
        }
    if (candidates != 1)
        return fail(candidates == 0
                        ? QCoreApplication::translate(
                              "cli", "no device answered at address %1 at another setting.")
                              .arg(*followAddress)
                        : QCoreApplication::translate(
                              "cli", "address %1 answered at more than one other setting; "
                                     "search again with --bauds and --formats narrowed to one.")
                              .arg(*followAddress));
    // The port's setting before the change is the yardstick for both directions: the port must
    // move away from it, or the device must arrive at it.
    const TLineSetting before{port->Baudrate(), port->DataFormat};
    if (follow == QLatin1String("port")) {
        tool.PortFollowsDevice(index);
        if (TLineSetting{port->Baudrate(), port->DataFormat} == before)
            return 1; // the user said no
        return 0;
    }
    tool.DeviceFollowsLine(index);
    // The change runs on the port in the background, so events are processed until the port is
    // free again; the finding is looked at after that.
    runEventsUntil([&] { return !ports.IsPortBusy(port->Number); });
    // Success means that the finding now carries the port's setting; anything else gives 1.
    return tool.Findings()[size_t(index)].Setting == before ? 0 : 1;
}
