// The simulator program against an independent master: mbpoll.
#include "testhome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Starts the simulator as a separate process for each test and talks to it only through mbpoll.
// The values written in one test are therefore gone in the next.
class DevsimProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile scenario(Home.File(QStringLiteral("bus.json")));
        ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
        scenario.write(R"({"ports": [{"com": 4, "devices": [
            {"address": 1, "baud": 19200, "format": "8E1", "registers": {"100": [10, 11, 12]},
             "coils": {"0": [1, 0, 1, 0]}, "discretes": {"8": [0, 1]}}]}]})");
        // Closing writes the buffered text to disk, which has to happen before the simulator reads
        // the file.
        scenario.close();
        Sim.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-devsim"),
                  {QStringLiteral("--home"), Home.Path(), scenario.fileName()});
        ASSERT_TRUE(Sim.waitForReadyRead(20000)) << Sim.readAllStandardError().constData();
        // The link to the port is looked up only after this line, since before it the simulator
        // may not have created the link yet.
        ASSERT_EQ(Sim.readLine().trimmed(), "ready");
        // mbpoll is given the terminal device behind the link, so the link itself only serves to
        // find it.
        Port = QFileInfo(Home.File(QStringLiteral("ports/COM4"))).symLinkTarget();
        ASSERT_FALSE(Port.isEmpty());
    }
    void TearDown() override
    {
        // Asks the process to end instead of killing it, so the exit code and the removed link
        // show that it shut down in order.
        Sim.terminate();
        EXPECT_TRUE(Sim.waitForFinished(20000));
        EXPECT_EQ(Sim.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(Home.File(QStringLiteral("ports/COM4")))) << "link left";
    }

    // Runs mbpoll once against slave 1 at 19200 8E1; returns its output, exit code in *rc.
    QString Mbpoll(QStringList args, int* rc, const QString& baud = QStringLiteral("19200"))
    {
        QProcess p;
        // mbpoll's error texts are checked as well as its values, so both output channels go into
        // one string.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The caller's options follow the fixed ones, so a repeated option such as "-P none"
        // overrides the "even" set here.
        args =
            QStringList{"-m", "rtu", "-b", baud, "-P", "even", "-a", "1", "-1", "-o", "1"} + args;
        // PORT marks where the device name belongs and has to be present in the arguments. What
        // comes before it are options, what follows are values to write. The real name is inserted
        // in front of the marker, which is then removed.
        args.insert(args.indexOf(QStringLiteral("PORT")), Port);
        args.removeAll(QStringLiteral("PORT"));
        p.start(QStringLiteral("mbpoll"), args);
        p.waitForFinished(30000);
        *rc = p.exitCode();
        return QString::fromLocal8Bit(p.readAll());
    }

    // The "[reference]: value" lines of a read.
    static QStringList Values(const QString& out)
    {
        QStringList v;
        // Other lines of the output do not match and are skipped. "[100]: 10" becomes "100=10".
        auto it = QRegularExpression(QStringLiteral(R"(\[(\d+)\]:\s+(-?\d+))")).globalMatch(out);
        while (it.hasNext()) {
            const auto m = it.next();
            v << m.captured(1) + QLatin1Char('=') + m.captured(2);
        }
        return v;
    }

    // Declared before Sim, so the folder outlives the process object: members are destroyed in
    // reverse order.
    TestHome Home;
    QProcess Sim;
    QString Port;
};

TEST_F(DevsimProgram, ServesReadsAndMultipleWrites)
{
    int rc = -1;
    QString out = Mbpoll({"-0", "-r", "100", "-c", "3", "PORT"}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_EQ(Values(out), (QStringList{"100=10", "101=11", "102=12"}));

    out = Mbpoll({"-0", "-r", "101", "PORT", "4660", "22"}, &rc); // two values: function 16
    EXPECT_EQ(rc, 0) << out.toStdString();
    // Reads one register more than was written, to show that 100 kept its value.
    out = Mbpoll({"-0", "-r", "100", "-c", "3", "PORT"}, &rc);
    EXPECT_EQ(Values(out), (QStringList{"100=10", "101=4660", "102=22"}));
}

// mbpoll numbers coils and discrete inputs from 1; -0 counts from 0 as the protocol does.
TEST_F(DevsimProgram, ServesCoilsAndDiscreteInputs)
{
    int rc = -1;
    // Type 0 selects coils and type 1 discrete inputs.
    QString out = Mbpoll({"-0", "-t", "0", "-r", "0", "-c", "4", "PORT"}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_EQ(Values(out), (QStringList{"0=1", "1=0", "2=1", "3=0"}));
    out = Mbpoll({"-0", "-t", "1", "-r", "8", "-c", "2", "PORT"}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_EQ(Values(out), (QStringList{"8=0", "9=1"}));

    out = Mbpoll({"-0", "-t", "0", "-r", "1", "PORT", "1"}, &rc); // function 5
    EXPECT_EQ(rc, 0) << out.toStdString();
    out = Mbpoll({"-0", "-t", "0", "-r", "2", "PORT", "0", "1"}, &rc); // function 15
    EXPECT_EQ(rc, 0) << out.toStdString();
    // From 1, 0, 1, 0 the single write sets coil 1, and the double one puts 0 and 1 into coils 2
    // and 3, giving 1, 1, 0, 1.
    out = Mbpoll({"-0", "-t", "0", "-r", "0", "-c", "4", "PORT"}, &rc);
    EXPECT_EQ(Values(out), (QStringList{"0=1", "1=1", "2=0", "3=1"}));

    // Coil 4 is the first one past the four that the scenario defines.
    out = Mbpoll({"-0", "-t", "0", "-r", "4", "PORT"}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal data address"))) << out.toStdString();
    // The inputs begin at 8, so 0 is absent although a coil 0 exists: the two tables have separate
    // addresses.
    out = Mbpoll({"-0", "-t", "1", "-r", "0", "PORT"}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal data address"))) << out.toStdString();
}

TEST_F(DevsimProgram, RefusesWhatOurDevicesRefuse)
{
    int rc = 0;
    // A single value goes as function 6, which our devices do not have.
    QString out = Mbpoll({"-0", "-r", "101", "PORT", "4660"}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal function"))) << out.toStdString();
    out = Mbpoll({"-0", "-r", "300", "PORT"}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Illegal data address"))) << out.toStdString();
    // Not at the device's speed, or not in its format: silence.
    out = Mbpoll({"-0", "-r", "100", "PORT"}, &rc, QStringLiteral("9600"));
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("timed out"))) << out.toStdString();
    // This replaces the even parity that Mbpoll sets by default, while the speed stays right, so
    // the format alone causes the silence.
    out = Mbpoll({"-0", "-r", "100", "-P", "none", "PORT"}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("timed out"))) << out.toStdString();
}

TEST_F(DevsimProgram, ReportSlaveId)
{
    int rc = -1;
    const QString out = Mbpoll({"-u", "PORT"}, &rc);
    EXPECT_EQ(rc, 0) << out.toStdString();
    // Matches the 48 that our own master finds in the first byte of the record.
    EXPECT_TRUE(out.contains(QStringLiteral("Length: 48"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Status: On")));
    EXPECT_TRUE(out.contains(QStringLiteral("QUILL")));
}

} // namespace
