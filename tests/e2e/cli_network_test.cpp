// quillon-cli on network lines: a serial device server (RTU frames over TCP) and a Modbus TCP
// gateway, both served by the simulator on the loopback.
#include "clirun.h"
#include "devsim.h"
#include "idgateway.h"
#include "loopback.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

namespace {
// Drives detection, reading, writing, templates and the port list over TCP, and checks each write
// in the simulated device itself rather than by the program's word. The fixture serves one line of
// RTU frames and one of Modbus TCP frames, and the commands of a test share one home, so detect
// runs first and the later commands work with what it stored there. A separate test puts socat
// between the command line and a simulated serial port; socat is started anew for each command
// because it serves a single connection.
class CliOnNetworkLines : public ::testing::Test
{
protected:
    CliOnNetworkLines() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        // EXPECT and not ASSERT, since gtest's ASSERT macros cannot be used in a constructor; a
        // failure here is recorded and the test body still runs.
        EXPECT_TRUE(linkProgramFiles(Home.Path(), {"libmbmaster.so", "types.db", "Firmwares"}));
        setQuickDetectionTimeout();
    }
    // Both lines give 0 as their TCP port, and the tests ask NetworkUrls() for the real addresses,
    // so no port number is fixed here. The numbers 11 and 12 are how simRegister() reaches the
    // lines. Register 0x11, the filter, starts at 0 on both, which lets a later 2 prove a write.
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        return QStringLiteral(R"({"typesDb": "%1", "ports": [
            {"tcp": 0, "framing": "rtu", "com": 11, "devices": [
              {"address": 5, "mbid": "0x00C8", "registers": {"0x01": 2317, "0x03": 1, "0x11": 0},
               "ident": {"deviceName": "KVC8", "serialHi": "0x0021", "serialLo": "0x0457"}}]},
            {"tcp": 0, "framing": "mbap", "com": 12, "devices": [
              {"address": 5, "mbid": "0x00C8", "registers": {"0x01": 2317, "0x03": 1, "0x11": 0}}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // Looks into the simulated device without going through the program. 0xDEAD comes back if the
    // device lacks the register or the callback never ran, so neither case can pass for the 0 or 2
    // the tests expect.
    quint16 simRegister(int com, quint16 address)
    {
        quint16 value = 0xDEAD;
        Bus.WithDevice(com, 0, [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }

    // Must stay declared before Bus: members are built in order of declaration, and the
    // initialiser of Bus already calls Home.Path().
    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliOnNetworkLines, DetectReadWriteAndTemplatesWorkOnBothKindsOfLine)
{
    const QStringList urls = Bus.NetworkUrls();
    ASSERT_EQ(urls.size(), 2);
    ASSERT_TRUE(urls[0].startsWith(QStringLiteral("rtu+tcp://127.0.0.1:")));
    ASSERT_TRUE(urls[1].startsWith(QStringLiteral("tcp://127.0.0.1:")));
    for (int line = 0; line < 2; ++line) {
        const QString url = urls[line];
        // Index 0 is the RTU line, number 11, and index 1 the Modbus TCP line, number 12. This
        // relies on NetworkUrls() keeping the scenario's order, which the prefixes asserted above
        // confirm.
        const int com = 11 + line;
        SCOPED_TRACE(url.toStdString());
        const CliRun detect = run({"detect", "--port", url, "--quick", "--range", "1-8", "--json"});
        ASSERT_EQ(detect.code, 0) << detect.err.toStdString();
        const QJsonArray found = QJsonDocument::fromJson(detect.out.toUtf8()).array();
        ASSERT_EQ(found.size(), 1) << detect.out.toStdString();
        // The port is reported exactly as it was given, so a script can pass it on to the next
        // --port.
        EXPECT_EQ(found[0].toObject().value(QStringLiteral("port")).toString(), url);
        EXPECT_EQ(found[0].toObject().value(QStringLiteral("address")).toInt(), 5);

        const CliRun read = run({"read", "--port", url, "--addr", "5", "--json"});
        ASSERT_EQ(read.code, 0) << read.err.toStdString();
        EXPECT_EQ(registerNamed(QJsonDocument::fromJson(read.out.toUtf8()).array(), QStringLiteral("Measured value"))
                      .value(QStringLiteral("value"))
                      .toString(),
                  QStringLiteral("231.7"));

        // The value is given as its display text; the register must change from 0 to 2, so a write
        // that did nothing would be noticed.
        const CliRun write = run({"write", "--port", url, "--addr", "5", "Filter=time constant ca. 0.4 sec."});
        EXPECT_EQ(write.code, 0) << write.err.toStdString();
        EXPECT_EQ(simRegister(com, 0x11), 2);

        const QString file = Home.File(QStringLiteral("line%1.qtf").arg(line));
        const CliRun saved = run({"save-template", "--port", url, "--addr", "5", file});
        ASSERT_EQ(saved.code, 0) << saved.err.toStdString();
        // Moves the register away from the saved value. Otherwise the 2 left by the first write
        // would satisfy the last check even if loading the template wrote nothing.
        const CliRun back = run({"write", "--port", url, "--addr", "5", "Filter=no filtration"});
        ASSERT_EQ(back.code, 0) << back.err.toStdString();
        ASSERT_EQ(simRegister(com, 0x11), 0);
        const CliRun load = run({"load-template", "--port", url, "--addr", "5", file, "--write"});
        EXPECT_EQ(load.code, 0) << load.err.toStdString();
        EXPECT_EQ(simRegister(com, 0x11), 2);
    }

    // Both lines are kept with their devices, listed beside the serial ports.
    const CliRun ports = run({"ports", "--json"});
    ASSERT_EQ(ports.code, 0);
    QStringList lines;
    for (const auto& p : QJsonDocument::fromJson(ports.out.toUtf8()).array())
        if (p.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("network"))
            lines << p.toObject().value(QStringLiteral("name")).toString();
    // Compares the whole list, so a line listed twice, a missing one or a different order fails as
    // well.
    EXPECT_EQ(lines, urls);
}

// A gateway that writes id 2 into every answer, the id of the scan's request to address 255,
// which nobody answers: the device at 5 is found and read all the same.
TEST_F(CliOnNetworkLines, GatewayWithOneIdForEveryAnswerIsUsable)
{
    IdRewritingGateway gateway(Bus.TcpPort(1), 2);
    const QString url = QString::fromStdString(gateway.Url());
    const CliRun detect = run({"detect", "--port", url, "--quick", "--range", "1-8", "--json"});
    ASSERT_EQ(detect.code, 0) << detect.err.toStdString();
    const QJsonArray found = QJsonDocument::fromJson(detect.out.toUtf8()).array();
    ASSERT_EQ(found.size(), 1) << detect.out.toStdString();
    EXPECT_EQ(found[0].toObject().value(QStringLiteral("address")).toInt(), 5);
    const CliRun read = run({"read", "--port", url, "--addr", "5", "--json"});
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    EXPECT_EQ(registerNamed(QJsonDocument::fromJson(read.out.toUtf8()).array(),
                            QStringLiteral("Measured value"))
                  .value(QStringLiteral("value"))
                  .toString(),
              QStringLiteral("231.7"));
}

TEST_F(CliOnNetworkLines, WhatCannotWorkOnANetworkLineIsSaidAndNothingHangs)
{
    const QString url = Bus.NetworkUrls().value(0);
    ASSERT_EQ(run({"detect", "--port", url, "--quick", "--range", "5-5"}).code, 0);
    const CliRun firmware = run({"firmware", "--port", url, "--addr", "5", "--yes"});
    EXPECT_EQ(firmware.code, 1);
    EXPECT_TRUE(firmware.err.contains(QStringLiteral("needs a serial port"))) << firmware.err.toStdString();

    const CliRun bad = run({"detect", "--port", "tcp://gateway"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("port is missing"))) << bad.err.toStdString();

    // A line that cannot be reached is no empty line: the detection ends, not with a hang, and
    // says why with a failure, for a script to tell.
    const struct
    {
        QString url;
        const char* why;
    } unreachable[] = {
        {QStringLiteral("rtu+tcp://127.0.0.1:%1").arg(ClosedLoopbackPort()),
         "the connection was refused"},
        {QStringLiteral("tcp://nosuchhost.invalid:502"), "the host name does not resolve"}};
    for (const auto& c : unreachable) {
        SCOPED_TRACE(c.url.toStdString());
        for (const bool json : {false, true}) {
            QStringList args{"detect", "--port", c.url, "--quick", "--range", "1-20"};
            if (json)
                args << QStringLiteral("--json");
            QElapsedTimer took;
            took.start();
            const CliRun detect = run(args);
            EXPECT_LT(took.elapsed(), 60000);
            EXPECT_EQ(detect.code, 1);
            EXPECT_FALSE(detect.out.contains(QStringLiteral("No devices found")))
                << detect.out.toStdString();
            if (json) {
                EXPECT_EQ(QJsonDocument::fromJson(detect.out.toUtf8()).array(), QJsonArray());
            }
            const QString result = QStringLiteral("quillon-cli: %1 cannot be reached: %2")
                                       .arg(c.url, QLatin1String(c.why));
            EXPECT_TRUE(detect.err.trimmed().section(QLatin1Char('\n'), -1).startsWith(result))
                << detect.err.toStdString();
            // Said by the request that failed, the detection's end and the command's result; not
            // at every address.
            EXPECT_EQ(detect.err.count(QLatin1String(c.why)), 3) << detect.err.toStdString();
        }
    }
    // A line that answers but holds no device is found empty, and that is no failure.
    const CliRun empty =
        run({"detect", "--port", Bus.NetworkUrls().value(1), "--quick", "--range", "1-3"});
    EXPECT_EQ(empty.code, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.contains(QStringLiteral("No devices found"))) << empty.out.toStdString();
}

// A network line named on the command line stays among the lines (and in the window) only when a
// device was found on it, or with --keep: a mistyped URL does not stay behind.
TEST_F(CliOnNetworkLines, ALineNamedOnTheCommandLineIsKeptWhenItHoldsADeviceOrWithKeep)
{
    const QString found = Bus.NetworkUrls().value(0);
    const QString typo = QStringLiteral("rtu+tcp://127.0.0.1:%1").arg(ClosedLoopbackPort());
    const QString empty = Bus.NetworkUrls().value(1);
    ASSERT_EQ(run({"detect", "--port", found, "--quick", "--range", "5-5"}).code, 0);
    EXPECT_EQ(run({"detect", "--port", typo, "--quick", "--range", "1-1"}).code, 1);
    ASSERT_EQ(run({"detect", "--port", empty, "--quick", "--range", "1-1"}).code, 0);
    const auto kept = [this] { return run({"ports"}).out; };
    EXPECT_TRUE(kept().contains(found));
    EXPECT_FALSE(kept().contains(typo)) << kept().toStdString();
    EXPECT_FALSE(kept().contains(empty));

    ASSERT_EQ(run({"detect", "--port", empty, "--quick", "--range", "1-1", "--keep"}).code, 0);
    EXPECT_TRUE(kept().contains(empty));
    // A line kept once stays, found empty or not.
    ASSERT_EQ(run({"detect", "--port", empty, "--quick", "--range", "1-1"}).code, 0);
    EXPECT_TRUE(kept().contains(empty));
}

// socat as a serial device server: TCP on one side, the simulator's pseudo-terminal on the other,
// passing the RTU frames unchanged (and with TCP's own segmentation, never the line's gaps).
TEST(CliBehindSocat, DetectsAndReadsTheDevicesOfASerialLineThroughADeviceServer)
{
    TestHome home;
    const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
    ASSERT_TRUE(linkProgramFiles(home.Path()));
    const QString types = bin.filePath(QStringLiteral("types.db"));
    DevSim bus(ParseScenario(QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 1, "devices": [
                   {"address": 1, "mbid": "0x00C8", "registers": {"0x01": 2317, "0x03": 1}},
                   {"address": 7, "mbid": "0x0120"}]}]})")
                                 .arg(types)
                                 .toUtf8(),
                             home.Path()),
               home.Path());
    // Two more hops (socat, the terminal) than on a port of the simulator: a wait that holds on a
    // busy machine too.
    setQuickDetectionTimeout(300);
    // Chosen before socat starts, because both its arguments and the URL carry the number; it
    // stays the same for both starts.
    const int port = ClosedLoopbackPort();
    ASSERT_GT(port, 0);
    const QString url = QStringLiteral("rtu+tcp://127.0.0.1:%1").arg(port);
    // socat takes one connection and ends with it, as each command connects once: never two
    // copies of it reading the same terminal.
    QProcess socat;
    // Starts socat and returns true once it listens. waitForStarted() only tells that the process
    // runs, so the lambda tries to listen on the port itself: while that succeeds, socat is not
    // there yet, and it tries again every 20 ms for up to 10 s. A trial connection would not do,
    // as socat would take it for its only one and end before the command connects.
    const auto serve = [&] {
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("TCP-LISTEN:%1,bind=127.0.0.1,reuseaddr").arg(port),
                     QStringLiteral("FILE:%1,raw,echo=0").arg(bus.PortPath(1))});
        if (!socat.waitForStarted())
            return false;
        // Listening once the port cannot be had any more.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QTcpServer taken;
            if (!taken.listen(QHostAddress::LocalHost, quint16(port)))
                return true;
            // Given up before the pause, so that socat can take the port in the meantime.
            taken.close();
            QThread::msleep(20);
        }
        return false;
    };
    // Waits until socat has exited after the command closed its connection. The QProcess can be
    // started again only then; start() on a running process does nothing.
    const auto served = [&] { return socat.waitForFinished(10000); };

    ASSERT_TRUE(serve());
    const CliRun detect = cli({"detect", "--port", url, "--quick", "--range", "1-8", "--json"}, home.Path());
    ASSERT_EQ(detect.code, 0) << detect.err.toStdString();
    QStringList found;
    for (const auto& d : QJsonDocument::fromJson(detect.out.toUtf8()).array())
        found << QStringLiteral("%1@%2").arg(d.toObject().value(QStringLiteral("name")).toString())
                     .arg(d.toObject().value(QStringLiteral("address")).toInt());
    // Both type name and address are compared, in order, so a device found twice or under another
    // address fails too.
    EXPECT_EQ(found, (QStringList{QStringLiteral("UMX-200@1"), QStringLiteral("TRC-20@7")}));
    EXPECT_TRUE(served());
    ASSERT_TRUE(serve());
    const CliRun read = cli({"read", "--port", url, "--addr", "1", "--json"}, home.Path());
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    EXPECT_EQ(registerNamed(QJsonDocument::fromJson(read.out.toUtf8()).array(), QStringLiteral("Measured value"))
                  .value(QStringLiteral("value"))
                  .toString(),
              QStringLiteral("231.7"));
    EXPECT_TRUE(served());
}
