// quillon-cli firmware: what the loader library offers for a device, and the firmware update.
#include "app/appsettings.h"
#include "commands.h"
#include "model/device.h"
#include "modbus/devinforecords.h"
#include "specialfunctions/bootlib.h"
#include "specialfunctions/firmwarequestions.h"
#include "specialfunctions/updfirmwarethr.h"
#include "workers/detectdevices.h"
#include "workers/runworker.h"

#include <QTextStream>
#include <memory>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("cli", text);
}

bool readYes()
{
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed();
    return answer.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ||
           answer.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// The questions of the update on the terminal.
class TCliFirmwareQuestions : public TFirmwareQuestions
{
public:
    TCliFirmwareQuestions() { InstallFirmwareQuestions(this); }
    ~TCliFirmwareQuestions() override { InstallFirmwareQuestions(nullptr); }
    bool AskManualRestart(const QString& text) override
    {
        QTextStream(stderr) << text << " [y/N] " << Qt::flush;
        return readYes();
    }
    void ShowUploadError(const QString& text) override { QTextStream(stderr) << text << '\n'; }
};

// Progress as whole percents, each on its own line so that logs keep them.
class TCliProgress : public TProgressView
{
public:
    TCliProgress() { InstallProgressView(this); }
    ~TCliProgress() override { InstallProgressView(nullptr); }
    QObject* CreateBar(TModbusThr*, QObject* parent, const TProgressAppear&) override { return parent; }
    void SetPosition(QObject*, double percent) override
    {
        const int whole = int(percent);
        if (whole / 10 != FShown / 10 || whole == 100)
            QTextStream(stdout) << tr("Programming: %1%").arg(whole) << '\n' << Qt::flush;
        FShown = whole;
    }
    void SetRect(QObject*, int, int, int, int) override {}
    void RemoveBar(QObject*) override {}

private:
    int FShown = 0;
};

// Reads the device's type and identification; nullptr (with the reason printed) when it fails.
TDevice* identify(TComPortItem& port, TDevices& devices, int address)
{
    QTextStream err(stderr);
    TMBMasterRTU master;
    if (master.OpenPort(port.GetFullName()) != 1) {
        err << tr("The port %1 cannot be opened.").arg(port.Name()) << '\n';
        return nullptr;
    }
    master.SetMBSpeedAndFormat(int(port.Baudrate()), port.DataFormat);
    master.SetMBTimeout(port.Timeout);
    master.SetMBNoRetry(port.RepeatCount);
    quint16 mbid = 0;
    const int status = master.ReadHRs(quint8(address), 33, 1, &mbid);
    if (status != mbsDone) {
        err << tr("The device at address %1 does not answer: %2").arg(address).arg(TMBMasterRTU::MBStatusToText(status, true))
            << '\n';
        return nullptr;
    }
    TDevice* device = devices.AddInitialized(address, mbid);
    if (device)
        ReadDeviceInfo(master, *device, quint16(address));
    else
        err << tr("The device type $%1 is not in the catalogue.").arg(mbid, 4, 16, QLatin1Char('0')).toUpper() << '\n';
    return device;
}

QString optionValue(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}
} // namespace

int CmdFirmware(TAppSettings& settings, const QStringList& args)
{
    QTextStream out(stdout), err(stderr);
    QString portText = optionValue(args, QStringLiteral("--port"));
    bool portOk = false, addrOk = false;
    const int com = portText.remove(QLatin1String("COM"), Qt::CaseInsensitive).toInt(&portOk);
    const int address = optionValue(args, QStringLiteral("--addr")).toInt(&addrOk);
    if (!portOk || !addrOk || address < 1 || address > 255) {
        err << tr("Usage: quillon-cli firmware --port COMn --addr A [--available | --yes]") << '\n';
        return 2;
    }
    const int index = settings.COMPorts().IndexByNumber(com);
    if (index < 0) {
        err << tr("There is no port COM%1.").arg(com) << '\n';
        return 1;
    }
    TComPortItem& port = settings.COMPorts().Items(index);
    TDevices devices(&port);
    TDevice* device = identify(port, devices, address);
    if (!device)
        return 1;
    const QString library = TMBUpdFirmwareThr::LibraryNameOf(*device);
    if (library.isEmpty()) {
        err << tr("The device type %1 offers no firmware update.").arg(device->Name()) << '\n';
        return 1;
    }
    const QByteArray firmwareID = device->ReportSlave() ? device->ReportSlave()->DeviceName().toLatin1() : QByteArray();
    TBootLib lookup;
    const bool available = lookup.SetLibraryPath(TBootLib::FirmwareFile(library)) && lookup.GetProgInfo(firmwareID);
    out << tr("Device firmware version: %1").arg(device->SoftVer().isEmpty() ? tr("unknown") : device->SoftVer()) << '\n'
        << tr("Available firmware version: %1")
               .arg(available ? QStringLiteral("%1 (%2)").arg(ProgInfoVersionText(lookup.ProgInfoR),
                                                               ProgInfoNameText(lookup.ProgInfoR))
                              : tr("unavailable"))
        << '\n'
        << Qt::flush;
    if (args.contains(QStringLiteral("--available")))
        return 0;
    if (!available)
        return 1;
    if (!args.contains(QStringLiteral("--yes"))) {
        out << tr("Do you really want update device with the new firmware?") << " [y/N] " << Qt::flush;
        if (!readYes())
            return 1;
    }

    TCliFirmwareQuestions questions;
    TCliProgress progress;
    QObject bar;
    auto* worker = new TMBUpdFirmwareThr(device, std::nullopt, &bar);
    int result = TMBUpdFirmwareThr::Running;
    worker->SetOnTerminate([&result](TModbusThr* w) { result = static_cast<TMBUpdFirmwareThr*>(w)->Result(); });
    RunToEnd(worker, 30 * 60 * 1000);
    if (result != 0)
        return result > 0 ? result : 1;

    // The device starts its new firmware; its identification tells which it runs now.
    TDevices after(&port);
    if (TDevice* updated = identify(port, after, address))
        out << tr("Device firmware version now: %1").arg(updated->SoftVer()) << '\n';
    return 0;
}
