// quillon-cli: the command-line front end of Quillon, for automation and for machines without a
// display. It loads the settings from main.db at start and saves them at exit, as the program does.
#include "app/appsettings.h"
#include "clilog.h"
#include "commands.h"
#include "platform/translation.h"
#include "platform/versioninfo.h"
#include "workers/modbusthr.h"

#include <QCoreApplication>
#include <QTextStream>
#include <functional>
#include <map>

namespace {
const char* usage = QT_TRANSLATE_NOOP("cli",
    "Usage: quillon-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  ports [--json]      the COM ports of this machine with their settings\n"
    "  settings [--json]   every persisted setting\n"
    "  detect [--port COMn | --all] [--readdress] [--quick] [--range FROM-TO] [--json]\n"
    "                      finds the devices on the ports and keeps them in main.db;\n"
    "                      --readdress gives devices at address 255 free addresses\n"
    "                      until Ctrl+C\n"
    "  info --port COMn --addr A [--json]\n"
    "                      the identification of a device\n"
    "  read --port COMn --addr A [--json]\n"
    "                      every register of a device with its value and unit\n"
    "  write --port COMn --addr A NAME=VALUE|ADDRESS=VALUE... [--all-registers] [--yes]\n"
    "                      writes values as the device shows them (--yes lets the port\n"
    "                      follow a new baud rate)\n"
    "  save-template --port COMn --addr A FILE\n"
    "  load-template --port COMn --addr A FILE [--write] [--yes]\n"
    "                      reads the device, loads the template, writes it with --write\n"
    "  logic-test --port COMn --addr A NAME=VALUE\n"
    "                      the dependent registers as they would be with that value\n"
    "  catalogue types [--detectable] [--by-mbid] [--json] [--file F]\n"
    "                      the device types (types that have registers, or with\n"
    "                      --detectable those known from detection only)\n"
    "  catalogue device MBID [--json] [--file F]\n"
    "                      a device type as loaded: registers, lists, functions\n"
    "  catalogue check [FILE]\n"
    "                      loads every device type and reports each problem\n"
    "  catalogue build SOURCE.sql OUT.db\n"
    "                      makes a catalogue file from SQL rows\n"
    "  script TEXT [--input V] [--src V1,V2,...] [--ident NAME=VALUE ...] [--show-unit]\n"
    "                      runs a register script as a register would and prints the result\n"
    "                      with its type; values: numbers, true, false, null, empty or text;\n"
    "                      a source \"none\" is a register the device lacks\n"
    "  firmware --port COMn --addr A [--available | --yes]\n"
    "                      updates the device's firmware from its loader library, or\n"
    "                      with --available shows the version the library offers\n"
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
    "Options:\n"
    "  --help              this text\n"
    "  --version           the program's version\n"
    "\n"
    "Files live in $QUILLON_HOME, in the folder of this program when it holds main.db or\n"
    "types.db, or else in the user's data folder (~/.local/share/Quillon).\n");
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(ProductName());
    InstallTranslations(app);

    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout), err(stderr);
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        (args.isEmpty() ? err : out) << QCoreApplication::translate("cli", usage);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        out << ProductName() << ' ' << FileVersionText() << '\n';
        return 0;
    }

    const std::map<QString, std::function<int(TAppSettings&, const QStringList&)>> commands{
        {QStringLiteral("ports"), CmdPorts},
        {QStringLiteral("settings"), CmdSettings},
        {QStringLiteral("detect"), CmdDetect},
        {QStringLiteral("info"), CmdInfo},
        {QStringLiteral("read"), CmdRead},
        {QStringLiteral("write"), CmdWrite},
        {QStringLiteral("save-template"), CmdSaveTemplate},
        {QStringLiteral("load-template"), CmdLoadTemplate},
        {QStringLiteral("logic-test"), CmdLogicTest},
        {QStringLiteral("firmware"), CmdFirmware},
        {QStringLiteral("reset"), CmdReset},
        {QStringLiteral("unit-symbol"), CmdUnitSymbol},
    };
    const QString command = args.takeFirst();
    const std::map<QString, std::function<int(const QStringList&)>> plainCommands{
        {QStringLiteral("catalogue"), CmdCatalogue},
        {QStringLiteral("script"), CmdScript},
        {QStringLiteral("doctor"), CmdDoctor},
    };
    if (const auto plain = plainCommands.find(command); plain != plainCommands.end()) {
        try {
            return plain->second(args);
        } catch (const std::exception& e) {
            err << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
    }
    const auto found = commands.find(command);
    if (found == commands.end()) {
        err << QCoreApplication::translate("cli", "Unknown command \"%1\"; see quillon-cli --help.").arg(command)
            << '\n';
        return 2;
    }

    TCliEventLog log;
    InstallEventLogSink(&log);
    int code = 1;
    try {
        TAppSettings settings;
        SetAppSettings(&settings);
        settings.LoadSettings();
        code = found->second(settings, args);
        // No worker may still use the settings' ports and devices when they are saved and freed.
        TMBThreads::Instance().StopAll(60000);
        if (!settings.SaveSettings()) {
            err << QCoreApplication::translate("cli", "The settings could not be saved to main.db.") << '\n';
            code = code ? code : 1;
        }
        SetAppSettings(nullptr);
    } catch (const std::exception& e) {
        err << QString::fromLocal8Bit(e.what()) << '\n';
        code = 1;
    }
    InstallEventLogSink(nullptr);
    return code;
}
