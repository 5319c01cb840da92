// quillon-cli raw on a simulated device that no catalogue type describes.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Exercises the raw command from arguments to output against one device whose registers the
// scenario fixes. Tests run the command through run() and, where something is written, look into
// the simulator with simRegister(), so a wrong report cannot hide a wrong write. Exit codes
// separate the outcomes: 0 for done, 1 for a request the device refused, 2 for arguments that were
// turned down. Home comes before Bus among the members since Bus is built from its path. Each test
// gets a fresh fixture, so writes do not carry over from one to the next.
class CliRaw : public ::testing::Test
{
protected:
    CliRaw() : Bus(ParseScenario(scenario(), Home.Path()), Home.Path())
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
    }
    // Input registers 100..105 but 103 (104 and 105 hold 10.0 as a float), holding 10..12.
    static QByteArray scenario()
    {
        // Holding and input registers are separate tables, so the kind decides which one an
        // address means. The gap at 103 splits the inputs into runs of three and two, which gives
        // the tests a missing register and registers without a follower to pair with.
        return QByteArrayLiteral(R"({"ports": [{"com": 1, "devices": [{"address": 20,
            "registers": {"10": [1, 2, 3]}, "inputs": {"100": [1, 2, 3], "104": ["0x4120", 0]}}]}]})");
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    quint16 simRegister(quint16 address)
    {
        // 0xDEAD comes back both when the device lacks the register and when the callback never
        // ran. No test expects that value, so either case fails its comparison.
        quint16 value = 0xDEAD;
        Bus.WithDevice(1, 0, [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }

    TestHome Home;
    DevSim Bus;
};
} // namespace

TEST_F(CliRaw, PrintsTheRangeWithTheMissingRegisterNamed)
{
    const CliRun r = run({"raw", "--port", "COM1", "--addr", "20", "--kind", "input", "--start",
                          "100", "--count", "6", "--as", "u32"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One title row and one row for each of the six addresses, the missing one included, so
    // lines[n] is address 99 + n.
    ASSERT_EQ(lines.size(), 7) << r.out.toStdString();
    // Runs of blanks count as one separator, so these comparisons ignore column widths. A title of
    // two words, such as "u32 ABCD", gives two cells.
    const auto cells = [](const QString& line) {
        return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(cells(lines[0]).mid(0, 2), (QStringList{"Address", "Address"}));
    // Address, hex, the Modicon address of an input register, u16, s16, hex, then the u32 that
    // starts there in each order; the plausible ones (at most 1e9) marked.
    EXPECT_EQ(cells(lines[0]).mid(3), (QStringList{"Modicon", "u16", "s16", "Hex", "u32", "ABCD", "u32", "CDAB",
                                                   "u32", "BADC", "u32", "DCBA", "Note"}));
    // Registers 100 and 101 hold 1 and 2. ABCD joins them as 0x00010002 = 65538, CDAB swaps the
    // words to 0x00020001 = 131073, BADC swaps the bytes in each word to 0x01000200 = 16777728,
    // and DCBA does both, 0x02000100 = 33554688.
    EXPECT_EQ(cells(lines[1]), (QStringList{"100", "0x0064", "30101", "1", "1", "0x0001", "65538*", "131073*",
                                            "16777728*", "33554688*"}));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("—")) &&
                lines[4].contains(QStringLiteral("no register")))
        << lines[4].toStdString();
    // Registers 104 and 105 hold 0x4120 and 0. ABCD is 0x41200000 = 1092616192, above 1e9 and so
    // the only one without a mark; CDAB is 0x00004120 = 16672. The first six cells are the
    // address, register and hex columns, hence mid(6, 4).
    EXPECT_EQ(cells(lines[5]).mid(6, 4), (QStringList{"1092616192", "16672*", "541130752*", "8257*"}));
    // The columns line up: every row is as long up to its note as the title row.
    const qsizetype noteAt = lines[0].indexOf(QStringLiteral("Note"));
    // Addresses 100 and 101 both have a follower, so their rows are filled up to the last value
    // column. They end two characters before the note column, which leaves room for the gap
    // between columns.
    for (const QString& line : lines.mid(1, 2))
        EXPECT_EQ(line.size(), noteAt - 2) << line.toStdString();

    // Without --as the 32-bit values are read as floats, which the "reading" field confirms.
    const CliRun json = run({"raw", "--port", "COM1", "--addr", "20", "--kind", "input", "--start",
                             "100", "--count", "6", "--json"});
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonArray regs = QJsonDocument::fromJson(json.out.toUtf8())
                                .object()
                                .value(QStringLiteral("registers"))
                                .toArray();
    ASSERT_EQ(regs.size(), 6);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("reading")).toString(),
              QStringLiteral("f32"));
    // The swapped words 0x00020001 read as a float are 131073 times the smallest subnormal,
    // 2^-149, or about 1.83672e-40.
    EXPECT_EQ(regs[0].toObject().value(QStringLiteral("cdab")).toString(), QStringLiteral("1.83672e-40"));
    EXPECT_EQ(regs[3].toObject().value(QStringLiteral("state")).toString(),
              QStringLiteral("missing"));
    // A missing register leaves the key out instead of giving 0, which a reader of the JSON could
    // take for a value.
    EXPECT_FALSE(regs[3].toObject().contains(QStringLiteral("u16")));
    EXPECT_EQ(regs[4].toObject().value(QStringLiteral("abcd")).toString(), QStringLiteral("10"));
    // 0x41200000 is 10.0 as a float; the other three orders of the same bytes are not marked.
    EXPECT_EQ(regs[4].toObject().value(QStringLiteral("plausible")).toArray(), QJsonArray{QStringLiteral("abcd")});
    EXPECT_FALSE(regs[5].toObject().contains(QStringLiteral("abcd")))
        << "the last register starts no 32-bit value";
}

