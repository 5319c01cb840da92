/*
 * Probes one serial port through TSysView and turns the findings into advice with shell commands.
 * CheckPort resolves the device first, since every later step compares or builds paths with it,
 * then collects links, driver, USB ids, access rights, holders and latency into a TPortCheck.
 * PortAdvice works from that record alone and probes nothing again. The USB ids must be known
 * before the processes are searched, because suspects are recorded only for USB adapters.
 */
#include "core/doctor/portdoctor.h"
#include "core/doctor/portdoctortexts.h"
#include "core/doctor/sysview.h"

namespace {
// The path without its last part: "/sys/devices" gives "/sys", and "/sys" gives an empty string,
// which ends the climb in UsbIds.
QString FolderOf(const QString& path)
{
    return path.section(QLatin1Char('/'), 0, -2);
}

// device must already be resolved: each link is followed to its end and compared with it as text,
// so an unresolved path would match nothing.
QStringList StableNames(const TSysView& sys, const QString& device)
{
    const QString byId = QStringLiteral("/dev/serial/by-id");
    QStringList names;
    for (const QString& name : sys.List(byId))
        if (sys.Resolve(byId + QLatin1Char('/') + name) == device)
            names.append(byId + QLatin1Char('/') + name);
    return names;
}

// The USB device sits one or two folders above the tty's device folder (interface, then device).
void UsbIds(const TSysView& sys, const QString& ttyDevice, TPortCheck& check)
{
    QString folder = sys.CanonicalFolder(ttyDevice);
    // Looks at the tty's device folder and at most two above it. For a ttyUSB0 under
    // 1-2/1-2:1.0/ttyUSB0 the third look, at 1-2, finds idVendor. The nearest hit wins, so the ids
    // of a hub further up are not taken for the adapter's.
    for (int up = 0; up < 3 && !folder.isEmpty(); ++up, folder = FolderOf(folder)) {
        const QString vendor = sys.ReadText(folder + QStringLiteral("/idVendor"));
        if (!vendor.isEmpty()) {
            check.UsbVendor = vendor;
            check.UsbProduct = sys.ReadText(folder + QStringLiteral("/idProduct"));
            return;
        }
    }
}

// Services that grab USB serial adapters on their own.
bool Grabber(const QString& name)
{
    return name == QLatin1String("ModemManager") || name.startsWith(QLatin1String("brltty"));
}

// Finds who has the device open by reading the links in each process's fd folder. Needs
// check.Device resolved, as the links name the real node, and check.UsbVendor filled in for the
// suspects.
void Holders(const TSysView& sys, TPortCheck& check)
{
    for (const QString& entry : sys.List(QStringLiteral("/proc"))) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // /proc also lists entries that are not processes, such as "meminfo".
        if (!isPid)
            continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
        const QStringList fds = sys.List(fdFolder);
        const QString name = sys.ReadText(QStringLiteral("/proc/%1/comm").arg(pid));
        // The open files of another user's process (a system service) are hidden from this user.
        if (fds.isEmpty() && !check.UsbVendor.isEmpty() && Grabber(name))
            check.Suspects.append({pid, name});
        for (const QString& fd : fds) {
            if (sys.ReadLink(fdFolder + QLatin1Char('/') + fd) != check.Device)
                continue;
            // This program is kept out of Holders, or HolderAdvice would tell the user to kill it.
            if (pid == sys.OwnProcessId())
                check.UsedHere = true;
            else
                check.Holders.append({pid, name});
            // One open file is enough; without the break a process with the device open twice
            // would be listed twice.
            break;
        }
    }
}

// The part of a udev rule that picks the adapter. The USB ids hold whatever ttyUSB number it gets
// next time, but match every adapter of the same model; without ids only the kernel name, such as
// ttyS0, is left.
QString UdevMatch(const TPortCheck& check)
{
    if (check.UsbVendor.isEmpty())
        return QStringLiteral("KERNEL==\"%1\"").arg(NameOf(check.Device));
    return QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\"")
        .arg(check.UsbVendor, check.UsbProduct);
}

