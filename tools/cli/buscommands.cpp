// quillon-cli on the bus: detection, identification, reading, writing, templates, logic test.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "core/catalogue/typesdbmgr.h"
#include "clibus.h"
#include "clipage.h"
#include "core/modbus/lineurl.h"
#include "commands.h"
#include "core/model/convert.h"
#include "core/model/valuecheck.h"
#include "core/model/devinforecords.h"
#include "core/model/device.h"
#include "core/model/template.h"
#include "core/workers/detectdevices.h"
#include "core/workers/workerresults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {
// Carries out the commands that work with devices on a bus: each one checks its arguments, runs
// workers or a register page, prints what the device objects then hold and returns an exit code.
// Searching fills the ports' device lists, which printDevices reads; the register commands work on
// one device given as a Target. Values typed by the user go through setValues into the registers
// in memory, and writeChanged sends them and reports what was not taken. Each Read, Write or
// RegisterEdited on a page is followed by Wait before its results are used.
QJsonObject deviceJson(const TDevice& d)
{
    QJsonObject o{{QStringLiteral("address"), d.FAddress},
                  {QStringLiteral("mbid"), MBIDKey(d.FMBID)},
                  {QStringLiteral("name"), d.Name()},
                  {QStringLiteral("serialNumber"), d.SerialNumber()},
                  {QStringLiteral("firmware"), d.SoftVer()},
                  {QStringLiteral("registers"), d.Regs().Count()}};
    // The name the user gave it and its tag number, when it has them.
    if (const QString name = d.UserName(); !name.isEmpty())
        o.insert(QStringLiteral("userName"), name);
    if (const QString tag = d.TagNumber(); !tag.isEmpty())
        o.insert(QStringLiteral("tagNumber"), tag);
    // With a null report these five keys are left out, not written empty, so whoever reads the
    // JSON must expect them to be missing.
    if (const TReportSlave* r = d.ReportSlave()) {
        o.insert(QStringLiteral("manufacturer"), r->ManufacturerName());
        o.insert(QStringLiteral("deviceName"), r->DeviceName());
        o.insert(QStringLiteral("bootloader"), r->BootloaderVer());
        o.insert(QStringLiteral("inputs"), r->InputsDescr());
        o.insert(QStringLiteral("outputs"), r->OutputsDescr());
    }
    if (!d.FDeviceId.empty()) {
        o.insert(QStringLiteral("vendor"), d.DeviceIdObject(0));
        o.insert(QStringLiteral("productCode"), d.DeviceIdObject(1));
        o.insert(QStringLiteral("revision"), d.DeviceIdObject(2));
    }
    if (d.IsUserType())
        o.insert(QStringLiteral("deviceIdStatus"), d.FDeviceIdStatus);
    // Both statuses are set without a condition, so the outcome of a query shows even where the
    // keys it would have filled are absent.
    o.insert(QStringLiteral("reportSlaveStatus"), d.FReportSlaveStatus);
    o.insert(QStringLiteral("devInfoStatus"), d.FDevInfoStatus);
    return o;
}

// Appends every device to the array in text mode too, because CmdDetect looks at the array to
// decide whether anything was found. The JSON is printed by the caller after the last port, which
// gives one array for all ports.
void printDevices(const TComPortItem& port, bool json, QJsonArray& all)
{
    for (int i = 0; i < port.Devices().Count(); ++i) {
        const TDevice& d = port.Devices().Items(i);
        QJsonObject o = deviceJson(d);
        o.insert(QStringLiteral("port"), port.Name());
        all.append(o);
        if (!json)
            out() << port.Name() << "  " << QString::number(d.FAddress).rightJustified(3) << "  " << MBIDKey(d.FMBID)
                  << "  " << d.Name() << (d.UserName().isEmpty() ? QString() : QStringLiteral("  ") + d.Marks())
                  << (d.SerialNumber().isEmpty() ? QString() : QStringLiteral("  S/N ") + d.SerialNumber())
                  << (d.SoftVer().isEmpty() ? QString() : QStringLiteral("  v") + d.SoftVer()) << '\n';
    }
}

