// quillon-cli on a simulated bus of two ports, as a user drives it.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Runs the commands against two simulated ports that live as long as one test. Unlike a plain bus
// command, a test can also look behind the program's back: simRegister() reads the device itself,
// and Bus.Served() counts the requests that reached a port. No detection is done here, so a test
// that needs known devices has to run detect first, and some tests rely on none being known.
class CliOnTheBus : public ::testing::Test
{
protected:
    // Home must be declared before Bus, which is built from its path.
    CliOnTheBus() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
    }
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        // The start values come back in the tests in display form: 2317 in register 0x01 as 231.7,
        // and 2 in register 0x10 as thermocouple K. The read-only 97 is register 0x61, the note,
        // and a write to it is answered with a refusal.
        return QStringLiteral(R"({"typesDb": "%1", "ports": [
            {"com": 1, "devices": [{"address": 1, "mbid": "0x00C8", "registers": {"0x01": 2317, "0x03": 1, "0x10": 2},
                                    "readOnly": [97], "refuseReadOnlyWrites": true},
                                   {"address": 7, "mbid": "0x0120"}]},
            {"com": 2, "devices": [{"address": 3, "mbid": "0x0301"}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // Gives 0xDEAD when the device has no such register, so an expected value must differ from
    // that.
    quint16 simRegister(int com, size_t index, quint16 address)
    {
        quint16 value = 0xDEAD;
        Bus.WithDevice(com, index, [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliOnTheBus, DetectsBothPortsAtOnceAndKeepsTheDevicesForLaterCommands)
{
    // The two ports end at different times: the first worker's end must not disturb the other.
    const QString wait = TMainDBMgr().GetSetting(QStringLiteral("QDDTimeout"));
    const CliRun detect = run({"detect", "--quick", "--wait", "auto", "--range", "1-8", "--json"});
    ASSERT_EQ(detect.code, 0) << detect.err.toStdString();
    EXPECT_EQ(TMainDBMgr().GetSetting(QStringLiteral("QDDTimeout")), wait) << "for this run only";
    // Each device becomes one string such as COM1/7/TRC-20, so that a single comparison checks
    // port, address, name and order.
    QStringList found;
    for (const auto& d : QJsonDocument::fromJson(detect.out.toUtf8()).array())
        found << QStringLiteral("%1/%2/%3").arg(d.toObject().value(QStringLiteral("port")).toString())
                     .arg(d.toObject().value(QStringLiteral("address")).toInt())
                     .arg(d.toObject().value(QStringLiteral("name")).toString());
    EXPECT_EQ(found, (QStringList{"COM1/1/UMX-200", "COM1/7/TRC-20", "COM2/3/CLC-4"}));
    // Progress goes to the error stream, which leaves the standard output as pure JSON for the
    // parser above.
    EXPECT_TRUE(detect.err.contains(QStringLiteral("Device CLC-4 was found at address 3 on COM2 port")));

    // A separate run of the program: it knows the device from what detect stored in the home
    // directory.
    const CliRun read = run({"read", "--port", "COM1", "--addr", "1", "--json"});
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    const QJsonArray registers = QJsonDocument::fromJson(read.out.toUtf8()).array();
    const QJsonObject measured = registerNamed(registers, QStringLiteral("Measured value"));
    EXPECT_EQ(measured.value(QStringLiteral("value")).toString(), QStringLiteral("231.7"));
    EXPECT_EQ(measured.value(QStringLiteral("unit")).toString(), QStringLiteral("°C"));
    EXPECT_EQ(registerNamed(registers, QStringLiteral("Input type")).value(QStringLiteral("value")).toString(),
              QStringLiteral("thermocouple K"));
    // Shown only for thermocouples, which the input type read tells: read in the same full read.
    EXPECT_EQ(registerNamed(registers, QStringLiteral("Cold junction compensation")).value(QStringLiteral("status")).toInt(), 4);
}

TEST_F(CliOnTheBus, WritesValuesAndTemplatesAsShown)
{
    ASSERT_EQ(run({"detect", "--port", "COM1", "--quick", "--range", "1-1"}).code, 0);
    // A register can be named by its name or its address, and a value given as a list text or a
    // number.
    const CliRun write = run({"write", "--port", "COM1", "--addr", "1", "Filter=time constant ca. 0.4 sec.", "0x12=-2.5"});
    ASSERT_EQ(write.code, 0) << write.err.toStdString();
    EXPECT_FALSE(write.err.contains(QStringLiteral("actuators"))) << "the command asked for the write";
    EXPECT_EQ(simRegister(1, 0, 0x11), 2);
    // The register counts in tenths, so -2.5 is sent as -25, which is 65511 in an unsigned 16-bit
    // register.
    EXPECT_EQ(simRegister(1, 0, 0x12), quint16(-25));

    const QString file = Home.File(QStringLiteral("meter.qtf"));
    // Saved while the filter is 2, the value the load further down has to bring back.
    ASSERT_EQ(run({"save-template", "--port", "COM1", "--addr", "1", file}).code, 0);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("// #Device_0x00C8#")));
    EXPECT_TRUE(text.contains(QStringLiteral("0x0011, 2\r\n")));

    // Moves the filter away from the saved value. Otherwise the last check would pass even if the
    // load wrote nothing.
    ASSERT_EQ(run({"write", "--port", "COM1", "--addr", "1", "Filter=no filtration"}).code, 0);
    EXPECT_EQ(simRegister(1, 0, 0x11), 0);
    // The measured value moved since the template was saved: it is no setting to write back.
    Bus.WithDevice(1, 0, [](SimDevice& d) { d.SetRegister(0x01, 1000); });
    // With --write the loaded values go on to the device, which the filter's way from 0 back to 2
    // proves.
    const CliRun load = run({"load-template", "--port", "COM1", "--addr", "1", file, "--write"});
    ASSERT_EQ(load.code, 0) << load.err.toStdString();
    EXPECT_TRUE(load.out.contains(QStringLiteral("Filter")));
    EXPECT_EQ(simRegister(1, 0, 0x11), 2);
}

TEST_F(CliOnTheBus, ALogicTestShowsTheDependentsAtTheTrialValueAndTheDeviceKeepsItsOwn)
{
    ASSERT_EQ(run({"detect", "--port", "COM1", "--quick", "--range", "1-1"}).code, 0);
    // The device holds 2, thermocouple K, in this register (0x10). Pt100 is a trial value that
    // must not remain there.
    const CliRun trial = run({"logic-test", "--port", "COM1", "--addr", "1", "Input type=Pt100"});
    ASSERT_EQ(trial.code, 0) << trial.err.toStdString();
    const QStringList lines = trial.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Fatal, because the next checks index the first two lines.
    ASSERT_GE(lines.size(), 2) << trial.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("With the trial value in force (the device keeps its old value):"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Input type")) && lines[1].contains(QStringLiteral("Pt100")))
        << trial.out.toStdString();
    // Read from the simulator after the command has ended: the old value is in place again.
    EXPECT_EQ(simRegister(1, 0, 0x10), 2);
    EXPECT_FALSE(trial.err.contains(QStringLiteral("actuators"))) << "the command asked for the trial";

    // A register on which no other depends gives nothing to show, and that counts as a failure
    // with code 1, not as wrong usage.
    const CliRun none = run({"logic-test", "--port", "COM1", "--addr", "1", "Filter=no filtration"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("that register has no dependent registers to test."))) << none.err.toStdString();
}

TEST_F(CliOnTheBus, ClearErrorsForWhatCannotBeDone)
{
    // Code 1 stands for a well-formed command that cannot be carried out, code 2 for one that is
    // wrong in itself. The first case expects no detection to have run in this home, so these
    // cases must stay ahead of the detect below.
    const struct
    {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"read", "--port", "COM1", "--addr", "1"}, 1, "run \"quillon-cli detect --port COM1\" first"},
        {{"read", "--port", "COM9", "--addr", "1"}, 1, "there is no port COM9"},
        {{"read", "--port", "COM1"}, 2, "--port COMn --addr ADDRESS"},
        {{"read", "--port", "COM1", "--addr", "300"}, 2, "--addr 300: a device's address lies between 1 and 255"},
        {{"frobnicate"}, 2, "Unknown command"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    // From here on the device has to be known, or each write would end with the request to run
    // detect before its value was looked at.
    ASSERT_EQ(run({"detect", "--port", "COM1", "--range", "1-1", "--quick"}).code, 0);
    const CliRun bad = run({"write", "--port", "COM1", "--addr", "1", "Filter=very slow"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("\"very slow\" is no value for Filter")));
    // Dates and times the editors could not enter.
    for (const char* impossible : {"Clock=20271399999999", "Next service=20260230", "Clock=2027"}) {
        // The three are a month 13 with day 99, a 30th of February, and a year without the rest.
        const CliRun date = run({"write", "--port", "COM1", "--addr", "1", impossible});
        EXPECT_EQ(date.code, 2) << impossible;
        EXPECT_TRUE(date.err.contains(QStringLiteral("is no date or time"))) << date.err.toStdString();
    }
    const CliRun readOnly = run({"write", "--port", "COM1", "--addr", "1", "Measured value=5"});
    EXPECT_EQ(readOnly.code, 2);
    EXPECT_TRUE(readOnly.err.contains(QStringLiteral("Measured value is read only"))) << readOnly.err.toStdString();
    // This register keeps one decimal. A value with more is rounded and still written, so the code
    // is 0 and the user is told on the error stream.
    const CliRun rounded = run({"write", "--port", "COM1", "--addr", "1", "Scale shift=2.55"});
    EXPECT_EQ(rounded.code, 0) << rounded.err.toStdString();
    EXPECT_TRUE(rounded.err.contains(QStringLiteral("Scale shift: 2.55 is written as 2.6"))) << rounded.err.toStdString();
    // The device refuses its note (61h): the filter is written, the note named with its value.
    const CliRun refused = run({"write", "--port", "COM1", "--addr", "1", "Note=77", "Filter=time constant ca. 0.4 sec."});
    // One refused register is enough for code 1. The note is given first, yet the filter given
    // after it still reaches the device.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("1 registers were not written: Note = 77."))) << refused.err.toStdString();
    EXPECT_EQ(simRegister(1, 0, 0x11), 2);
}

// Each command has one mistake in otherwise plausible arguments. It must be named on the error
// stream with code 2, before anything is sent, written or saved.
TEST_F(CliOnTheBus, WrongArgumentsAreNamedAndNothingIsDone)
{
    // With the device known, the commands would reach it if the mistake went unnoticed.
    ASSERT_EQ(run({"detect", "--port", "COM1", "--quick", "--range", "1-1"}).code, 0);
    // Makes sure that the filter is not already 2, the value the faulty writes ask for. Otherwise
    // the check at the end could not tell whether one got through.
    ASSERT_NE(simRegister(1, 0, 0x11), 2);
    // Counted after the detect, whose own requests must not enter the comparison.
    const size_t served = Bus.Served(1) + Bus.Served(2);
    const QStringList device{"--port", "COM1", "--addr", "1"};
    const QStringList write = QStringList{"write"} + device;
    const QString filter = QStringLiteral("Filter=time constant ca. 0.4 sec.");
    const QString saved = Home.File(QStringLiteral("a.qtf")),
                  stray = Home.File(QStringLiteral("b.qtf"));
    // The second member is the part of the message that names the mistake. Unknown options and
    // surplus arguments are expected in double quotes, options with a missing or unwanted value in
    // single quotes.
    const struct
    {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"ports", "--jsn"}, "\"--jsn\""},
        {{"--jsn", "ports"}, "\"--jsn\""},
        {{"catalogue", "types", "--jsn"}, "\"--jsn\""},
        {write + QStringList{filter, "--yse"}, "\"--yse\""},
        {write + QStringList{"--yse", filter}, "\"--yse\""},
        {{"write", "--port", "COM1", "--adr", "1", filter}, "\"--adr\""},
        {QStringList{"read"} + device + QStringList{"--json", "registers"}, "\"registers\""},
        {QStringList{"reset"} + device + QStringList{"now", "--yes"}, "\"now\""},
        {QStringList{"save-template"} + device + QStringList{saved, stray}, "b.qtf\""},
        {{"detect", "--port", "COM2", "--quick", "--range"}, "'--range'"},
        {{"detect", "--port", "COM2", "--wait", "auto"}, "--wait goes with --quick"},
        {{"detect", "--port", "COM2", "--quick", "--wait", "soon"}, "--wait wants"},
        {QStringList{"read", "--port", "COM1", "--addr"}, "'--addr'"},
        {QStringList{"info"} + device + QStringList{"--json=yes"}, "'--json'"},
        {QStringList{"read"} + device + QStringList{"--trace", Home.File("no/such/t.pcap")},
         "no/such/t.pcap"},
        {{"ports", "--stats"}, "\"--stats\""},
    };
    for (const auto& c : cases) {
        // Puts the command into any failure message, as the checks in the loop look the same for
        // all cases.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(Bus.Served(1) + Bus.Served(2), served) << "no request went out";
    EXPECT_NE(simRegister(1, 0, 0x11), 2) << "nothing was written";
    // The save-template case names two files. The first one alone would have been valid, and it
    // must not have been written either.
    EXPECT_FALSE(QFile::exists(saved));
}

TEST_F(CliOnTheBus, TracesEveryFrameOfABusCommandAndCountsThem)
{
    const QString text = Home.File(QStringLiteral("detect.txt"));
    // Three addresses with one device between them give both answered and unanswered requests in
    // one run.
    const CliRun detect =
        run({"detect", "--port", "COM1", "--quick", "--range", "1-3", "--trace", text, "--stats"});
    ASSERT_EQ(detect.code, 0) << detect.err.toStdString();
    // Address 1 answers, 2 and 3 are silent: the statistics say so per line and per device.
    EXPECT_TRUE(detect.err.contains(QRegularExpression(
        QStringLiteral("\\n  address 2: requests [1-9][0-9]*, answers 0, timeouts [1-9]"))))
        << detect.err.toStdString();
    // The line's total stands at the start of a line, the devices' counts are indented. A first
    // digit of 1 to 9 rules out a count of zero.
    EXPECT_TRUE(detect.err.contains(QRegularExpression(QStringLiteral("\\nCOM1: requests [1-9]"))));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString frames = QString::fromUtf8(file.readAll());
    // The frame is address 01, function 11h and the two CRC bytes, low byte first as Modbus RTU
    // sends them.
    EXPECT_TRUE(frames.contains(QStringLiteral("  COM1  1  ->  Report slave ID  01 11 C0 2C")))
        << frames.toStdString();
    // A timeout belongs to no frame received, so a dash stands in place of the address.
    EXPECT_TRUE(frames.contains(QStringLiteral("  COM1  -  --  timeout after ")));

    // A capture Wireshark's reader decodes as Modbus RTU, requests and answers paired.
    const QString pcap = Home.File(QStringLiteral("read.pcap"));
    // The same option gives a packet capture here and readable text above. The device is known
    // from the detect run with the trace.
    const CliRun traced = run({"read", "--port", "COM1", "--addr", "1", "--trace", pcap});
    ASSERT_EQ(traced.code, 0);
    // A capture has no notion of COM ports, so the program tells which made-up network address
    // stands for which line.
    EXPECT_TRUE(traced.err.contains(QStringLiteral("Lines in %1: 10.1: COM1").arg(pcap))) << traced.err.toStdString();
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    // What needs no outside program has been checked by now. The skip leaves the test here.
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (scripts/setup installs it)";
    QProcess p;
    // The field modbus.request_frame exists only in answers that tshark has matched to a request.
    // Frames that are wrongly built or unpaired therefore drop out, and one function code is
    // printed for each answer left.
    p.start(tshark, {"-r", pcap, "-Y", "modbus.request_frame && mbrtu.unit_id == 1", "-T", "fields",
                     "-e", "modbus.func_code"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList answers = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Needed beside the next check, which an empty list would pass with 0 equal to 0.
    EXPECT_GE(answers.size(), 2) << QString::fromUtf8(p.readAllStandardError()).toStdString();
    // Function 3 reads holding registers. A read command must cause no other kind of answer.
    EXPECT_EQ(answers.count(QStringLiteral("3")), answers.size()) << answers.join(' ').toStdString();
}

TEST_F(CliOnTheBus, CommandHelpShowsThatCommandOnly)
{
    // The missing --addr is no error here: --help is served before the arguments are checked for
    // completeness.
    const CliRun help = run({"write", "--port", "COM1", "--help"});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("quillon-cli write --port COMn --addr A")))
        << help.out.toStdString();
    // The text of another command would show that the general help was printed.
    EXPECT_FALSE(help.out.contains(QStringLiteral("read --port"))) << help.out.toStdString();
    // A command on a line says which lines --port takes; one without --port does not.
    EXPECT_TRUE(help.out.contains(QStringLiteral("rtu+tcp://HOST:PORT"))) << help.out.toStdString();
    // A group of commands lists its subcommands, none of which works on a line.
    const CliRun group = run({"catalogue", "--help"});
    EXPECT_FALSE(group.out.contains(QStringLiteral("rtu+tcp://"))) << group.out.toStdString();
    EXPECT_EQ(group.code, 0);
    for (const char* sub : {"types", "device", "check", "build"})
        EXPECT_TRUE(
            group.out.contains(QStringLiteral("quillon-cli catalogue %1").arg(QLatin1String(sub))))
            << group.out.toStdString();
    // Nothing was detected in this test, so the count starts at zero and help must leave it there.
    EXPECT_EQ(Bus.Served(1) + Bus.Served(2), 0u);
}
