// Detection, reading and the live values on the simulated bus with wire-time emulation: what the
// workers cost against what the line itself needs, and how well the watch keeps its period. Run
// by hand; prints its figures. --smoke runs each part on a few addresses and rounds only.
#include "core/app/appsettings.h"
#include "core/app/userquestions.h"
#include "core/catalogue/typescatalogue.h"
#include "devsim.h"
#include "core/model/device.h"
#include "simscenario.h"
#include "core/workers/detectdevices.h"
#include "core/workers/devicethr.h"
#include "core/workers/runworker.h"
#include "core/workers/portactivity.h"
#include "core/workers/sweepdevices.h"
#include "core/workers/workerresults.h"
#include "core/workspace/applytemplatetool.h"
#include "core/workspace/watchtool.h"
#include "core/app/userquestions.h"
#include "core/model/template.h"
#include "core/base/sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdio>

namespace {
bool smoke = false;

// 8E1: 11 bits a character; t3.5 of silence before every request and before every answer.
double wireMs(int bytes, int baud)
{
    return bytes * 11.0 * 1000.0 / baud;
}

double t35Ms(int baud)
{
    return baud > 19200 ? 1.75 : 3.5 * 11.0 * 1000.0 / baud;
}

class NoQuestions : public TUserQuestions
{
public:
    TDialogButton Ask(const TUserQuestion& q) override { return q.Default; }
    QString AskFileName(bool, const QString&, const QString&) override { return {}; }
};

// The live values of ten registers of the panel meter at 250 ms: the intervals between rounds
// against the period.
void watchPeriod(const TTypesCatalogue& catalogue, TAppSettings& settings, int baud)
{
    TComPortItem port(&catalogue);
    port.Number = 2;
    port.SetBaudrate(baud);
    port.DataFormat = cff8E1;
    port.Devices().AddInitialized(1, 0x00C8, catalogue);
    const std::shared_ptr<TDevice> meter = port.Devices().Shared(0);
    std::vector<TRegister*> regs;
    for (int i = 0; i < meter->Regs().Count() && regs.size() < 10; ++i)
        if (!meter->Regs().Items(i).IsWriteOnly() && meter->Regs().Items(i).GetRegFormat() != rfStream)
            regs.push_back(&meter->Regs().Items(i));
    TPortActivity ports(TMBThreads::Instance());
    NoQuestions questions;
    TWatchTool watch(settings, ports, questions);
    const int period = 250, rounds = smoke ? 3 : 41;
    QEventLoop loop;
    QObject::connect(&watch, &TWatchTool::RowAdded, [&] {
        if (watch.Data().Appended() >= quint64(rounds))
            loop.quit();
    });
    watch.Watch(meter, regs, period);
    loop.exec();
    watch.Stop();
    TMBThreads::Instance().StopAll(10000);
    const std::deque<TWatchRow>& rows = watch.Data().Rows();
    std::vector<double> intervals;
    for (size_t i = 1; i < rows.size(); ++i)
        intervals.push_back(double(rows[i].TimeMs - rows[i - 1].TimeMs));
    const auto [low, high] = std::minmax_element(intervals.begin(), intervals.end());
    double sum = 0;
    int within = 0, unread = 0;
    for (double v : intervals) {
        sum += v;
        within += std::abs(v - period) <= 0.05 * period;
    }
    for (const TWatchRow& row : rows)
        unread += int(std::count_if(row.Values.begin(), row.Values.end(), [](double v) { return !std::isfinite(v); }));
    const double mean = sum / double(intervals.size());
    std::printf("watch of %zu registers at %d ms, %d 8E1: %zu intervals, mean %.2f ms (%.2f %% off), smallest %.0f ms,\n"
                "  largest %.0f ms; %d of them within 5 %% of the period; %d values not read\n",
                regs.size(), period, baud, intervals.size(), mean, 100.0 * std::abs(mean - period) / period, *low, *high,
                within, unread);
}

// One scan of 1..247 (and 254, 255, which every scan asks first) with accelerated detection at
// the given wait (0: auto), three meters on the line; the time it took (ms) and the devices found.
std::pair<double, int> ScanMs(TAppSettings& settings, const TTypesCatalogue& catalogue, int baud, int wait)
{
    TComPortItem port(&catalogue);
    port.Number = 3;
    port.SetBaudrate(baud);
    port.DataFormat = cff8E1;
    settings.QuickDevicesDetection = true;
    settings.QDDTimeout = wait;
    settings.DetectAddrFrom = 1;
    settings.DetectAddrTo = smoke ? 20 : 247;
    QElapsedTimer clock;
    clock.start();
    auto* scan = new TMBDetectDevicesThr(&port, nullptr, dmScanAll);
    int found = 0;
    scan->SetOnTerminate([&found](TModbusThr* w) {
        found = static_cast<TMBDetectDevicesThr*>(w)->FoundCount();
    });
    RunToEnd(scan, 900000);
    return {double(clock.elapsed()), found};
}

// The goal of the automatic wait: a scan at most 1.05 x what the line needs, that is for every
// silent address its probe's and longest answer's time on the wire plus the allowance, and for
// each meter found its probe and identification, timed on their own; beside it the same scan
// with a fixed wait of 250 ms.
void ScanGoal(TAppSettings& settings, const TTypesCatalogue& catalogue, const QString& types,
              const QString& home, int baud)
{
    const int meters[] = {17, 90, 201};
    QString devices;
    for (int a : meters)
        devices += QStringLiteral(R"(%1{"address": %2, "mbid": "0x00C8", "baud": %3, "format": "8E1"})")
                       .arg(devices.isEmpty() ? QString() : QStringLiteral(","))
                       .arg(smoke ? a % 20 + 1 : a)
                       .arg(baud);
    const QByteArray scenario = QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 3, "wireTime": true,
        "wireBits": 11, "devices": [%2]}]})")
                                    .arg(types, devices)
                                    .toUtf8();
    DevSim bus(ParseScenario(scenario, home), home);
    const int allowance = settings.QDDAnswerAllowance;
    // The found meters' share: probe and identification at the port's own timeout.
    double metersMs = 0;
    {
        TComPortItem scratch(&catalogue);
        TComPortItem line(&catalogue);
        line.Number = 3;
        TMBMasterRTU master;
        master.OpenPort(line.GetFullName());
        master.SetMBSpeedAndFormat(baud, cff8E1);
        master.SetMBTimeout(line.Timeout);
        master.SetMBNoRetry(line.RepeatCount);
        for (int a : meters) {
            const quint8 address = quint8(smoke ? a % 20 + 1 : a);
            TDevice& d = *scratch.Devices().AddInitialized(address, 0x00C8, catalogue);
            QElapsedTimer clock;
            clock.start();
            quint16 v = 0;
            master.ReadHRs(address, 33, 1, &v);
            ReadDeviceInfo(master, d, 0xFFFF);
            metersMs += double(clock.nsecsElapsed()) / 1e6;
        }
        master.ClosePort();
    }
    const auto [autoMs, autoFound] = ScanMs(settings, catalogue, baud, TAppSettings::QDDTimeoutAuto);
    const auto [fixedMs, fixedFound] = ScanMs(settings, catalogue, baud, 250);
    const int probes = settings.DetectAddrTo - settings.DetectAddrFrom + 3;
    const double silentMs = (probes - std::size(meters)) * (wireMs(8 + 7, baud) + allowance);
    const double budgetMs = silentMs + metersMs;
    std::printf("scan of %d addresses at %d 8E1, 3 meters: auto %.0f ms (%d found), against the line's "
                "%.0f ms (silent %.0f + meters %.0f; ratio %.3f, goal <= 1.05);\n"
                "  fixed 250 ms: %.0f ms (%d found), %.1f x the auto scan\n",
                probes, baud, autoMs, autoFound, budgetMs, silentMs, metersMs, autoMs / budgetMs, fixedMs,
                fixedFound, fixedMs / autoMs);
}

