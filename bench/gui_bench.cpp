// The event log in the window under a flood of entries (an endless readdressing run): 100,000
// entries reaching the shown log, and one more entry once it holds many.
#include "app/eventslogframe.h"
#include "app/guieventlog.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
TEventsLogStruct entry(int i)
{
    return {nullptr, {}, i % 10 == 0 ? elcError : elcInfo,
            QStringLiteral("Device was readdress from 255 to %1 on COM3 port").arg(i % 253 + 1)};
}

// Entries as the sink takes them (model and EventLog.txt), until the shown view has them all.
void LogFloodOf100000(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TGuiEventLog log;
        TEventsLogFrame frame(log.Model());
        frame.resize(900, 220);
        frame.show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < 100000; ++i)
            log.AddToLog(entry(i));
        QApplication::processEvents();
        benchmark::DoNotOptimize(log.Model().rowCount());
    }
}
BENCHMARK(LogFloodOf100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One entry more in a shown log of 1,000 or 100,000 entries: what every further entry of the run
// costs, the same for a long log as for a short one.
void OneEntryMore(benchmark::State& state)
{
    TGuiEventLog log;
    TEventsLogFrame frame(log.Model());
    frame.resize(900, 220);
    frame.show();
    for (int i = 0; i < state.range(0); ++i)
        log.AddToLog(entry(i));
    log.Model().Flush();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        log.AddToLog(entry(i++));
        log.Model().Flush();
        QApplication::processEvents();
    }
}
BENCHMARK(OneEntryMore)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(100000);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // EventLog.txt goes here
    qputenv("QUILLON_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
