// quillon-cli firmware against a demo-catalogue device on the simulated bus.
#include "clirun.h"
#include "firmwarebus.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Drives firmware updates from the command line and then asks the simulated device itself what
// became of it. Each test builds a FirmwareBus, runs detect() so that the command knows the
// device, runs the firmware command with these arguments, and reads the result through identOf().
// The checks pair the exit code and messages with the device's state: which firmware it reports
// and whether it was left in its bootloader.
const QStringList device{"firmware", "--port", "COM1", "--addr", "2"};

// The command line works on devices that a detection has found.
void detect()
{
    setQuickDetectionTimeout();
    // The range holds just address 2, the one the firmware commands name. A failed ASSERT leaves
    // only this helper, so the calling test still runs on.
    ASSERT_EQ(cli({"detect", "--port", "COM1", "--quick", "--range", "2-2"}).code, 0);
}

// Copies the identification out of the simulator rather than asking over the line, so the check
// does not depend on the command under test. The bootloader flag is written only when a pointer is
// given.
SimIdent identOf(FirmwareBus& bus, bool* inBootloader = nullptr)
{
    SimIdent id;
    bus.Device([&](SimDevice& d) {
        id = d.Ident();
        if (inBootloader)
            *inBootloader = d.InBootloader();
    });
    return id;
}
} // namespace

TEST(CliFirmware, UpdatesADemoDeviceToTheDemoImage)
{
    FirmwareBus bus(Umx200Device("", 9600)); // the port's default speed
    detect();
    const CliRun available = cli(device + QStringList{"--available"});
    ASSERT_EQ(available.code, 0) << available.err.toStdString();
    EXPECT_TRUE(available.out.contains(QStringLiteral("Device firmware version: 1.02 (b.3)")))
        << available.out.toStdString();
    EXPECT_TRUE(available.out.contains(
        QStringLiteral("Available firmware version: 1.10 (b.7) (Demo UMX-200 firmware 1.10)")));
    EXPECT_TRUE(available.out.contains(QStringLiteral(
        "Firmware image: \"Demo UMX-200 firmware 1.10\", version 1.10 (b.7), for serial numbers "
        "0000P0000 to 9999P9999")))
        << available.out.toStdString();
    EXPECT_TRUE(available.out.contains(
        QStringLiteral("The device runs 1.02 (b.3); the image holds 1.10 (b.7), a newer version.")))
        << available.out.toStdString();
    // 0x02 is the minor part of 1.02; the image would have made it 1.10.
    EXPECT_EQ(identOf(bus).SoftMinor, 0x02) << "--available changes nothing";

    const CliRun update = cli(device + QStringList{"--yes"});
    ASSERT_EQ(update.code, 0) << update.out.toStdString() << update.err.toStdString();
    EXPECT_TRUE(update.out.contains(QStringLiteral("Device firmware version now: 1.10 (b.7)")))
        << update.out.toStdString();
    // Starts as true so that the check below passes only if identOf() really wrote the flag; the
    // other tests do the same.
    bool inBootloader = true;
    EXPECT_EQ(identOf(bus, &inBootloader).SoftBuild, 7);
    EXPECT_FALSE(inBootloader);
    // Exactly one backup exists after both commands.
    EXPECT_EQ(QDir(bus.Home().File(QStringLiteral("backups"))).entryList({QStringLiteral("UMX-200_*.qtf")}).size(), 1)
        << update.out.toStdString();
}

