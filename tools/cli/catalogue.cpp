// quillon-cli catalogue ...: the device type catalogue for its authors.
#include "core/base/integertext.h"
#include "core/catalogue/textforms.h"
#include "clibus.h"
#include "core/catalogue/typesdbmgr.h"
#include "core/catalogue/usercatalogue.h"
#include "commands.h"
#include "core/model/device.h"
#include "core/platform/programfolder.h"
#include "core/script/calcscript.h"
#include "core/script/scriptprogram.h"

#include <QDir>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// An empty name picks the manager's default constructor; any other name is handed to it as the
// file to open. Each call makes a new manager, and callers that use it within one expression lose
// it at the end of that statement.
std::unique_ptr<TTypesDBMgr> openCatalogue(const QString& file)
{
    return file.isEmpty() ? std::make_unique<TTypesDBMgr>() : std::make_unique<TTypesDBMgr>(file);
}

// Joins the numbers with semicolons: 3, 7 and 12 become "3;7;12", and an empty array gives an
// empty string.
QString regsArray(const TRegsArray& a)
{
    QStringList items;
    for (qint32 v : a)
        items << QString::number(v);
    return items.join(QLatin1Char(';'));
}

// Flattens one register into a JSON object in which a fixed setting and its script are separate
// keys, such as "point" and "pointCode". The address and the mask are text padded to four
// hexadecimal digits, so register 10 reads "0x000A".
QJsonObject registerRecordJson(TRegister& r)
{
    QJsonObject o{{QStringLiteral("id"), r.ID},
                  {QStringLiteral("regTypeId"), r.RegTypeID},
                  {QStringLiteral("address"), QStringLiteral("0x") + hexText(r.RegNo, 4)},
                  {QStringLiteral("count"), r.RegCount},
                  {QStringLiteral("separated"), r.Separated},
                  {QStringLiteral("mask"), QStringLiteral("0x") + hexText(r.Mask, 4)},
                  {QStringLiteral("format"), RegFormatName(r.RegFormat)},
                  {QStringLiteral("formatCode"), r.RegFormatCode},
                  {QStringLiteral("point"), r.Point},
                  {QStringLiteral("pointCode"), r.PointCode},
                  {QStringLiteral("min"), QString::number(r.MinValue)},
                  {QStringLiteral("minCode"), r.MinValueCode},
                  {QStringLiteral("max"), QString::number(r.MaxValue)},
                  {QStringLiteral("maxCode"), r.MaxValueCode},
                  {QStringLiteral("units"), r.ValueUnits},
                  {QStringLiteral("views"), qint64(r.FViews)},
                  {QStringLiteral("rw"), qint64(r.RWAccessMask)},
                  {QStringLiteral("editor"), r.Editor},
                  {QStringLiteral("priority"), r.UpdPriority},
                  {QStringLiteral("fromFirm"), r.FromFirm},
                  {QStringLiteral("name"), r.Name},
                  {QStringLiteral("description"), r.Desc},
                  {QStringLiteral("hide"), r.HideCode},
                  {QStringLiteral("read"), r.ReadCode},
                  {QStringLiteral("write"), r.WriteCode},
                  {QStringLiteral("srcRegs"), regsArray(r.SrcRegsTypeID)},
                  {QStringLiteral("regsToRead"), regsArray(r.RegsToReadTypeID)}};
    // The key "list" is written only for a register with a value list, so readers of the JSON must
    // expect it to be missing.
    if (r.ValueList) {
        QJsonArray items;
        for (const TValueListItem& item : r.ValueList->Items)
            items.append(QJsonObject{{QStringLiteral("pos"), item.PosID},
                                     {QStringLiteral("value"), QString::number(item.Value)},
                                     {QStringLiteral("text"), item.Desc}});
        o.insert(QStringLiteral("list"), items);
    }
    return o;
}