TEST_F(CliRaw, WritesOneHoldingRegisterBeforeTheRange)
{
    const CliRun r = run({"raw", "--port", "COM1", "--addr", "20", "--start", "10", "--count", "3",
                          "--write", "11=0x1234", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(simRegister(11), 0x1234);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(
        o.value(QStringLiteral("write")).toObject().value(QStringLiteral("written")).toBool());
    // Index 1 is address 11. It already shows the new value because the write goes out before the
    // range is read.
    EXPECT_EQ(o.value(QStringLiteral("registers"))
                  .toArray()[1]
                  .toObject()
                  .value(QStringLiteral("hex"))
                  .toString(),
              QStringLiteral("0x1234"));

    // A register the device lacks is not written: exit code 1 and why.
    const CliRun refused = run({"raw", "--port", "COM1", "--addr", "20", "--start", "10", "--count",
                                "1", "--write", "50=1"});
    // The arguments are well formed and the device is what refuses, hence 1 and not 2.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("02h"))) << refused.err.toStdString();
}

// A range read becomes the start of a register map that imports as a type of the user's.
TEST_F(CliRaw, TheRangeReadStartsARegisterMap)
{
    const QString map = Home.File(QStringLiteral("start.csv"));
    const CliRun r = run({"raw", "--port", "COM1", "--addr", "20", "--kind", "input", "--start",
                          "100", "--count", "6", "--map", map});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The import takes the file just as raw wrote it, which proves that the two commands agree on
    // its format.
    const CliRun imported = run({"catalogue", "import", map, "--type", "Found meter"});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const CliRun types = run({"catalogue", "types", "--json"});
    EXPECT_TRUE(types.out.contains(QStringLiteral("Found meter"))) << types.out.toStdString();
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Without --as each register read gets a row of its own: 100, 101, 102, 104 and 105.
    EXPECT_EQ(text.count("\r\n"), 6) << "the header and the five registers the device has";
    EXPECT_FALSE(text.contains("103,")) << "a register the device lacks";

    // As floats in the order the user found: a row wherever two registers read follow.
    const CliRun floats = run({"raw", "--port", "COM1", "--addr", "20", "--kind", "input", "--start", "100",
                               "--count", "6", "--map", map, "--as", "f32", "--order", "cdab"});
    ASSERT_EQ(floats.code, 0) << floats.err.toStdString();
    // The file was replaced: read it anew.
    QFile again(file.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray ordered = again.readAll();
    // The leading line break ties the match to the start of a row, so the address cannot match
    // inside another field.
    EXPECT_TRUE(ordered.contains("\r\n100,input,Register 100,f32-cdab,") &&
                ordered.contains("\r\n104,input,Register 104,f32-cdab,"))
        << ordered.constData();
    // The header and two rows. Pairs do not overlap: 100 takes 101 with it, 102 has no follower
    // because 103 is missing, and 104 takes 105.
    EXPECT_EQ(ordered.count("\r\n"), 3);
}

TEST_F(CliRaw, WrongArgumentsAreNamed)
{
    const QStringList device{"raw", "--port", "COM1", "--addr", "20"};
    // Each entry holds a full command line and the text that the error must contain, so that the
    // user learns which argument was wrong. Among the limits, 65535 with a count of 2 runs past
    // the last 16-bit address, and 70000 does not fit a register.
    const struct
    {
        QStringList args;
        const char* named;
    } cases[] = {
        {device + QStringList{"--start", "0"}, "--count"},
        {device + QStringList{"--start", "0", "--count", "0"}, "--count"},
        {device + QStringList{"--count", "5"}, "--start"},
        {device + QStringList{"--start", "65535", "--count", "2"}, "65535"},
        {device + QStringList{"--start", "0", "--count", "1", "--kind", "relay"}, "\"relay\""},
        {device + QStringList{"--start", "0", "--count", "1", "--kind", "discrete", "--write", "0=1"}, "only read"},
        {device + QStringList{"--start", "0", "--count", "1", "--kind", "coil", "--write", "0=2"}, "0 or 1"},
        {device + QStringList{"--start", "0", "--count", "1", "--write", "5"}, "ADDRESS=VALUE"},
        {device + QStringList{"--start", "0", "--count", "1", "--write", "5=70000"}, "\"5=70000\""},
        {{"raw", "--port", "COM1", "--start", "0", "--count", "1"}, "--addr"},
        {device + QStringList{"--start", "0", "--count", "2", "--as", "f16"}, "\"f16\""},
        {device + QStringList{"--start", "0", "--count", "2", "--kind", "coil", "--as", "u32"}, "not for coils"},
        {device + QStringList{"--start", "0", "--count", "2", "--map", "x.csv", "--order", "abdc"}, "\"abdc\""},
        {device + QStringList{"--start", "0", "--count", "2", "--order", "dcba"}, "--map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
        // Standard output stays empty, so a script that reads it never gets half a result along
        // with an error.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST_F(CliRaw, ANameOfSeveralRegistersIsRefusedWithTheCandidatesWhoseAddressesWork)
{
    // A catalogue of an earlier version may name two registers alike; today's import refuses it.
    const QString map = Home.File(QStringLiteral("map.csv"));
    QFile file(map);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This map has two distinct names and passes the import. The clash is made afterwards.
    file.write("address,kind,name,format\n10,holding,Mode,u16\n11,holding,Level,u16\n");
    file.close();
    ASSERT_EQ(run({"catalogue", "import", map, "--type", "Old"}).code, 0);
    QProcess rename;
    // Renaming in the database itself goes around the import's check. "MODE" and "Mode" differ
    // only in case, and the lookup of "mode" below matches both.
    rename.start(QStringLiteral("sqlite3"), {Home.File(QStringLiteral("usertypes.db")),
                                             QStringLiteral("UPDATE Regs SET Name='MODE' WHERE Name='Level'")});
    // The exit code means something only once the process has finished, so the wait comes first.
    ASSERT_TRUE(rename.waitForFinished() && rename.exitCode() == 0);
    // Ties the imported type to address 20, so that write can look names up in it.
    ASSERT_EQ(run({"add-device", "--port", "COM1", "--addr", "20", "--type", "Old"}).code, 0);

    const CliRun r = run({"write", "--port", "COM1", "--addr", "20", "mode=7"});
    EXPECT_EQ(r.code, 2);
    // The candidates come with their addresses, 0x000A = 10 and 0x000B = 11, which the user can
    // type in place of the name.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Mode (0x000A), MODE (0x000B)"))) << r.err.toStdString();
    // Both registers still hold the scenario's values, so neither candidate was picked.
    EXPECT_EQ(simRegister(10), 1);
    EXPECT_EQ(simRegister(11), 2);
    const CliRun byAddress = run({"write", "--port", "COM1", "--addr", "20", "0x000B=7"});
    EXPECT_EQ(byAddress.code, 0) << byAddress.err.toStdString();
    // Only the register named by its address changed; its namesake keeps 1.
    EXPECT_EQ(simRegister(10), 1);
    EXPECT_EQ(simRegister(11), 7);
}

// A hand-made request: sent as typed, the answer as bytes and decoded, an exception by its name;
// a broadcast only when the user says so.
TEST_F(CliRaw, AHandMadeRequestShowsItsAnswerDecoded)
{
    // In the first case 03 reads two registers from 000Ah, and the answer gives 4 data bytes, 00
    // 01 and 00 02. An exception repeats the function with the top bit set and adds its code: 04
    // becomes 84 and 41 becomes C1. Bytes may be typed with or without 0x, and the request line
    // prints them in one form.
    const struct
    {
        QStringList args;
        int code;
        QStringList lines;
    } cases[] = {
        {{"--addr", "20", "--pdu", "03 00 0A 00 02"},
         0,
         {"Request:  03 00 0A 00 02", "Answer:   03 04 00 01 00 02", "Decoded:  000Ah = 1; 000Bh = 2"}},
        {{"--addr", "20", "--pdu", "0x10 0x00 0x0C 0x00 0x01 0x02 0x00 0x2A"},
         0,
         {"Request:  10 00 0C 00 01 02 00 2A", "Answer:   10 00 0C 00 01", "Decoded:  Written 000Ch ×1"}},
        {{"--addr", "20", "--pdu", "04 00 67 00 01"},
         1,
         {"Request:  04 00 67 00 01", "Answer:   84 02", "Decoded:  exception 02h - Illegal register address"}},
        {{"--addr", "20", "--pdu", "41"},
         1,
         {"Request:  41", "Answer:   C1 01", "Decoded:  exception 01h - Illegal Modbus function"}},
        {{"--addr", "0", "--broadcast", "--pdu", "10 00 0C 00 01 02 00 07"},
         0,
         {"Request:  10 00 0C 00 01 02 00 07", "Sent to every device of the line; none answers a broadcast."}},
    };
    // The order of the cases matters: the second writes 2A, which is 42, to register 12, and the
    // last broadcasts a 7 to the same register.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = run(QStringList{"raw", "--port", "COM1"} + c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), c.lines);
    }
    EXPECT_EQ(simRegister(12), 42) << "the write went, the broadcast is the simulator's to ignore";

    const struct
    {
        QStringList args;
        const char* named;
    } refused[] = {
        {{"--addr", "0", "--pdu", "10 00 0C 00 01 02 00 07"}, "--broadcast"},
        {{"--addr", "20", "--pdu", "03 0"}, ""},
        {{"--addr", "20", "--pdu", "03 00 0g"}, "--pdu takes"},
        {{"--addr", "20", "--pdu", "03 00 0A 00 01", "--start", "1"}, "takes no --start"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = run(QStringList{"raw", "--port", "COM1"} + c.args);
        // A request that is too short for its function still goes to the device and ends with exit
        // code 1, so the checks for refused arguments below do not apply to it.
        if (QLatin1String(c.named).isEmpty()) {
            EXPECT_EQ(r.code, 1) << "a short request is the device's to refuse";
            continue;
        }
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(simRegister(12), 42) << "nothing was sent";
}

// A range given as data sheets print it: --modicon names the kind and the start, and beside
// --kind or --start it must name the same register.
TEST_F(CliRaw, AModiconAddressNamesTheKindAndTheStart)
{
    // The leading 3 stands for input registers and the rest counts from 1, so 30101 is input
    // register 100 and needs neither --kind nor --start.
    const CliRun r = run({"raw", "--port", "COM1", "--addr", "20", "--modicon", "30101", "--count", "2", "--json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("kind")).toString(), QStringLiteral("input"));
    const QJsonArray regs = o.value(QStringLiteral("registers")).toArray();
    ASSERT_EQ(regs.size(), 2);
    EXPECT_EQ(regs[0].toObject().value(QStringLiteral("address")).toInt(), 100);
    EXPECT_EQ(regs[1].toObject().value(QStringLiteral("modicon")).toString(), QStringLiteral("30102"));
    EXPECT_EQ(regs[1].toObject().value(QStringLiteral("u16")).toInt(), 2);
    // The leading 4 stands for holding registers, and 40011 is address 10, so all three options
    // agree and the command runs.
    EXPECT_EQ(run({"raw", "--port", "COM1", "--addr", "20", "--modicon", "40011", "--start", "10", "--kind", "holding",
                   "--count", "1"})
                  .code,
              0)
        << "the same register both ways";

    // Start 11 beside 40011 is the usual slip of one between the two ways of counting, so the
    // message spells out that 40011 is 10. 20011 is turned down by itself, whatever stands beside
    // it.
    const struct
    {
        QStringList args;
        const char* named;
    } refused[] = {
        {{"--modicon", "40011", "--start", "11"}, "--start 11 and --modicon 40011 name different registers: 40011 is 10"},
        {{"--modicon", "40011", "--kind", "input"}, "--kind input and --modicon 40011 name different kinds"},
        {{"--modicon", "20011"}, "--modicon takes an address"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.named);
        const CliRun bad = run(QStringList{"raw", "--port", "COM1", "--addr", "20", "--count", "1"} + c.args);
        EXPECT_EQ(bad.code, 2);
        EXPECT_TRUE(bad.err.contains(QLatin1String(c.named))) << bad.err.toStdString();
        EXPECT_TRUE(bad.out.isEmpty());
    }
}
