// quillon-cli watch on a simulated device whose measured value rises.
#include "core/app/appsettings.h"
#include "clirun.h"
#include "devsim.h"
#include "programcatalogue.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
class CliWatch : public ::testing::Test
{
protected:
    CliWatch() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
        EXPECT_EQ(run({"detect", "--port", "COM1", "--quick", "--range", "1-1"}).code, 0);
    }
    // The panel meter's measured value (one decimal, °C) rises by 0.5 every 40 ms.
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        return QStringLiteral(R"({"typesDb": "%1", "ports": [
            {"com": 1, "devices": [{"address": 1, "mbid": "0x00C8", "registers": {"0x03": 1, "0x10": 2},
                                    "ramps": [{"register": 1, "from": 0, "step": 5, "everyMs": 40}]}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    void silent(bool on)
    {
        Bus.WithDevice(1, 0, [on](SimDevice& d) { d.Faults().Silent = on; });
    }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliWatch, PrintsARowPerPeriodThatFollowsTheValue)
{
    // One register is given by its name in lower case, the other by its address; the header must
    // show the proper name of both.
    const CliRun r = run({"watch", "--port", "COM1", "--addr", "1", "measured value", "0x03",
                          "--period", "100", "--count", "6"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Time (ms);Measured value (°C);Decimal point"));
    // -1 means no row was read yet, as 0 is a valid time. After the loop this is the sixth row's
    // time, five periods after the first: 500 ms less a tolerance of 20 gives the 480 required at
    // the end.
    qint64 lastTime = -1;
    double first = 0, last = 0;
    for (int i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const QStringList f = lines[i].split(QLatin1Char(';'));
        ASSERT_EQ(f.size(), 3);
        const qint64 time = f[0].toLongLong();
        const double value = f[1].toDouble();
        EXPECT_TRUE(f[1].contains(QLatin1Char('.'))) << "one decimal, as the device shows it";
        EXPECT_EQ(f[2], QStringLiteral("1"));
        if (lastTime >= 0) {
            EXPECT_GT(time, lastTime);
            EXPECT_GE(value, last);
        } else {
            first = value;
        }
        lastTime = time;
        last = value;
    }
    // Equal neighbours pass in the loop, so a value that never moved is caught only here.
    EXPECT_GT(last, first);
    // The period is kept: rows come no faster (rounds keep to a grid on the watch's clock).
    EXPECT_GE(lastTime - lines[1].section(QLatin1Char(';'), 0, 0).toLongLong(), 5 * 100 - 20);
}

TEST_F(CliWatch, WrongArgumentsAreNamed)
{
    const QStringList device{"watch", "--port", "COM1", "--addr", "1"};
    const struct
    {
        QStringList args;
        const char* named;
    } cases[] = {
        {device, "registers to watch"},
        {device + QStringList{"Filter", "--period", "0"}, "--period"},
        {device + QStringList{"Filter", "--period", "fast"}, "\"fast\""},
        {device + QStringList{"Filter", "--count", "-2"}, "--count"},
        {device + QStringList{"Filter", "--count"}, "'--count'"},
        {device + QStringList{"Filter", "Nonsense"}, "\"Nonsense\""},
        {device + QStringList{"0x3FF"}, "\"0x3FF\""},
        {{"watch", "--port", "COM1", "Filter"}, "--addr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
        // Not even the header row may be printed before the arguments are accepted.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

// A device silent when the watch begins and again for a while: its first read gives up at once,
// the rounds it leaves unanswered are rows with empty fields, each silence is said once when it
// begins and once when it ends, and the command ends with code 3.
TEST_F(CliWatch, ASilentDeviceLeavesRowsWithoutValuesAndEndsWithCodeThree)
{
    {
        // A short wait for answers, so that silent rounds pass quickly.
        TAppSettings settings(ProgramCatalogue());
        settings.LoadSettings();
        TComPorts& ports = settings.COMPorts();
        ASSERT_GE(ports.IndexByNumber(1), 0);
        ports.Items(ports.IndexByNumber(1)).Timeout = 50;
        ports.Items(ports.IndexByNumber(1)).RepeatCount = 1;
        ASSERT_TRUE(settings.SaveSettings());
    }
    silent(true);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLON_HOME"), Home.Path());
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-cli"),
            {"watch", "--port", "COM1", "--addr", "1", "Measured value", "--period", "50", "--count", "24"});
    p.closeWriteChannel();
    // The rows as they come: the device answers again after four silent rounds, falls silent
    // after three answered ones, and answers again after three more silent ones.
    const QRegularExpression gap(QStringLiteral("^\\d+;$"));
    QStringList lines;
    const auto trailing = [&](bool gaps) {
        int n = 0;
        for (qsizetype i = lines.size() - 1; i > 0 && gap.match(lines[i]).hasMatch() == gaps; --i)
            ++n;
        return n;
    };
    const auto until = [&](bool gaps, int n) {
        while (trailing(gaps) < n) {
            if (p.canReadLine())
                lines << QString::fromUtf8(p.readLine()).trimmed();
            else if (!p.waitForReadyRead(20000))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(until(true, 4)) << lines.join('\n').toStdString();
    silent(false);
    ASSERT_TRUE(until(false, 3)) << lines.join('\n').toStdString();
    silent(true);
    ASSERT_TRUE(until(true, 3)) << lines.join('\n').toStdString();
    silent(false);
    ASSERT_TRUE(p.waitForFinished(60000));
    lines << QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 3) << err.toStdString();
    ASSERT_EQ(lines.size(), 25) << lines.join('\n').toStdString();

    // Rows without a value keep the column, empty, as the window's CSV does; each gap is told
    // once at each end, not once a round.
    const QRegularExpression value(QStringLiteral("^\\d+;\\d+(\\.\\d+)?$"));
    QString shape;
    for (int i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const bool isGap = gap.match(lines[i]).hasMatch();
        EXPECT_TRUE(isGap || value.match(lines[i]).hasMatch());
        shape += isGap ? QLatin1Char('-') : QLatin1Char('v');
    }
    EXPECT_TRUE(shape.contains(QRegularExpression(QStringLiteral("^-{4,}v+-{3,}v+$")))) << shape.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("the device does not answer from")), 2) << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("the device answers again at")), 2) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("round(s) unanswered"))) << err.toStdString();
}
