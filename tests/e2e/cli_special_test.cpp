// quillon-cli reset and unit-symbol against demo-catalogue devices on the simulated bus: a
// UMX-200 that has both functions and an RSG-1 that has neither.
#include "clirun.h"
#include "firmwarebus.h"
#include "core/modbus/mbmasterrtu.h"
#include "core/specialfunctions/unitsymbol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The register the reset tests watch: it starts at 3, WriteFilter sets it to 5, and a completed
// reset has to bring back 3.
constexpr quint16 Filter = 0x11;

// Builds two JSON device objects joined by a comma, with no brackets around them. meterExtra lands
// just before the closing brace of the device at address 2, so a text that is not empty must begin
// with a comma, as in , "refuseReset": true.
std::string Devices(const char* meterExtra = "")
{
    return std::string(R"({"address": 2, "mbid": "0x00C8", "baud": 9600, "registers": {"0x11": 3},
        "ident": {"deviceName": "KVC8", "serialHi": "0x0021", "serialLo": "0x0457", "inputTypeExt": "0x13"})") +
           meterExtra + R"(}, {"address": 3, "mbid": "0x0400", "baud": 9600})";
}

// Fixture that puts both devices on COM1 and detects them, so that each test can go straight to
// reset or unit-symbol. Tests judge a command twice: by its exit code and text, and by the state
// read directly from the simulated device.
class CliSpecial : public ::testing::Test
{
protected:
    explicit CliSpecial(const char* meterExtra = "") : Bus(Devices(meterExtra))
    {
        setQuickDetectionTimeout();
        EXPECT_EQ(cli({"detect", "--port", "COM1", "--quick", "--range", "2-3"}).code, 0);
    }

    // Changes the filter over the bus with a Modbus master of its own, at the 9600 baud given in
    // Devices. A failed ASSERT leaves only this helper, not the calling test, though the test is
    // still marked as failed.
    void WriteFilter(quint16 value)
    {
        TMBMasterRTU master; // closed again before the command line opens the port
        ASSERT_EQ(master.OpenPort(Bus.Bus().PortPath(1)), 1);
        master.SetMBSpeedAndFormat(9600, 0);
        master.SetMBTimeout(150);
        ASSERT_EQ(master.WriteHRs(2, Filter, 1, &value), mbsDone);
    }
    // Reads the simulator's register without using the port. 0xDEAD stands for a register that
    // does not exist and cannot be mistaken for the 3 or 5 the tests expect.
    quint16 SimFilter()
    {
        quint16 value = 0;
        Bus.Device([&](SimDevice& d) { value = d.Register(Filter).value_or(0xDEAD); });
        return value;
    }
    // Lets a test tell a symbol that was really stored from one that was only reported, and prove
    // that a refused command stored nothing.
    unsigned SymbolStores()
    {
        unsigned stores = 0;
        Bus.Device([&](SimDevice& d) { stores = d.SymbolStores(); });
        return stores;
    }
    // The names are decoded as UTF-8 because some, such as °C.bmp, are not plain ASCII.
    static QString Template(const char* name)
    {
        return QDir(qEnvironmentVariable("QUILLON_BIN_DIR"))
            .filePath(QStringLiteral("PhysicalUnits/24x16/") + QString::fromUtf8(name));
    }

    FirmwareBus Bus;
};

// The same bus, but the device at address 2 turns the factory reset down.
class CliSpecialRefused : public CliSpecial
{
protected:
    CliSpecialRefused() : CliSpecial(R"(, "refuseReset": true)") {}
};
} // namespace

