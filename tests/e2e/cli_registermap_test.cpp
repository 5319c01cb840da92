// quillon-cli's register map commands: the user's device types made from CSV, listed beside the
// shipped ones and written back.
#include "clirun.h"
#include "testhome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Takes a CSV register map through the catalogue commands: import as a device type of the user's,
// listing, export, a second import of the exported file, and the refusals. The steps share one
// home and build on each other, so their order matters: the second import of EM-3 is refused only
// because the first one stored it. The example map is read from the source tree, while the shipped
// catalogue is a copy in the test's home.
QString exampleMap()
{
    return qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/data/registermaps/example-energy-meter.csv");
}

// Returns the bytes unchanged, so line ends count in a comparison; a file that cannot be opened
// gives an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(CliRegisterMap, ImportListExportAndRefuse)
{
    TestHome home;
    // The shipped catalogue beside the user's, as in an installation.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/types.db"),
                            home.File(QStringLiteral("types.db"))));
    const CliRun imported = cli({"catalogue", "import", exampleMap(), "--type", "EM-3"}, home.Path());
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("\"EM-3\" with 17 registers"))) << imported.out.toStdString();
    EXPECT_TRUE(QFile::exists(home.File(QStringLiteral("usertypes.db"))));

    const CliRun types = cli({"catalogue", "types", "--json"}, home.Path());
    ASSERT_EQ(types.code, 0) << types.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(types.out.toUtf8()).array();
    ASSERT_FALSE(list.isEmpty());
    // The user's types follow the shipped ones, so the imported type is the last entry and the
    // first entry must not be marked as the user's.
    const QJsonObject last = list.last().toObject();
    EXPECT_EQ(last.value(QStringLiteral("name")).toString(), QStringLiteral("EM-3"));
    EXPECT_TRUE(last.value(QStringLiteral("user")).toBool());
    EXPECT_FALSE(list.first().toObject().value(QStringLiteral("user")).toBool());
    EXPECT_TRUE(cli({"catalogue", "types"}, home.Path()).out.contains(QStringLiteral("EM-3  (user's)")));

    // Export, then the exported file imports again to the same map.
    const QString out = home.File(QStringLiteral("out.csv"));
    const CliRun exported = cli({"catalogue", "export", "EM-3", out}, home.Path());
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    ASSERT_EQ(cli({"catalogue", "import", out, "--type", "EM-3 copy"}, home.Path()).code, 0);
    const QString again = home.File(QStringLiteral("again.csv"));
    // The second export is compared with the first and not with the example file, so the test asks
    // only that the program's own form of the map survives a round trip.
    ASSERT_EQ(cli({"catalogue", "export", "EM-3 copy", again}, home.Path()).code, 0);
    EXPECT_EQ(readAll(again), readAll(out));

    // An existing name needs --replace; a shipped type's name and a faulty file are refused.
    const CliRun twice = cli({"catalogue", "import", exampleMap(), "--type", "EM-3"}, home.Path());
    EXPECT_EQ(twice.code, 1);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("--replace"))) << twice.err.toStdString();
    // The same command as the refused one, with --replace as the only difference.
    EXPECT_EQ(cli({"catalogue", "import", exampleMap(), "--type", "EM-3", "--replace"}, home.Path()).code, 0);
    EXPECT_EQ(cli({"catalogue", "import", exampleMap(), "--type", "UMX-200"}, home.Path()).code, 1);
    const QString bad = home.File(QStringLiteral("bad.csv"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("address;kind;name;format\r\n1;holding;a;u16\r\n2;holding;b;u17\r\n");
    f.close();
    const CliRun refused = cli({"catalogue", "import", bad, "--type", "Bad"}, home.Path());
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("line 3: format 'u17' is not one of u16, s16"))) << refused.err.toStdString();
    // No type named Bad may exist now, although the first register of its file was valid: a faulty
    // map is refused as a whole.
    EXPECT_EQ(cli({"catalogue", "export", "Bad", home.File(QStringLiteral("x.csv"))}, home.Path()).code, 1);
    // UMX-200 exists but is a shipped type, and only the user's types are exported.
    EXPECT_EQ(cli({"catalogue", "export", "UMX-200", home.File(QStringLiteral("x.csv"))}, home.Path()).code, 1);
    // Without --type the arguments are incomplete, which gives 2 rather than the 1 of a refused
    // import.
    EXPECT_EQ(cli({"catalogue", "import", exampleMap()}, home.Path()).code, 2);
}
