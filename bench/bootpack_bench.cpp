// Programming a device through its bootloader at 115200 baud on a simulated line with wire-time
// emulation, against the time the pages alone take on the wire plus the protocol's fixed waits
// (1 ms before the answer of every page request, 5 ms more before a write's). What the loader
// adds beyond them is the short quiet gap that ends an answer and the scheduling of the line.
#include "bootpack.h"
#include "devsim.h"
extern "C" {
#include "bpline.h"
}

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {
constexpr int Baud = 115200;
constexpr int BitsPerChar = 10; // 8N1
constexpr int LastPage = 1019;

double WireMs(int bytes)
{
    return bytes * BitsPerChar * 1000.0 / Baud;
}

// On a real port a write returns once its bytes are on the wire (the loader drains the port
// before it lowers RTS and starts its waits); on the pseudo-terminal it returns at once, so here
// the write takes the wire time itself. The simulator holds the answer back for the same time.
unsigned lineBaud = 19200;
void setBaud(unsigned baud)
{
    lineBaud = baud;
    bp_serial_line.set_baud(baud);
}
void writeOnTheWire(const uint8_t* data, size_t n)
{
    bp_serial_line.write(data, n);
    std::this_thread::sleep_for(std::chrono::microseconds(n * BitsPerChar * 1000000 / lineBaud));
}
bp_line WireLine()
{
    bp_line line = bp_serial_line;
    line.set_baud = setBaud;
    line.write = writeOnTheWire;
    return line;
}

// A HEX file whose pages all carry data, or none of them (every page is then erased).
QString HexFile(const QTemporaryDir& dir, bool data)
{
    const QString path = dir.filePath(data ? QStringLiteral("all.hex") : QStringLiteral("none.hex"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    for (int page = 0; data && page <= LastPage; ++page) {
        const uint32_t at = uint32_t(page) * 256;
        const int segment = int(at >> 4) & 0xF000;
        f.write(QStringLiteral(":02000002%1%2\n")
                    .arg(segment, 4, 16, QLatin1Char('0'))
                    .arg((-(4 + (segment >> 8) + (segment & 0xFF))) & 0xFF, 2, 16, QLatin1Char('0'))
                    .toUpper()
                    .toLatin1());
        for (int chunk = 0; chunk < 256; chunk += 32) {
            const uint32_t address = (at - uint32_t(segment) * 16 + uint32_t(chunk)) & 0xFFFF;
            QByteArray line = QStringLiteral(":20%1").arg(address, 4, 16, QLatin1Char('0')).toUpper().toLatin1() + "00";
            int sum = 0x20 + int(address >> 8) + int(address & 0xFF);
            for (int i = 0; i < 32; ++i) {
                const int b = (page + chunk + i) & 0xFF;
                sum += b;
                line += QByteArray::number(b + 0x100, 16).mid(1).toUpper();
            }
            line += QByteArray::number(((-sum) & 0xFF) + 0x100, 16).mid(1).toUpper() + "\n";
            f.write(line);
        }
    }
    f.write(":00000001FF\n");
    return path;
}

// One port with one device that waits in its bootloader; the line holds answers back for the
// time request and answer take on the wire.
struct Line
{
    QTemporaryDir home;
    DevSim bus;
    Line() : bus(Scenario(), home.path())
    {
        qputenv("QUILLON_HOME", home.path().toLocal8Bit());
        bus.WithDevice(1, 0, [](SimDevice& d) { d.EnterBootloader(); });
        static const bp_line wire = WireLine();
        bp_use_line(&wire);
    }
    ~Line() { bp_use_line(nullptr); }
    static SimScenario Scenario()
    {
        SimPortConfig port;
        port.WireTime = true;
        SimDeviceConfig device;
        device.Ident.BootMajor = 2;
        port.Devices.push_back(device);
        return SimScenario{{port}};
    }
};

void Program(benchmark::State& state, bool data)
{
    Line line;
    const QString hex = HexFile(line.home, data);
    // A written page: "W", index, 256 data bytes and the sum out, "FO" back. An erased one:
    // "E", index and sum out, "O" back.
    const double wirePerPage = data ? WireMs(261 + 2) : WireMs(5 + 1);
    const double waitsPerPage = data ? 1 + 5 : 1;
    double connectMs = 0, pagesMs = 0;
    for (auto _ : state) {
        SxL_Load(SXL_LOAD_HEX, hex.toLocal8Bit().constData(), nullptr);
        const auto start = std::chrono::steady_clock::now();
        if (SxL_Connect(1, 0) != 0)
            state.SkipWithError("no bootloader");
        const auto connected = std::chrono::steady_clock::now();
        for (uint16_t page = 0; page <= LastPage; ++page)
            if (SxL_UpdatePage(page) != 0)
                state.SkipWithError("page not acknowledged");
        const auto done = std::chrono::steady_clock::now();
        SxL_Close();
        line.bus.WithDevice(1, 0, [](SimDevice& d) { d.EnterBootloader(); });
        connectMs += std::chrono::duration<double, std::milli>(connected - start).count();
        pagesMs += std::chrono::duration<double, std::milli>(done - connected).count();
    }
    const double n = double(state.iterations()), pages = LastPage + 1;
    state.counters["connect_ms"] = connectMs / n;
    state.counters["page_ms"] = pagesMs / n / pages;
    state.counters["wire_page_ms"] = wirePerPage;
    state.counters["waits_page_ms"] = waitsPerPage;
    state.counters["overhead_page_ms"] = pagesMs / n / pages - wirePerPage - waitsPerPage;
    state.counters["all_pages_s"] = pagesMs / n / 1000;
    state.counters["wire_all_pages_s"] = wirePerPage * pages / 1000;
}

void WriteAllPages(benchmark::State& state)
{
    Program(state, true);
}
void EraseAllPages(benchmark::State& state)
{
    Program(state, false);
}
} // namespace

BENCHMARK(WriteAllPages)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(EraseAllPages)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