// Compiles each script of the device's registers as it would run; one line per problem.
int checkScripts(TDevice& d, QTextStream& out)
{
    int problems = 0;
    for (int i = 0; i < d.Regs().Count(); ++i) {
        const TRegister& r = d.Regs().Items(i);
        // Pairs each script with the word that names it in the message. A further kind of script
        // is checked only once it has a row here.
        const std::pair<const char*, QString> scripts[] = {
            {"read", r.ReadCode},   {"write", r.WriteCode},      {"point", r.PointCode},
            {"hide", r.HideCode},   {"format", r.RegFormatCode}, {"min", r.MinValueCode},
            {"max", r.MaxValueCode}};
        for (const auto& [kind, script] : scripts) {
            if (script.isEmpty())
                continue;
            // An empty result means that the script compiled. At most one error comes back for a
            // script, so each script adds no more than one to the count.
            const std::optional<TScriptError> error = CheckCalcScript(script, TScriptIdent());
            if (!error)
                continue;
            ++problems;
            // The ID goes in by its own arg() and the four texts by a single call, which fills %2
            // to %5 in one pass. With chained calls, a "%3" inside a register's name would be
            // taken for a marker and replaced.
            out << MBIDKey(d.FMBID) << " " << d.Name() << ", "
                << QCoreApplication::translate("cli", "register %1 \"%2\" (0x%3), %4 script: %5")
                       .arg(r.ID)
                       .arg(r.Name, hexText(r.RegNo, 4), QLatin1String(kind), error->Text())
                << '\n';
        }
    }
    return problems;
}

} // namespace

// Gathers the catalogue's types and the user's before choosing the output form, so JSON and text
// show the same types in the same order, the user's last.
int CmdCatalogueTypes(const CliArgs& args)
{
    const bool detectable = args.isSet(QStringLiteral("detectable"));
    const bool byMbid = args.isSet(QStringLiteral("by-mbid"));
    const bool json = args.isSet(QStringLiteral("json"));
    auto db = openCatalogue(args.value(QStringLiteral("file")));
    // The argument is the reverse of the option: --by-mbid passes false, the value that
    // CmdCatalogueCheck uses too.
    const TDevicesSimpleInfo list = detectable ? db->GetDetectableDevices(!byMbid) : db->GetSupportedDevices(!byMbid);
    // The user's types have registers and are never detected.
    const TDevicesSimpleInfo own = detectable ? TDevicesSimpleInfo() : TUserCatalogue().Types();
    QTextStream out(stdout);
    if (json) {
        QJsonArray a;
        for (const auto& t : list)
            a.append(QJsonObject{{QStringLiteral("mbid"), MBIDKey(t.MBID)},
                                 {QStringLiteral("name"), t.Name},
                                 {QStringLiteral("description"), t.Description},
                                 {QStringLiteral("user"), false}});
        // The user's types are shown without an MBID: the key stays, with null as its value, so
        // that all entries have the same keys.
        for (const auto& t : own)
            a.append(QJsonObject{{QStringLiteral("mbid"), QJsonValue()},
                                 {QStringLiteral("name"), t.Name},
                                 {QStringLiteral("description"), t.Description},
                                 {QStringLiteral("user"), true}});
        out << QJsonDocument(a).toJson();
        return 0;
    }
    // Turns each run of line breaks into one space, so that a description cannot break its line:
    // "a", two line breaks and "b" become "a b". The JSON above keeps descriptions unchanged.
    const auto oneLine = [](QString text) { return text.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" ")); };
    for (const auto& t : list)
        out << MBIDKey(t.MBID) << "  " << t.Name << "  " << oneLine(t.Description) << '\n';
    // Dashes fill the MBID column. The two spaces before the description are added only when there
    // is one, so the line has no trailing blanks.
    for (const auto& t : own)
        out << "-----  " << t.Name << "  " << QCoreApplication::translate("cli", "(user's)")
            << (t.Description.isEmpty() ? QString() : QStringLiteral("  ") + oneLine(t.Description)) << '\n';
    return 0;
}

