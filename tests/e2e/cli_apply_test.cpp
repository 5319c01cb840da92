// quillon-cli apply-template on two simulated lines: three panel meters, one of which refuses a
// register, and a controller of another type.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Register addresses in the simulated meters. 0x61 is 97 in decimal, the number the scenario lists
// under readOnly, since JSON has no hexadecimal numbers.
constexpr quint16 Filter = 0x11, Note = 0x61;

// Each test gets a fresh home directory and simulated bus, filled by a detect run, and a template
// file to apply. The tests then drive the command line through run() and look at the simulated
// devices directly through sim(), so what the program reports is checked against what the
// registers really hold.
class CliApply : public ::testing::Test
{
protected:
    // Bus is built from Home.Path(), so Home has to be declared before it. Members are built in
    // order of declaration, whatever the order written here.
    CliApply() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        // An EXPECT, because gtest's fatal ASSERT cannot be used in a constructor. A failure here
        // is recorded and the test body still runs.
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
        // The range takes in all four addresses of the scenario: 1 and 7 on COM1, 3 and 4 on COM2.
        EXPECT_EQ(run({"detect", "--quick", "--range", "1-8"}).code, 0);
        // Filter and note for the meters; an address that no device may take over.
        QFile file(Home.File(QStringLiteral("cabinet.qtf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line ties the template to the type with MBID 0x00C8, the meters. The file is
        // closed when the constructor ends, so its text is complete before a test runs a command
        // on it.
        file.write("// #Device_0x00C8# - meter\r\n\r\n// Filter:\r\n0x0011, 4\r\n\r\n"
                   "// Note:\r\n0x0061, 55\r\n\r\n// Modbus address:\r\n0x0020, 9\r\n");
    }
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        // A device's place in its list is the index that sim() and WithDevice take: COM2 index 0
        // is the meter at address 3, index 1 the one at address 4. Register 0x60 holds the 12 that
        // the rows show as the tag, and serialHi 0x0021 with serialLo 0x0001 is shown as
        // 0021P0001.
        return QStringLiteral(R"({"typesDb": "%1", "ports": [
            {"com": 1, "devices": [{"address": 1, "mbid": "0x00C8", "readOnly": [97], "refuseReadOnlyWrites": true,
                                    "ident": {"serialHi": "0x0021", "serialLo": "0x0001"}},
                                   {"address": 7, "mbid": "0x0120"}]},
            {"com": 2, "devices": [{"address": 3, "mbid": "0x00C8", "registers": {"0x60": 12},
                                    "ident": {"serialHi": "0x0021", "serialLo": "0x0003"}},
                                   {"address": 4, "mbid": "0x00C8", "ident": {"serialHi": "0x0021", "serialLo": "0x0004"}}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // Reads a register in the simulator itself, without a command. 0xDEAD stands for a register
    // the device does not have, so no test value may be 0xDEAD.
    quint16 sim(int com, size_t index, quint16 address)
    {
        quint16 value = 0xDEAD;
        Bus.WithDevice(com, index, [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliApply, EveryMeterGetsTheTemplateTheRefusingOneSaysSoAndTheControllerIsSkipped)
{
    // Gives one meter a name, so that its row can be told from that of the unnamed ones.
    ASSERT_EQ(run({"name", "--port", "COM2", "--addr", "3", "Pump 3"}).code, 0);
    const QStringList apply{"apply-template", Home.File(QStringLiteral("cabinet.qtf")),
                            "--port", "COM1", "--port", "COM2", "--type", "UMX-200"};
    const CliRun unanswered = run(apply); // no answer is no
    EXPECT_EQ(unanswered.code, 1);
    EXPECT_EQ(sim(2, 0, Filter), 0);

    // The refused note makes the whole run end with 1, although the other two meters took all they
    // were sent.
    const CliRun r = run(apply + QStringList{"--yes"});
    EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
    // Without trimmed() the last line's end would give an empty fifth row.
    const QStringList rows = r.out.trimmed().split(u'\n');
    ASSERT_EQ(rows.size(), 4) << r.out.toStdString();
    // Finds a row by its beginning, with the padding between columns reduced to single spaces. No
    // match gives an empty string, which fails the contains() as well as the isEmpty() checks
    // below.
    const auto row = [&](const char* start) {
        for (const QString& line : rows)
            if (line.simplified().startsWith(QString::fromUtf8(start)))
                return line.simplified();
        return QString();
    };
    // Each row tells its device apart: serial number (a skipped one's too), name and tag.
    EXPECT_TRUE(row("COM1 1 UMX-200 0021P0001 tag 0 refused").contains(QStringLiteral("Note = 55")))
        << r.out.toStdString();
    EXPECT_FALSE(row("COM1 7 TRC-20 0012P3456 skipped").isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(row("COM2 3 UMX-200 0021P0003 \u201CPump 3\u201D, tag 12 written").isEmpty()) << r.out.toStdString();
    EXPECT_FALSE(row("COM2 4 UMX-200 0021P0004 tag 0 written").isEmpty()) << r.out.toStdString();

    // The refusing meter is in the list too: a refused note does not keep the filter from it. The
    // first pair is spelled out because the type of the list is deduced from it.
    for (auto [com, index] : {std::pair{1, size_t(0)}, {2, 0}, {2, 1}})
        EXPECT_EQ(sim(com, index, Filter), 4) << com << "/" << index;
    EXPECT_EQ(sim(1, 0, Note), 0) << "refused";
    EXPECT_EQ(sim(2, 0, Note), 55);
    EXPECT_EQ(sim(2, 1, Note), 55);
    // Register 32 is 0x20, for which the template holds 9.
    EXPECT_EQ(sim(2, 1, 32), 4) << "each keeps its address";
    // 0xDEAD is what sim() gives for a missing register.
    EXPECT_EQ(sim(1, 1, Filter), 0xDEAD) << "the controller has no such register and was left alone";
    // One backup for each meter, the refusing one included, and no more after both runs.
    EXPECT_EQ(QDir(Home.File(QStringLiteral("backups"))).entryList({QStringLiteral("UMX-200_*.qtf")}).size(), 3);
}

TEST_F(CliApply, ATypeOtherThanTheTemplatesEndsWithCodeTwo)
{
    // A TRC-20 does stand on COM1 at address 7, so the command ends because of the type and not
    // for want of a device.
    const CliRun r = run({"apply-template", Home.File(QStringLiteral("cabinet.qtf")), "--type", "TRC-20", "--yes"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("UMX-200"))) << r.err.toStdString();
}

TEST_F(CliApply, NothingIsWrittenThatTheBackupDoesNotHoldAndASilentDeviceSaysSoAtOnce)
{
    // Meter 3 hangs on reads of the filter, which the template writes; meter 4 has gone silent.
    Bus.WithDevice(2, 0, [](SimDevice& d) { d.Faults().SilentRegisters = {Filter}; });
    Bus.WithDevice(2, 1, [](SimDevice& d) { d.Faults().Silent = true; });
    const CliRun r = run({"apply-template", Home.File(QStringLiteral("cabinet.qtf")), "--port",
                          "COM2", "--type", "UMX-200", "--yes"});
    EXPECT_EQ(r.code, 1);
    // simplified() turns line ends into spaces as well, so the whole output is searched as one
    // line.
    const QString out = r.out.simplified();
    EXPECT_TRUE(out.contains(QStringLiteral("COM2 3 UMX-200 0021P0003 tag 12 failed:"))) << r.out.toStdString();
    // The failed row names the register that could not be read, 0x11.
    EXPECT_TRUE(out.contains(QStringLiteral("(0011h)"))) << r.out.toStdString();
    // No serial number or tag stands in this row, unlike that of meter 3, which still answers for
    // its other registers.
    EXPECT_TRUE(out.contains(QStringLiteral("COM2 4 UMX-200 failed: it did not answer")))
        << r.out.toStdString();
    Bus.WithDevice(2, 0, [](SimDevice& d) { d.Faults().SilentRegisters.clear(); });
    // The note itself could be read. One register missing from the backup is enough to stop all
    // writing to that meter.
    EXPECT_EQ(sim(2, 0, Note), 0) << "nothing written to the meter whose filter was not kept";
    EXPECT_EQ(sim(2, 0, Filter), 0);
    // Not even a partial backup is left behind.
    EXPECT_TRUE(QDir(Home.File(QStringLiteral("backups"))).entryList({QStringLiteral("*.qtf")}).isEmpty());
}