// The number in the name matters: udev reads rules in name order, and the uaccess tag must be set
// before systemd's 73-seat-late.rules acts on it.
QString RuleFile()
{
    return QStringLiteral("/etc/udev/rules.d/70-quillon.rules");
}

QString ReloadRules()
{
    return QStringLiteral("sudo udevadm control --reload && sudo udevadm trigger");
}

// The group way is offered only when the group can both read and write the node; the udev rule is
// offered in either case.
QStringList PermissionAdvice(const TPortCheck& check)
{
    QStringList lines;
    if (check.GroupMayOpen) {
        lines << PortDoctor::tr("This user may not open %1; members of the group \"%2\" may.")
                     .arg(check.Device, check.Group)
              << PortDoctor::tr(
                     "Join the group, then log out and log in again (a new login is needed "
                     "before the group counts):")
              << QStringLiteral("  sudo usermod -aG %1 $USER").arg(check.Group);
    } else {
        lines << PortDoctor::tr("This user may not open %1, and neither may its group \"%2\".")
                     .arg(check.Device, check.Group);
    }
    lines << PortDoctor::tr("Or give the user at the desktop access through a udev rule in %1:")
                 .arg(RuleFile())
          << QStringLiteral("  SUBSYSTEM==\"tty\", %1, TAG+=\"uaccess\"").arg(UdevMatch(check))
          << PortDoctor::tr("and load it, then plug the adapter in again:")
          << QStringLiteral("  ") + ReloadRules();
    return lines;
}

// In every branch the first entry says who holds the port and the rest say what to do. PortAdvice
// cuts off that first entry for suspects, so it must stay a single entry.
QStringList HolderAdvice(const TPortCheck& check, const TPortHolder& holder)
{
    QStringList lines;
    const QString pid = QString::number(holder.Pid);
    if (holder.Name == QLatin1String("ModemManager")) {
        lines << PortDoctor::tr(
                     "ModemManager (process %1) holds %2: it probes serial adapters for modems.")
                     .arg(pid, check.Device)
              << PortDoctor::tr("Keep it away from this adapter with a udev rule in %1:")
                     .arg(RuleFile())
              << QStringLiteral("  SUBSYSTEM==\"tty\", %1, ENV{ID_MM_DEVICE_IGNORE}=\"1\"")
                     .arg(UdevMatch(check))
              << PortDoctor::tr("and load it:") << QStringLiteral("  ") + ReloadRules()
              << PortDoctor::tr("or, when this machine uses no modem, stop it:")
              << QStringLiteral("  sudo systemctl disable --now ModemManager");
    } else if (holder.Name.startsWith(QLatin1String("brltty"))) {
        lines << PortDoctor::tr(
                     "brltty (process %1), the braille display driver, holds %2: it claims some "
                     "USB serial adapters.")
                     .arg(pid, check.Device)
              << PortDoctor::tr("Without a braille display, remove it:")
              << QStringLiteral("  sudo apt remove brltty")
              << PortDoctor::tr("or keep it from claiming adapters:")
              << QStringLiteral("  sudo systemctl mask --now brltty-udev.service brltty.service");
    } else if (holder.Name == QLatin1String("quillon-devsim")) {
        // The simulator serves its side of the line: that is how a simulated line works.
        lines << PortDoctor::tr("%1 is a simulated line: quillon-devsim (process %2) serves its "
                                "devices on the other side. Nothing needs to be done.")
                     .arg(check.Device, pid);
    } else {
        // The name is empty when the process's comm could not be read, for instance because it has
        // ended since; the text then says "Another program".
        lines << PortDoctor::tr("%1 (process %2) holds %3. Close that program, or end it:")
                     .arg(holder.Name.isEmpty() ? PortDoctor::tr("Another program") : holder.Name,
                          pid, check.Device)
              << QStringLiteral("  kill %1").arg(pid);
    }
    return lines;
}

