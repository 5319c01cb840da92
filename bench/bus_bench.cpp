// One Modbus exchange on a simulated line with wire-time emulation, against the least time the
// line itself needs: characters x 11 bits / baud + 2 x t3.5 (8E1). Our master and a libmodbus
// client run the same exchanges, the latter as the peer ratio (up to 125 registers). And a scan
// of absent addresses after a timeout, against the timeouts it must wait. And the exchanges a
// second through a USB adapter with its latency timer at the default 16 ms and at 1 ms. And a
// read over tcp:// on the loopback from libmodbus's own TCP server, by our master and by
// libmodbus's TCP client in turn. And a read of a whole register block on a line at 115200, on
// its terminal and through socat as a serial device server (rtu+tcp://). And what the capture
// point costs a full read of a meter while a reader drains it as the traffic panel does.
#include "devsim.h"
#include "libmodbustcpserver.h"
#include "loopback.h"
#include "core/capture/busstatistics.h"
#include "core/capture/framedecode.h"
#include "mbmaster.h"
#include "core/modbus/mbmasterrtu.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <modbus/modbus.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

double T35Ms(int baud)
{
    return baud > 19200 ? 1.75 : 3.5 * 11 * 1000.0 / baud;
}

// Request of 8 characters and answer of 5 + 2n, plus the silence before each of them.
double PhysicalMs(int baud, int regs)
{
    return (8 + 5 + 2 * regs) * 11 * 1000.0 / baud + 2 * T35Ms(baud);
}

// A USB adapter's latency timer holds back the bytes it received until the timer runs out, so
// every answer reaches the program that much later: on the wire-time model it is turnaround.
constexpr int FtdiDefaultLatencyMs = 16, TunedLatencyMs = 1;

// COM1 holds a device at 19200, COM2 one at 115200; each waits t3.5 before it answers. COM3 and
// COM4 hold one at 115200 behind an adapter at its default latency and one tuned to 1 ms.
int ComOf(int baud, int latencyMs = 0)
{
    if (latencyMs == FtdiDefaultLatencyMs)
        return 3;
    if (latencyMs == TunedLatencyMs)
        return 4;
    return baud == 19200 ? 1 : 2;
}

DevSim& Bus()
{
    static QTemporaryDir home;
    static DevSim bus = [] {
        SimScenario s;
        for (const auto& [baud, latencyMs] : {std::pair{19200, 0}, {115200, 0}, {115200, FtdiDefaultLatencyMs},
                                              {115200, TunedLatencyMs}}) {
            SimPortConfig port;
            port.Com = ComOf(baud, latencyMs);
            port.WireTime = true;
            port.TurnaroundUs = int(T35Ms(baud) * 1000) + latencyMs * 1000;
            port.WireBits = 11;
            SimDeviceConfig device;
            device.Baud = uint32_t(baud);
            device.Format = 2; // 8E1, as the masters here speak
            for (uint16_t r = 0; r < 127; ++r)
                device.Registers[r] = r;
            port.Devices.push_back(device);
            s.Ports.push_back(port);
        }
        return DevSim(s, home.path());
    }();
    return bus;
}

void Report(benchmark::State& state, int baud, int regs, std::chrono::steady_clock::duration spent)
{
    const double wallMs =
        std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations());
    state.counters["physical_ms"] = PhysicalMs(baud, regs);
    state.counters["overhead_ms"] = wallMs - PhysicalMs(baud, regs);
}

