/*
 * Builds a small imitation of /dev, /sys and /proc in a temporary folder and runs the port checks
 * on it, so no real adapter is needed. SetUp lays out the files and links, FixtureSys answers what
 * a plain folder cannot (owner, group, access rights, own process id), and CheckPort turns both
 * into a TPortCheck. PortSummary and PortAdvice then make text from that result, which the tests
 * compare by fragments. Paths given to CheckPort are written as on a real machine, without the
 * temporary root in front.
 */
#include "core/doctor/portdoctor.h"
#include "core/doctor/sysview.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A machine with three USB adapters: a Prolific one owned by group dialout that this user may not
// open, a CH340 held by ModemManager, and an FTDI one with its latency timer at 16 ms.
class FixtureSys : public TSysView
{
public:
    explicit FixtureSys(const QString& root) : TSysView(root) {}
    bool Owner(const QString&, TFileOwner& owner) const override
    {
        // Every path gets group 20 and octal mode 0660, read and write for owner and group only.
        // The group number must match the one GroupName knows, or the advice could not name
        // dialout.
        owner = {20, 0660};
        return true;
    }
    QString GroupName(uint gid) const override
    {
        return gid == 20 ? QStringLiteral("dialout") : QString();
    }
    bool MayOpen(const QString& path) const override
    {
        // Only the first adapter is refused, so the permission case does not mix with the held and
        // slow ones.
        return path != QLatin1String("/dev/ttyUSB0");
    }
    // Must equal the process folder made in SetUp, proc/4242, so that its open ttyUSB2 counts as
    // this program's own use.
    qint64 OwnProcessId() const override { return 4242; }
};

