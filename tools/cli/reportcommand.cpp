// quillon-cli report: the commissioning report of lines as HTML or CSV.
#include "core/app/appsettings.h"
#include "clibus.h"
#include "commands.h"
#include "core/modbus/lineurl.h"
#include "core/workspace/commissioningreport.h"
#include "core/model/device.h"

#include <QCoreApplication>

// Collects the lines to report, runs readDevice on each of their devices, then builds one HTML or
// CSV text and saves it to the file given as first argument. The format and the file name are
// checked before a device is read, so a mistyped call ends at once with code 2. The text is built
// after the readings because it is made from the same line objects.
int CmdReport(TAppSettings& settings, const CliArgs& args)
{
    const QString format = args.value(QStringLiteral("format"));
    if (format != QLatin1String("html") && format != QLatin1String("csv"))
        return fail(QCoreApplication::translate("cli", "--format takes html or csv."), 2);
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the report's file."), 2);
    std::vector<TComPortItem*> lines;
    for (const QString& name : args.values(QStringLiteral("port"))) {
        TComPortItem* port = findPort(settings, name);
        if (!port)
            return LooksLikeLineUrl(name) ? 2 : 1;
        lines.push_back(port);
    }
    // Without --port the report covers the configured lines that have at least one device; a line
    // named with --port stays in even when it has none.
    if (lines.empty())
        for (int i = 0; i < settings.COMPorts().Count(); ++i)
            if (settings.COMPorts().Items(i).Devices().Count() > 0)
                lines.push_back(&settings.COMPorts().Items(i));
    int devices = 0;
    for (TComPortItem* line : lines)
        for (int i = 0; i < line->Devices().Count(); ++i, ++devices)
            readDevice(line->Devices().Items(i));
    if (devices == 0)
        return fail(QCoreApplication::translate(
            "cli", "no devices are known on these lines; run \"quillon-cli detect\" first."));
    const QString file = args.arguments.first();
    const QString text = format == QLatin1String("html")
                             ? TCommissioningReport::Html(lines, QDateTime::currentDateTime())
                             : TCommissioningReport::Csv(lines);
    // Save returns an error text, and an empty one means success.
    if (const QString error = TCommissioningReport::Save(file, text); !error.isEmpty())
        return fail(QCoreApplication::translate("cli", "cannot save \"%1\": %2").arg(file, error));
    out() << QCoreApplication::translate("cli", "Report of %n device(s) saved as %1", nullptr, devices)
                 .arg(file)
          << '\n';
    return 0;
}