// A device type of our kind with 500 one-register settings at 0..499, the line's registers
// (32 to 34, 47) among them, added to the catalogue in the program folder.
constexpr quint16 largeType = 0x0777;
void AddLargeType(const QString& typesDb)
{
    SqliteDatabase db(typesDb);
    QString sql = QStringLiteral("BEGIN; INSERT INTO Devices (ID, MBID, Name, MaxBlock) VALUES (9001, '$%1', 'Large', 127);")
                      .arg(largeType, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 500; ++i)
        sql += QStringLiteral("INSERT INTO Regs (ID, RegNo, RegCount, Format, RW, Name, MinValue, MaxValue) "
                              "VALUES (%1, '%2', 1, '3', 0, 'Setting %2', '0', '65535');"
                              "INSERT INTO DevRegs (RNo, DID, RID, Views) VALUES (%2, 9001, %1, '0;1');")
                   .arg(90000 + i)
                   .arg(i);
    db.Exec(sql + QStringLiteral("COMMIT;"));
}

// The goal of a full read: at most 1.1 x the line's time for the fewest requests that read the
// device (its registers in address order, each gap and separated register beginning a request,
// at most the device's block size each), the device identified beforehand.
void FullReadGoal(TComPortItem& port, int address, quint16 mbid, const TTypesCatalogue& catalogue,
                  DevSim& bus, const char* what)
{
    const int baud = int(port.Baudrate());
    TDevice& device = *port.Devices().AddInitialized(address, mbid, catalogue);
    auto* identify = new TMBDeviceThr(&device, doReadInfo, std::nullopt, nullptr);
    RunToEnd(identify, 600000);
    TRawAsks asks = SetRegsToRaw(doReadAll, device.Regs(), true);
    std::stable_sort(asks.begin(), asks.end(), [](const TRawAsk& a, const TRawAsk& b) {
        return std::pair(a.Input, a.RegNo) < std::pair(b.Input, b.RegNo);
    });
    const int B = device.MaxRegsInBlock() == 0 ? 16 : std::min<int>(device.MaxRegsInBlock(), 127);
    // The fewest requests: walk the registers in order, a request ends at a gap, before a
    // separated register or at the block size.
    std::vector<int> counts;
    int start = -1, end = -1;
    for (const TRawAsk& a : asks) {
        const int newEnd = std::max(end, a.RegNo + a.Count);
        if (start >= 0 && a.RegNo <= end && !a.Separated && newEnd - start <= B) {
            end = newEnd;
            continue;
        }
        if (start >= 0)
            counts.push_back(end - start);
        start = a.RegNo;
        end = a.RegNo + a.Count;
    }
    if (start >= 0)
        counts.push_back(end - start);
    // The line's minimum: the characters of request and answer, and the master's t3.5 before the
    // request; a real device also waits t3.5 before it answers, the simulator does not.
    double minimumMs = 0, deviceWaitsMs = 0;
    for (int count : counts) {
        minimumMs += wireMs(8, baud) + wireMs(5 + 2 * count, baud) + t35Ms(baud);
        deviceWaitsMs += t35Ms(baud);
    }
    const size_t servedBefore = bus.Served(port.Number);
    QElapsedTimer clock;
    clock.start();
    auto* read = new TMBDeviceThr(&device, doReadAll, std::nullopt, nullptr);
    const size_t registers = read->RawAsks.size();
    read->SetOnTerminate([](TModbusThr* w) { TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {}); });
    RunToEnd(read, 600000);
    const double readMs = double(clock.elapsed());
    int unread = 0;
    for (int i = 0; i < device.Regs().Count(); ++i)
        unread += device.Regs().Items(i).LastOpStatus != mbsDone && device.Regs().Items(i).LastOpStatus != -1;
    std::printf("full read of %s, %zu registers at %d 8E1: %.1f ms in %zu requests (the fewest: %zu), "
                "%d not read;\n  line minimum %.1f ms (ratio %.3f, goal <= 1.1); with a device that waits "
                "t3.5 too, %.1f ms\n",
                what, registers, baud, readMs, bus.Served(port.Number) - servedBefore, counts.size(), unread,
                minimumMs, readMs / minimumMs, minimumMs + deviceWaitsMs);
}

