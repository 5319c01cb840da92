// quillon-cli report on two simulated lines: every device in the HTML and the CSV, with its
// identity and its settings in display form.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Runs the command line against a simulated bus and compares the files it writes with a JSON
// scenario. The fixture prepares a program folder, starts the bus and runs a detection; each later
// command is a separate process that finds the detected devices and their names through that
// folder. The tests read the reports back from there.
class CliReport : public ::testing::Test
{
protected:
    // The timeout has to be stored before detect starts, and detect has to run before name and
    // report, which work on the devices it found. EXPECT is used because googletest's ASSERT
    // macros cannot stand in a constructor.
    CliReport() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
        EXPECT_EQ(run({"detect", "--quick", "--range", "1-8"}).code, 0);
    }
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        // The reports show these raw values in display form: at address 1, 0x60 = 17 becomes tag
        // 17, and serialHi 0x0021 with serialLo 0x0001 becomes 0021P0001.
        return QStringLiteral(R"({"typesDb": "%1", "ports": [
            {"com": 1, "devices": [{"address": 1, "mbid": "0x00C8", "registers": {"0x11": 4, "0x60": 17},
                                    "ident": {"serialHi": "0x0021", "serialLo": "0x0001"}},
                                   {"address": 7, "mbid": "0x0120"}]},
            {"com": 2, "devices": [{"address": 3, "mbid": "0x0301", "ident": {"serialHi": "0x0021", "serialLo": "0x0003"}}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // Gives an empty string when the file cannot be opened, so a missing report fails the checks
    // on its text. Without the Text flag the CRLF line ends survive, and the CSV checks need them.
    QString saved(const QString& name)
    {
        QFile file(Home.File(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Must stay before Bus, whose initialiser uses Home.Path(): members are built in order of
    // declaration.
    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliReport, HtmlAndCsvHoldEveryDeviceWithItsIdentityAndSettings)
{
    ASSERT_EQ(run({"name", "--port", "COM1", "--addr", "1", "Pump 3"}).code, 0);
    const CliRun html = run({"report", "--port", "COM1", "--port", "COM2", "--format", "html",
                             Home.File(QStringLiteral("cabinet.html"))});
    ASSERT_EQ(html.code, 0) << html.err.toStdString();
    const QString page = saved(QStringLiteral("cabinet.html"));
    // The heading of address 7 has to close right after the address, since that device has neither
    // name nor tag.
    for (const char* text : {"COM1 &ndash; UMX-200 at address 1 (\u201CPump 3\u201D, tag 17)",
                             "COM1 &ndash; TRC-20 at address 7</h2>",
                             "COM2 &ndash; CLC-4 at address 3", "Serial number: 0021P0001",
                             "<td>Filter</td><td>time constant ca. 1.5 sec.</td>"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;

    const CliRun csv = run({"report", "--format", "csv", Home.File(QStringLiteral("cabinet.csv"))});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    const QStringList rows = saved(QStringLiteral("cabinet.csv")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GT(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("Line,Address,Type,Device name,Tag number,Serial number,Firmware,Register,Name,Value,Unit"));
    QSet<QString> devices;
    // The register rows of a device shrink to one entry, such as "COM1,1,UMX-200", so the
    // comparison catches a missing device as well as an extra one.
    for (const QString& row : rows.mid(1))
        devices << row.section(u',', 0, 2);
    EXPECT_EQ(devices, (QSet<QString>{"COM1,1,UMX-200", "COM1,7,TRC-20", "COM2,3,CLC-4"}));
    EXPECT_TRUE(rows.contains(QStringLiteral("COM1,1,UMX-200,Pump 3,17,0021P0001,1.23 (b.456),0011h,Filter,time constant ca. 1.5 sec.,")))
        << rows.filter(QStringLiteral("Filter")).join(u'\n').toStdString();

    EXPECT_EQ(run({"report", "--format", "pdf", Home.File(QStringLiteral("x"))}).code, 2);
    EXPECT_EQ(run({"report", "--format", "csv"}).code, 2);
}

TEST_F(CliReport, ADeviceKeepsItsNameThroughAnotherScanUntilItIsTakenAway)
{
    const CliRun named = run({"name", "--port", "COM2", "--addr", "3", "  Loop   in  "});
    ASSERT_EQ(named.code, 0) << named.err.toStdString();
    EXPECT_TRUE(named.out.contains(QStringLiteral("\u201CLoop in\u201D"))) << named.out.toStdString();
    // No device is at address 9, which gives code 1. Leaving the name out is a usage error, code
    // 2, whereas the empty name further down removes the stored one.
    EXPECT_EQ(run({"name", "--port", "COM2", "--addr", "9", "Nothing there"}).code, 1);
    EXPECT_EQ(run({"name", "--port", "COM2", "--addr", "3"}).code, 2);
    ASSERT_EQ(run({"detect", "--quick", "--range", "1-8"}).code, 0);
    const CliRun info = run({"info", "--port", "COM2", "--addr", "3", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(info.out.toUtf8()).object().value(QStringLiteral("userName")).toString(),
              QStringLiteral("Loop in"))
        << info.out.toStdString();

    const QString csv = Home.File(QStringLiteral("names.csv"));
    ASSERT_EQ(run({"report", "--port", "COM2", "--format", "csv", csv}).code, 0);
    // The leading CRLF ties the match to the start of a row; the empty field after the name is the
    // tag number.
    EXPECT_TRUE(saved(QStringLiteral("names.csv")).contains(QStringLiteral("\r\nCOM2,3,CLC-4,Loop in,,0021P0003,")));

    ASSERT_EQ(run({"name", "--port", "COM2", "--addr", "3", ""}).code, 0);
    ASSERT_EQ(run({"report", "--port", "COM2", "--format", "csv", csv}).code, 0);
    EXPECT_TRUE(saved(QStringLiteral("names.csv")).contains(QStringLiteral("\r\nCOM2,3,CLC-4,,,0021P0003,")));
}