// Returns 2 for a missing or malformed MBID, 1 when the catalogue has no such type and 0 after
// printing. InitDevice fills one device, and both output forms are taken from it.
int CmdCatalogueDevice(const CliArgs& args)
{
    const bool json = args.isSet(QStringLiteral("json"));
    const QString file = args.value(QStringLiteral("file"));
    if (args.arguments.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::translate("cli", "catalogue device: give the MBID (decimal, $hex or 0xhex).\n");
        return 2;
    }
    const auto mbid = IntegerFromText(args.arguments.first());
    // The range is checked before the cast to quint16 below, which would turn 65536 into 0 and
    // look up a different type. The test for an empty result comes first because the value may not
    // be read without it.
    if (!mbid || *mbid < 0 || *mbid > 0xFFFF) {
        QTextStream(stderr) << QCoreApplication::translate("cli",
                                                           "catalogue device: \"%1\" is no MBID.\n")
                                   .arg(args.arguments.first());
        return 2;
    }
    TDevice d(nullptr);
    // InitDevice receives nothing but the device, so the MBID must be set before the call.
    d.FMBID = quint16(*mbid);
    // The temporary manager is gone once this condition is evaluated; what is printed below comes
    // from the device alone.
    if (!openCatalogue(file)->InitDevice(d)) {
        QTextStream(stderr) << QCoreApplication::translate("cli", "catalogue device: no device type has the MBID %1.\n").arg(MBIDKey(d.FMBID));
        return 1;
    }
    QJsonArray regs, functions, checks;
    for (int i = 0; i < d.Regs().Count(); ++i)
        regs.append(registerRecordJson(d.Regs().Items(i)));
    for (const TDevFunction& f : d.DevFunctions) {
        QJsonArray params;
        for (const QString& p : f.Params)
            params.append(p);
        functions.append(QJsonObject{{QStringLiteral("id"), f.ID}, {QStringLiteral("params"), params}});
    }
    for (const TCheckReg& c : d.CheckRegs.List)
        checks.append(QJsonObject{{QStringLiteral("address"), QStringLiteral("0x") + hexText(quint64(c.CheckRegNo), 4)},
                                  {QStringLiteral("registerTypes"), regsArray(c.DepRegsTypeID)}});
    const QJsonObject o{{QStringLiteral("mbid"), MBIDKey(d.FMBID)}, {QStringLiteral("id"), d.FID},
                        {QStringLiteral("name"), d.Name()}, {QStringLiteral("description"), d.FDesc},
                        {QStringLiteral("fromFirm"), d.FFromFirm}, {QStringLiteral("maxBlock"), d.FMaxRegsInBlock},
                        {QStringLiteral("registers"), regs}, {QStringLiteral("functions"), functions},
                        {QStringLiteral("checkRegs"), checks}};
    QTextStream out(stdout);
    // The JSON form ends the command here, so standard output holds one document and none of the
    // text lines below.
    if (json) {
        out << QJsonDocument(o).toJson();
        return 0;
    }
    out << MBIDKey(d.FMBID) << "  " << d.Name() << "  "
        << QCoreApplication::translate("cli", "(type %1, %2 registers)").arg(d.FID).arg(d.Regs().Count()) << '\n';
    for (int i = 0; i < d.Regs().Count(); ++i) {
        TRegister& r = d.Regs().Items(i);
        // A mask of 0 is left out. Register 16 with mask 255 and count 2 starts with
        // "0x0010:0x00FF  x2", and with mask 0 it starts with "0x0010  x2".
        out << "  0x" << hexText(r.RegNo, 4) << (r.Mask ? QStringLiteral(":0x") + hexText(r.Mask, 4) : QString()) << "  x" << r.RegCount
            << "  " << RegFormatName(r.RegFormat) << "  " << r.Name << (r.ValueUnits.isEmpty() ? QString() : QStringLiteral("  [") + r.ValueUnits + QLatin1Char(']'))
            << '\n';
        if (r.ValueList)
            for (const TValueListItem& item : r.ValueList->Items)
                out << "      " << item.Value << " = " << item.Desc << '\n';
    }
    for (const TDevFunction& f : d.DevFunctions)
        out << "  function " << f.ID << ": " << QStringList(f.Params.begin(), f.Params.end()).join(QLatin1Char(',')) << '\n';
    return 0;
}