// Says yes to everything: the benchmark applies without asking.
class TYes : public TUserQuestions
{
public:
    TDialogButton Ask(const TUserQuestion&) override { return dbYes; }
    QString AskFileName(bool, const QString& proposed, const QString&) override { return proposed; }
};

// The goal of a sweep: at most 1.05 x the sum over its settings of (addresses x one probe's time
// at that setting), one probe's time measured on its own at each setting.
void SweepGoal(const TTypesCatalogue& catalogue, const QString& types, const QString& home)
{
    const QByteArray scenario = QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 2, "wireTime": true,
        "devices": [{"address": 1, "mbid": "0x00C8", "baud": 38400, "format": "8E1"}]}]})")
                                    .arg(types)
                                    .toUtf8();
    DevSim bus(ParseScenario(scenario, home), home);
    TComPortItem port(&catalogue);
    port.Number = 2;
    const std::vector<TLineSetting> settings = SweepOrder({9600, 19200, 38400, 57600, 115200}, {});
    const int from = 2, to = smoke ? 3 : 41, allowance = 30;
    double budgetMs = 0;
    {
        TMBMasterRTU master;
        master.OpenPort(port.GetFullName());
        master.SetMBNoRetry(1);
        for (const TLineSetting& s : settings) {
            master.SetMBSpeedAndFormat(int(s.Baud), s.Format);
            master.SetMBTimeout(ProbeTimeoutMs(s, allowance));
            constexpr int probes = 8;
            QElapsedTimer clock;
            clock.start();
            for (int a = 0; a < probes; ++a) {
                quint16 v = 0;
                master.ReadHRs(quint8(200 + a), 33, 1, &v);
            }
            budgetMs += double(clock.nsecsElapsed()) / 1e6 / probes * (to - from + 1);
        }
        master.ClosePort();
    }
    QElapsedTimer clock;
    clock.start();
    auto* sweep = new TMBSweepThr(&port, settings, from, to, allowance);
    RunToEnd(sweep, 600000);
    const double sweepMs = double(clock.elapsed());
    std::printf("sweep of %zu settings x %d addresses: %.0f ms, against the sum of their probes "
                "%.0f ms (ratio %.3f, goal <= 1.05)\n",
                settings.size(), to - from + 1, sweepMs, budgetMs, sweepMs / budgetMs);
}