TEST(CliFirmware, AnUpdateWhoseBackupCannotBeWrittenIsNotStarted)
{
    FirmwareBus bus(Umx200Device("", 9600));
    detect();
    // An empty plain file takes the name of the backups directory, so no backup can be written
    // below it.
    QFile blocker(bus.Home().File(QStringLiteral("backups")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CliRun update = cli(device + QStringList{"--yes"});
    EXPECT_EQ(update.code, 1);
    EXPECT_TRUE(update.err.contains(QStringLiteral("could not be kept before a firmware update")))
        << update.err.toStdString();
    bool inBootloader = true;
    EXPECT_EQ(identOf(bus, &inBootloader).SoftMinor, 0x02);
    EXPECT_FALSE(inBootloader) << "the device was never told to restart";
}

TEST(CliFirmware, RefusedPageEndsWithItsCode)
{
    // The text begins with a comma because it is spliced into the device's JSON as a further
    // member. It makes the bootloader refuse page 3.
    FirmwareBus bus(Umx200Device(R"(, "bootloader": {"refusePages": [3]})", 9600));
    detect();
    const CliRun update = cli(device + QStringList{"--yes"});
    // The refusal's code is both the exit code and part of the message, so a script and a reader
    // see the same number.
    EXPECT_EQ(update.code, 9);
    EXPECT_TRUE(update.err.contains(QStringLiteral("Code: 9"))) << update.err.toStdString();
    bool inBootloader = true;
    EXPECT_EQ(identOf(bus, &inBootloader).SoftMinor, 0x02);
    EXPECT_FALSE(inBootloader) << "the bootloader was sent its quit request";
}

TEST(CliFirmware, UnconfirmedUpdateSendsNothing)
{
    FirmwareBus bus(Umx200Device("", 9600));
    detect();
    const CliRun update = cli(device); // standard input is empty: no answer is no
    EXPECT_EQ(update.code, 1);
    bool inBootloader = true;
    identOf(bus, &inBootloader);
    EXPECT_FALSE(inBootloader);
    EXPECT_GT(bus.Bus().Served(1), 0u) << "the identification was read";
}

TEST(CliFirmware, ImageLargerThanTheDeviceEndsWithAnErrorAndTheOldFirmware)
{
    FirmwareBus bus(R"({"address": 2, "mbid": "0x00C8", "baud": 9600,
                        "ident": {"deviceName": "KVC8", "bootloader": "BL2561", "bootMajor": 1}})");
    detect();
    const CliRun update = cli(device + QStringList{"--yes"});
    EXPECT_NE(update.code, 0);
    EXPECT_TRUE(update.err.contains(QStringLiteral("does not fit this device")))
        << update.err.toStdString();
    bool inBootloader = true;
    // The scenario sets no firmware version, so the simulator's default is what must have
    // survived.
    EXPECT_EQ(identOf(bus, &inBootloader).SoftMinor, SimIdent().SoftMinor);
    EXPECT_FALSE(inBootloader);
    // The bootloader object exists here, as the device had to restart into it before the misfit
    // showed. A sum of zero means that no page was erased or written.
    bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Bootloader()->PagesErased() + d.Bootloader()->PagesWritten(), 0u);
    });
}

TEST(CliFirmware, ImageForOtherSerialNumbersIsRefusedBeforeTheDeviceIsTouched)
{
    // These halves make serial number 0020P0001, just past the image's last one, 0019P9999.
    FirmwareBus bus(R"({"address": 2, "mbid": "0x00C8", "baud": 9600,
                        "ident": {"deviceName": "KV140", "serialHi": "0x0020", "serialLo": "0x0001",
                                  "bootloader": "BL2561", "bootMajor": 2}})");
    detect();
    const CliRun update = cli(device + QStringList{"--yes"});
    EXPECT_EQ(update.code, 1);
    EXPECT_TRUE(update.out.contains(QStringLiteral("for serial numbers 0010P0000 to 0019P9999")))
        << update.out.toStdString();
    EXPECT_TRUE(update.err.contains(QStringLiteral("0020P0001"))) << update.err.toStdString();
    bool inBootloader = true;
    identOf(bus, &inBootloader);
    EXPECT_FALSE(inBootloader);
    // A null bootloader says more than the flag above, which would also be false for a device that
    // had entered its bootloader and left it again.
    bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Bootloader(), nullptr) << "never restarted into its bootloader";
    });
}