// Serves both forms of output: printRegisters takes the value and the unit of its text rows from
// this object. Value and raw come from the register's current value, which after setValues or a
// loaded template need not be what the device holds.
QJsonObject registerJson(TRegister& r)
{
    // A mask of 0 means no mask and gives an empty string, so the key is present for each
    // register.
    return QJsonObject{{QStringLiteral("address"), QStringLiteral("0x") + hexText(r.RegNo, 4)},
                       {QStringLiteral("mask"), r.Mask ? QStringLiteral("0x") + hexText(r.Mask, 4) : QString()},
                       {QStringLiteral("name"), r.Name},
                       {QStringLiteral("value"), r.RawToStr(r.CurrentRawValue(), true)},
                       {QStringLiteral("raw"), r.CurrentRawValue().ToString()},
                       {QStringLiteral("unit"), r.GetValueUnit()},
                       {QStringLiteral("status"), r.LastOpStatus},
                       {QStringLiteral("readOnly"), r.IsReadOnly()},
                       {QStringLiteral("changed"), r.Changed()}};
}

// Lists the registers in the device's own order, leaving out hidden ones and those that do not
// exist. JSON is gathered first and printed as one array after the loop, so a selection without
// registers still gives an empty array.
void printRegisters(TDevice& d, bool json, bool changedOnly = false)
{
    QJsonArray list;
    for (int i = 0; i < d.Regs().Count(); ++i) {
        TRegister& r = d.Regs().Items(i);
        if (!r.Exists || r.IsHidden() || (changedOnly && !r.Changed()))
            continue;
        const QJsonObject o = registerJson(r);
        list.append(o);
        // A mask such as ":0x00FF" is 7 characters long, the width it is padded to, so the names
        // line up whether or not a register has one.
        if (!json)
            out() << "0x" << hexText(r.RegNo, 4) << (r.Mask ? QStringLiteral(":0x") + hexText(r.Mask, 4) : QString()).leftJustified(7)
                  << "  " << r.Name.leftJustified(32) << "  " << o.value(QStringLiteral("value")).toString()
                  << (o.value(QStringLiteral("unit")).toString().isEmpty() ? QString() : QLatin1Char(' ') + o.value(QStringLiteral("unit")).toString())
                  << (r.IsReadOnly() ? QStringLiteral("  (read only)") : QString()) << '\n';
    }
    if (json)
        out() << QJsonDocument(list).toJson();
}

