// quillon-cli diag: a device's line health through diagnostics, on the simulated bus and against
// pymodbus (tests/modbus/pymodbus_server.py) as the independent peer.
#include "clirun.h"
#include "devsim.h"
#include "pymodbusserver.h"
#include "simscenario.h"
#include "testhome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Runs the diag command in a home directory of its own and compares what it prints with what the
// peer on the line must have counted. Home is declared ahead of Bus because members are built in
// declaration order and Bus takes Home.Path(). The device's counters move with the requests it
// hears, so a command added before diag changes the expected numbers. The pymodbus test does
// without the fixture and sets up its own home and server.
class CliDiag : public ::testing::Test
{
protected:
    CliDiag() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
    }
    // Another maker's device that keeps its counters, and one without diagnostics.
    static QByteArray scenario()
    {
        return QByteArrayLiteral(R"({"ports": [{"com": 1, "devices": [
            {"address": 20, "registers": {"10": [1, 2]}},
            {"address": 21, "registers": {"10": [1, 2]}, "diagnostics": false}]}]})");
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliDiag, TheEchoAndTheCountersOfWhatTheDeviceHeard)
{
    // One request refused (no register 50) before the questions.
    const CliRun raw =
        run({"raw", "--port", "COM1", "--addr", "20", "--start", "50", "--count", "1"});
    ASSERT_TRUE(raw.out.contains(QStringLiteral("no register"))) << raw.out.toStdString();
    // The question for bus messages is the third request, after the raw read and the echo, hence
    // 3. The CRC and exception questions are the fourth and fifth, and the one for messages to the
    // device counts itself as the sixth. The refused read is the one exception.
    const CliRun r = run({"diag", "--port", "COM1", "--addr", "20"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Each counts itself as it comes: the raw read, the echo, then a request per counter.
    EXPECT_EQ(
        r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{"Echo: answered", "bus messages: 3", "bus CRC errors: 0", "exceptions: 1",
                     "messages to the device: 6", "messages not answered: 0"}));
}

TEST_F(CliDiag, ADeviceWithoutDiagnosticsOrAnswerSaysSo)
{
    CliRun r = run({"diag", "--port", "COM1", "--addr", "21"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("no diagnostics (function 8): 01h - Illegal Modbus function")))
        << r.err.toStdString();
    // The scenario has no device at address 22, so the echo gets no answer, unlike the refusal
    // that 21 sends.
    r = run({"diag", "--port", "COM1", "--addr", "22"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("The echo failed: [05h]"))) << r.err.toStdString();
    // Exit code 2 stands for refused arguments, 1 for a device that could not do what was asked.
    EXPECT_EQ(run({"diag", "--port", "COM1", "--addr", "0"}).code, 2)
        << "a broadcast is never answered";
}

TEST(CliDiagPeer, PymodbusAnswersTheEchoAndItsCounters)
{
    TestHome home;
    ASSERT_TRUE(linkProgramFiles(home.Path()));
    PymodbusServer peer("socket");
    ASSERT_GT(peer.Port, 0) << "pymodbus did not start";
    const CliRun r = cli({"diag", "--port", QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Port),
                          "--addr", "9", "--json"},
                         home.Path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(o.value(QStringLiteral("echo")).toBool());
    QStringList counted;
    // Only counters that carry a value are collected, so one without would be missing from the
    // list and fail the comparison, which also fixes their order. The numbers themselves are not
    // compared.
    for (const auto& c : o.value(QStringLiteral("counters")).toArray())
        if (c.toObject().contains(QStringLiteral("value")))
            counted << c.toObject().value(QStringLiteral("name")).toString();
    EXPECT_EQ(counted, (QStringList{"bus messages", "bus CRC errors", "exceptions",
                                    "messages to the device", "messages not answered"}));
}
