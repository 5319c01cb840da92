// Another maker's device configured through quillon-cli: its register map imported from CSV, the
// device added by hand on a Modbus TCP line, read, edited, written and kept as a template, against
// pymodbus (tests/modbus/pymodbus_server.py, unit 6) as the independent peer.
#include "clirun.h"
#include "pymodbusserver.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// The meter's map as its manual would give it: floats in both word orders, limits, a value list,
// a counter with its lowest word first, and input registers.
const char* const meterMap =
    "address;kind;name;format;unit;decimals;access;min;max;values;description\r\n"
    "0;holding;Voltage;f32;V;1;r;;;;\"Voltage; highest word first\"\r\n"
    "2;holding;Voltage swapped;f32-ws;V;1;r;;;;\r\n"
    "4;holding;Set point;u16;degC;1;rw;0;50;;\r\n"
    "5;holding;Offset;s16;;;rw;-100;100;;\r\n"
    "6;holding;Mode;u16;;;rw;;;\"0=off;1=on;2=auto\";\r\n"
    "7;holding;Energy;u32-ws;Wh;;r;;;;\r\n"
    "0x0000;input;Frequency;f32;Hz;2;r;;;;\r\n"
    "2;input;Count;u16;;;r;;;;\r\n";

// Gives each test a home directory of its own. The commands of a test meet through it: the type
// that catalogue import stores is the one add-device names, and the device added there is what
// later reads and writes find. Nothing carries over from one test to the next, because googletest
// builds a new fixture object for each.
class CliAnyDevice : public ::testing::Test
{
protected:
    // Home is a member, so it exists before this body runs. The check is an EXPECT because
    // googletest's ASSERT macros return from the function and cannot be used in a constructor;
    // after a failure here the test body still runs.
    CliAnyDevice()
    {
        EXPECT_TRUE(linkProgramFiles(Home.Path()));
    }
    CliRun run(const QStringList& args) { return cli(args, Home.Path()); }
    // Reads the device at address 6 on the line, which must have been added already, as no type is
    // given here. Tests that put their device at another address issue the read themselves.
    QJsonArray read(const QString& line)
    {
        const CliRun r = run({QStringLiteral("read"), QStringLiteral("--port"), line,
                              QStringLiteral("--addr"), QStringLiteral("6"), QStringLiteral("--json")});
        // A fatal assertion needs a function returning void, so a failed command is recorded and
        // the reading goes on. Output that is not JSON then parses to an empty array, and the
        // caller's comparisons fail as well.
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    // Gives the register's value as the program words it, with its decimals or its name from the
    // value list, so 50 with two decimals is compared as 50.00. A JSON value that is not a string
    // comes back as an empty string.
    static QString value(const QJsonArray& registers, const char* name)
    {
        return registerNamed(registers, QString::fromUtf8(name)).value(QStringLiteral("value")).toString();
    }

    TestHome Home;
};
} // namespace

