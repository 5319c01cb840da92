// Loading a large device type from the catalogue, and showing all its values; starting up with
// many saved devices.
#include "largecatalogue.h"
#include "core/app/appsettings.h"
#include "core/base/sqlite.h"
#include "core/catalogue/typescatalogue.h"
#include "core/catalogue/typesdbmgr.h"
#include "core/model/device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>


// Times three costs of the device model: loading a 500-register type from the catalogue, turning
// its raw values into text, and a load and save of the settings with saved devices. The first two
// call catalogue() before anything else, because its first call creates the database and points
// QUILLON_HOME at that folder. The last works in a folder of its own and switches QUILLON_HOME to
// it for the run, then puts the previous value back.
static void InitDeviceOf500Registers(benchmark::State& state)
{
    catalogue();
    for (auto _ : state) {
        TDevice device(nullptr);
        device.FMBID = 0x0101;
        TTypesDBMgr().InitDevice(device);
        benchmark::DoNotOptimize(device.Regs().Count());
    }
}
BENCHMARK(InitDeviceOf500Registers)->Unit(benchmark::kMillisecond);

static void RawToStrOverAllRegisters(benchmark::State& state)
{
    catalogue();
    TDevice device(nullptr);
    // Matches the '$0101' row that the large catalogue inserts. The load stays outside the timed
    // loop, so only the conversion is measured.
    device.FMBID = 0x0101;
    TTypesDBMgr().InitDevice(device);
    for (int i = 0; i < device.Regs().Count(); ++i)
    {
        device.Regs().Items(i).SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, quint64(i)));
        device.Regs().Items(i).LastOpStatus = 4; // read: convert, not the status text
    }
    for (auto _ : state) {
        for (int i = 0; i < device.Regs().Count(); ++i) {
            TRegister& r = device.Regs().Items(i);
            benchmark::DoNotOptimize(r.RawToStr(r.CurrentRawValue(), true));
        }
    }
}
BENCHMARK(RawToStrOverAllRegisters)->Unit(benchmark::kMillisecond);

namespace {
// A program folder with the demo catalogue, two ports on pseudo-terminals and 20 saved devices
// on each of them.
struct SavedDevicesHome
{
    QTemporaryDir dir;
    // The master ends stay open as long as the fixture lives, since a pseudo-terminal's slave path
    // disappears once its master is closed.
    int terminals[2] = {-1, -1};
    SavedDevicesHome()
    {
        const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        QFile::copy(QFileInfo(bin).dir().filePath(QStringLiteral("types.db")), dir.filePath(QStringLiteral("types.db")));
        QDir(dir.path()).mkdir(QStringLiteral("ports"));
        for (int i = 0; i < 2; ++i) {
            terminals[i] = posix_openpt(O_RDWR | O_NOCTTY);
            // A slave end can be opened only after grantpt and unlockpt.
            grantpt(terminals[i]);
            unlockpt(terminals[i]);
            QFile::link(QString::fromLocal8Bit(ptsname(terminals[i])), dir.filePath(QStringLiteral("ports/COM%1").arg(i + 1)));
        }
        // catalogue() sets the variable only on its first call, so a benchmark that runs later
        // needs the old value back.
        const QByteArray old = qgetenv("QUILLON_HOME");
        qputenv("QUILLON_HOME", dir.path().toLocal8Bit());
        {
            const TTypesCatalogue catalogue;
            TAppSettings s(catalogue);
            s.LoadSettings();
            for (int port = 0; port < s.COMPorts().Count(); ++port) {
                QStringList devices;
                // Port 0 gets "1=$00C8;2=$00C8;" and so on up to address 20, the other port the
                // same with $0120.
                for (int address = 1; address <= 20; ++address)
                    devices << QStringLiteral("%1=%2").arg(address).arg(port == 0 ? "$00C8" : "$0120");
                s.COMPorts().Items(port).SetDetectedDevices(devices.join(QLatin1Char(';')));
            }
            s.SaveSettings();
        }
        qputenv("QUILLON_HOME", old);
    }
    ~SavedDevicesHome()
    {
        for (int fd : terminals)
            ::close(fd);
    }
};
} // namespace

// What a run of the program does with the saved devices: load the settings, show every port's
// devices, save the settings.
static void StartUpWith40SavedDevices(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static SavedDevicesHome home;
    const QByteArray old = qgetenv("QUILLON_HOME");
    qputenv("QUILLON_HOME", home.dir.path().toLocal8Bit());
    for (auto _ : state) {
        const TTypesCatalogue catalogue;
        TAppSettings s(catalogue);
        s.LoadSettings();
        int shown = 0;
        for (int port = 0; port < s.COMPorts().Count(); ++port)
            shown += s.COMPorts().Items(port).Devices().Count();
        // Two ports with 20 devices each; a lower count would mean timing a start with less to
        // load.
        if (shown != 40)
            state.SkipWithError("the saved devices did not come back");
        s.SaveSettings();
    }
    qputenv("QUILLON_HOME", old);
}
BENCHMARK(StartUpWith40SavedDevices)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
