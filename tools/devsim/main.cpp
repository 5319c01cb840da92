// quillon-devsim [--verbose] [--home FOLDER] SCENARIO.json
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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("--verbose")) > 0;
    QString home = ProgramFolder();
    const qsizetype at = args.indexOf(QStringLiteral("--home"));
    if (at >= 0 && at + 1 < args.size()) {
        home = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quillon-devsim [--verbose] [--home FOLDER] SCENARIO.json\n");
        return 2;
    }
    // The port threads must not take the stop signals; this thread waits for them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        DevSim bus(LoadScenario(args.first()), home, verbose);
        std::printf("ready\n");
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillon-devsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
