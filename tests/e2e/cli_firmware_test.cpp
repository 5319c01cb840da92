// quillon-cli firmware against a demo-catalogue device on the simulated bus.
#include "firmwarebus.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct CliRun
{
    int code = -1;
    QString out, err;
};

// The program runs in the bus's program folder ($QUILLON_HOME), where its ports are linked.
CliRun cli(const QStringList& args)
{
    QProcess p;
    p.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-cli"), args);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QStringList device{"firmware", "--port", "COM1", "--addr", "2"};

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
    const CliRun available = cli(device + QStringList{"--available"});
    ASSERT_EQ(available.code, 0) << available.err.toStdString();
    EXPECT_TRUE(available.out.contains(QStringLiteral("Device firmware version: 1.02 (b.3)"))) << available.out.toStdString();
    EXPECT_TRUE(available.out.contains(
        QStringLiteral("Available firmware version: 1.10 (b.7) (Demo UMX-200 firmware 1.10)")));
    EXPECT_EQ(identOf(bus).SoftMinor, 0x02) << "--available changes nothing";

    const CliRun update = cli(device + QStringList{"--yes"});
    ASSERT_EQ(update.code, 0) << update.out.toStdString() << update.err.toStdString();
    EXPECT_TRUE(update.out.contains(QStringLiteral("Programming: 100%")));
    EXPECT_TRUE(update.out.contains(QStringLiteral("Device firmware version now: 1.10 (b.7)"))) << update.out.toStdString();
    bool inBootloader = true;
    EXPECT_EQ(identOf(bus, &inBootloader).SoftBuild, 7);
    EXPECT_FALSE(inBootloader);
}

TEST(CliFirmware, RefusedPageEndsWithItsCode)
{
    FirmwareBus bus(Umx200Device(R"(, "bootloader": {"refusePages": [3]})", 9600));
    const CliRun update = cli(device + QStringList{"--yes"});
    EXPECT_EQ(update.code, 9);
    EXPECT_TRUE(update.err.contains(QStringLiteral("Code: 9"))) << update.err.toStdString();
    bool inBootloader = true;
    EXPECT_EQ(identOf(bus, &inBootloader).SoftMinor, 0x02);
    EXPECT_FALSE(inBootloader) << "the bootloader was sent its quit request";
}

TEST(CliFirmware, UnconfirmedUpdateSendsNothing)
{
    FirmwareBus bus(Umx200Device("", 9600));
    const CliRun update = cli(device); // standard input is empty: no answer is no
    EXPECT_EQ(update.code, 1);
    bool inBootloader = true;
    identOf(bus, &inBootloader);
    EXPECT_FALSE(inBootloader);
    EXPECT_GT(bus.Bus().Served(1), 0u) << "the identification was read";
}