// Our master at 115200 behind an adapter with the latency timer range(0); range(1) registers.
// exchanges_per_s is what a bus manages through that adapter.
void AdapterLatency(benchmark::State& state)
{
    const int latencyMs = int(state.range(0)), regs = int(state.range(1));
    mbmaster* m = nullptr;
    if (openMBmaster(&m, Bus().PortPath(ComOf(115200, latencyMs)).toLocal8Bit().constData()) != 1) {
        state.SkipWithError("cannot open the port");
        return;
    }
    setMBformatAndSpeed(m, 115200, 2);
    setMBnoRetry(m, 0);
    std::vector<uint16_t> buf(static_cast<size_t>(regs));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (readHRs(m, 1, 0, uint16_t(regs), buf.data()) != MB_DONE)
            state.SkipWithError("exchange failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["exchanges_per_s"] = double(state.iterations()) / seconds;
    closeMBmaster(&m);
}

void Ours(benchmark::State& state)
{
    const int baud = int(state.range(0)), regs = int(state.range(1));
    mbmaster* m = nullptr;
    if (openMBmaster(&m, Bus().PortPath(ComOf(baud)).toLocal8Bit().constData()) != 1) {
        state.SkipWithError("cannot open the port");
        return;
    }
    setMBformatAndSpeed(m, baud, 2);
    setMBnoRetry(m, 0);
    std::vector<uint16_t> buf(static_cast<size_t>(regs));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (readHRs(m, 1, 0, uint16_t(regs), buf.data()) != MB_DONE)
            state.SkipWithError("exchange failed");
    Report(state, baud, regs, std::chrono::steady_clock::now() - start);
    closeMBmaster(&m);
}

void Libmodbus(benchmark::State& state)
{
    const int baud = int(state.range(0)), regs = int(state.range(1));
    const QByteArray path = Bus().PortPath(ComOf(baud)).toLocal8Bit();
    modbus_t* ctx = modbus_new_rtu(path.constData(), baud, 'E', 8, 1);
    if (!ctx || modbus_connect(ctx) != 0) {
        state.SkipWithError("cannot open the port");
        modbus_free(ctx);
        return;
    }
    modbus_set_slave(ctx, 1);
    std::vector<uint16_t> buf(static_cast<size_t>(regs));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (modbus_read_registers(ctx, 0, regs, buf.data()) != regs)
            state.SkipWithError("exchange failed");
    Report(state, baud, regs, std::chrono::steady_clock::now() - start);
    modbus_close(ctx);
    modbus_free(ctx);
}

// A scan of absent addresses right after a request timed out: what the master does about a late
// answer from the slave that timed out must not slow the requests to other addresses. Each
// address should cost the response timeout and no more.
void ScanAfterTimeout(benchmark::State& state)
{
    constexpr int TimeoutMs = 50, Addresses = 10;
    mbmaster* m = nullptr;
    if (openMBmaster(&m, Bus().PortPath(2).toLocal8Bit().constData()) != 1) {
        state.SkipWithError("cannot open the port");
        return;
    }
    setMBformatAndSpeed(m, 115200, 2);
    setMBtimeouts(m, TimeoutMs);
    setMBnoRetry(m, int(state.range(0)));
    uint16_t reg = 0;
    double scanMs = 0;
    for (auto _ : state) {
        readHRs(m, 100, 0, 1, &reg); // nobody answers
        const auto start = std::chrono::steady_clock::now();
        for (uint8_t a = 101; a < 101 + Addresses; ++a)
            if (readHRs(m, a, 0, 1, &reg) != MB_TIMEOUT)
                state.SkipWithError("an absent address answered");
        scanMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double attempts = double(std::max<int64_t>(state.range(0), 1));
    state.counters["per_address_ms"] = scanMs / double(state.iterations()) / Addresses;
    state.counters["timeouts_ms"] = TimeoutMs * attempts;
    closeMBmaster(&m);
}

// One server for the network cases; it serves one connection at a time, and each case closes
// its own when it ends.
LibmodbusTcpServer& TcpServer()
{
    static LibmodbusTcpServer server;
    return server;
}

// A read of range(0) registers over Modbus TCP on the loopback: the time per exchange.
void OursTcp(benchmark::State& state)
{
    const int regs = int(state.range(0));
    mbmaster* m = nullptr;
    if (openMBmaster(&m, TcpServer().Url().c_str()) != 1) {
        state.SkipWithError("cannot open the line");
        return;
    }
    setMBnoRetry(m, 0);
    std::vector<uint16_t> buf(static_cast<size_t>(regs));
    for (auto _ : state)
        if (readHRs(m, 1, 100, uint16_t(regs), buf.data()) != MB_DONE)
            state.SkipWithError("exchange failed");
    closeMBmaster(&m);
}

void LibmodbusTcp(benchmark::State& state)
{
    const int regs = int(state.range(0));
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", TcpServer().Port);
    if (!ctx || modbus_connect(ctx) != 0) {
        state.SkipWithError("cannot connect");
        modbus_free(ctx);
        return;
    }
    modbus_set_slave(ctx, 1);
    std::vector<uint16_t> buf(static_cast<size_t>(regs));
    for (auto _ : state)
        if (modbus_read_registers(ctx, 100, regs, buf.data()) != regs)
            state.SkipWithError("exchange failed");
    modbus_close(ctx);
    modbus_free(ctx);
}

} // namespace

// range(0) 0: the terminal of the line at 115200; 1: the same terminal behind socat, which
// passes the frames over TCP (TCP-LISTEN to the terminal). Goal: through socat at most 1.05 x.
void ThroughDeviceServer(benchmark::State& state)
{
    const QString tty = Bus().PortPath(ComOf(115200));
    QString line = tty;
    QProcess socat;
    if (state.range(0) != 0) {
        const int port = ClosedLoopbackPort();
        // A device server's serial side is set to the line's format by its operator: 8E1 at
        // 115200. raw alone would leave the terminal at 8N1 (stty raw clears inpck, which is all
        // a pseudo-terminal shows of its parity), and the device would ignore frames of 8E1.
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port),
                     QStringLiteral("FILE:%1,raw,echo=0,b115200,cs8,parenb=1,parodd=0,inpck=1").arg(tty)});
        if (!socat.waitForStarted()) {
            state.SkipWithError("socat is missing");
            return;
        }
        QThread::msleep(300); // until it listens
        line = QStringLiteral("rtu+tcp://127.0.0.1:%1").arg(port);
    }
    mbmaster* m = nullptr;
    if (openMBmaster(&m, line.toLocal8Bit().constData()) != 1) {
        state.SkipWithError("cannot open the line");
        return;
    }
    setMBformatAndSpeed(m, 115200, 2);
    setMBnoRetry(m, 0);
    std::vector<uint16_t> buf(125);
    for (auto _ : state)
        if (readHRs(m, 1, 0, 125, buf.data()) != MB_DONE)
            state.SkipWithError("exchange failed");
    closeMBmaster(&m);
    socat.waitForFinished(5000);
}

