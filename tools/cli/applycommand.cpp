// quillon-cli apply-template: one template written to every device of its type on the lines.
#include "core/app/appsettings.h"
#include "clibus.h"
#include "cliquestions.h"
#include "commands.h"
#include "core/model/device.h"
#include "core/model/template.h"
#include "core/modbus/lineurl.h"
#include "core/workers/modbusthr.h"
#include "core/workers/portactivity.h"
#include "core/workspace/applytemplatetool.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Applies one template file to the devices on several lines through TApplyTemplateTool and prints
// a row for each result. The lines are those named with --port, or every configured line that has
// devices; --type first compares the template's own device type with the one expected. The tool's
// Ended signal sets a flag that ends the event loop, and only then are the results turned into
// rows, worded by outcomeText, and into the exit code.
QString outcomeText(TApplyResult::TOutcome outcome)
{
    switch (outcome) {
    case TApplyResult::aoWritten:
        return QCoreApplication::translate("cli", "written");
    case TApplyResult::aoRefused:
        return QCoreApplication::translate("cli", "refused");
    case TApplyResult::aoDiffers:
        return QCoreApplication::translate("cli", "differs after read-back");
    case TApplyResult::aoSkipped:
        return QCoreApplication::translate("cli", "skipped");
    case TApplyResult::aoFailed:
        return QCoreApplication::translate("cli", "failed");
    case TApplyResult::aoPending:
        // Leaves the switch for the text below it. Without a default label a compiler can warn
        // when a new outcome is not handled here.
        break;
    }
    return QCoreApplication::translate("cli", "not done");
}
} // namespace

int CmdApplyTemplate(TAppSettings& settings, const CliArgs& args)
{
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the template file."), 2);
    const QString file = args.arguments.first();
    std::vector<int> lines;
    for (const QString& name : args.values(QStringLiteral("port"))) {
        TComPortItem* port = findPort(settings, name);
        // A name in the form of a line URL gives 2, any other name not found gives 1.
        if (!port)
            return LooksLikeLineUrl(name) ? 2 : 1;
        lines.push_back(port->Number);
    }
    // Lines without devices are passed over here, while one named with --port stays in the list
    // even when it has none.
    if (lines.empty())
        for (int i = 0; i < settings.COMPorts().Count(); ++i)
            if (settings.COMPorts().Items(i).Devices().Count() > 0)
                lines.push_back(settings.COMPorts().Items(i).Number);
    const QString text = TTemplate::Read(file);
    if (args.isSet(QStringLiteral("type"))) {
        // The type is the template's; --type makes sure it is the one meant.
        const QString wanted = args.value(QStringLiteral("type"));
        // The template carries a numeric type, so a throwaway device list is used to learn its
        // name from the catalogue. If that fails the name stays empty and the message below shows
        // "?" for it.
        const auto mbid = TTemplate::DeviceMBID(text);
        const TDeviceCatalogue* catalogue = settings.COMPorts().Catalogue();
        QString name;
        if (mbid && catalogue) {
            TDevices probe;
            if (const TDevice* d = probe.AddInitialized(1, quint16(*mbid), *catalogue))
                name = d->Name();
        }
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            return fail(QCoreApplication::translate("cli", "--type %1: the template is for %2.")
                            .arg(wanted, name.isEmpty() ? QStringLiteral("?") : name),
                        2);
    }

    TPortActivity ports(TMBThreads::Instance());
    TCliQuestions questions(args.isSet(QStringLiteral("yes")));
    TApplyTemplateTool tool(settings, ports, questions);
    bool ended = false;
    // Connected before Start, so that an Ended sent while Start still runs is not missed.
    QObject::connect(&tool, &TApplyTemplateTool::Ended, [&ended] { ended = true; });
    if (!tool.Start(text, QFileInfo(file).fileName(), lines))
        return 1;
    // Ctrl+C stops the workers: the device under way fails, those not begun are left alone.
    runEventsUntil([&] {
        // Stop does not leave the loop: it turns until Ended, so a stopped run still prints its
        // results.
        if (interrupted())
            tool.Stop();
        return ended;
    });
    bool allGood = true;
    for (const TApplyResult& r : tool.Results()) {
        const QString marks = DeviceMarks(r.Name, r.TagNumber);
        out() << QStringLiteral("%1  %2  %3  %4  %5%6%7")
                     .arg(r.Line)
                     .arg(r.Address, 3)
                     .arg(r.TypeName.leftJustified(10), r.SerialNumber.leftJustified(10),
                          marks.isEmpty() ? QString() : marks + QStringLiteral("  "),
                          outcomeText(r.Outcome),
                          r.Detail.isEmpty() ? QString() : QStringLiteral(": ") + r.Detail)
              << '\n';
        // Written, skipped, written gives 0; a single refused, differing, failed or pending device
        // gives 1.
        allGood = allGood && (r.Outcome == TApplyResult::aoWritten ||
                              r.Outcome == TApplyResult::aoSkipped);
    }
    return allGood ? 0 : 1;
}