// "NAME=VALUE" or "ADDR=VALUE": sets current values; false with a message on the first error.
bool setValues(TDevice& d, const QStringList& assignments)
{
    // Assignments take effect one after the other: when a later one is wrong, the earlier values
    // stay in the registers. Both callers then return before anything goes to the device.
    for (const QString& a : assignments) {
        // Split at the last "=", so a name may contain one: "A=B=5" gives the name "A=B" and the
        // text "5". An index of -1 means there is no sign and 0 means the name is empty; both are
        // refused.
        const qsizetype eq = a.lastIndexOf(QLatin1Char('='));
        if (eq <= 0) {
            fail(QStringLiteral("\"%1\" is no NAME=VALUE or ADDRESS=VALUE.").arg(a), 2);
            return false;
        }
        const QString key = a.left(eq).trimmed(), text = a.mid(eq + 1);
        std::vector<TRegister*> regs;
        // Goes through the whole list instead of stopping at the first match, because a second
        // register of the same name has to be noticed below.
        for (int i = 0; i < d.Regs().Count(); ++i)
            if (d.Regs().Items(i).Name.compare(key, Qt::CaseInsensitive) == 0)
                regs.push_back(&d.Regs().Items(i));
        if (regs.size() > 1) {
            // Each would get the value: the user names the one meant by its address.
            QStringList candidates;
            // Bit and Input together tell the kinds apart; a holding register is listed without a
            // prefix.
            for (const TRegister* r : regs)
                candidates << QStringLiteral("%1 (%2%3)")
                                  .arg(r->Name, r->Bit ? (r->Input ? QStringLiteral("discrete input ") : QStringLiteral("coil "))
                                                : r->Input ? QStringLiteral("input ") : QString(),
                                       QStringLiteral("0x") + hexText(r->RegNo, 4));
            fail(QCoreApplication::translate("cli", "\"%1\" names %2 registers: %3; give the one "
                                                    "meant by its address.")
                     .arg(key)
                     .arg(regs.size())
                     .arg(candidates.join(QStringLiteral(", "))),
                 2);
            return false;
        }
        // The key is tried as an address only when no name matched, so a register whose name is a
        // number is found by that name.
        if (regs.empty())
            if (const auto address = IntegerFromText(key)) {
                // Several registers may come back for one address. The refusal of more than one
                // match above concerns names only, so the loop below sets the value on each of
                // them.
                regs = d.Regs().FindRegistersByRegNo(*address, 0);
                // Inputs are never written, and coils, which share the holding registers'
                // addresses, are named by their names.
                std::erase_if(regs, [](const TRegister* r) { return r->Input || r->Bit; });
            }
        // Also reached for an address with nothing but inputs or coils, since the filter above has
        // emptied the list by then.
        if (regs.empty()) {
            fail(QCoreApplication::translate("cli", "the device has no register \"%1\".").arg(key), 2);
            return false;
        }
        // A name leaves one register here, an address perhaps several; the refusal needs all of
        // them to be read only.
        if (std::all_of(regs.begin(), regs.end(), [](const TRegister* r) { return r->IsReadOnly(); })) {
            fail(QCoreApplication::translate("cli", "%1 is read only: the device does not take a value for it.")
                     .arg(regs.front()->Name),
                 2);
            return false;
        }
        for (TRegister* r : regs) {
            TRawValue raw;
            QString why;
            // Checked as the grid's editors check what is typed: a number the register cannot
            // hold or that lies outside its limits is never sent.
            if (!ValueFromText(*r, text, &raw, &why)) {
                fail(QStringLiteral("\"%1\" is no value for %2 (%3).").arg(text, r->Name, why), 2);
                return false;
            }
            // A number with more decimals than the register keeps is rounded: said, not hidden.
            const QString stored = r->RawToStr(raw, false);
            // Both texts are turned into numbers first, so "4" and "4.0" count as the same. With a
            // register of one decimal, 21.37 is kept as 21.4: the user is told on stderr and the
            // value is still set.
            const auto typed = LocaleTextToDouble(text.trimmed()), kept = LocaleTextToDouble(stored);
            if (typed && kept && *typed != *kept)
                QTextStream(stderr) << QCoreApplication::translate("cli", "%1: %2 is written as %3.")
                                           .arg(r->Name, text.trimmed(), stored)
                                    << '\n';
            // Changes the register in memory only; sending it, or trying it out, is left to the
            // caller.
            r->SetCurrentRawValue(raw);
        }
    }
    return true;
}

// Writes the edited values (every value with all) and names each value the device did not take
// and, when the settings have the read after writing, each it reads back otherwise.
int writeChanged(TCliPage& page, bool all, bool followBaudrate)
{
    TRegisterPageTool& tool = page.Tool();
    // The tool's flag asks for changed values only, hence the negation here and at Write. Asking
    // beforehand makes a write with nothing to send a failure; otherwise both lists below would be
    // empty and it would pass for a success.
    if (!tool.HasValuesToWrite(!all))
        return fail(QCoreApplication::translate("cli", "nothing to write."));
    // The command asked for the write; the port follows a new baud rate with --yes only.
    page.Questions().Answer(QString::fromLatin1(TRegisterPageTool::WriteWarningName), dbOK);
    // The answers are stored under the questions' names before Write starts, as the tool may ask
    // while it works and nobody is at a dialog to reply.
    page.Questions().Answer(QString::fromLatin1(TRegisterPageTool::BaudQuestionName),
                            followBaudrate ? dbYes : dbNo);
    tool.Write(!all);
    page.Wait();
    QStringList unwritten;
    // Read only after Wait, when the write and any reading back have ended.
    for (const auto& [r, value] : tool.Unwritten())
        unwritten << QStringLiteral("%1 = %2").arg(r->Name, r->RawToStr(value, false));
    QStringList differ;
    // The pair holds the value that was written, while DeviceRawValue is the one read back: 4 sent
    // and 5 returned is shown as "= 5 (written: 4)".
    for (const auto& [r, value] : tool.ReadBackDiffers())
        differ << QStringLiteral("%1 = %2 (written: %3)")
                      .arg(r->Name, r->RawToStr(r->DeviceRawValue(), false), r->RawToStr(value, false));
    if (!unwritten.isEmpty())
        fail(QCoreApplication::translate("cli", "%1 registers were not written: %2.")
                 .arg(unwritten.size())
                 .arg(unwritten.join(QStringLiteral(", "))));
    if (!differ.isEmpty())
        fail(QCoreApplication::translate("cli", "The device reads back otherwise: %1.")
                 .arg(differ.join(QStringLiteral(", "))));
    // Either list alone makes the command fail, and one run can print both messages.
    return unwritten.isEmpty() && differ.isEmpty() ? 0 : 1;
}
} // namespace

