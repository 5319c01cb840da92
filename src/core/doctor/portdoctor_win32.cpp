// The port check on Windows: what the registry tells of each COM port (Device Manager's view:
// the device that serves it, its driver, the USB adapter's ids and the FTDI latency timer), and
// whether it opens now. Windows gives a port to one program at a time and does not say which
// one has it.
#include "core/doctor/portdoctor.h"
#include "core/doctor/portdoctortexts.h"
#include "core/doctor/sysview.h"

#include <QRegularExpression>

namespace {
const QLatin1String SerialComm("HARDWARE/DEVICEMAP/SERIALCOMM");
const QLatin1String Enum("SYSTEM/CurrentControlSet/Enum");

// The device instance whose "Device Parameters" name the port, as "Enum/bus/id/instance".
QString InstanceOf(const TSysView& sys, const QString& comName)
{
    for (const QString& bus : sys.List(Enum))
        for (const QString& id : sys.List(Enum + QLatin1Char('/') + bus))
            for (const QString& instance : sys.List(Enum + QStringLiteral("/%1/%2").arg(bus, id))) {
                const QString key = Enum + QStringLiteral("/%1/%2/%3").arg(bus, id, instance);
                if (sys.ReadText(key + QStringLiteral("/Device Parameters/PortName"))
                        .compare(comName, Qt::CaseInsensitive) == 0)
                    return key;
            }
    return QString();
}

// "USB\VID_0403&PID_6001\..." and "FTDIBUS\VID_0403+PID_6001+...": the ids in the instance path.
void UsbIds(const QString& instance, TPortCheck& check)
{
    static const QRegularExpression ids(QStringLiteral("VID_([0-9A-Fa-f]{4})[&+]PID_([0-9A-Fa-f]{4})"));
    const QRegularExpressionMatch m = ids.match(instance);
    if (m.hasMatch()) {
        check.UsbVendor = m.captured(1).toLower();
        check.UsbProduct = m.captured(2).toLower();
    }
}
} // namespace

TPortCheck CheckPort(const TSysView& sys, const QString& comName, const QString& devicePath)
{
    TPortCheck check;
    check.ComName = comName;
    check.DevicePath = devicePath;
    for (const QString& device : sys.List(SerialComm))
        if (sys.ReadText(SerialComm + QLatin1Char('/') + device)
                .compare(comName, Qt::CaseInsensitive) == 0)
            check.Device = device;
    check.Exists = !check.Device.isEmpty();
    if (!check.Exists)
        return check;
    if (const QString instance = InstanceOf(sys, comName); !instance.isEmpty()) {
        check.Driver = sys.ReadText(instance + QStringLiteral("/Service"));
        UsbIds(instance, check);
        bool ok = false;
        const int latency =
            sys.ReadText(instance + QStringLiteral("/Device Parameters/LatencyTimer")).toInt(&ok);
        check.LatencyMs = ok ? latency : -1;
    }
    // Present, but it does not open: another program has it.
    check.MayOpen = true;
    if (!sys.MayOpen(devicePath))
        check.Holders.append({0, PortDoctor::tr("another program")});
    return check;
}

QStringList PortAdvice(const TPortCheck& check)
{
    if (!check.Exists)
        return {PortDoctor::tr("Windows knows no %1: the adapter is unplugged, or its driver is "
                               "missing (Device Manager, \"Ports (COM & LPT)\" lists the ports "
                               "that Windows serves).")
                    .arg(check.ComName)};
    QStringList lines;
    if (!check.Holders.isEmpty())
        lines << PortDoctor::tr("Another program has %1 open, and Windows gives a port to one "
                                "program at a time: close that program (a terminal, another "
                                "configurator, a second Quillon).")
                     .arg(check.ComName);
    if (check.LatencyMs > 1)
        lines << LatencyExplanation(check)
              << PortDoctor::tr("Set it to 1 ms in Device Manager: \"Ports (COM & LPT)\", %1, "
                                "Properties, Port Settings, Advanced, Latency Timer (msec); then "
                                "plug the adapter in again.")
                     .arg(check.ComName);
    return lines;
}
