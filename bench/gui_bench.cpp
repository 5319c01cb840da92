// The window's speed: the event log under a flood of entries (an endless readdressing run), and
// the register grid of a 500-register device, filled and filtered at each keystroke, the traffic
// panel following a busy bus, and the live values of a long watch.
#include "largecatalogue.h"
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/app/eventslogframe.h"
#include "gui/app/guieventlog.h"
#include "gui/capture/trafficframe.h"
#include "gui/capture/trafficmodel.h"
#include "core/catalogue/typescatalogue.h"
#include "core/app/userquestions.h"
#include "core/model/device.h"
#include "gui/registers/registerfilter.h"
#include "gui/registers/registermodel.h"
#include "gui/registers/registersframe.h"
#include "gui/registers/registerview.h"
#include "gui/watch/trendplot.h"
#include "core/workspace/watchdata.h"
#include "core/workers/modbusthr.h"
#include "core/workers/portactivity.h"
#include "core/workspace/listentool.h"

#include <QLineEdit>
#include <QTreeView>
#include <cmath>

#include <QApplication>
#include <chrono>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Nothing here asks the user anything.
struct NoQuestions : TUserQuestions
{
    TDialogButton Ask(const TUserQuestion&) override { return dbOK; }
    QString AskFileName(bool, const QString&, const QString&) override { return {}; }
};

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
        NoQuestions questions;
        TGuiEventLog log(questions);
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
    NoQuestions questions;
    TGuiEventLog log(questions);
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

// The 500-register device with a value in each register, shown in the grid of a window.
struct LargeGrid
{
    LargeGrid()
    {
        catalogue();
        Settings = std::make_unique<TAppSettings>(Catalogue);
        Devices.AddInitialized(1, 0x0101, Catalogue);
        Device = Devices.Shared(0);
        Device->FWasRead = true;
        for (int i = 0; i < Device->Regs().Count(); ++i) {
            Device->Regs().Items(i).SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, quint64(i)));
            Device->Regs().Items(i).LastOpStatus = 4;
        }
        Frame = std::make_unique<TRegistersFrame>(*Settings, Actions, Questions);
        Frame->resize(900, 700);
        Frame->show();
        QApplication::processEvents();
    }
    TTypesCatalogue Catalogue;
    std::unique_ptr<TAppSettings> Settings;
    TDevices Devices;
    std::shared_ptr<TDevice> Device;
    TActionStateController Actions{TMBThreads::Instance()};
    NoQuestions Questions;
    std::unique_ptr<TRegistersFrame> Frame;
};

// Selecting the device: every row's texts, and the shown part of the grid painted.
void FillGridOf500Registers(benchmark::State& state)
{
    LargeGrid grid;
    for (auto _ : state) {
        grid.Frame->ShowDevice(grid.Device);
        grid.Frame->findChild<TRegisterView*>()->viewport()->repaint();
    }
}
BENCHMARK(FillGridOf500Registers)->Unit(benchmark::kMillisecond);

// One keystroke in the filter of the filled grid, painted.
void FilterGridOf500Registers(benchmark::State& state)
{
    LargeGrid grid;
    grid.Frame->ShowDevice(grid.Device);
    const QStringList typed{QStringLiteral("c"), QStringLiteral("ch"), QStringLiteral("cha"), QStringLiteral("chan"),
                            QStringLiteral("chan.*1"), QStringLiteral("")};
    int i = 0;
    for (auto _ : state) {
        grid.Frame->findChild<QLineEdit*>(QStringLiteral("edtSearch"))->setText(typed[i++ % typed.size()]);
        grid.Frame->findChild<TRegisterView*>()->viewport()->repaint();
    }
}
BENCHMARK(FilterGridOf500Registers)->Unit(benchmark::kMillisecond);

// The traffic panel, shown and following the newest frame, on a bus of 1,000 frames a second:
// each iteration is its 100 ms batch, taken and painted. gui_share_percent: the part of the GUI
// thread's time that the panel takes.
void TrafficPanelAt1000FramesPerSecond(benchmark::State& state)
{
    TBusCapture capture;
    capture.SetEnabled(true);
    TTypesCatalogue catalogue;
    TAppSettings settings(catalogue);
    TComPorts& ports = settings.COMPorts();
    NoQuestions questions;
    TPortActivity activity(TMBThreads::Instance());
    TListenTool listen(settings, activity, questions);
    TTrafficModel model(capture);
    TTrafficFrame frame(model, ports, listen, questions);
    frame.resize(1000, 300);
    frame.show();
    QApplication::processEvents();
    const QByteArray request = QByteArray::fromHex("01030020001045CC");
    const QByteArray answer = QByteArray::fromHex("01030400010002") + QByteArray(2, 0);
    int n = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i) {
            capture.Add({.TimeUs = n * 1000LL, .Line = QStringLiteral("COM3"), .Bytes = request});
            capture.Add({.TimeUs = n * 1000LL + 500, .Line = QStringLiteral("COM3"),
                         .Outcome = TFrameOutcome::Answer, .WaitUs = 500, .Bytes = answer});
            ++n;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        frame.Model().Pull();
        frame.repaint();
        QApplication::processEvents();
        spent += std::chrono::steady_clock::now() - start;
    }
    state.counters["rows"] = frame.Model().rowCount();
    const double batchMs = std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations());
    state.counters["gui_share_percent"] = batchMs / 100.0 * 100.0;
}
BENCHMARK(TrafficPanelAt1000FramesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(300);

// One more round of a watch of ten registers after 1,000, 100,000 and 400,000 rounds (the
// window keeps the newest 100,000, its default): kept, its statistics taken as the pane's table
// shows them, added to the trend plot and the plot painted. What every round costs the window:
// the same after a day as after a minute.
void OneRoundMoreOfAWatch(benchmark::State& state)
{
    std::vector<TWatchColumn> columns;
    for (int c = 0; c < 10; ++c)
        columns.push_back({c, QStringLiteral("Register %1").arg(c), c % 2 ? QStringLiteral("V") : QStringLiteral("A"), 1});
    TWatchData data(columns);
    // Now and then the device leaves a round unanswered: a gap in every line.
    const auto row = [](int i) {
        TWatchRow r{qint64(i) * 10, {}};
        for (int c = 0; c < 10; ++c)
            r.Values.push_back(i % 5000 == 4999 ? NAN : 100.0 * c + 50.0 * std::sin(i / (20.0 + c)) + (i * 7919 % 13) / 10.0);
        return r;
    };
    const int before = int(state.range(0));
    for (int i = 0; i < before; ++i)
        data.Append(row(i));
    TTrendPlot plot;
    plot.resize(1200, 600);
    plot.show();
    plot.SetColumns(data.Columns);
    plot.Refresh(data);
    QApplication::processEvents();
    int i = before;
    double sink = 0;
    for (auto _ : state) {
        data.Append(row(i++));
        for (size_t c = 0; c < data.Columns.size(); ++c)
            sink += data.Stats(c).Mean;
        plot.Refresh(data);
        plot.viewport()->repaint();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["rows kept"] = double(data.Rows().size());
    state.counters["points shown"] = plot.PointCount(0);
}
BENCHMARK(OneRoundMoreOfAWatch)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(100000)->Arg(400000);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    catalogue(); // the program folder: the catalogue, main.db and EventLog.txt go there
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
