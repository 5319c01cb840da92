// The simulated devices as a master sees them through a pseudo-terminal.
#include "core/base/sqlite.h"
#include "qport/portmap.h"
#include "simline.h"

#include <gtest/gtest.h>

#include <QFile>
#include <array>

namespace {

// Numbers may be given as JSON numbers or as hexadecimal strings. A list under a register number
// fills consecutive registers, so "100" defines 100 to 102. Address 5 sits at another speed than
// the rest, which lets the tests check that it stays silent at 9600.
const char* const TwoDevices = R"({"ports": [{"com": 3, "devices": [
  {"address": 1, "mbid": "0x0102", "baud": 9600, "maxRegs": 20,
   "registers": {"100": [10, 11, 12], "200": 7},
   "readOnly": [200], "refuseReadOnlyWrites": true,
   "ident": {"serialHi": "0x0012", "serialLo": "0x3456", "modbusIdBcd": "0x0102",
             "softMajor": 2, "softMinor": "0x05", "softBuild": 12, "channels": 4,
             "deviceName": "AB", "inputType": 41, "inputTypeExt": "0x12"}},
  {"address": 2, "baud": 9600, "baudSwitch": "atOnce"},
  {"address": 5, "baud": 19200}]}]})";

// Each test gets its own SimLine, so a changed address, speed or register does not carry over into
// the next test. A failed ASSERT in SetUp keeps the test body from running on a line that is not
// open.
class DevSimTest : public ::testing::Test
{
protected:
    SimLine Line{TwoDevices};
    void SetUp() override { ASSERT_TRUE(Line.Open(3)); }
};

TEST_F(DevSimTest, PortIsLinkedIntoTheProgramFolder)
{
    char path[4096];
    const QByteArray home = Line.Home().Path().toLocal8Bit();
    ASSERT_EQ(qport_path(home.constData(), 3, path, sizeof path), 0);
    EXPECT_EQ(QString::fromLocal8Bit(path), Line.Bus().PortPath(3));
}

TEST_F(DevSimTest, IdentificationRegistersAndRecord)
{
    std::array<uint16_t, 14> info{};
    ASSERT_EQ(readHRs(Line.Master, 1, 0xFFF0, 14, info.data()), MB_DONE);
    EXPECT_EQ(info[0], 0x0012);
    EXPECT_EQ(info[1], 0x3456);
    EXPECT_EQ(info[2], 0x0102);
    // Major version in the high byte and minor in the low one: 2 and 0x05 give 0x0205.
    EXPECT_EQ(info[3], 0x0205);
    EXPECT_EQ(info[4], 12);
    EXPECT_EQ(info[5], 4);

    // The record repeats much of what the registers hold, but as bytes. Two-byte fields come high
    // byte first and are put together with a shift, so r[25] = 0x00 and r[26] = 0x12 give 0x0012.
    std::array<uint8_t, MB_REPORT_SLAVE_SIZE> r{};
    ASSERT_EQ(readReportSlaveID(Line.Master, 1, r.data()), MB_DONE);
    EXPECT_EQ(r[0], 48);
    EXPECT_EQ(r[2], 0xFF) << "running";
    EXPECT_EQ(r[6], 20) << "most registers per request";
    EXPECT_EQ(r[7], 2);
    EXPECT_EQ(r[8], 0x05);
    EXPECT_EQ(r[9] << 8 | r[10], 12) << "build, most significant byte first";
    // The name field is padded with zeros to 8 bytes. The explicit length matters on both sides,
    // as a QByteArray built from a plain C string would end at the first zero.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&r[17]), 8),
              QByteArray("AB\0\0\0\0\0\0", 8));
    EXPECT_EQ(r[25] << 8 | r[26], 0x0012);
    EXPECT_EQ(r[27] << 8 | r[28], 0x3456);
    EXPECT_EQ(r[42], 41);
    EXPECT_EQ(r[45], 0x12);
}