// The value written to sysfs is lost when the adapter is unplugged, hence the rule as well. The
// rule names the driver and no ids, so it sets the timer of every ftdi_sio adapter.
QStringList LatencyAdvice(const TPortCheck& check)
{
    const QString name = NameOf(check.Device);
    return {LatencyExplanation(check), PortDoctor::tr("Set it to 1 ms now:"),
            QStringLiteral("  echo 1 | sudo tee /sys/bus/usb-serial/devices/%1/latency_timer")
                .arg(name),
            PortDoctor::tr("and for every time the adapter is plugged in, with a udev rule in %1:")
                .arg(RuleFile()),
            QStringLiteral("  ACTION==\"add\", SUBSYSTEM==\"usb-serial\", DRIVER==\"ftdi_sio\", "
                           "ATTR{latency_timer}=\"1\"")};
}
} // namespace

TPortCheck CheckPort(const TSysView& sys, const QString& comName, const QString& devicePath)
{
    TPortCheck check;
    check.ComName = comName;
    check.DevicePath = devicePath;
    check.Device = sys.Resolve(devicePath);
    check.Exists = sys.Exists(check.Device);
    // The other fields keep their defaults, so MayOpen is false here without having been tested;
    // readers must look at Exists first.
    if (!check.Exists)
        return check;
    check.StableNames = StableNames(sys, check.Device);
    const QString ttyDevice = QStringLiteral("/sys/class/tty/%1/device").arg(NameOf(check.Device));
    // The driver entry is a link to the driver's folder, whose last part is the driver's name,
    // such as ftdi_sio.
    check.Driver = NameOf(sys.ReadLink(ttyDevice + QStringLiteral("/driver")));
    UsbIds(sys, ttyDevice, check);
    check.MayOpen = sys.MayOpen(check.Device);
    TFileOwner owner;
    if (sys.Owner(check.Device, owner)) {
        check.Group = sys.GroupName(owner.Gid);
        // Both group bits, read and write, must be set: mode 0660 gives 060 and passes, 0640 gives
        // 040 and does not. If the owner cannot be read, Group stays empty and GroupMayOpen false.
        check.GroupMayOpen = (owner.Mode & 060) == 060;
    }
    Holders(sys, check);
    if (check.Driver == QLatin1String("ftdi_sio")) {
        bool ok = false;
        const int latency = sys.ReadText(ttyDevice + QStringLiteral("/latency_timer")).toInt(&ok);
        // A timer that is missing or not a number becomes -1; toInt alone would give 0.
        check.LatencyMs = ok ? latency : -1;
    }
    return check;
}

// Permission, holders and latency are separate obstacles, so their advice adds up in that order; a
// port that is missing gets only its own line.
QStringList PortAdvice(const TPortCheck& check)
{
    if (!check.Exists)
        return {PortDoctor::tr("%1 leads to %2, which does not exist: the adapter is unplugged or "
                               "the port map is stale.")
                    .arg(check.ComName, check.DevicePath)};
    QStringList lines;
    if (!check.MayOpen)
        lines << PermissionAdvice(check);
    for (const TPortHolder& holder : check.Holders)
        lines << HolderAdvice(check, holder);
    // Suspects are only a guess, so a known holder silences them. mid(1) drops the line claiming
    // that the process holds the port, which the text here replaces with a conditional one.
    if (check.Holders.isEmpty())
        for (const TPortHolder& suspect : check.Suspects)
            lines << PortDoctor::tr(
                         "%1 (process %2) runs as another user, so whether it holds %3 "
                         "cannot be seen from here; it grabs USB serial adapters. If the "
                         "port is busy:")
                         .arg(suspect.Name, QString::number(suspect.Pid), check.Device)
                  << HolderAdvice(check, suspect).mid(1);
    if (check.LatencyMs > 1)
        lines << LatencyAdvice(check);
    return lines;
}