// Searches the chosen ports with one worker for each and then prints the ports' device lists. The
// settings carry the options to the workers: they are changed, the workers are built and run, and
// the former values are put back along the way. With --sweep all of this is left to
// CmdDetectSweep.
int CmdDetect(TAppSettings& settings, const CliArgs& args)
{
    if (args.isSet(QStringLiteral("sweep")))
        return CmdDetectSweep(settings, args);
    // Options that only a sweep understands are refused, not ignored, so that a forgotten --sweep
    // does not quietly run a plain search.
    for (const char* option : {"bauds", "formats", "follow", "addr", "yes"})
        if (args.isSet(QLatin1String(option)))
            return fail(QStringLiteral("--%1 goes with --sweep.").arg(QLatin1String(option)), 2);
    const bool json = args.isSet(QStringLiteral("json"));
    const bool readdress = args.isSet(QStringLiteral("readdress"));
    const bool quick = args.isSet(QStringLiteral("quick"));
    const QString portName = args.value(QStringLiteral("port"));
    const QString range = args.value(QStringLiteral("range"));
    std::vector<TComPortItem*> ports;
    if (!portName.isEmpty()) {
        if (TComPortItem* p = findPort(settings, portName))
            ports.push_back(p);
        else
            return LooksLikeLineUrl(portName) ? 2 : 1;
    } else {
        // Without --port, a port must be both active and present to be searched. One named with
        // --port is taken without these two tests.
        for (int i = 0; i < settings.COMPorts().Count(); ++i)
            if (settings.COMPorts().Items(i).Active && settings.COMPorts().Items(i).COStatus() == csExists)
                ports.push_back(&settings.COMPorts().Items(i));
    }
    if (ports.empty())
        return fail(QCoreApplication::translate("cli", "no port to search."));
    // --quick, --wait and --range hold for this run only; the saved settings stay as they are.
    const QString waitText = args.value(QStringLiteral("wait"));
    // Empty means --wait was not given and the saved timeout holds. "auto" could not stand for
    // that, as it is itself a value of the setting.
    std::optional<int> wait;
    if (!waitText.isEmpty()) {
        // Looks at the option and not at the setting: a quick search switched on in the saved
        // settings does not make --wait valid without --quick.
        if (!quick)
            return fail(QStringLiteral("--wait goes with --quick."), 2);
        if (waitText.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
            wait = TAppSettings::QDDTimeoutAuto;
        else if (const auto ms = IntegerFromText(waitText); ms && *ms >= 1 && *ms <= 60000)
            wait = int(*ms);
        else
            return fail(QStringLiteral("--wait wants auto or a number of ms (1-60000)."), 2);
    }
    const bool savedQuick = settings.QuickDevicesDetection;
    const int savedWait = settings.QDDTimeout;
    const int savedFrom = settings.DetectAddrFrom, savedTo = settings.DetectAddrTo;
    // --quick can only switch the quick search on; leaving it out keeps whatever the settings say.
    settings.QuickDevicesDetection = savedQuick || quick;
    if (wait)
        settings.QDDTimeout = *wait;
    if (!range.isEmpty()) {
        // value() returns an empty string for a part that is not there, so text without a dash is
        // refused without reading past the list. "5-5" is one address; "10-5", "0-20" and "1-2-3"
        // are refused.
        const QStringList bounds = range.split(QLatin1Char('-'));
        const auto from = IntegerFromText(bounds.value(0)), to = IntegerFromText(bounds.value(1));
        if (bounds.size() != 2 || !from || !to || *from < 1 || *to > 253 || *from > *to)
            return fail(QStringLiteral("--range wants FROM-TO within 1-253."), 2);
        settings.DetectAddrFrom = *from;
        settings.DetectAddrTo = *to;
    }
    std::vector<TModbusThr*> workers;
    QStringList unreachable;
    for (TComPortItem* p : ports) {
        auto* w = new TMBDetectDevicesThr(p, QCoreApplication::instance(), readdress ? dmReaddress : dmScanAll);
        // The callback holds unreachable by reference, so it must have run for each worker before
        // this function returns. The cast is valid because the callback is set on a worker of just
        // that type.
        w->SetOnTerminate([&unreachable](TModbusThr* t) {
            auto& scan = *static_cast<TMBDetectDevicesThr*>(t);
            if (!scan.Unreachable().isEmpty())
                unreachable << scan.Unreachable();
            // Hands over the findings while the worker still exists; printDevices later reads the
            // ports and not the workers.
            TakeDetectionResult(scan);
        });
        workers.push_back(w);
    }
    // These two go back before the workers are run, so a worker has to take them when it is
    // constructed. The address range stays in the settings until runWorkers has returned.
    settings.QuickDevicesDetection = savedQuick;
    settings.QDDTimeout = savedWait;
    // Sent to stderr, which keeps the JSON on stdout free of it.
    if (readdress)
        QTextStream(stderr) << QCoreApplication::translate("cli", "Readdressing devices that answer at 255; connect them one after the other, Ctrl+C ends.\n");
    runWorkers(workers);
    settings.DetectAddrFrom = savedFrom;
    settings.DetectAddrTo = savedTo;
    QJsonArray all;
    for (TComPortItem* p : ports)
        printDevices(*p, json, all);
    // JSON is printed even for an empty array. In text, "No devices found" is held back when a
    // line could not be searched, because nothing is known about that line.
    if (json)
        out() << QJsonDocument(all).toJson();
    else if (all.isEmpty() && unreachable.isEmpty())
        out() << QCoreApplication::translate("cli", "No devices found.\n");
    // Flushed so that the list comes out ahead of the failure messages.
    out().flush();
    // A line that could not be searched is no empty line: a script must tell the two apart.
    for (const QString& why : unreachable)
        fail(why);
    // Finding no device is still a success; only a line that could not be searched gives 1.
    return unreachable.isEmpty() ? 0 : 1;
}

// Prints whatever identify brought, even after a failure, and only then picks the exit code. A
// user type is judged by its device identification status, any other device by the records it
// returned.
int CmdInfo(const Target& t, const CliArgs& args)
{
    const bool json = args.isSet(QStringLiteral("json"));
    TDevice& d = *t.device;
    identify(d);
    // QJsonObject keeps its keys sorted, so the text rows come in alphabetical order and not in
    // the order deviceJson inserts them.
    const QJsonObject o = deviceJson(d);
    if (json)
        out() << QJsonDocument(o).toJson();
    else
        for (auto it = o.begin(); it != o.end(); ++it)
            out() << it.key().leftJustified(18) << it.value().toVariant().toString() << '\n';
    // Another maker's device that does not name itself (exception 1) is simply not named.
    if (d.IsUserType())
        return d.FDeviceIdStatus == mbsDone || d.FDeviceIdStatus == mbsException
                   ? 0
                   : fail(QCoreApplication::translate("cli", "the device did not answer."));
    // One of the two records is enough to count as identified.
    return d.ReportSlave() || d.DevInfo() ? 0 : fail(QCoreApplication::translate("cli", "the device did not identify itself."));
}

int CmdRead(const Target& t, const CliArgs& args)
{
    const bool json = args.isSet(QStringLiteral("json"));
    // Counts the registers that could not be read. The list is printed regardless, and the count
    // decides the exit code at the end.
    const int failed = readDevice(*t.device);
    if (!json)
        out() << QCoreApplication::translate("cli", "%1 at address %2 on %3")
                     .arg(t.device->NameAndMarks())
                     .arg(t.device->FAddress)
                     .arg(t.port->Name())
              << '\n';
    printRegisters(*t.device, json);
    return failed == 0 ? 0 : fail(QCoreApplication::translate("cli", "%1 registers could not be read.").arg(failed));
}

int CmdWrite(const Target& t, const CliArgs& args)
{
    const bool all = args.isSet(QStringLiteral("all-registers"));
    const bool yes = args.isSet(QStringLiteral("yes"));
    // --all-registers may stand alone. Together with assignments, these are set first and then
    // every value is written, the assigned ones included.
    if (args.arguments.isEmpty() && !all)
        return fail(QCoreApplication::translate("cli", "give NAME=VALUE or ADDRESS=VALUE to write."), 2);
    // All assignments are checked before the page exists, so a mistake in the last one means that
    // none is sent.
    if (!setValues(*t.device, args.arguments))
        return 2;
    TCliPage page(*t.device, yes);
    return writeChanged(page, all, yes);
}

int CmdSaveTemplate(const Target& t, const CliArgs& args)
{
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the template file."), 2);
    const QString file = args.arguments.first();
    TCliPage page(*t.device, false);
    // The template is saved from the page's registers, so the read has to be finished first.
    page.Tool().Read();
    page.Wait();
    if (const QString error = page.Tool().SaveTemplate(file); !error.isEmpty())
        return fail(QCoreApplication::translate("cli", "cannot save \"%1\": %2").arg(file, error));
    out() << QCoreApplication::translate("cli", "Saved %1").arg(file) << '\n';
    return 0;
}

// Loads a template over the values just read and lists what differs; with --write it also sends
// those values. The read comes before LoadTemplate so that the comparison is with the device's
// present state. Without --write the command ends after the list and the device keeps its
// settings.
int CmdLoadTemplate(const Target& t, const CliArgs& args)
{
    const bool write = args.isSet(QStringLiteral("write"));
    const bool yes = args.isSet(QStringLiteral("yes"));
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the template file."), 2);
    const QString file = args.arguments.first();
    const QString text = TTemplate::Read(file);
    TCliPage page(*t.device, yes);
    page.Tool().Read();
    page.Wait();
    // The settings are kept only when the template's values go to the device.
    const TRegisterPageTool::TTemplateLoad load =
        page.Tool().LoadTemplate(text, QFileInfo(file).fileName(), write);
    switch (load.Result) {
    case TTemplate::lrWrongDevice:
        return fail(TTemplate::WrongDeviceText());
    case TTemplate::lrNoValues:
        return fail(TTemplate::NoValuesText());
    case TTemplate::lrLoaded:
        break;
    }
    // An empty Backup means the device's settings could not be kept, so the command stops here,
    // before any value is sent.
    if (write && load.Backup.isEmpty())
        return fail(load.Error);
    out() << QCoreApplication::translate("cli", "Loaded values that differ from the device:\n");
    printRegisters(*t.device, false, true);
    if (!write)
        return 0;
    // Flushed at once, so the user has the path of the kept settings before writing begins, even
    // if the write then breaks off.
    out() << QCoreApplication::translate("cli", "Settings kept in %1").arg(load.Backup) << '\n' << Qt::flush;
    return writeChanged(page, false, yes);
}

// Shows which values change when one register takes a trial value. The device is read first and
// the trial value set on top of that, so the list at the end compares with fresh values.
int CmdLogicTest(const Target& t, const CliArgs& args)
{
    if (args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the register and its trial value as NAME=VALUE."), 2);
    TDevice& d = *t.device;
    TCliPage page(d, false);
    page.Tool().Read();
    page.Wait();
    if (!setValues(d, args.arguments))
        return 2;
    TRegister* tested = nullptr;
    // Takes the first changed register in the device's order, not in the order of the arguments;
    // with several assignments only that one is tried. If none counts as changed, tested stays
    // null and the message below follows.
    for (int i = 0; i < d.Regs().Count() && !tested; ++i)
        if (d.Regs().Items(i).Changed())
            tested = &d.Regs().Items(i);
    if (!tested || tested->RegsToReadTypeID.empty())
        return fail(QCoreApplication::translate("cli", "that register has no dependent registers to test."));
    // The command asked for the trial.
    page.Questions().Answer(QString::fromLatin1(TRegisterPageTool::TestWarningName), dbOK);
    // Starts the trial, whose warning has been answered just above; Wait lets it finish before the
    // registers are listed.
    page.Tool().RegisterEdited(*tested);
    page.Wait();
    out() << QCoreApplication::translate("cli", "With the trial value in force (the device keeps its old value):\n");
    printRegisters(d, false, true);
    return 0;
}