TEST_F(DevSimTest, ReadsWritesAndExceptions)
{
    std::array<uint16_t, 3> regs{};
    ASSERT_EQ(readHRs(Line.Master, 1, 100, 3, regs.data()), MB_DONE);
    EXPECT_EQ(regs, (std::array<uint16_t, 3>{10, 11, 12}));
    const std::array<uint16_t, 2> values{0xBEEF, 0x1234};
    ASSERT_EQ(writeHRs(Line.Master, 1, 101, 2, values.data()), MB_DONE);
    ASSERT_EQ(readHRs(Line.Master, 1, 100, 3, regs.data()), MB_DONE);
    // Register 100 lies just before the written range and must keep its 10.
    EXPECT_EQ(regs, (std::array<uint16_t, 3>{10, 0xBEEF, 0x1234}));

    // The first case asks for 100 to 103, of which 103 does not exist. In the third, 21 exceeds
    // maxRegs, and code 3 is expected even though the range also runs over absent registers, so
    // the count is judged before the addresses. Code 8 for register 200 depends on
    // refuseReadOnlyWrites in the scenario.
    const struct
    {
        uint16_t start, count;
        bool write;
        int code;
    } refused[] = {
        {100, 4, false, 2},  // runs past the last register
        {300, 1, false, 2},  // absent
        {100, 21, false, 3}, // more than the device takes
        {200, 1, true, 8},   // read-only
        {300, 1, true, 2},
    };
    // Holds the largest count in the table, 21, and serves as the zeros to write in the write
    // cases.
    std::array<uint16_t, 21> buf{};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.start);
        const int status = c.write ? writeHRs(Line.Master, 1, c.start, c.count, buf.data())
                                   : readHRs(Line.Master, 1, c.start, c.count, buf.data());
        EXPECT_EQ(status, MB_EXCEPTION);
        EXPECT_EQ(getLastExceptionCode(Line.Master), c.code);
    }
    // The refused write carried 0, so a 7 shows that nothing was stored. The device is picked by
    // its position on the port, where 0 is address 1.
    Line.Bus().WithDevice(3, 0, [](SimDevice& d) { EXPECT_EQ(d.Register(200), 7); });
}

TEST_F(DevSimTest, NewAddressAppliesAfterTheAnswer)
{
    const uint16_t address = 9;
    // Succeeds only because the answer still comes from address 1; a master waiting for address 1
    // would not take one from 9. From the next request on, address 1 is silent.
    ASSERT_EQ(writeHRs(Line.Master, 1, SimDevice::RegAddress, 1, &address), MB_DONE);
    uint16_t value = 0;
    EXPECT_EQ(readHRs(Line.Master, 1, SimDevice::RegAddress, 1, &value), MB_TIMEOUT);
    ASSERT_EQ(readHRs(Line.Master, 9, SimDevice::RegAddress, 1, &value), MB_DONE);
    EXPECT_EQ(value, 9);
}

TEST_F(DevSimTest, SpeedChangeAndOtherSpeeds)
{
    uint16_t value = 0;
    // Device 5 listens at 19200 only.
    EXPECT_EQ(readHRs(Line.Master, 5, SimDevice::RegBaud, 1, &value), MB_TIMEOUT);
    ASSERT_EQ(setMBspeed(Line.Master, 19200), 0);
    ASSERT_EQ(readHRs(Line.Master, 5, SimDevice::RegBaud, 1, &value), MB_DONE);
    // The register holds a code instead of the rate: 8 stands for 19200 and 9 for 38400.
    EXPECT_EQ(value, 8);

    // Device 5 answers at the old speed, then moves to 38400.
    const uint16_t code38400 = 9;
    EXPECT_EQ(writeHRs(Line.Master, 5, SimDevice::RegBaud, 1, &code38400), MB_DONE);
    // The master is still at 19200 while the device has moved on, so it hears nothing until its
    // own speed follows.
    EXPECT_EQ(readHRs(Line.Master, 5, SimDevice::RegBaud, 1, &value), MB_TIMEOUT);
    ASSERT_EQ(setMBspeed(Line.Master, 38400), 0);
    EXPECT_EQ(readHRs(Line.Master, 5, SimDevice::RegBaud, 1, &value), MB_DONE);

    // Device 2 switches at once: the write goes unanswered, the new speed reaches it.
    ASSERT_EQ(setMBspeed(Line.Master, 9600), 0);
    const uint16_t code19200 = 8;
    // A timeout here does not mean that the write failed. The device took the new speed before
    // answering, so the master has to look for it at 19200 to find out.
    EXPECT_EQ(writeHRs(Line.Master, 2, SimDevice::RegBaud, 1, &code19200), MB_TIMEOUT);
    ASSERT_EQ(setMBspeed(Line.Master, 19200), 0);
    ASSERT_EQ(readHRs(Line.Master, 2, SimDevice::RegBaud, 1, &value), MB_DONE);
    EXPECT_EQ(value, 8);
}