class PortDoctor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Empty plain files stand for the device nodes; they only have to exist, since MayOpen is
        // answered by FixtureSys.
        for (const char* f : {"dev/ttyUSB0", "dev/ttyUSB1", "dev/ttyUSB2"})
            Write(QLatin1String(f), QString());
        Adapter(QStringLiteral("ttyUSB0"), QStringLiteral("1-1"), QStringLiteral("067b"),
                QStringLiteral("2303"), QStringLiteral("pl2303"));
        Adapter(QStringLiteral("ttyUSB1"), QStringLiteral("1-2"), QStringLiteral("1a86"),
                QStringLiteral("7523"), QStringLiteral("ch341-uart"));
        Adapter(QStringLiteral("ttyUSB2"), QStringLiteral("1-3"), QStringLiteral("0403"),
                QStringLiteral("6001"), QStringLiteral("ftdi_sio"));
        // Only ttyUSB2 has this file. It goes into the port folder that Adapter made just before,
        // and the line break at the end has to be dropped when the number is read.
        Write(QStringLiteral("sys/devices/usb1/1-3/1-3:1.0/ttyUSB2/latency_timer"),
              QStringLiteral("16\n"));
        // Relative targets keep these links inside the temporary root: from dev/serial/by-id, two
        // steps up lead to dev, so this one ends at dev/ttyUSB2 there.
        Link(QStringLiteral("dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"),
             QStringLiteral("../../ttyUSB2"));
        Link(QStringLiteral("dev/serial/by-id/usb-Prolific_USB-Serial_Controller-if00-port0"),
             QStringLiteral("../../ttyUSB0"));
        Write(QStringLiteral("proc/812/comm"), QStringLiteral("ModemManager\n"));
        // An open file that is no port; it must not add a holder to any check.
        Link(QStringLiteral("proc/812/fd/3"), QStringLiteral("/dev/null"));
        // The target is absolute and lacks the temporary root, as it is the text of the link that
        // has to match the device path.
        Link(QStringLiteral("proc/812/fd/9"), QStringLiteral("/dev/ttyUSB1"));
        Write(QStringLiteral("proc/4242/comm"), QStringLiteral("quillon\n"));
        Link(QStringLiteral("proc/4242/fd/5"), QStringLiteral("/dev/ttyUSB2"));
    }

    // Creates the missing folders first: section with 0 and -2 cuts off the last part, so
    // "proc/812/comm" gives "proc/812". Opening with WriteOnly empties an existing file, which
    // lets a test replace a value set by SetUp.
    void Write(const QString& path, const QString& text)
    {
        QDir(Root.path()).mkpath(path.section(QLatin1Char('/'), 0, -2));
        QFile f(Root.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    void Link(const QString& path, const QString& target)
    {
        QDir(Root.path()).mkpath(path.section(QLatin1Char('/'), 0, -2));
        // A symbolic link is made whether or not its target exists, which the driver and /proc
        // links rely on. An existing link of the same name makes the call fail, and the assertion
        // with it.
        ASSERT_EQ(::symlink(target.toLocal8Bit().constData(),
                            Root.filePath(path).toLocal8Bit().constData()),
                  0);
    }
    // The layout of a USB serial adapter in sysfs: the tty's device folder sits in the USB
    // interface folder, below the USB device with its ids.
    void Adapter(const QString& tty, const QString& usb, const QString& vendor,
                 const QString& product, const QString& driver)
    {
        const QString device = QStringLiteral("sys/devices/usb1/%1").arg(usb);
        Write(device + QStringLiteral("/idVendor"), vendor + QLatin1Char('\n'));
        Write(device + QStringLiteral("/idProduct"), product + QLatin1Char('\n'));
        // For ttyUSB0 on 1-1 this gives sys/devices/usb1/1-1/1-1:1.0/ttyUSB0, two levels below the
        // folder with the ids.
        const QString port = QStringLiteral("%1/%2:1.0/%3").arg(device, usb, tty);
        // Five steps up from the port folder lead to sys. The driver folder itself is not created,
        // so the name, such as pl2303, has to come from the last part of the link's target.
        Link(port + QStringLiteral("/driver"),
             QStringLiteral("../../../../../bus/usb-serial/drivers/") + driver);
        // Four steps up from sys/class/tty/ttyUSB0 reach the temporary root, and the port path
        // continues from there. Changing the depth of either path means changing the number of
        // steps.
        Link(QStringLiteral("sys/class/tty/%1/device").arg(tty),
             QStringLiteral("../../../../") + port);
    }

    QTemporaryDir Root;
};

QString Text(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TEST_F(PortDoctor, ExplainsEachAdapter)
{
    const FixtureSys sys(Root.path());

    const TPortCheck denied =
        CheckPort(sys, QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(denied.Exists);
    EXPECT_FALSE(denied.MayOpen);
    EXPECT_EQ(denied.Driver, QStringLiteral("pl2303"));
    EXPECT_EQ(denied.StableNames,
              QStringList{QStringLiteral(
                  "/dev/serial/by-id/usb-Prolific_USB-Serial_Controller-if00-port0")});
    EXPECT_EQ(PortSummary(denied),
              QStringLiteral("COM1  /dev/ttyUSB0  usb-Prolific_USB-Serial_Controller-if00-port0  "
                             "pl2303: no permission"));
    const QString permission = Text(PortAdvice(denied));
    // The group name comes from the fixture: Owner gives 20 and GroupName turns it into dialout.
    EXPECT_TRUE(permission.contains(QStringLiteral("sudo usermod -aG dialout $USER")))
        << permission.toStdString();
    EXPECT_TRUE(permission.contains(QStringLiteral("log in again"))) << permission.toStdString();
    EXPECT_TRUE(permission.contains(
        QStringLiteral("ATTRS{idVendor}==\"067b\", ATTRS{idProduct}==\"2303\", TAG+=\"uaccess\"")))
        << permission.toStdString();

    const TPortCheck held = CheckPort(sys, QStringLiteral("COM2"), QStringLiteral("/dev/ttyUSB1"));
    // Exactly one holder: process 812 has two open files, but only descriptor 9 leads to this
    // port.
    ASSERT_EQ(held.Holders.size(), 1);
    EXPECT_EQ(held.Holders.first().Pid, 812);
    EXPECT_EQ(held.Holders.first().Name, QStringLiteral("ModemManager"));
    EXPECT_TRUE(PortSummary(held).endsWith(QStringLiteral("ch341-uart: held by ModemManager")));
    const QString modem = Text(PortAdvice(held));
    EXPECT_TRUE(
        modem.contains(QStringLiteral("ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", "
                                      "ENV{ID_MM_DEVICE_IGNORE}=\"1\"")))
        << modem.toStdString();

    // Reached through its stable name, as a port map may name it; this program's own use of the
    // port is no obstacle.
    const TPortCheck ftdi =
        CheckPort(sys, QStringLiteral("COM3"),
                  QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    // The stable name is resolved to the device it points at, and the temporary root does not show
    // in the result.
    EXPECT_EQ(ftdi.Device, QStringLiteral("/dev/ttyUSB2"));
    EXPECT_TRUE(ftdi.MayOpen);
    EXPECT_TRUE(ftdi.UsedHere);
    // Process 4242 has the port open, yet it is reported through UsedHere and not as a holder.
    EXPECT_TRUE(ftdi.Holders.isEmpty());
    EXPECT_EQ(ftdi.LatencyMs, 16);
    EXPECT_TRUE(PortSummary(ftdi).endsWith(QStringLiteral("ftdi_sio: slow adapter (16 ms)")));
    const QString latency = Text(PortAdvice(ftdi));
    EXPECT_TRUE(latency.contains(
        QStringLiteral("echo 1 | sudo tee /sys/bus/usb-serial/devices/ttyUSB2/latency_timer")))
        << latency.toStdString();
    EXPECT_TRUE(latency.contains(QStringLiteral("ATTR{latency_timer}=\"1\"")))
        << latency.toStdString();
}

TEST_F(PortDoctor, FineAndMissingPorts)
{
    const FixtureSys sys(Root.path());
    // Replaces the 16 from SetUp before the check reads it.
    Write(QStringLiteral("sys/devices/usb1/1-3/1-3:1.0/ttyUSB2/latency_timer"),
          QStringLiteral("1\n"));
    const TPortCheck fast = CheckPort(sys, QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(fast.LatencyMs, 1);
    // With 1 ms nothing is left to advise, although this program itself still has the port open
    // according to proc/4242.
    EXPECT_TRUE(PortAdvice(fast).isEmpty());

    const TPortCheck gone = CheckPort(sys, QStringLiteral("COM4"), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_FALSE(gone.Exists);
    EXPECT_TRUE(PortSummary(gone).endsWith(QStringLiteral(": missing")));
    // A missing port gets a single line; advice on rights, holders or latency would have no device
    // to refer to.
    EXPECT_EQ(PortAdvice(gone).size(), 1);
}

// A system service's open files are hidden from an ordinary user: a running braille driver is
// named as a likely holder of USB adapters, never of other ports.
TEST_F(PortDoctor, NamesServicesWhoseFilesAreHidden)
{
    // Only the name is written and no fd folder, which is how the process looks when its open
    // files cannot be listed.
    Write(QStringLiteral("proc/950/comm"), QStringLiteral("brltty\n"));
    Write(QStringLiteral("dev/ttyS0"), QString());
    const FixtureSys sys(Root.path());

    const TPortCheck usb = CheckPort(sys, QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB2"));
    // ModemManager runs in the fixture too but is not listed here: the one suspect is the process
    // without an fd folder.
    ASSERT_EQ(usb.Suspects.size(), 1);
    EXPECT_EQ(usb.Suspects.first().Pid, 950);
    const QString advice = Text(PortAdvice(usb));
    EXPECT_TRUE(advice.contains(QStringLiteral("brltty (process 950) runs as another user")))
        << advice.toStdString();
    EXPECT_TRUE(advice.contains(QStringLiteral("sudo apt remove brltty"))) << advice.toStdString();

    // The same brltty process is still there, so the empty list depends on the kind of port alone.
    EXPECT_TRUE(
        CheckPort(sys, QStringLiteral("COM4"), QStringLiteral("/dev/ttyS0")).Suspects.isEmpty());
}

TEST(PortDoctorAdvice, NamesTheHolderAndHowToStopIt)
{
    // Each case pairs a holder's name with a fragment its advice must contain. The empty name
    // stands for a process whose name is not known: the advice then has to manage with the number
    // alone, "kill 77".
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"brltty", "sudo apt remove brltty"},
        {"minicom", "minicom (process 77) holds /dev/ttyUSB1"},
        {"", "kill 77"},
        {"quillon-devsim", "/dev/ttyUSB1 is a simulated line: quillon-devsim (process 77) serves"},
    };
    for (const auto& c : cases) {
        TPortCheck check;
        // The result is filled in by hand, without a TSysView. The port exists and may be opened,
        // so the holder is the obstacle left to explain.
        check.Exists = check.MayOpen = true;
        check.Device = QStringLiteral("/dev/ttyUSB1");
        check.Holders = {{77, QLatin1String(c.name)}};
        const QString advice = Text(PortAdvice(check));
        EXPECT_TRUE(advice.contains(QLatin1String(c.expected)))
            << c.name << ": " << advice.toStdString();
        // Compares two truth values, so it also fails when "kill" appears where it should not. It
        // is expected for minicom and the empty name; brltty is to be removed as a package, and
        // the simulator is not to be killed.
        EXPECT_EQ(advice.contains(QStringLiteral("kill")), QLatin1String(c.name) != QLatin1String("quillon-devsim") &&
                                                               QLatin1String(c.name) != QLatin1String("brltty"))
            << c.name;
    }
}

TEST_F(PortDoctor, ChecksThePortsOfThePortMap)
{
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    // The port map is a folder of links named after the COM ports. The link may dangle on the
    // machine running the test, since the device is looked up below the fixture's root.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/ttyUSB1"), home.File(QStringLiteral("ports/COM2"))));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/ttyUSB2"), home.File(QStringLiteral("ports/COM5"))));
    const FixtureSys sys(Root.path());

    const QList<TPortCheck> all = CheckPorts(sys, home.Path());
    ASSERT_EQ(all.size(), 2);
    // Results are read by position, so the list has to come in the order COM2, COM5.
    EXPECT_EQ(all[0].ComName, QStringLiteral("COM2"));
    EXPECT_EQ(all[1].ComName, QStringLiteral("COM5"));
    EXPECT_EQ(all[1].LatencyMs, 16);

    // The filter is given in lower case and still finds COM5, so the comparison must ignore case.
    const QList<TPortCheck> one = CheckPorts(sys, home.Path(), QStringLiteral("com5"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].Device, QStringLiteral("/dev/ttyUSB2"));
}
