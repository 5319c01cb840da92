// quillon-cli's catalogue commands against the demo catalogue of the build.
#include "core/base/sqlite.h"
#include "clirun.h"
#include "testhome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// The catalogue that the build puts beside the programs. The tests here read it through the
// command line without a bus, and it must stay unchanged, so the test that needs a damaged
// catalogue works on a copy.
QString demoCatalogue()
{
    return qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/types.db");
}
} // namespace

TEST(CliCatalogue, DemoCatalogueIsCleanAndListsItsTypes)
{
    const CliRun check = cli({"catalogue", "check", demoCatalogue()});
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("4 device types, 0 problems")));

    // The file is given by name, so the result does not depend on a catalogue installed elsewhere.
    const CliRun types = cli({"catalogue", "types", "--json", "--file", demoCatalogue()});
    ASSERT_EQ(types.code, 0) << types.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(types.out.toUtf8()).array();
    QStringList names;
    for (const auto& t : list)
        names << t.toObject().value(QStringLiteral("name")).toString();
    // Three names against the four types counted by the check: RSG-1 is left out of the plain list
    // and appears with --detectable.
    EXPECT_EQ(names, (QStringList{"CLC-4", "TRC-20", "UMX-200"}));
    const CliRun detectable = cli({"catalogue", "types", "--detectable", "--file", demoCatalogue()});
    EXPECT_TRUE(detectable.out.contains(QStringLiteral("RSG-1")));
}

TEST(CliCatalogue, DeviceShowsRegistersAsLoaded)
{
    // The dollar sign marks a hexadecimal MBID, here 0x00C8.
    const CliRun device = cli({"catalogue", "device", "$00C8", "--json", "--file", demoCatalogue()});
    ASSERT_EQ(device.code, 0) << device.err.toStdString();
    const QJsonObject d = QJsonDocument::fromJson(device.out.toUtf8()).object();
    EXPECT_EQ(d.value(QStringLiteral("name")).toString(), QStringLiteral("UMX-200"));
    // Without this flag the test would pass if the register were missing, since the loop skips all
    // others.
    bool sawBaud = false;
    for (const auto& r : d.value(QStringLiteral("registers")).toArray()) {
        const QJsonObject reg = r.toObject();
        if (reg.value(QStringLiteral("address")).toString() != QLatin1String("0x0022"))
            continue;
        sawBaud = true;
        const QJsonArray items = reg.value(QStringLiteral("list")).toArray();
        // Fatal, because the next line reads the eighth item.
        ASSERT_EQ(items.size(), 8);
        EXPECT_EQ(items[7].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("115200 bit/sec."));
    }
    EXPECT_TRUE(sawBaud);
    // Text that is no MBID is wrong usage, code 2. A well-formed MBID that the catalogue lacks, as
    // below, is code 1.
    EXPECT_EQ(cli({"catalogue", "device", "nonsense"}).code, 2);
    const CliRun unknown = cli({"catalogue", "device", "$7777", "--file", demoCatalogue()});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no device type has the MBID $7777"))) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.out.isEmpty());
}

TEST(CliCatalogue, CheckReportsBrokenScriptsAndRegisters)
{
    TestHome home;
    const QString broken = home.File(QStringLiteral("broken.db"));
    ASSERT_TRUE(QFile::copy(demoCatalogue(), broken));
    {
        // The inner block closes the database before the command opens the same file.
        SqliteDatabase db(broken);
        // Two different kinds of damage: a read script that breaks off after its plus sign, and a
        // register number that is not a number.
        db.Exec(QStringLiteral("UPDATE Regs SET ReadCode='R[0] +' WHERE ID=112; UPDATE Regs SET RegNo='zz' WHERE ID=301;"));
    }
    const CliRun check = cli({"catalogue", "check", broken});
    EXPECT_EQ(check.code, 1);
    // 21 in decimal is 0x0015. The text ends at the colon, so the script engine's own wording
    // after it is not tested.
    EXPECT_TRUE(check.out.contains(QStringLiteral(
        "register 21 \"Brightness (register 21)\" (0x0015), read script: Error in unit 'CalcValue' on line 1 : ")))
        << check.out.toStdString();
    // The second fault is reported as well: the check does not stop at the first one.
    EXPECT_TRUE(check.out.contains(QStringLiteral("$0301 CLC-4: 'zz' is not a valid integer value"))) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("2 problems")));
}