TEST(DevSimScenario, RegistersFromACatalogue)
{
    TestHome home;
    {
        // Lives in its own block so that the database is closed before ParseScenario opens the
        // same file.
        SqliteDatabase db(home.File("types.db"));
        db.Exec("CREATE TABLE Devices (ID INTEGER, MBID CHAR(5));"
                "CREATE TABLE DevRegs (RNo INTEGER, DID INTEGER, RID INTEGER);"
                "CREATE TABLE Regs (ID INTEGER, RegNo CHAR(5), RegCount INTEGER, MinValue TEXT);"
                "INSERT INTO Devices VALUES (7, '$00C8'), (8, '$00C9');"
                "INSERT INTO Regs VALUES (1, '$10', 1, '5'), (2, '20', 2, NULL),"
                " (3, '300', 1, 'Min(x)'), (4, '400', 1, '1');"
                "INSERT INTO DevRegs VALUES (1, 7, 1), (2, 7, 2), (3, 7, 3), (1, 8, 4);");
    }
    // The number 200 is 0x00C8, so it matches the type stored as '$00C8', whose ID is 7. The
    // relative name types.db is looked up in the folder passed as the second argument.
    const SimScenario s = ParseScenario(R"({"typesDb": "types.db", "ports": [{"com": 1,
        "devices": [{"address": 1, "mbid": 200, "registers": {"300": 9}}]}]})",
                                        home.Path());
    const auto& regs = s.Ports.at(0).Devices.at(0).Registers;
    // A leading $ marks a hexadecimal register number: '$10' is register 16, while '20' is decimal
    // 20.
    EXPECT_EQ(regs.at(0x10), 5);
    // A RegCount of 2 creates both 20 and 21, and a NULL minimum starts them at 0.
    EXPECT_EQ(regs.at(20), 0);
    EXPECT_EQ(regs.at(21), 0);
    EXPECT_EQ(regs.at(300), 9) << "the scenario's value wins";
    EXPECT_EQ(regs.count(400), 0u) << "another type's register";

    // Wrong scenarios are refused while they are read, before a line is opened: first a port
    // without its number, then a rate of 1000.
    EXPECT_THROW(ParseScenario(R"({"ports": [{"devices": []}]})", home.Path()), std::runtime_error);
    EXPECT_THROW(
        ParseScenario(R"({"ports": [{"com": 1, "devices": [{"baud": 1000}]}]})", home.Path()),
        std::runtime_error);
}

} // namespace

// A device hears only its own character format at its speed; one that reads parity wrongly
// answers the others with bytes that make no frame.
TEST(DevSimFormats, ADeviceAnswersOnlyInItsFormatOrWithNoiseWhenItsFaultSaysSo)
{
    SimLine line(R"({"ports": [{"com": 1, "devices": [
        {"address": 1, "baud": 38400, "format": "8E1"},
        {"address": 2, "baud": 38400, "format": "8O1", "faults": {"otherFormatNoise": true}},
        {"address": 3, "baud": 38400, "format": "8N2"}]}]})");
    ASSERT_TRUE(line.Open(1, 38400));
    const struct
    {
        // Formats are numbered 0 for 8N1, 1 for 8N2, 2 for 8E1 and 3 for 8O1. Each device gives
        // MB_DONE in the one row of its own format. Device 3 is silent in row 0, so a difference
        // in stop bits alone also counts as another format.
        int format;
        int expected[3]; // addresses 1, 2, 3
    } cases[] = {
        {0, {MB_TIMEOUT, MB_OTHER_ERROR, MB_TIMEOUT}},
        {1, {MB_TIMEOUT, MB_OTHER_ERROR, MB_DONE}},
        {2, {MB_DONE, MB_OTHER_ERROR, MB_TIMEOUT}},
        {3, {MB_TIMEOUT, MB_DONE, MB_TIMEOUT}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(setMBformatAndSpeed(line.Master, 38400, c.format), 0);
        for (int a = 1; a <= 3; ++a) {
            uint16_t value = 0;
            // Device 2 gives MB_OTHER_ERROR where the others time out: bytes did arrive, but they
            // formed no valid answer. A sweep can tell the two cases apart.
            EXPECT_EQ(readHRs(line.Master, uint8_t(a), SimDevice::RegFormat, 1, &value),
                      c.expected[a - 1])
                << "format " << c.format << ", address " << a;
        }
    }
    // Its format register moves it, after the answer in the old format.
    ASSERT_EQ(setMBformatAndSpeed(line.Master, 38400, 2), 0);
    const uint16_t odd = 3;
    // MB_DONE shows that the answer still came in 8E1. The read after it times out because the
    // device is at 8O1 by then and the master is not.
    EXPECT_EQ(writeHRs(line.Master, 1, SimDevice::RegFormat, 1, &odd), MB_DONE);
    uint16_t value = 0;
    EXPECT_EQ(readHRs(line.Master, 1, SimDevice::RegFormat, 1, &value), MB_TIMEOUT);
    ASSERT_EQ(setMBformatAndSpeed(line.Master, 38400, 3), 0);
    ASSERT_EQ(readHRs(line.Master, 1, SimDevice::RegFormat, 1, &value), MB_DONE);
    EXPECT_EQ(value, 3);
}

