// quillon-cli detect --sweep on a simulated line at 9600 8N1 that holds a meter set to 38400 8E1.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Runs quillon-cli against a simulated COM1 and checks its exit code and what it writes to stdout
// and stderr. Home is declared before Bus because members are built in that order and Bus takes
// its folder from Home. The constructor then links the program files and shortens the detection
// wait before a test calls run. Bus lives through all the runs of one test, so a setting changed
// by one command is met by the next.
class CliSweep : public ::testing::Test
{
protected:
    CliSweep() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
    }
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        return QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 1, "devices": [
            {"address": 4, "mbid": "0x00C8", "baud": 38400, "format": "8E1"}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliSweep, FindsTheMeterAtItsSettingAndMakesItFollowTheLine)
{
    // The line stays at 9600 8N1, so the meter at 38400 8E1 is not heard although its address 4 is
    // in the range.
    const CliRun plain = run({"detect", "--port", "COM1", "--quick", "--range", "1-5"});
    EXPECT_TRUE(plain.out.contains(QStringLiteral("No devices found"))) << plain.out.toStdString();

    // Two rates and two formats make four settings to try; the meter answers at one of them.
    const CliRun sweep = run({"detect", "--port", "COM1", "--sweep", "--bauds", "9600,38400",
                              "--formats", "8N1,8E1", "--range", "1-5"});
    ASSERT_EQ(sweep.code, 0) << sweep.err.toStdString();
    // Trimming drops the final newline, which would otherwise add an empty entry to the count.
    const QStringList lines = sweep.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1) << sweep.out.toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("address   4  38400 8E1")) &&
                lines[0].contains(QStringLiteral("UMX-200")))
        << lines[0].toStdString();
    EXPECT_TRUE(sweep.err.contains(QStringLiteral("Trying 38400 8E1"))) << sweep.err.toStdString();

    // cli closes the command's input, so a question would get no answer; --yes gives the consent
    // in advance.
    const CliRun follow = run({"detect", "--port", "COM1", "--sweep", "--bauds", "38400", "--formats",
                               "8E1", "--range", "4-4", "--follow", "device", "--addr", "4", "--yes"});
    ASSERT_EQ(follow.code, 0) << follow.err.toStdString();
    // The first command again: it finds the meter only if the change to the line's setting has
    // taken effect.
    const CliRun again = run({"detect", "--port", "COM1", "--quick", "--range", "1-5"});
    EXPECT_TRUE(again.out.contains(QStringLiteral("UMX-200"))) << again.out.toStdString();
}

TEST_F(CliSweep, WrongOptionsAreNamedAndEndWithCodeTwo)
{
    // The message has to contain the text in named: for "9600,12345" that is 12345, the refused
    // rate, not just the option.
    const struct
    {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"detect", "--sweep"}, "--port"},
        {{"detect", "--port", "COM1", "--sweep", "--bauds", "9600,12345"}, "12345"},
        {{"detect", "--port", "COM1", "--sweep", "--formats", "8N1,7E1"}, "7E1"},
        {{"detect", "--port", "COM1", "--bauds", "9600"}, "--bauds"},
        {{"detect", "--port", "COM1", "--sweep", "--follow", "sideways", "--addr", "4"}, "--follow"},
        {{"detect", "--port", "COM1", "--sweep", "--follow", "device"}, "--addr"},
        {{"detect", "--port", "COM1", "--sweep", "--follow", "port", "--addr", "999"}, "--addr"},
        {{"detect", "--port", "COM1", "--sweep", "--bauds"}, "--bauds"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named)))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
}
