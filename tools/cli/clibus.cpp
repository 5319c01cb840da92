#include "clibus.h"
#include "cliparser.h"
#include "clipage.h"
#include "cliprogress.h"
#include "cliquestions.h"
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "core/modbus/lineurl.h"
#include "core/model/device.h"
#include "core/model/devicebackup.h"
#include "core/workers/modbusthr.h"
#include "core/workers/portactivity.h"
#include "core/workers/runworker.h"
#include "core/workspace/detectiontool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>

namespace {
// Thirty minutes in milliseconds, 1,800,000, passed to RunToEnd for each group of workers.
constexpr int WorkerTimeoutMs = 30 * 60 * 1000;

// Atomic because the signal handler writes it while other code reads it. Nothing resets it, so
// after one Ctrl+C a later wait asks its workers to stop at the first tick.
std::atomic<bool> interruptFlag{false};
} // namespace

// The handler does no more than store the flag, since little else is allowed inside a signal
// handler. Turning it off restores the default action, by which Ctrl+C ends the program.
void catchInterrupt(bool on)
{
    if (on)
        std::signal(SIGINT, [](int) { interruptFlag.store(true); });
    else
        std::signal(SIGINT, SIG_DFL);
}

bool interrupted()
{
    return interruptFlag.load();
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Padding never shortens: 10 with four digits gives "000A", and 0x12345 gives "12345".
QString hexText(quint64 v, int digits)
{
    return QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

int fail(const QString& message, int code)
{
    QTextStream(stderr) << "quillon-cli: " << message << '\n';
    return code;
}

void runWorkers(const std::vector<TModbusThr*>& workers)
{
    TCliProgress progress;
    // The view is a local object, so it must be uninstalled before this function returns, or the
    // installed pointer would dangle.
    InstallProgressView(&progress);
    catchInterrupt(true);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (interrupted())
            TMBThreads::Instance().TerminateAll();
    });
    watch.start(100);
    RunToEnd(workers, WorkerTimeoutMs);
    catchInterrupt(false);
    InstallProgressView(nullptr);
}

void runEventsUntil(const std::function<bool()>& done)
{
    catchInterrupt(true);
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (interrupted())
            TMBThreads::Instance().TerminateAll();
        if (done())
            loop.quit();
    });
    watch.start(20);
    // Asked once before the loop starts, so that work already finished does not wait for a tick.
    // Ctrl+C alone does not leave the loop; done() must still become true.
    if (!done())
        loop.exec();
    catchInterrupt(false);
}

TComPortItem* findPort(TAppSettings& settings, const QString& name)
{
    TComPorts& ports = settings.COMPorts();
    if (!LooksLikeLineUrl(name)) {
        // The name is put in upper case for the lookup, so "com3" finds "COM3".
        const int i = ports.IndexByName(name.toUpper());
        if (i < 0)
            fail(QCoreApplication::translate("cli", "there is no port %1 on this machine.")
                     .arg(name));
        return i < 0 ? nullptr : &ports.Items(i);
    }
    QString why;
    const std::optional<TLineUrl> url = ParseLineUrl(name, &why);
    if (!url) {
        fail(QCoreApplication::translate("cli", "%1 is no network line: %2.").arg(name, why), 2);
        return nullptr;
    }
    // Kept lines hold their URLs in the same canonical form; host names ignore case.
    for (int i = 0; i < ports.Count(); ++i)
        if (ports.Items(i).IsNetwork() &&
            ports.Items(i).Url.compare(url->Text(), Qt::CaseInsensitive) == 0)
            return &ports.Items(i);
    // Kept for the next command when something was found on it (DropUnusedNewLines).
    return &ports.AddNetworkLine(url->Text());
}

std::vector<int> NetworkLineNumbers(const TComPorts& ports)
{
    std::vector<int> numbers;
    for (int i = 0; i < ports.Count(); ++i)
        if (ports.Items(i).IsNetwork())
            numbers.push_back(ports.Items(i).Number);
    return numbers;
}