// Takes exactly two arguments, the source first. An exception from Build is not caught here and
// goes on to the caller.
int CmdCatalogueBuild(const CliArgs& args)
{
    if (args.arguments.size() != 2) {
        QTextStream(stderr) << QCoreApplication::translate("cli", "catalogue build: give SOURCE.sql and OUT.db.\n");
        return 2;
    }
    TTypesDBMgr::Build(args.arguments[0], args.arguments[1]);
    return 0;
}

// Loads every device type of the catalogue, compiles its scripts, and reports each problem
// with its type, register and line.
int CmdCatalogueCheck(const CliArgs& args)
{
    // Without an argument, the check reads the types.db that ProgramDataFile names.
    const QString file = args.arguments.isEmpty() ? ProgramDataFile(QStringLiteral("types.db"))
                                                  : args.arguments.first();
    QTextStream out(stdout);
    int problems = 0;
    // The supported and the detectable types come from two separate queries and are joined, so the
    // loop below covers both lists.
    TDevicesSimpleInfo all = openCatalogue(file)->GetSupportedDevices(false);
    for (const auto& t : openCatalogue(file)->GetDetectableDevices(false))
        all.push_back(t);
    for (const auto& t : all) {
        // A new device for each type keeps registers of the type before out of this check.
        TDevice d(nullptr);
        d.FMBID = t.MBID;
        // The try block is inside the loop, so a type that throws counts as one problem and the
        // types after it are still checked.
        try {
            openCatalogue(file)->InitDevice(d);
            problems += checkScripts(d, out);
        } catch (const std::exception& e) {
            ++problems;
            out << MBIDKey(t.MBID) << " " << t.Name << ": " << QString::fromUtf8(e.what()) << '\n';
        }
    }
    out << QCoreApplication::translate("cli", "%1 device types, %2 problems").arg(all.size()).arg(problems) << '\n';
    // The exit code is 1 however many problems there were, so a calling script can test it without
    // reading the text.
    return problems == 0 ? 0 : 1;
}

int CmdCatalogueImport(const CliArgs& args)
{
    const QString name = args.value(QStringLiteral("type"));
    if (args.arguments.size() != 1 || name.isEmpty()) {
        QTextStream(stderr) << QCoreApplication::translate("cli", "catalogue import: give FILE.csv and --type NAME.\n");
        return 2;
    }
    TUserCatalogue catalogue;
    const QString file = args.arguments.first();
    try {
        catalogue.ImportFile(file, name, args.isSet(QStringLiteral("replace")));
    } catch (const ERegisterMapError& e) {
        QTextStream(stderr) << file << ": " << QString::fromUtf8(e.what()) << '\n';
        if (e.Line() == 0 && catalogue.Contains(name) && !args.isSet(QStringLiteral("replace")))
            QTextStream(stderr) << QCoreApplication::translate("cli", "Give --replace to replace it.\n");
        return 1;
    }
    TDevice d(nullptr);
    catalogue.InitDevice(d, name);
    QTextStream(stdout) << QCoreApplication::translate("cli", "Device type \"%1\" with %2 registers in %3")
                               .arg(d.FName)
                               .arg(d.Regs().Count())
                               .arg(QDir::toNativeSeparators(catalogue.Path()))
                        << '\n';
    return 0;
}

// The first argument is the type's name and the second the file to write. As in CmdCatalogueBuild,
// exceptions are left to the caller.
int CmdCatalogueExport(const CliArgs& args)
{
    if (args.arguments.size() != 2) {
        QTextStream(stderr) << QCoreApplication::translate("cli", "catalogue export: give NAME and FILE.csv.\n");
        return 2;
    }
    TUserCatalogue().ExportFile(args.arguments[0], args.arguments[1]);
    return 0;
}
