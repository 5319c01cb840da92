// quillon-devsim [--verbose] [--home FOLDER] [--tcp PORT [--framing rtu|mbap]] SCENARIO.json
// Serves the simulated bus of the scenario until interrupted; the ports appear as links
// ports/COM<n> in the program folder (FOLDER, else $QUILLON_HOME, else the program's own).
#include "devsim.h"
#include "platform/programfolder.h"
#include "simscenario.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {
const char* const Usage =
    "usage: quillon-devsim [--verbose] [--home FOLDER] [--tcp PORT [--framing rtu|mbap]]\n"
    "                      SCENARIO.json\n"
    "Serves the simulated devices of the scenario until interrupted. Each serial port of the\n"
    "scenario is a pseudo-terminal linked as ports/COM<n> into the program folder: FOLDER, else\n"
    "$QUILLON_HOME, else the program's own. A port with \"tcp\" is a network line on 127.0.0.1.\n"
    "  --verbose          tell every request and answer on standard error\n"
    "  --tcp PORT         serve the scenario's first port over TCP on 127.0.0.1:PORT instead\n"
    "                     (0: any free port); its \"com\" is then not linked, the other ports\n"
    "                     stay as the scenario says\n"
    "  --framing rtu|mbap with --tcp: RTU frames with their CRC over the connection (the\n"
    "                     default), or Modbus TCP (MBAP header, the unit id is the address)\n"
    "Once every port is served it prints \"ready\", followed by the address of each network\n"
    "line in the scenario's order: rtu+tcp://127.0.0.1:PORT or tcp://127.0.0.1:PORT (Modbus\n"
    "TCP).\n";

// Takes "NAME VALUE" out of the arguments; false when NAME is there without a value.
bool TakeOption(QStringList& args, const QString& name, QString& value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("%s", Usage);
        return 0;
    }
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    QString home = ProgramFolder(), tcp, framing;
    const bool parsed = TakeOption(args, QStringLiteral("--home"), home) &&
                        TakeOption(args, QStringLiteral("--tcp"), tcp) &&
                        TakeOption(args, QStringLiteral("--framing"), framing);
    bool portOk = tcp.isEmpty();
    const int port = tcp.isEmpty() ? -1 : tcp.toUShort(&portOk);
    if (!parsed || args.size() != 1 || !portOk || (!framing.isEmpty() && port < 0)) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    // The port threads must not take the stop signals; this thread waits for them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        SimScenario scenario = LoadScenario(args.first());
        if (port >= 0) {
            if (scenario.Ports.empty())
                throw std::runtime_error("the scenario has no port to serve over TCP");
            SimPortConfig& line = scenario.Ports.front();
            line.TcpPort = port;
            line.WireTime = false;
            line.Framing = framing.isEmpty() ? SimFraming::Rtu : FramingNamed(framing);
        }
        DevSim bus(scenario, home, verbose);
        const QStringList ready = QStringList{QStringLiteral("ready")} + bus.NetworkUrls();
        std::printf("%s\n", qPrintable(ready.join(' ')));
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillon-devsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