// A full read of a meter (its identification and its 127 registers in one block) at 115200,
// with the capture point off and on in turn, in one run; while it is on, a reader takes the
// frames every 100 ms and describes and counts them, as the traffic panel does. capture_ratio:
// the time of a read with the capture on over the time without it.
void CaptureCost(benchmark::State& state)
{
    TMBMasterRTU master(QStringLiteral(QUILLON_MBMASTER_FILE), nullptr);
    if (master.OpenPort(Bus().PortPath(ComOf(115200)), QStringLiteral("COM2")) != 1) {
        state.SkipWithError("cannot open the port");
        return;
    }
    master.SetMBSpeedAndFormat(115200, 2);
    master.SetMBNoRetry(1);
    TBusCapture& capture = TBusCapture::Instance();
    std::atomic<bool> reading{true};
    std::thread panel([&] {
        quint64 seen = 0;
        TBusStatistics stats;
        while (reading.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const TBusCapture::TTake take = capture.Since(seen);
            for (const TBusFrame& f : take.Frames)
                benchmark::DoNotOptimize(TFrameDecode::Summary(f));
            stats.Add(take.Frames);
            if (!take.Frames.empty())
                seen = take.Frames.back().Seq;
        }
    });
    std::vector<quint16> regs(127);
    std::chrono::steady_clock::duration spent[2] = {};
    for (auto _ : state)
        for (const bool on : {false, true}) {
            capture.SetEnabled(on);
            const auto start = std::chrono::steady_clock::now();
            std::unique_ptr<TReportSlave> report;
            if (master.ReadReportSlaveID(1, report) != mbsDone || master.ReadHRs(1, 0, 127, regs.data()) != mbsDone)
                state.SkipWithError("read failed");
            spent[on] += std::chrono::steady_clock::now() - start;
        }
    capture.SetEnabled(false);
    reading = false;
    panel.join();
    const double ms = 1000.0 / double(state.iterations());
    state.counters["off_ms"] = std::chrono::duration<double>(spent[0]).count() * ms;
    state.counters["on_ms"] = std::chrono::duration<double>(spent[1]).count() * ms;
    state.counters["capture_ratio"] =
        std::chrono::duration<double>(spent[1]).count() / std::chrono::duration<double>(spent[0]).count();
}

BENCHMARK(CaptureCost)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(OursTcp)->Arg(1)->Arg(125)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ThroughDeviceServer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LibmodbusTcp)->Arg(1)->Arg(125)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ScanAfterTimeout)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Ours)
    ->ArgsProduct({{19200, 115200}, {1, 16, 127}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AdapterLatency)
    ->ArgsProduct({{FtdiDefaultLatencyMs, TunedLatencyMs}, {1, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Libmodbus)
    ->ArgsProduct({{19200, 115200}, {1, 16, 125}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