TEST_F(CliSpecial, ResetAsksFirstAndRestoresTheDefaults)
{
    // 5 differs from the default 3, so both a reset that wrongly ran and one that had no effect
    // would show in the register.
    WriteFilter(5);
    const QStringList reset{"reset", "--port", "COM1", "--addr", "2"};
    const CliRun unanswered = cli(reset); // no answer on standard input is no
    EXPECT_EQ(unanswered.code, 1);
    EXPECT_TRUE(unanswered.out.contains(
        QStringLiteral("restore selected device to its factory settigs? [y/N]")))
        << unanswered.out.toStdString();
    EXPECT_EQ(SimFilter(), 5);

    const CliRun done = cli(reset + QStringList{"--yes"});
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_TRUE(done.out.contains(QStringLiteral("has restored its factory settings")))
        << done.out.toStdString();
    EXPECT_EQ(SimFilter(), 3);

    // The settings as they were before the reset were kept first, and the path was told.
    const QStringList backups =
        QDir(Bus.Home().File(QStringLiteral("backups"))).entryList({QStringLiteral("*.qtf")});
    // Both runs share one home, so a single file also shows that the unanswered reset left no
    // backup. The ASSERT protects the access to backups[0] below.
    ASSERT_EQ(backups.size(), 1);
    // The name begins with the type and the serial number, here 0x0021 and 0x0457 from Devices
    // written as 0021P0457.
    EXPECT_TRUE(backups[0].startsWith(QStringLiteral("UMX-200_0021P0457_"))) << backups[0].toStdString();
    EXPECT_TRUE(done.out.contains(QStringLiteral("Settings kept in ")) &&
                done.out.contains(backups[0]))
        << done.out.toStdString();
    QFile kept(Bus.Home().File(QStringLiteral("backups/") + backups[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The value must be 5, not 3, which proves the backup was read before the reset. The CRLF on
    // both sides makes the match cover a whole line.
    EXPECT_TRUE(kept.readAll().contains("\r\n0x0011, 5\r\n")) << "the filter before the reset";
}

TEST_F(CliSpecial, AResetWhoseBackupCannotBeWrittenIsNotStarted)
{
    WriteFilter(5);
    // A file where the folder of backups belongs.
    QFile blocker(Bus.Home().File(QStringLiteral("backups")));
    // Opening for writing creates an ordinary file named backups, so no folder of that name can be
    // made and the backup fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CliRun run = cli({"reset", "--port", "COM1", "--addr", "2", "--yes"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not be kept before a factory reset")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("has restored")));
    EXPECT_EQ(SimFilter(), 5);
}

TEST_F(CliSpecialRefused, RefusedResetFails)
{
    WriteFilter(5);
    // With --yes the question is passed, so the failure comes from the device's refusal and not
    // from a missing answer.
    const CliRun run = cli({"reset", "--port", "COM1", "--addr", "2", "--yes"});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("refused the factory reset")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("has restored")));
    EXPECT_EQ(SimFilter(), 5);
}

TEST_F(CliSpecial, UnitSymbolArrivesInThePictureOfTheInput)
{
    const QString file = Template("°C.bmp");
    const std::optional<TBitmap> bitmap = ReadBmpFile(file);
    ASSERT_TRUE(bitmap);
    // The expected words come from the same template through the program's own TUnitPicture, so
    // this test checks the transfer to the right picture, not the conversion of the bitmap.
    const TUnitPicture::TColumnWords expected = TUnitPicture::FromBitmap(*bitmap).ColumnWords();
    for (const char* input : {"MB1", "4"}) { // picture 4 by name and by number
        SCOPED_TRACE(input);
        const CliRun run =
            cli({"unit-symbol", "--port", "COM1", "--addr", "2", "--input", input, file});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Input 4 MB1: Unit symbol 4 has been written")))
            << run.out.toStdString();
        Bus.Device([&](SimDevice& d) { EXPECT_EQ(d.Picture(4), expected); });
    }
    // One store for each of the two runs; sending the same picture again is not skipped.
    EXPECT_EQ(SymbolStores(), 2u);
}

TEST_F(CliSpecial, ClearErrorsAndNothingSent)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.bmp")),
                  low = dir.filePath(QStringLiteral("low.bmp"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("kWh") == 3);
    // Closing writes out the buffered bytes before the command, a separate process, reads the
    // file.
    notes.close();
    // The °C template with half its height in the header: a readable picture of 24 x 8.
    QFile source(Template("°C.bmp"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // Offset 22 holds the lowest byte of the height in a BMP header. Changing 16 to 8 leaves the
    // width and the pixel data as they were, so the file still reads and only its size is refused.
    bytes[22] = 8;
    QFile half(low);
    ASSERT_TRUE(half.open(QIODevice::WriteOnly) && half.write(bytes) == bytes.size());
    half.close();

    const QString symbol = Template("V.bmp");
    // args follow the shared "unit-symbol --port COM1"; error is a part of the message expected on
    // standard error. The first two cases have a bad file with a valid input, the others a good
    // file with an input or device that cannot take it.
    struct Case
    {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--addr", "2", "--input", "1", text}, "is no readable BMP picture"},
        {{"--addr", "2", "--input", "1", low}, "has 24 x 8 pixels; a unit symbol has 24 x 16"},
        {{"--addr", "2", "--input", "8", symbol},
         "offers no input 8; its inputs: 1 UN1, 2 Temperature, 3 Humidity, 4 MB1, 5 MB2, 6 F1, 7 "
         "F2"},
        {{"--addr", "2", "--input", "F3", symbol}, "offers no input F3"},
        {{"--addr", "3", "--input", "1", symbol}, "the device type RSG-1 offers no unit symbols"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun run = cli(QStringList{"unit-symbol", "--port", "COM1"} + c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.error))) << run.err.toStdString();
    }
    // Counted after all the cases, so one store by any of them would fail the test.
    EXPECT_EQ(SymbolStores(), 0u);

    // --yes does not get past the check of the device type: address 3 is the RSG-1, which has no
    // factory reset.
    const CliRun reset = cli({"reset", "--port", "COM1", "--addr", "3", "--yes"});
    EXPECT_EQ(reset.code, 1);
    EXPECT_TRUE(reset.err.contains(QStringLiteral("the device type RSG-1 offers no factory reset")))
        << reset.err.toStdString();
}