// Diagnostics (function 8): the echo, and the counters of what the device heard on its line
// since they were cleared; a device without diagnostics says so.
TEST(DevSimDiagnostics, EchoAndTheCountersOfWhatTheDeviceHeard)
{
    SimLine line(R"({"ports": [{"com": 2, "devices": [
      {"address": 1, "baud": 9600, "registers": {"0": 5}},
      {"address": 2, "baud": 9600, "diagnostics": false},
      {"address": 3, "baud": 19200}]}]})");
    ASSERT_TRUE(line.Open(2));
    uint16_t answer = 0;
    // The echo returns the data word unchanged, so an arbitrary pattern serves as the check.
    ASSERT_EQ(readDiagnostic(line.Master, 1, MB_DIAG_ECHO, 0xA537, &answer), MB_DONE);
    EXPECT_EQ(answer, 0xA537);
    // Sub-function 10 zeroes the counters and is not counted itself. All traffic from here on
    // enters the expected counts, so an extra request below changes them.
    ASSERT_EQ(readDiagnostic(line.Master, 1, 10, 0, &answer), MB_DONE) << "counters cleared";

    uint16_t r = 0;
    ASSERT_EQ(readHRs(line.Master, 1, 0, 1, &r), MB_DONE);
    ASSERT_EQ(readHRs(line.Master, 1, 7, 1, &r), MB_EXCEPTION);
    ASSERT_EQ(readHRs(line.Master, 2, 32, 1, &r), MB_DONE) << "another's message";
    ASSERT_EQ(readHRs(line.Master, 0, 32, 1, &r), MB_TIMEOUT) << "a broadcast goes unanswered";
    ASSERT_EQ(setMBspeed(line.Master, 19200), 0);
    ASSERT_EQ(readHRs(line.Master, 3, 32, 1, &r), MB_DONE) << "not heard at another speed";
    ASSERT_EQ(setMBspeed(line.Master, 9600), 0);
    // A damaged frame, sent past the master.
    closeMBmaster(&line.Master);
    {
        // The port is opened directly because the master would add a correct CRC by itself. It was
        // closed first so that the two do not share the line.
        QFile port(line.Bus().PortPath(2));
        ASSERT_TRUE(port.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        // The length is given because the frame contains zero bytes. It asks device 1 for one
        // register from 0, and only its last byte is off by one.
        ASSERT_EQ(port.write("\x01\x03\x00\x00\x00\x01\x84\x0B", 8), 8) << "the CRC is 84 0A";
    }
    // Reopening brings the master back at 9600; the devices keep their counters meanwhile.
    ASSERT_TRUE(line.Open(2));

    // The order of the rows matters, as each query is itself a message. The bus count is the two
    // reads of device 1, the one of device 2 and the broadcast, plus the query: 5. The damaged
    // frame adds to the CRC errors only. The fourth row counts the two reads, the broadcast and
    // four queries: 7. The one message without a response is the broadcast.
    const struct
    {
        uint16_t subFunction;
        uint16_t count;
    } counters[] = {
        {MB_DIAG_BUS_MESSAGES, 5},   // four heard, and this request
        {MB_DIAG_BUS_CRC_ERRORS, 1},
        {MB_DIAG_BUS_EXCEPTIONS, 1},
        {MB_DIAG_SLAVE_MESSAGES, 7}, // two, the broadcast, and four requests for counts
        {MB_DIAG_NO_RESPONSE, 1},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.subFunction);
        ASSERT_EQ(readDiagnostic(line.Master, 1, c.subFunction, 0, &answer), MB_DONE);
        EXPECT_EQ(answer, c.count);
    }
    EXPECT_EQ(readDiagnostic(line.Master, 1, 99, 0, &answer), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(line.Master), 1) << "a sub-function it lacks";
    // Even the echo is refused when diagnostics are switched off, with the same code 1 as an
    // unknown sub-function.
    EXPECT_EQ(readDiagnostic(line.Master, 2, MB_DIAG_ECHO, 1, &answer), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(line.Master), 1) << "a device without diagnostics";
}
