// quillon-cli compare on a simulated line with two panel meters that differ in their filter.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Two meters of the same type are detected on one line, alike in the scenario but for address and
// filter. The tests run compare on them and judge it by its exit code, which is 0 for no
// difference, 1 for differences and 2 for wrong usage, and by the register names that named()
// takes from the output.
class CliCompare : public ::testing::Test
{
protected:
    // Home must stay declared before Bus, which needs its path.
    CliCompare() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
        setQuickDetectionTimeout();
        // Both meters must be known before a test starts, the second also as the partner for
        // --other.
        EXPECT_EQ(run({"detect", "--port", "COM1", "--quick", "--range", "1-2"}).code, 0);
    }
    static QByteArray scenario()
    {
        const QString types = QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
        // Address 2 starts with 4 in its filter register 0x11. Address 1 is given no value there
        // and shows no filtration.
        return QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 1, "devices": [
            {"address": 1, "mbid": "0x00C8"},
            {"address": 2, "mbid": "0x00C8", "registers": {"0x11": 4}}]}]})")
            .arg(types)
            .toUtf8();
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // The names of the registers in compare's output, one a line.
    static QStringList named(const QString& out)
    {
        QStringList names;
        // The name starts after eight characters and ends at the first double space, so the single
        // space in a name such as Baud rate survives. A change to the column layout of compare has
        // to be followed here.
        for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
            names << line.mid(8).section(QStringLiteral("  "), 0, 0).trimmed();
        return names;
    }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliCompare, ATemplateAnotherDeviceAndTheDefaultsEachListWhatDiffers)
{
    const QString file = Home.File(QStringLiteral("meter1.qtf"));
    // The template holds the first meter's settings, so that meter must match it and the second
    // must not.
    ASSERT_EQ(run({"save-template", "--port", "COM1", "--addr", "1", file}).code, 0);

    const CliRun same = run({"compare", "--port", "COM1", "--addr", "1", file});
    EXPECT_EQ(same.code, 0) << same.out.toStdString() << same.err.toStdString();
    EXPECT_TRUE(same.out.contains(QStringLiteral("No settings differ"))) << same.out.toStdString();

    const CliRun other = run({"compare", "--port", "COM1", "--addr", "2", file});
    EXPECT_EQ(other.code, 1) << other.err.toStdString();
    // The meters also differ in their address, yet the filter is the one setting listed.
    EXPECT_EQ(named(other.out), QStringList{"Filter"}) << other.out.toStdString();
    // Both values in display form: the list texts of the filter, not its numbers.
    EXPECT_TRUE(other.out.contains(QStringLiteral("device: ")) &&
                other.out.contains(QStringLiteral("template: no filtration")))
        << other.out.toStdString();

    // Takes the second meter in place of the file. The same difference must come out.
    const CliRun device = run({"compare", "--port", "COM1", "--addr", "1", "--other", "2"});
    EXPECT_EQ(device.code, 1);
    EXPECT_EQ(named(device.out), QStringList{"Filter"}) << device.out.toStdString();

    // At its defaults but for the line's speed, which the catalogue starts at 1200 baud.
    const CliRun defaults = run({"compare", "--port", "COM1", "--addr", "2", "--defaults"});
    EXPECT_EQ(defaults.code, 1);
    // The order is checked too: the baud rate comes before the filter.
    EXPECT_EQ(named(defaults.out), (QStringList{"Baud rate", "Filter"})) << defaults.out.toStdString();
}

TEST_F(CliCompare, OneSourceIsGivenOrTheCommandEndsWithCodeTwo)
{
    const QStringList device{"compare", "--port", "COM1", "--addr", "1"};
    // In turn: no source at all, two at once, an address at which no device was detected, and an
    // option without its value.
    for (const QStringList& extra : {QStringList{}, QStringList{"--defaults", "--other", "2"},
                                     QStringList{"--other", "9"}, QStringList{"--other"}}) {
        const CliRun r = run(device + extra);
        EXPECT_EQ(r.code, 2) << extra.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST_F(CliCompare, AFileWithoutRegisterValuesIsNoTemplateToCompareOrLoad)
{
    const QString notes = Home.File(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Cabinet 3, meters checked on Monday.\r\n");
    // Closing writes out the buffered text, which the commands would otherwise not find in the
    // file.
    file.close();
    // Both commands read a template, so both have to reject the file.
    for (const QStringList& command :
         {QStringList{"compare", "--port", "COM1", "--addr", "1", notes},
          QStringList{"load-template", "--port", "COM1", "--addr", "1", notes}}) {
        const CliRun r = run(command);
        EXPECT_NE(r.code, 0) << command.first().toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("no register values"))) << r.err.toStdString();
        // A file without values differs from the device in nothing, and without the error that
        // would read like a match.
        EXPECT_FALSE(r.out.contains(QStringLiteral("No settings differ"))) << r.out.toStdString();
    }
}
