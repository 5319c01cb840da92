// quillon-cli: the command-line front end of Quillon, for automation and for machines without a
// display. It loads the settings from main.db at start and saves them at exit, as the program does.
#include "core/app/appsettings.h"
#include "core/catalogue/typescatalogue.h"
#include "clibus.h"
#include "clicapture.h"
#include "clilog.h"
#include "cliparser.h"
#include "commands.h"
#include "core/platform/programfolder.h"
#include "core/platform/translation.h"
#include "core/platform/versioninfo.h"
#include "core/workers/modbusthr.h"

#include <QCoreApplication>
#include <QTextStream>
#include <variant>

namespace {
// commandHelp cuts this text up by its layout, so the layout is part of the program and holds for
// translations too. A command's entry starts with exactly two blanks and its name; lines that
// belong to it start with three or more; at least two blanks part the synopsis from what follows
// on the same line, and a synopsis holds no double blank. Empty lines part the paragraphs, and the
// ones on --port and --trace are found by a line that begins with those words after two blanks.
// QT_TRANSLATE_NOOP only marks the text for translation.
const char* usage = QT_TRANSLATE_NOOP(
    "cli",
    "Usage: quillon-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  ports [--json]      the COM ports of this machine and the network lines, with\n"
    "                      their settings\n"
    "  settings [--json]   every persisted setting\n"
    "  detect [--port COMn | --all] [--readdress] [--quick [--wait auto|MS]]\n"
    "         [--range FROM-TO] [--json]\n"
    "                      finds the devices on the ports and keeps them in main.db;\n"
    "                      --quick asks each address once, waiting --wait ms (auto:\n"
    "                      the time on the wire at the port's speed and format,\n"
    "                      plus the setting QDDAnswerAllowance, 30 ms by default)\n"
    "                      instead of the setting QDDTimeout;\n"
    "                      --readdress gives devices at address 255 free addresses\n"
    "                      until Ctrl+C\n"
    "  detect --port COMn --sweep [--bauds LIST] [--formats LIST] [--range FROM-TO]\n"
    "         [--follow device|port --addr A [--yes]] [--json]\n"
    "                      searches the port at every baud rate and data format (or\n"
    "                      those listed: --bauds 9600,38400 --formats 8N1,8E1,8O1,8N2)\n"
    "                      and prints each device found with its setting, and each\n"
    "                      address where something answers at another setting; writes\n"
    "                      nothing, unless --follow then makes the device at address A\n"
    "                      take the port's setting, or the port the device's\n"
    "  listen --port COMn [--seconds N]\n"
    "                      prints the frames on a line that another master drives, as\n"
    "                      they are heard, sending nothing (until Ctrl+C without\n"
    "                      --seconds)\n"
    "  add-device --port COMn --addr A --type NAME [--replace]\n"
    "                      places a device of that type (a shipped one or one of your\n"
    "                      register maps) at the address without detection, and keeps\n"
    "                      it with the line's devices\n"
    "  name --port COMn --addr A NAME\n"
    "                      gives the known device at the address a name (\"Pump 3\")\n"
    "                      that the window, reports and apply-template show beside its\n"
    "                      type; \"\" takes the name away\n"
    "  info --port COMn --addr A [--json]\n"
    "                      the identification of a device\n"
    "  read --port COMn --addr A [--json]\n"
    "                      every register of a device with its value and unit\n"
    "  write --port COMn --addr A NAME=VALUE|ADDRESS=VALUE... [--all-registers] [--yes]\n"
    "                      writes values as the device shows them and reads the device\n"
    "                      back (setting ReadAllAfterWriting); names each value it did\n"
    "                      not take or reads back otherwise (--yes lets the port follow\n"
    "                      a new baud rate)\n"
    "  save-template --port COMn --addr A FILE\n"
    "                      reads the device and saves its values as a template\n"
    "  load-template --port COMn --addr A FILE [--write] [--yes]\n"
    "                      reads the device, loads the template, writes it with --write\n"
    "  logic-test --port COMn --addr A NAME=VALUE\n"
    "                      the dependent registers as they would be with that value\n"
    "  watch --port COMn --addr A REGISTER... [--period MS] [--count N]\n"
    "                      the live values of registers (by name, or by address in decimal\n"
    "                      or 0x hexadecimal) as CSV: \"Time (ms)\", then a column per\n"
    "                      register in its unit; a row every MS (250) ms, or as fast as the\n"
    "                      device answers, until N rows or Ctrl+C\n"
    "  raw --port COMn --addr A --start S --count N\n"
    "      [--kind holding|input|coil|discrete] [--modicon M]\n"
    "      [--write ADDRESS=VALUE] [--json] [--as f32|u32|s32|f64|u64|s64]\n"
    "      [--map FILE.csv [--order abcd|cdab|badc|dcba]]\n"
    "                      reads N registers from S of any device, known to the\n"
    "                      catalogue or not, and prints each as u16, s16 and hex and\n"
    "                      the value it starts with the next ones (--as, f32 unless\n"
    "                      given) in the orders ABCD, CDAB, BADC and DCBA, a * after\n"
    "                      the readings that look plausible; a register the device\n"
    "                      lacks says so; --write writes one holding register first\n"
    "                      (VALUE decimal, negative or 0x hex); --map writes the\n"
    "                      registers read as the start of a register map for\n"
    "                      \"catalogue import\", u16 rows, or with --order rows of the\n"
    "                      --as reading in that order; coils and discrete inputs show\n"
    "                      0 or 1, and --write sets a coil (0 or 1); --modicon gives kind\n"
    "                      and start as data sheets print them (40001 for holding\n"
    "                      register 0, 30001 input, 10001 discrete, 00001 coil)\n"
    "  raw --port COMn --addr A --pdu \"03 00 10 00 02\" [--broadcast] [--json]\n"
    "                      sends a hand-made request, the function code and its data\n"
    "                      in hex, with the line's framing, and prints the answer's\n"
    "                      bytes, decoded where the function is known (an exception\n"
    "                      by its name); address 0, a broadcast, only with --broadcast\n"
    "  diag --port COMn --addr A [--json]\n"
    "                      a device's line health through diagnostics (function 8): the\n"
    "                      echo, then the counters it keeps (bus messages, bus CRC\n"
    "                      errors, exceptions, messages to the device, messages not\n"
    "                      answered); a device without diagnostics says so\n"
    "  apply-template FILE [--port COMn ...] [--type NAME] [--yes]\n"
    "                      writes the template to every known device of its type on\n"
    "                      the lines (all lines with devices when none is given), after\n"
    "                      keeping each one's settings in backups/, and reads each back:\n"
    "                      one row a device with written, refused, differs after\n"
    "                      read-back, or skipped (another type); lines in parallel\n"
    "  report [--port COMn ...] --format html|csv FILE\n"
    "                      reads every known device of the lines (all lines with\n"
    "                      devices when none is given) and writes the commissioning\n"
    "                      report: identity and every setting of each device\n"
    "  compare --port COMn --addr A FILE | --other ADDRESS | --defaults\n"
    "                      reads the device and lists each setting that differs from a\n"
    "                      template, from another device of its type on the line, or\n"
    "                      from its type's defaults; exit code 1 when any differs\n"
    "  catalogue types [--detectable] [--by-mbid] [--json] [--file F]\n"
    "                      the device types (types that have registers, or with\n"
    "                      --detectable those known from detection only); the user's\n"
    "                      own types from usertypes.db follow, marked \"(user's)\"\n"
    "  catalogue device MBID [--json] [--file F]\n"
    "                      a device type as loaded: registers, lists, functions\n"
    "  catalogue check [FILE]\n"
    "                      loads every device type and reports each problem\n"
    "  catalogue build SOURCE.sql OUT.db\n"
    "                      makes a catalogue file from SQL rows\n"
    "  catalogue import FILE.csv --type NAME [--replace]\n"
    "                      makes the user's device type NAME (another maker's device)\n"
    "                      from a register map in CSV: columns address, kind (holding or\n"
    "                      input), name, format (u16 s16 u32 s32 u64 s64 f32 f64, with\n"
    "                      -abcd -cdab -badc -dcba for the word order; -ws is -cdab), unit,\n"
    "                      decimals, access (r or rw), min,\n"
    "                      max, values (0=off;1=on), description and modicon (40001 for\n"
    "                      holding register 0, 30001 input, 10001 discrete, 00001 coil;\n"
    "                      it may stand for address and kind, and beside them must name\n"
    "                      the same register); a faulty file is refused with its line and\n"
    "                      nothing changes; --replace replaces a type of that name\n"
    "  catalogue export NAME FILE.csv\n"
    "                      writes the user's device type NAME as such a register map\n"
    "  script TEXT [--input V] [--src V1,V2,...] [--ident NAME=VALUE ...] [--show-unit]\n"
    "                      runs a register script as a register would and prints the result\n"
    "                      with its type; values: numbers, true, false, null, empty or text;\n"
    "                      a source \"none\" is a register the device lacks\n"
    "  firmware --port COMn --addr A [--available | --yes]\n"
    "                      updates the device's firmware from its loader library, or\n"
    "                      with --available shows the version the library offers and the\n"
    "                      image it would write (name, version, serial numbers); an image\n"
    "                      meant for other serial numbers or too large for the device is\n"
    "                      refused before anything is sent\n"
    "  reset --port COMn --addr A [--yes]\n"
    "                      restores the device's factory settings, its address and\n"
    "                      baud rate included\n"
    "  unit-symbol --port COMn --addr A --input N FILE.bmp\n"
    "                      writes a 24 x 16 picture as the unit symbol of input N (its\n"
    "                      number in the device's input list, or its name)\n"
    "  doctor [--port COMn]\n"
    "                      checks the serial ports: the adapter behind each, permission,\n"
    "                      other programs holding it, adapter latency; says how to fix them\n"
    "\n"
    "Lines:\n"
    "  --port takes a serial port (COMn) or a network line by its URL:\n"
    "  tcp://HOST:PORT (Modbus TCP; the unit id is the address) or\n"
    "  rtu+tcp://HOST:PORT (RTU frames over TCP, as serial device servers pass them);\n"
    "  a network line named once is kept with its devices in main.db\n"
    "\n"
    "Bus commands (detect, listen, watch, raw, diag, apply-template, report and\n"
    "those given --port and --addr) also take:\n"
    "  --trace FILE        writes every frame on the bus to FILE: text, CSV when it\n"
    "                      ends in .csv, or a capture Wireshark opens when it ends\n"
    "                      in .pcap\n"
    "  --stats             prints the requests, answers, errors and response times of\n"
    "                      each line and device on standard error at the end\n"
    "  --keep              keeps a network line that --port names among the lines\n"
    "                      when no device is known on it (one with devices is kept)\n"
    "\n"
    "Options:\n"
    "  --help              this text\n"
    "  COMMAND --help      that command's part of this text\n"
    "  --version           the program's version\n"
    "\n"
    "Files live in $QUILLON_HOME, in the folder of this program when it holds main.db or\n"
    "types.db, or else in the user's data folder (~/.local/share/Quillon).\n");

using PlainCommand = int (*)(const CliArgs&);
using SettingsCommand = int (*)(TAppSettings&, const CliArgs&);
// Given --port and --addr, and run on the device they name.
using DeviceCommand = int (*)(const Target&, const CliArgs&);

// One row of the command table. The alternative that run holds decides how much is set up: a
// PlainCommand runs on its own, a SettingsCommand gets loaded settings, and a DeviceCommand gets
// the device that findTarget resolves. A new row needs an entry in the usage text as well, or its
// --help shows the whole text.
struct Command
{
    const char* name; // a word, or a group's word and its own: "catalogue types"
    // For a DeviceCommand the row leaves out port and addr, and for a bus command trace, stats and
    // keep: main adds them to a copy before parsing.
    CliSyntax syntax;
    std::variant<PlainCommand, SettingsCommand, DeviceCommand> run;
    bool onBus = false; // takes --trace FILE and --stats; a DeviceCommand always does
};

// What each command takes, as the usage text says. Missing arguments are each command's to
// report; what is too many, unknown or lacks its value ends here.
const Command commands[] = {
    {"ports", {{"json"}, {}, 0}, CmdPorts},
    {"settings", {{"json"}, {}, 0}, CmdSettings},
    {"detect",
     {{"all", "readdress", "quick", "json", "sweep", "yes"},
      {"port", "range", "bauds", "formats", "follow", "addr", "wait"},
      0},
     CmdDetect,
     true},
    {"listen", {{}, {"port", "seconds"}, 0}, CmdListen, true},
    {"add-device", {{"replace"}, {"port", "addr", "type"}, 0}, CmdAddDevice},
    {"name", {{}, {"port", "addr"}, 1}, CmdName},
    {"info", {{"json"}, {}, 0}, CmdInfo},
    {"read", {{"json"}, {}, 0}, CmdRead},
    {"write", {{"all-registers", "yes"}, {}, -1}, CmdWrite},
    {"save-template", {{}, {}, 1}, CmdSaveTemplate},
    {"load-template", {{"write", "yes"}, {}, 1}, CmdLoadTemplate},
    {"logic-test", {{}, {}, 1}, CmdLogicTest},
    {"watch", {{}, {"port", "addr", "period", "count"}, -1}, CmdWatch, true},
    {"raw",
     {{"json", "broadcast"},
      {"port", "addr", "kind", "start", "count", "write", "map", "as", "order", "pdu", "modicon"},
      0},
     CmdRaw,
     true},
    {"diag", {{"json"}, {"port", "addr"}, 0}, CmdDiag, true},
    {"compare", {{"defaults"}, {"other"}, 1}, CmdCompare},
    {"apply-template", {{"yes"}, {"port", "type"}, 1}, CmdApplyTemplate, true},
    {"report", {{}, {"port", "format"}, 1}, CmdReport, true},
    {"catalogue types", {{"detectable", "by-mbid", "json"}, {"file"}, 0}, CmdCatalogueTypes},
    {"catalogue device", {{"json"}, {"file"}, 1}, CmdCatalogueDevice},
    {"catalogue check", {{}, {}, 1}, CmdCatalogueCheck},
    {"catalogue build", {{}, {}, 2}, CmdCatalogueBuild},
    {"catalogue import", {{"replace"}, {"type"}, 1}, CmdCatalogueImport},
    {"catalogue export", {{}, {}, 2}, CmdCatalogueExport},
    {"script", {{"show-unit"}, {"input", "src", "ident"}, 1}, CmdScript},
    {"firmware", {{"available", "yes"}, {}, 0}, CmdFirmware},
    {"reset", {{"yes"}, {}, 0}, CmdReset},
    {"unit-symbol", {{}, {"input"}, 1}, CmdUnitSymbol},
    {"doctor", {{}, {"port"}, 0}, CmdDoctor},
};

// Compares whole names, so "catalogue" alone finds nothing while "catalogue types" does. The
// pointer leads into the constant table and stays valid for the whole run; null means no such
// command.
const Command* findCommand(const QString& name)
{
    for (const Command& c : commands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The blank added to the word keeps mere beginnings out: "catalogue " starts "catalogue types",
// but "cat " starts no name in the table, and neither does "ports ".
bool isGroup(const QString& word)
{
    for (const Command& c : commands)
        if (QLatin1String(c.name).startsWith(word + QLatin1Char(' ')))
            return true;
    return false;
}

// Takes --trace and --stats.
bool onBus(const QString& name)
{
    // A group's word is no command of its own, so it finds null here and the result is false.
    const Command* command = findCommand(name);
    return command && (command->onBus || std::holds_alternative<DeviceCommand>(command->run));
}

// A command's part of the usage text (a group's: all of its commands), so that it comes in the
// language of the usage text.
QString commandHelp(const QString& name)
{
    QString help;
    bool inside = false;
    for (const QString& line : QCoreApplication::translate("cli", usage).split(QLatin1Char('\n'))) {
        // Three blanks mark a line that continues an entry, and it shares the fate of the entry
        // above it. Any other line, a heading or an empty one included, decides anew whether the
        // text is inside.
        const bool continued = line.startsWith(QLatin1String("   "));
        // The blank after the name keeps apart longer names that begin alike, while a group's word
        // still matches each of its commands: "catalogue" takes both "  catalogue types ..." and "
        // catalogue build ...". A command may have several entries, as raw and detect do, and all
        // of them are collected.
        if (!continued)
            inside = line.startsWith(QLatin1String("  ") + name + QLatin1Char(' ')) ||
                     line == QLatin1String("  ") + name;
        if (!inside)
            continue;
        // Continued lines lose their own indentation and get four blanks, whether they carry on
        // the synopsis or the description.
        if (continued) {
            help += QLatin1String("    ") + line.trimmed() + QLatin1Char('\n');
            continue;
        }
        // "  ports [--json]      what it does": the synopsis, then what it does below it.
        const qsizetype gap = line.indexOf(QLatin1String("  "), 2);
        // The search for the gap started at 2 to pass over the indentation. For "  ports [--json]
        // the COM ports" the gap is at 16, so mid(2, 14) yields "ports [--json]". Without a gap
        // the length is -1, which takes the rest of the line as the synopsis.
        help +=
            QLatin1String("quillon-cli ") + line.mid(2, gap < 0 ? -1 : gap - 2) + QLatin1Char('\n');
        if (gap >= 0)
            help += QLatin1String("    ") + line.mid(gap).trimmed() + QLatin1Char('\n');
    }
    // No entry matched the name, so the whole usage text is shown instead of nothing.
    if (help.isEmpty())
        return QCoreApplication::translate("cli", usage);
    // A command on a line also tells which lines --port takes and what every bus command takes
    // besides: the usage text's paragraphs on them.
    if (help.contains(QLatin1String("--port")))
        for (const QString& paragraph :
             QCoreApplication::translate("cli", usage).split(QLatin1String("\n\n")))
            if (paragraph.contains(QLatin1String("\n  --port ")) ||
                (onBus(name) && paragraph.contains(QLatin1String("\n  --trace "))))
                help += QLatin1Char('\n') + paragraph + QLatin1Char('\n');
    return help;
}

// Runs a parsed command and gives the process exit code. A plain command returns early. The others
// go through a fixed order: folder check, capture, event log, settings, the command itself,
// stopping the workers, ending the capture, dropping unused lines, saving. Later steps rely on the
// earlier ones, so they cannot be moved about freely.
int runCommand(const Command& command, const CliArgs& args)
{
    if (const auto* plain = std::get_if<PlainCommand>(&command.run)) {
        // The exception becomes a message and exit code 1 here, as main does not catch it.
        try {
            return (*plain)(args);
        } catch (const std::exception& e) {
            QTextStream(stderr) << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    // Only commands that load and save settings are held up by a problem with the program's
    // folder, so the test comes after the plain ones have returned.
    if (const QString problem = ProgramFolderProblem(); !problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    // The capture starts before the settings are loaded and before a command can use the bus, so a
    // trace covers the run from its first frame. A failed start ends with 2 before the settings
    // are touched.
    TCliCapture capture(args);
    if (!capture.Start())
        return 2;
    // The sink is a pointer to this local object, so it has to be taken back before the function
    // returns. The line that does so stands after the try block and is reached after a caught
    // exception too.
    TCliEventLog log;
    InstallEventLogSink(&log);
    // Failure is the starting value. It stands when no target is found, unless findTarget, which
    // is handed code, puts another value in it.
    int code = 1;
    try {
        // The settings are built on the catalogue and declared after it, so they are destroyed
        // first.
        TTypesCatalogue catalogue;
        TAppSettings settings(catalogue);
        SetAppSettings(&settings);
        settings.LoadSettings();
        // Taken before the command runs, so that DropUnusedNewLines can tell the network lines
        // added during this run from those known earlier.
        const std::vector<int> linesBefore = NetworkLineNumbers(settings.COMPorts());
        // Plain commands have returned by now, so whatever is no SettingsCommand is a
        // DeviceCommand and std::get cannot throw. findTarget resolves the port and the device
        // before the command sees them.
        if (const auto* onSettings = std::get_if<SettingsCommand>(&command.run)) {
            code = (*onSettings)(settings, args);
        } else if (const auto device = findTarget(settings, args, code)) {
            code = std::get<DeviceCommand>(command.run)(*device, args);
        }
        // No worker may still use the settings' ports and devices when they are saved and freed.
        TMBThreads::Instance().StopAll(60000);
        // With the workers stopped no more frames come from them, so the capture can end. Finish
        // gets the command's code and returns the one to go on with.
        code = capture.Finish(code);
        // Has to come before SaveSettings, or a line meant to be dropped would still be among the
        // settings that are saved.
        DropUnusedNewLines(settings.COMPorts(), linesBefore, args.isSet(QStringLiteral("keep")));
        if (!settings.SaveSettings()) {
            QTextStream(stderr) << QCoreApplication::translate(
                                       "cli", "The settings could not be saved to main.db.")
                                << '\n';
            // A failed save turns success into 1 but leaves an earlier failure's code alone: 0
            // becomes 1, 2 stays 2.
            code = code ? code : 1;
        }
        // The settings end with this block, so the global pointer to them is cleared first.
        SetAppSettings(nullptr);
    } catch (const std::exception& e) {
        // When the command itself throws, the save is not reached, and whatever code was set
        // before is replaced by 1.
        QTextStream(stderr) << QString::fromLocal8Bit(e.what()) << '\n';
        code = 1;
    }
    InstallEventLogSink(nullptr);
    return code;
}
} // namespace

// Takes the words from left to right: the program's own options, the command, a group's second
// word, then the command's options and arguments. Mistakes found here end with 2, help and version
// with 0, and only a fully parsed command reaches runCommand, whose code becomes the exit code.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(ProductName());
    // Comes before the first translate call, since the usage text and the messages below are
    // looked up at the moment they are printed.
    InstallTranslations(app);

    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    // The program's own options come before the command.
    qsizetype optionCount = 0;
    // Counts the leading words with a dash. In "--version ports" that is one word; in "ports
    // --json" it is none, so --json is left for the command's own parsing.
    while (optionCount < args.size() && args[optionCount].startsWith(QLatin1Char('-')))
        ++optionCount;
    // No plain arguments are allowed, so a leading word with one dash, such as -5, is refused here
    // instead of being taken for a command. When there is no result, parseArgs has already printed
    // the reason.
    const auto global = parseArgs(args.mid(0, optionCount), {{"version"}, {}, 0});
    if (!global)
        return 2;
    if (global->help) {
        out << QCoreApplication::translate("cli", usage);
        return 0;
    }
    if (global->isSet(QStringLiteral("version"))) {
        out << ProductName() << ' ' << FileVersionText() << '\n';
        return 0;
    }
    args = args.mid(optionCount);
    // Without a command the usage text serves as an error message: it goes to standard error with
    // exit code 2, while --help prints it on standard output with 0.
    if (args.isEmpty()) {
        err << QCoreApplication::translate("cli", usage);
        return 2;
    }

    QString name = args.takeFirst();
    if (isGroup(name)) {
        // A missing second word becomes an empty string, which completes no command's name, so
        // "catalogue" alone ends in the message below.
        const QString sub = args.isEmpty() ? QString() : args.takeFirst();
        // Help on the group has to be caught here: the second word does not go through parseArgs
        // and would be looked up as a command.
        if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
            out << commandHelp(name);
            return 0;
        }
        if (!findCommand(name + QLatin1Char(' ') + sub)) {
            err << QCoreApplication::translate(
                "cli", "catalogue: use types, device, check, build, import or export; see quillon-cli --help.\n");
            return 2;
        }
        // The table and the usage text know the command by both words, so name becomes, for
        // example, "catalogue types" for the lookups that follow.
        name += QLatin1Char(' ') + sub;
    }
    const Command* command = findCommand(name);
    if (!command) {
        err << QCoreApplication::translate("cli", "Unknown command \"%1\"; see quillon-cli --help.")
                   .arg(name)
            << '\n';
        return 2;
    }
    // A copy, as the table is constant and the options shared by several commands are added below.
    CliSyntax syntax = command->syntax;
    if (std::holds_alternative<DeviceCommand>(command->run))
        syntax.valued << QStringLiteral("port") << QStringLiteral("addr");
    if (onBus(name)) {
        // The capture is built from these parsed arguments, and runCommand asks for keep when it
        // drops unused lines.
        syntax.valued << QStringLiteral("trace");
        syntax.flags << QStringLiteral("stats") << QStringLiteral("keep");
    }
    const auto parsed = parseArgs(args, syntax);
    if (!parsed)
        return 2;
    // Answered before runCommand, so a command's help needs no port, no device and no settings.
    if (parsed->help) {
        out << commandHelp(name);
        return 0;
    }
    return runCommand(*command, *parsed);
}