// Applies the template to the devices known on the lines and waits; the time it took (ms).
double ApplyMs(TAppSettings& settings, const QString& text, const std::vector<int>& lines)
{
    TPortActivity ports(TMBThreads::Instance());
    TYes yes;
    TApplyTemplateTool tool(settings, ports, yes);
    bool ended = false;
    QObject::connect(&tool, &TApplyTemplateTool::Ended, [&] { ended = true; });
    QElapsedTimer clock;
    clock.start();
    if (!tool.Start(text, QStringLiteral("bench.qtf"), lines))
        return -1;
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return double(clock.elapsed());
}

// The goals of applying a template: N devices on one line at most 1.05 x N x one device's
// write and read-back; two lines in parallel no longer than the slower alone plus 5 %.
void ApplyGoal(TAppSettings& settings, const QString& types, const QString& home)
{
    const int n = smoke ? 2 : 4;
    QString devices;
    for (int a = 1; a <= n; ++a)
        devices += QStringLiteral(R"(%1{"address": %2, "mbid": "0x00C8", "baud": 19200})")
                       .arg(a > 1 ? QStringLiteral(",") : QString())
                       .arg(a);
    const QByteArray scenario =
        QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 3, "wireTime": true, "devices": [%2]},
            {"com": 4, "wireTime": true, "devices": [%2]}]})")
            .arg(types, devices)
            .toUtf8();
    DevSim bus(ParseScenario(scenario, home), home);
    settings.COMPorts().Clear();
    for (int com : {3, 4}) {
        TComPortItem& port = settings.COMPorts().Add(com);
        port.SetBaudrate(19200);
    }
    const auto known = [&](int com, const QString& list) {
        TComPorts& ports = settings.COMPorts();
        ports.Items(ports.IndexByNumber(com)).SetDetectedDevices(list);
    };
    const auto text = [](int filter) {
        return QStringLiteral("// #Device_0x00C8# - bench\r\n0x0011, %1\r\n0x0060, %2\r\n")
            .arg(filter)
            .arg(filter * 11);
    };
    // Every timed run starts from the same state: the devices at the first values (set untimed),
    // and the template writes the second to each, so that no run finds a device done already.
    const auto timed = [&](const std::vector<int>& lines) {
        ApplyMs(settings, text(1), lines);
        return ApplyMs(settings, text(2), lines);
    };
    QString list;
    for (int a = 1; a <= n; ++a)
        list += QStringLiteral("%1%2=$00C8").arg(a > 1 ? QStringLiteral(";") : QString()).arg(a);
    known(3, QStringLiteral("1=$00C8"));
    known(4, QString());
    const double one = timed({3});
    known(3, list);
    const double line = timed({3});
    known(4, list);
    const double other = timed({4});
    const double both = timed({3, 4});
    std::printf("template on %d devices of one line: %.0f ms, against %d x %.0f ms for one (ratio "
                "%.3f, goal <= 1.05)\n",
                n, line, n, one, line / (n * one));
    std::printf("two lines of %d devices in parallel: %.0f ms, against the slower alone %.0f ms "
                "(ratio %.3f, goal <= 1.05)\n",
                n, both, std::max(line, other), both / std::max(line, other));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    smoke = QCoreApplication::arguments().contains(QStringLiteral("--smoke"));
    QTemporaryDir home;
    qputenv("QUILLON_HOME", home.path().toLocal8Bit());
    const QDir bin(QCoreApplication::applicationDirPath());
    QFile::link(bin.filePath(QStringLiteral("libmbmaster.so")), home.filePath(QStringLiteral("libmbmaster.so")));
    QFile::copy(bin.filePath(QStringLiteral("types.db")), home.filePath(QStringLiteral("types.db")));
    AddLargeType(home.filePath(QStringLiteral("types.db")));
    const int baud = 19200, watchBaud = 115200;
    const QByteArray scenario = QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 1, "wireTime": true, "wireBits": 11,
        "devices": [{"address": 1, "mbid": "0x00C8", "baud": %2, "format": "8E1"},
                    {"address": 2, "mbid": "0x0777", "baud": %2, "format": "8E1"}]},
        {"com": 2, "wireTime": true, "wireBits": 11, "devices": [{"address": 1, "mbid": "0x00C8", "baud": %3,
          "format": "8E1", "ramps": [{"register": 1, "step": 1, "everyMs": 10}]}]}]})")
                                    .arg(home.filePath(QStringLiteral("types.db")))
                                    .arg(baud)
                                    .arg(watchBaud)
                                    .toUtf8();
    DevSim bus(ParseScenario(scenario, home.path()), home.path());
    const TTypesCatalogue catalogue;
    TAppSettings settings(catalogue);
    SetAppSettings(&settings);
    TComPortItem port(&catalogue);
    port.Number = 1;
    port.SetBaudrate(baud);
    port.DataFormat = cff8E1;

    ScanGoal(settings, catalogue, home.filePath(QStringLiteral("types.db")), home.path(), 9600);
    ScanGoal(settings, catalogue, home.filePath(QStringLiteral("types.db")), home.path(), 115200);

    FullReadGoal(port, 1, 0x00C8, catalogue, bus, "the panel meter");
    FullReadGoal(port, 2, largeType, catalogue, bus, "a 500-register device");
    watchPeriod(catalogue, settings, watchBaud);
    SweepGoal(catalogue, home.filePath(QStringLiteral("types.db")), home.path());
    ApplyGoal(settings, home.filePath(QStringLiteral("types.db")), home.path());
    SetAppSettings(nullptr);
    return 0;
}
