// quillon-devsim [--verbose] [--home FOLDER] [--tcp PORT [--framing rtu|mbap]] SCENARIO.json
// quillon-devsim [--verbose] [--home FOLDER] --type NAME --addr A [--port COMn | --tcp PORT]
// Serves the simulated bus of the scenario until interrupted; the ports appear as links
// ports/COM<n> in the program folder (FOLDER, else $QUILLON_HOME, else the program's own).
#include "devsim.h"
#include "core/platform/programfolder.h"
#include "simscenario.h"
#include "simtype.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {
const char* const Usage =
    "usage: quillon-devsim [--verbose] [--home FOLDER] [--tcp PORT [--framing rtu|mbap]]\n"
    "                      SCENARIO.json\n"
    "       quillon-devsim [--verbose] [--home FOLDER] --type NAME --addr A\n"
    "                      [--port COMn | --tcp PORT [--framing rtu|mbap]] [--baud B]\n"
    "Serves the simulated devices of the scenario until interrupted. Each serial port of the\n"
    "scenario is a pseudo-terminal linked as ports/COM<n> into the program folder: FOLDER, else\n"
    "$QUILLON_HOME, else the program's own. A port with \"tcp\" is a network line on 127.0.0.1.\n"
    "  --verbose          tell every request and answer on standard error\n"
    "  --tcp PORT         serve the scenario's first port over TCP on 127.0.0.1:PORT instead\n"
    "                     (0: any free port); its \"com\" is then not linked, the other ports\n"
    "                     stay as the scenario says\n"
    "  --framing rtu|mbap with --tcp: RTU frames with their CRC over the connection (the\n"
    "                     default), or Modbus TCP (MBAP header, the unit id is the address)\n"
    "  --type NAME        serve one device of that catalogue type at address A instead of a\n"
    "                     scenario: a type of the user's usertypes.db in the program folder or\n"
    "                     of the program's types.db, every register at its default (0, or the\n"
    "                     lower limit when 0 is outside the limits); writes outside the limits\n"
    "                     are refused (exception 3), writes to read-only registers too\n"
    "                     (exception 8); on COM1 (or --port COMn) at 9600 8N1 (or --baud B)\n"
    "Once every port is served it prints \"ready\", followed by the address of each network\n"
    "line in the scenario's order: rtu+tcp://127.0.0.1:PORT or tcp://127.0.0.1:PORT (Modbus\n"
    "TCP).\n";

// Takes "NAME VALUE" out of the arguments; false when NAME is there without a value.
bool TakeOption(QStringList& args, const QString& name, QString& value)
{
    // An option that is absent leaves value as the caller set it, which is how home keeps its
    // default and the other options stay empty.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    // Name and value both go, so what is left in args counts as positional. Only the first
    // occurrence is taken: a repeated option stays behind and is counted too.
    args.remove(at, 2);
    return true;
}
} // namespace

// Turns the command line into one SimScenario, either loaded from a file or built around a single
// catalogue device, then holds a DevSim on it until a stop signal. Exit code 0 means help or a
// normal stop, 2 a command line it cannot use, 1 an exception on the way to serving.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("%s", Usage);
        return 0;
    }
    // Removing every occurrence lets the flag stand anywhere, even between the other options,
    // without being counted as the scenario name.
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    QString home = ProgramFolder(), tcp, framing, type, addr, com, baud;
    // The && stops at the first option that lacks its value; the options after it are then not
    // read, which does no harm because the usage text follows.
    const bool parsed = TakeOption(args, QStringLiteral("--home"), home) &&
                        TakeOption(args, QStringLiteral("--tcp"), tcp) &&
                        TakeOption(args, QStringLiteral("--framing"), framing) &&
                        TakeOption(args, QStringLiteral("--type"), type) &&
                        TakeOption(args, QStringLiteral("--addr"), addr) &&
                        TakeOption(args, QStringLiteral("--port"), com) &&
                        TakeOption(args, QStringLiteral("--baud"), baud);
    // --type: one device of a catalogue type; its options only go with it.
    bool typeOk = true;
    // An empty --addr makes toInt report failure; without --type the next statement replaces that
    // result, so it does not matter there.
    const int address = addr.toInt(&typeOk);
    typeOk = type.isEmpty() ? addr.isEmpty() && com.isEmpty() && baud.isEmpty()
                            : typeOk && address >= 1 && address <= 247 && args.isEmpty();
    int comNumber = 1;
    if (typeOk && !com.isEmpty()) {
        // COM7, com7 and plain 7 all give port 7.
        const QString digits = com.startsWith(QLatin1String("COM"), Qt::CaseInsensitive) ? com.mid(3) : com;
        comNumber = digits.toInt(&typeOk);
        typeOk = typeOk && comNumber >= 1 && comNumber <= 100 && tcp.isEmpty();
    }
    const uint32_t speed = baud.isEmpty() ? 9600 : baud.toUInt(&typeOk);
    // -1 stands for no --tcp, because 0 is a valid request for any free port. toUShort fails on
    // text and on numbers above 65535, such as 70000.
    bool portOk = tcp.isEmpty();
    const int port = tcp.isEmpty() ? -1 : tcp.toUShort(&portOk);
    // A scenario file is the one positional argument, and with --type there must be none.
    // --framing has a meaning only together with --tcp.
    if (!parsed || !typeOk || args.size() != (type.isEmpty() ? 1 : 0) || !portOk ||
        (!framing.isEmpty() && port < 0)) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    // The port threads must not take the stop signals; this thread waits for them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // This has to come before DevSim is built, since new threads inherit the mask of the thread
    // that creates them. sigwait also needs the signals blocked: one that arrives during start-up
    // stays pending and ends the wait at once.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        SimScenario scenario;
        if (type.isEmpty()) {
            scenario = LoadScenario(args.first());
        } else {
            SimDeviceConfig device = SimDeviceOfType(type, ProgramDataFile(QStringLiteral("types.db")),
                                                     home + QStringLiteral("/usertypes.db"));
            device.Address = uint8_t(address);
            device.Baud = speed;
            // The device reports its speed as a position in SimBaudrates, so a rate outside the
            // table could not be shown in its register.
            if (std::find(std::begin(SimBaudrates), std::end(SimBaudrates), speed) == std::end(SimBaudrates))
                throw std::runtime_error("--baud: not a standard rate");
            SimPortConfig line;
            line.Com = comNumber;
            line.Devices.push_back(device);
            scenario.Ports.push_back(line);
        }
        if (port >= 0) {
            // front() on an empty vector is undefined, and a scenario file may hold no port.
            if (scenario.Ports.empty())
                throw std::runtime_error("the scenario has no port to serve over TCP");
            SimPortConfig& line = scenario.Ports.front();
            line.TcpPort = port;
            line.WireTime = false;
            line.Framing = framing.isEmpty() ? SimFraming::Rtu : FramingNamed(framing);
        }
        // The bus lives in the try block: after sigwait returns, leaving the block runs its
        // destructor, which stops the ports and removes the links before the program ends.
        DevSim bus(scenario, home, verbose);
        const QStringList ready = QStringList{QStringLiteral("ready")} + bus.NetworkUrls();
        std::printf("%s\n", qPrintable(ready.join(' ')));
        // Output into a pipe is buffered, so without the flush a program waiting for "ready" would
        // not see it while the bus is served.
        std::fflush(stdout);
        int signal = 0;
        // Taking the signal here, instead of letting it kill the process, is what lets the
        // destructor of bus run.
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillon-devsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