void DropUnusedNewLines(TComPorts& ports, const std::vector<int>& before, bool keep)
{
    if (keep)
        return;
    for (int i = ports.Count() - 1; i >= 0; --i) {
        const TComPortItem& line = ports.Items(i);
        if (line.IsNetwork() && line.Devices().Count() == 0 &&
            std::find(before.begin(), before.end(), line.Number) == before.end())
            ports.Delete(i);
    }
}

std::optional<Target> findTarget(TAppSettings& settings, const CliArgs& args, int& code)
{
    const QString portName = args.value(QStringLiteral("port"));
    const auto address = IntegerFromText(args.value(QStringLiteral("addr")));
    if (portName.isEmpty() || !address) {
        code = fail(
            QCoreApplication::translate("cli", "give the device with --port COMn --addr ADDRESS."),
            2);
        return std::nullopt;
    }
    if (*address < 1 || *address > 255) {
        code = fail(QCoreApplication::translate("cli", "--addr %1: a device's address lies between 1 and 255.")
                        .arg(*address),
                    2);
        return std::nullopt;
    }
    TComPortItem* port = findPort(settings, portName);
    if (!port) {
        code = LooksLikeLineUrl(portName) ? 2 : 1;
        return std::nullopt;
    }
    const int index = port->Devices().DeviceIndexByAddr(*address);
    if (index < 0) {
        code =
            fail(QCoreApplication::translate("cli", "no device is known at address %1 on %2; run "
                                                    "\"quillon-cli detect --port %2\" first.")
                     .arg(*address)
                     .arg(port->Name()));
        return std::nullopt;
    }
    if (TMBThreads::Instance().FindThreadByComNumber(port->Number)) {
        code = fail(QCoreApplication::translate("cli", "%1 is busy.").arg(port->Name()));
        return std::nullopt;
    }
    return Target{port, &port->Devices().Items(index)};
}

int readDevice(TDevice& d)
{
    TCliPage page(d, false);
    page.Tool().Read();
    page.Wait();
    return page.Tool().Unread();
}

bool keepBackup(TDevice& device, const QString& change, const std::vector<TRegister*>* changing)
{
    QString error;
    const QString path = TDeviceBackup::Write(device, change, &error, changing);
    if (path.isEmpty()) {
        fail(error);
        return false;
    }
    out() << QCoreApplication::translate("cli", "Settings kept in %1").arg(path) << '\n' << Qt::flush;
    return true;
}

bool askYes(const QString& question, QTextStream& to)
{
    to << question << " [y/N] " << Qt::flush;
    const QString answer = QTextStream(stdin).readLine().trimmed();
    return answer.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ||
           answer.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

std::shared_ptr<TDevice> lineDevice(TDevice& device)
{
    TDevices& devices = *device.Parent();
    return devices.Shared(devices.DeviceIndexByAddr(device.FAddress));
}

bool identify(TDevice& device)
{
    TPortActivity ports(TMBThreads::Instance());
    TCliQuestions questions(false);
    TDetectionTool tool(*AppSettings(), ports, questions);
    tool.Reidentify(lineDevice(device));
    // Until the end handler of the identification has run.
    runEventsUntil([&] { return !ports.BusyPorts().contains(device.ComNumber()); });
    return device.ReportSlave() || device.DevInfo();
}

std::optional<int> numberOption(const CliArgs& args, const char* name, int low, int high)
{
    const QString option = QString::fromLatin1(name);
    const auto n = IntegerFromText(args.value(option));
    if (!args.isSet(option) || !n || *n < low || *n > high) {
        fail(QCoreApplication::translate("cli", "--%1 wants a number from %2 to %3, not \"%4\".")
                 .arg(option)
                 .arg(low)
                 .arg(high)
                 .arg(args.value(option)),
             2);
        return std::nullopt;
    }
    return *n;
}