TEST_F(CliAnyDevice, ImportedMapConfiguresAnotherMakersDevice)
{
    // The map separates its fields with semicolons, so the description and the value list, which
    // hold semicolons themselves, stand in quotes. The later tests import maps separated by
    // commas.
    QFile map(Home.File(QStringLiteral("meter.csv")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(meterMap);
    // Closing flushes the buffered text to disk, which must happen before the import opens the
    // file by name.
    map.close();
    // The name given here is the link to the rest of the test: add-device has to repeat it exactly
    // to get this map.
    const CliRun imported = run({QStringLiteral("catalogue"), QStringLiteral("import"), map.fileName(),
                                 QStringLiteral("--type"), QStringLiteral("Peer meter")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();

    PymodbusServer peer("socket");
    // Fatal, since the port becomes part of the line's address and everything below talks to this
    // server.
    ASSERT_GT(peer.Port, 0) << "pymodbus did not start";
    const QString line = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Port);
    const CliRun added = run({QStringLiteral("add-device"), QStringLiteral("--port"), line,
                              QStringLiteral("--addr"), QStringLiteral("6"), QStringLiteral("--type"),
                              QStringLiteral("Peer meter")});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();

    // It names itself through Read Device Identification (43/14).
    const CliRun info = run({QStringLiteral("info"), QStringLiteral("--port"), line, QStringLiteral("--addr"),
                             QStringLiteral("6"), QStringLiteral("--json")});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QJsonObject named = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(named.value(QStringLiteral("vendor")).toString(), QStringLiteral("Peer Instruments"));
    EXPECT_EQ(named.value(QStringLiteral("productCode")).toString(), QStringLiteral("PM-6"));
    EXPECT_EQ(named.value(QStringLiteral("revision")).toString(), QStringLiteral("3.1"));

    // The expected texts show the map at work. Set point has one decimal on an integer format, so
    // 12.5 stands in the register as 125, while for the floats the decimals only shape the text.
    // Mode holds 1 and is shown by its name from the list.
    QJsonArray registers = read(line);
    EXPECT_EQ(value(registers, "Voltage"), QStringLiteral("230.5"));
    // The same number as Voltage from the opposite word order: 230.5 is 4366 8000h, and here the
    // lower word 8000h comes first.
    EXPECT_EQ(value(registers, "Voltage swapped"), QStringLiteral("230.5"));
    EXPECT_EQ(value(registers, "Set point"), QStringLiteral("12.5"));
    EXPECT_EQ(value(registers, "Offset"), QStringLiteral("-20"));
    EXPECT_EQ(value(registers, "Mode"), QStringLiteral("on"));
    EXPECT_EQ(value(registers, "Energy"), QStringLiteral("123456"));
    EXPECT_EQ(value(registers, "Frequency"), QStringLiteral("50.00"));
    EXPECT_EQ(value(registers, "Count"), QStringLiteral("42"));

    // 60 is above the map's upper limit of 50. The refusal has to name that limit as the user sees
    // it, with the register's one decimal: 50.0.
    const CliRun refused = run({QStringLiteral("write"), QStringLiteral("--port"), line,
                                QStringLiteral("--addr"), QStringLiteral("6"), QStringLiteral("Set point=60")});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("50.0"))) << refused.err.toStdString();
    // Three registers in one command, each by its name, and Mode by the name of its value, 2. Set
    // point=20.5 also shows that the limits apply to the scaled value: the register gets 205,
    // which as a bare number would be beyond 50.
    const CliRun written = run({QStringLiteral("write"), QStringLiteral("--port"), line,
                                QStringLiteral("--addr"), QStringLiteral("6"), QStringLiteral("Set point=20.5"),
                                QStringLiteral("Mode=auto"), QStringLiteral("Offset=-7")});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    // Read again from the device, so that the comparisons show what the write left in it.
    registers = read(line);
    EXPECT_EQ(value(registers, "Set point"), QStringLiteral("20.5"));
    EXPECT_EQ(value(registers, "Mode"), QStringLiteral("auto"));
    EXPECT_EQ(value(registers, "Offset"), QStringLiteral("-7"));

    const QString file = Home.File(QStringLiteral("meter.qtf"));
    const CliRun saved = run({QStringLiteral("save-template"), QStringLiteral("--port"), line,
                              QStringLiteral("--addr"), QStringLiteral("6"), file});
    ASSERT_EQ(saved.code, 0) << saved.err.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kept.readAll());
    // The template keeps register contents, not the displayed text: 20.5 with one decimal is
    // stored as 205. The signed Offset is kept as -7 and not as its unsigned word 65529.
    EXPECT_TRUE(text.contains(QStringLiteral("0x0004, 205"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0x0005, -7"))) << text.toStdString();

    // The device is kept with the line: a later command finds it without being told its type.
    registers = read(line);
    EXPECT_EQ(value(registers, "Count"), QStringLiteral("42"));
}

// Floats, 32-bit counters and doubles in the four word and byte orders, laid out by pymodbus's
// side with Python's own packing, read through a map that names each order.
TEST_F(CliAnyDevice, EveryWordAndByteOrderReadsThroughTheMap)
{
    QString text = QStringLiteral("address,kind,name,format,unit,decimals,access,min,max,values,description\r\n");
    // The letters name the bytes from the highest, a, to the lowest, d. For 12345678h the two
    // registers hold 1234 5678 in abcd, 5678 1234 in cdab, 3412 7856 in badc and 7856 3412 in
    // dcba.
    const char* const orders[] = {"abcd", "cdab", "badc", "dcba"};
    // The addresses must match the layout the server uses. Floats and counters take two registers
    // and doubles four, so the floats start at 10, 12, 14 and 16, the counters at 18 to 24 and the
    // doubles at 26, 30, 34 and 38, with no gap or overlap.
    for (int k = 0; k < 4; ++k) {
        const QString order = QString::fromLatin1(orders[k]);
        // The order fills both places marked %2, the register's name and the suffix of its format,
        // so the checks below can find a register by its order.
        text += QStringLiteral("%1,holding,Float %2,f32-%2,,1,r,,,,\r\n").arg(10 + 2 * k).arg(order);
        text += QStringLiteral("%1,holding,Counter %2,u32-%2,,,r,,,,\r\n").arg(18 + 2 * k).arg(order);
        text += QStringLiteral("%1,holding,Double %2,f64-%2,,4,r,,,,\r\n").arg(26 + 4 * k).arg(order);
    }
    QFile map(Home.File(QStringLiteral("orders.csv")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(text.toUtf8());
    map.close();
    const CliRun imported = run({QStringLiteral("catalogue"), QStringLiteral("import"), map.fileName(),
                                 QStringLiteral("--type"), QStringLiteral("Orders")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    PymodbusServer peer("socket");
    ASSERT_GT(peer.Port, 0) << "pymodbus did not start";
    const QString line = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Port);
    ASSERT_EQ(run({QStringLiteral("add-device"), QStringLiteral("--port"), line, QStringLiteral("--addr"),
                   QStringLiteral("6"), QStringLiteral("--type"), QStringLiteral("Orders")})
                  .code,
              0);
    const QJsonArray registers = read(line);
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        // The joined name is a temporary that lives until the end of the whole expression, long
        // enough for value to read it through the bare pointer.
        const QByteArray o(order);
        EXPECT_EQ(value(registers, ("Float " + o).constData()), QStringLiteral("-1234.5"));
        // 3000000001 is B2D0 5E01h: four different bytes, so a wrong order gives another number.
        // It also lies above 2147483647, so reading it as signed would show a negative value.
        EXPECT_EQ(value(registers, ("Counter " + o).constData()), QStringLiteral("3000000001"));
        // Four decimals are what the map asks for the doubles; the floats, with one, could not
        // show this value.
        EXPECT_EQ(value(registers, ("Double " + o).constData()), QStringLiteral("0.0025"));
    }
}

// An I/O module's relays (coils) and inputs (discrete inputs) from its map, against pymodbus: read
// as the states the map names, a relay switched by name, the writable relays kept in a template,
// and the raw view of both ranges.
TEST_F(CliAnyDevice, IoModuleCoilsAndDiscreteInputs)
{
    QFile map(Home.File(QStringLiteral("io.csv")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // Relay 1 and Door share address 0, and Relay 2 and Alarm address 1, but coils and discrete
    // inputs are separate ranges. The access field is left empty for both relays, which are
    // written below, and is r for Horn test. Horn test and Alarm get no value names.
    map.write("address,kind,name,format,unit,decimals,access,min,max,values,description\r\n"
              "0,coil,Relay 1,bit,,,,,,0=open;1=closed,\r\n"
              "1,coil,Relay 2,bit,,,,,,0=open;1=closed,\r\n"
              "2,coil,Horn test,bit,,,r,,,,\r\n"
              "0,discrete,Door,bit,,,,,,0=shut;1=open,\r\n"
              "1,discrete,Alarm,bit,,,,,,,\r\n");
    map.close();
    ASSERT_EQ(run({QStringLiteral("catalogue"), QStringLiteral("import"), map.fileName(), QStringLiteral("--type"),
                   QStringLiteral("IO-8")})
                  .code,
              0);
    PymodbusServer peer("socket");
    ASSERT_GT(peer.Port, 0) << "pymodbus did not start";
    const QString line = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.Port);
    // Puts the line and address 9 right after the command's name and leaves the other arguments
    // behind them. The list is taken by value because its first entry is removed; it must not be
    // empty.
    const auto device = [&](QStringList args) {
        return run(QStringList{args.takeFirst(), QStringLiteral("--port"), line, QStringLiteral("--addr"),
                               QStringLiteral("9")} +
                   args);
    };
    ASSERT_EQ(device({QStringLiteral("add-device"), QStringLiteral("--type"), QStringLiteral("IO-8")}).code, 0);
    // Picks the five states by name in a fixed order, so the comparisons do not depend on the
    // order in which the command lists the registers.
    const auto states = [&] {
        const CliRun r = device({QStringLiteral("read"), QStringLiteral("--json")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        const QJsonArray regs = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QStringList s;
        for (const char* name : {"Relay 1", "Relay 2", "Horn test", "Door", "Alarm"})
            s << value(regs, name);
        return s;
    };
    // Bits without names in the map read as On when set, as Horn test and Alarm do; the others
    // show the map's own words, so a 0 is open for a relay and shut for the door.
    EXPECT_EQ(states(), (QStringList{"closed", "open", "On", "shut", "On"}));

    const CliRun written = device({QStringLiteral("write"), QStringLiteral("Relay 1=open"), QStringLiteral("Relay 2=closed")});
    ASSERT_EQ(written.code, 0) << written.err.toStdString();
    // Both relays have changed places, and the three bits that were not written are as before.
    EXPECT_EQ(states(), (QStringList{"open", "closed", "On", "shut", "On"}));
    EXPECT_NE(device({QStringLiteral("write"), QStringLiteral("Door=open")}).code, 0) << "an input is never written";

    const QString file = Home.File(QStringLiteral("io.qtf"));
    ASSERT_EQ(device({QStringLiteral("save-template"), file}).code, 0);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kept.readAll());
    // CO marks a coil, and the bit is kept as a number and not by its name: Relay 1 was just
    // opened, so 0, and Relay 2 closed, so 1.
    EXPECT_TRUE(text.contains(QStringLiteral("CO 0x0000, 0\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CO 0x0001, 1\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0x0002"))) << "a read-only coil is no setting";

    // The raw view: a coil written and read back, the discrete inputs beside it.
    CliRun raw = device({QStringLiteral("raw"), QStringLiteral("--kind"), QStringLiteral("coil"), QStringLiteral("--start"),
                         QStringLiteral("0"), QStringLiteral("--count"), QStringLiteral("4"), QStringLiteral("--write"),
                         QStringLiteral("3=1"), QStringLiteral("--json")});
    ASSERT_EQ(raw.code, 0) << raw.err.toStdString();
    // Bits come under the same keys as registers, with the bit itself in u16.
    QJsonArray bits = QJsonDocument::fromJson(raw.out.toUtf8()).object().value(QStringLiteral("registers")).toArray();
    QStringList seen;
    for (const auto& b : bits)
        seen << QString::number(b.toObject().value(QStringLiteral("u16")).toInt());
    // Coils 0 to 2 are Relay 1 open, Relay 2 closed and Horn test on, as the steps above left
    // them. Coil 3 is not in the map, and its 1 is the value this very command wrote, so the
    // answer has to be read after the write.
    EXPECT_EQ(seen, (QStringList{"0", "1", "1", "1"}));
    EXPECT_FALSE(bits[0].toObject().contains(QStringLiteral("u32"))) << "bits make no 32-bit values";
    raw = device({QStringLiteral("raw"), QStringLiteral("--kind"), QStringLiteral("discrete"), QStringLiteral("--start"),
                  QStringLiteral("0"), QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--json")});
    ASSERT_EQ(raw.code, 0) << raw.err.toStdString();
    bits = QJsonDocument::fromJson(raw.out.toUtf8()).object().value(QStringLiteral("registers")).toArray();
    ASSERT_EQ(bits.size(), 3);
    // Input 1 is Alarm, which is on. Input 2 has no entry in the map, yet the raw view reads it.
    EXPECT_EQ(bits[1].toObject().value(QStringLiteral("u16")).toInt(), 1);
    EXPECT_EQ(bits[2].toObject().value(QStringLiteral("u16")).toInt(), 0);
    // Discrete inputs are read-only in Modbus, so a raw write to them has to fail, here with exit
    // code 2 in particular.
    EXPECT_EQ(device({QStringLiteral("raw"), QStringLiteral("--kind"), QStringLiteral("discrete"), QStringLiteral("--start"),
                      QStringLiteral("0"), QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--write"),
                      QStringLiteral("0=1")})
                  .code,
              2);
}

// The simulator made from the user's type serves its defaults: 0, or the lower limit where 0 is
// outside the limits, in the map's word order; quillon-cli reads them as the user set the map up.
TEST_F(CliAnyDevice, TheSimulatorOfTheUsersTypeReadsBackItsDefaults)
{
    QFile map(Home.File(QStringLiteral("meter.csv")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // Zero lies within the limits of Offset alone, so that one starts at 0. Frequency, Contrast
    // and Level start at their lower limits 45, 10 and 20, and Energy and Total at 70000, which
    // needs both words. Mode has no limits, but its list lacks 0, and it starts at 1, on.
    map.write("address,kind,name,format,unit,decimals,access,min,max,values,description\r\n"
              "0,input,Frequency,f32,Hz,2,r,45,65,,\r\n"
              "2,input,Energy,u32-ws,kWh,,r,70000,,,\r\n"
              "4,holding,Contrast,u16,%,,rw,10,100,,\r\n"
              "5,holding,Offset,s16,V,1,rw,-5,5,,\r\n"
              "6,holding,Mode,u16,,,rw,,,1=on;2=auto,\r\n"
              "7,holding,Level,f32-badc,,1,rw,20,80,,\r\n"
              "9,input,Total,u32-dcba,,,r,70000,,,\r\n");
    map.close();
    ASSERT_EQ(run({QStringLiteral("catalogue"), QStringLiteral("import"), map.fileName(),
                   QStringLiteral("--type"), QStringLiteral("Sim meter")})
                  .code,
              0);
    QProcess sim;
    // The simulator gets the same home as the commands, so it finds the imported type there, and
    // COM2 means the same port to both. The import therefore has to come first.
    sim.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-devsim"),
              {QStringLiteral("--home"), Home.Path(), QStringLiteral("--type"), QStringLiteral("Sim meter"),
               QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--port"), QStringLiteral("COM2")});
    // Waiting for the first output keeps the commands from running before the port exists. The
    // wait ends as soon as something arrives; 20 seconds is its upper bound.
    ASSERT_TRUE(sim.waitForReadyRead(20000)) << sim.readAllStandardError().constData();
    ASSERT_EQ(sim.readLine().trimmed(), "ready");
    const CliRun added = run({QStringLiteral("add-device"), QStringLiteral("--port"), QStringLiteral("COM2"),
                              QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--type"),
                              QStringLiteral("Sim meter")});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    // Spelled out because this device has address 7 and the fixture's read asks address 6.
    const CliRun r = run({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("COM2"),
                          QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray registers = QJsonDocument::fromJson(r.out.toUtf8()).array();
    EXPECT_EQ(value(registers, "Frequency"), QStringLiteral("45.00"));
    EXPECT_EQ(value(registers, "Energy"), QStringLiteral("70000"));
    EXPECT_EQ(value(registers, "Contrast"), QStringLiteral("10"));
    EXPECT_EQ(value(registers, "Offset"), QStringLiteral("0.0"));
    EXPECT_EQ(value(registers, "Mode"), QStringLiteral("on"));
    EXPECT_EQ(value(registers, "Level"), QStringLiteral("20.0"));
    EXPECT_EQ(value(registers, "Total"), QStringLiteral("70000"));
    // The simulator keeps the order on the wire: 20.0f is 41A0 0000h, 70000 is 0001 1170h.
    const CliRun raw = run({QStringLiteral("raw"), QStringLiteral("--port"), QStringLiteral("COM2"),
                            QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--start"),
                            QStringLiteral("7"), QStringLiteral("--count"), QStringLiteral("2"),
                            QStringLiteral("--json")});
    // Raw shows the words as they travel, without the map's order. The command's exit code is not
    // checked by itself: output without the two registers fails the size check, which also guards
    // the indexing below.
    const QJsonArray words = QJsonDocument::fromJson(raw.out.toUtf8()).object().value(QStringLiteral("registers")).toArray();
    ASSERT_EQ(words.size(), 2) << raw.out.toStdString();
    // In badc the bytes of each word change places, so 41A0h goes out as A041h, while the word
    // 0000h looks the same either way.
    EXPECT_EQ(words[0].toObject().value(QStringLiteral("u16")).toInt(), 0xA041);
    EXPECT_EQ(words[1].toObject().value(QStringLiteral("u16")).toInt(), 0x0000);
    // Registers 9 and 10 are input registers, so the kind has to be named; the raw command above
    // did without it for a holding register.
    const CliRun rawInput = run({QStringLiteral("raw"), QStringLiteral("--port"), QStringLiteral("COM2"),
                                 QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--kind"),
                                 QStringLiteral("input"), QStringLiteral("--start"), QStringLiteral("9"),
                                 QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--json")});
    const QJsonArray inputs =
        QJsonDocument::fromJson(rawInput.out.toUtf8()).object().value(QStringLiteral("registers")).toArray();
    ASSERT_EQ(inputs.size(), 2) << rawInput.out.toStdString();
    // In dcba all four bytes are reversed: 00 01 11 70 becomes 70 11 01 00, that is the words
    // 7011h and 0100h.
    EXPECT_EQ(inputs[0].toObject().value(QStringLiteral("u16")).toInt(), 0x7011);
    EXPECT_EQ(inputs[1].toObject().value(QStringLiteral("u16")).toInt(), 0x0100);
    // Its limits are checked in that order too: a value within them is taken.
    const CliRun written = run({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("COM2"),
                                QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("Level=55.5")});
    // 55.5 is 425E 0000h and travels as 5E42 0000h. Taken in plain order, that would be a float of
    // about 3.5e18, far above the limit of 80, and the write would be refused.
    EXPECT_EQ(written.code, 0) << written.err.toStdString();
    // The simulated device names itself by its make and type.
    const CliRun info = run({QStringLiteral("info"), QStringLiteral("--port"), QStringLiteral("COM2"),
                             QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--json")});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QJsonObject named = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(named.value(QStringLiteral("vendor")).toString(), QStringLiteral("Quillon devsim"));
    EXPECT_EQ(named.value(QStringLiteral("productCode")).toString(), QStringLiteral("Sim meter"));
    EXPECT_EQ(named.value(QStringLiteral("revision")).toString(), QStringLiteral("1.0"));
    sim.terminate();
    // The process has to be gone before the same QProcess is started again: start does nothing but
    // warn while one is running. The next simulator also serves COM2 again.
    sim.waitForFinished(10000);

    // One that does not offer it (exception 1) is simply not named.
    QFile scenario(Home.File(QStringLiteral("unnamed.json")));
    ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
    // The type is still looked up in the home by its name; the empty deviceId object is what takes
    // the identification away.
    scenario.write(R"({"ports": [{"com": 2, "devices": [{"address": 7, "type": "Sim meter", "deviceId": {}}]}]})");
    scenario.close();
    sim.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-devsim"),
              {QStringLiteral("--home"), Home.Path(), scenario.fileName()});
    ASSERT_TRUE(sim.waitForReadyRead(20000)) << sim.readAllStandardError().constData();
    ASSERT_EQ(sim.readLine().trimmed(), "ready");
    const CliRun unnamed = run({QStringLiteral("info"), QStringLiteral("--port"), QStringLiteral("COM2"),
                                QStringLiteral("--addr"), QStringLiteral("7"), QStringLiteral("--json")});
    // A device without identification is no error: the command succeeds and leaves the vendor out
    // of its answer instead of giving an empty one.
    EXPECT_EQ(unnamed.code, 0) << unnamed.err.toStdString();
    const QJsonObject none = QJsonDocument::fromJson(unnamed.out.toUtf8()).object();
    EXPECT_FALSE(none.contains(QStringLiteral("vendor"))) << unnamed.out.toStdString();
    EXPECT_EQ(none.value(QStringLiteral("deviceIdStatus")).toInt(), 9);
    sim.terminate();
    sim.waitForFinished(10000);
}

// A hand-made request goes with the line's framing, Modbus TCP or RTU frames over TCP, and
// pymodbus answers it as any request.
TEST_F(CliAnyDevice, AHandMadeRequestInEitherFraming)
{
    for (const char* framer : {"socket", "rtu"}) {
        SCOPED_TRACE(framer);
        // A new server for each framing, so that the second pass does not meet coils changed by
        // the first.
        PymodbusServer peer(framer);
        ASSERT_GT(peer.Port, 0) << "pymodbus did not start";
        const QString line = QStringLiteral("%1://127.0.0.1:%2")
                                 .arg(QLatin1String(qstrcmp(framer, "rtu") == 0 ? "rtu+tcp" : "tcp"))
                                 .arg(peer.Port);
        // Sends the bytes of one request, function code first, and returns the answer as the
        // program puts it in words. The address is given apart, and the MBAP header or the CRC is
        // left to the line. No device has been added to this home, so raw needs none.
        const auto request = [&](const char* address, const char* pdu) {
            const CliRun r = run({QStringLiteral("raw"), QStringLiteral("--port"), line, QStringLiteral("--addr"),
                                  QLatin1String(address), QStringLiteral("--pdu"), QLatin1String(pdu),
                                  QStringLiteral("--json")});
            EXPECT_EQ(r.code, 0) << r.err.toStdString();
            return QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("decoded")).toString();
        };
        // The meter's voltage, 230.5 as a float, highest word first.
        EXPECT_EQ(request("6", "03 00 00 00 02"), QStringLiteral("0000h = 17254; 0001h = 32768"));
        // Function 43 (2Bh) with type 14 (0Eh) asks for the basic identification from object 0 on,
        // which brings the same three texts that info shows for this unit.
        EXPECT_EQ(request("6", "2B 0E 01 00"), QStringLiteral("Identification: Peer Instruments; PM-6; 3.1"));
        // Function 5 switches a single coil, with FF00h for on and 0000h for off.
        EXPECT_EQ(request("9", "05 00 01 FF 00"), QStringLiteral("Written coil 0001h on"));
        // Depends on the write before it: in this unit coils 0 and 2 start on and coil 1 off, so
        // without that write the answer would be 101.
        EXPECT_EQ(request("9", "01 00 00 00 03"), QStringLiteral("from 0000h: 111"));
        EXPECT_EQ(request("9", "05 00 01 00 00"), QStringLiteral("Written coil 0001h off"));
    }
}
