// The loader's side of the bootloader protocol, against a simulated bootloader on a stand-in line.
#include "bootpack.h"
#include "testline.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
SimBootConfig bootWithName(const char* name)
{
    SimBootConfig c;
    c.Name = name;
    return c;
}

SimBootConfig bootVersion(uint8_t major)
{
    SimBootConfig c;
    c.VerHi = major;
    return c;
}

// Replaces the bootloader's answers to requests that begin with one byte.
std::function<SimBytes(const SimBytes&, const SimBytes&)> answerTo(uint8_t first, SimBytes with)
{
    // Both values are captured by copy, because the returned function outlives this call. Requests
    // that start with another byte get the bootloader's own answer.
    return [first, with](const SimBytes& q, const SimBytes& a) { return q[0] == first ? with : a; };
}

class BootpackProtocol : public ::testing::Test
{
protected:
    // Runs even when an ASSERT has left the test body early, so that a connection or a loaded
    // image does not carry over into the next test.
    void TearDown() override { SxL_Close(); }
};
} // namespace

TEST_F(BootpackProtocol, ConnectReportsTheDeviceAndCloseQuits)
{
    TestLine line;
    ASSERT_EQ(SxL_Connect(4, 0), 0);
    TDevInfoR dev;
    // With 0xCC everywhere beforehand, the zeros expected below for Flags and MaxSerial show that
    // the library wrote these fields itself.
    std::memset(&dev, 0xCC, sizeof dev);
    ASSERT_EQ(SxL_GetDevInfo(&dev), 0);
    EXPECT_EQ(dev.Flags, 1);
    EXPECT_STREQ(dev.DevName, "KVBOOTSIM");
    EXPECT_EQ(+dev.Serial, 0x00123456u);
    EXPECT_EQ(dev.BootVer_Hi, 2);
    EXPECT_EQ(dev.BootVer_Lo, 0);
    // Version 1.02 build 3 comes from the default arguments of TestLine, which hands them to the
    // simulated bootloader.
    EXPECT_EQ(dev.ProgInfo.Ver_Hi, 1);
    EXPECT_EQ(dev.ProgInfo.Ver_Lo, 2);
    EXPECT_EQ(+dev.ProgInfo.Build, 3);
    EXPECT_EQ(dev.ProgInfo.Flags, 0);
    EXPECT_EQ(+dev.ProgInfo.MaxSerial, 0u);
    EXPECT_EQ(line.Baud, 115200u);
    EXPECT_EQ(line.Count(0xFF), 1);

    EXPECT_EQ(SxL_Close(), 0);
    EXPECT_TRUE(line.Boot.QuitSeen());
    // Closing puts the line back to 19200, the speed at which a fresh connection starts.
    EXPECT_EQ(line.Baud, 19200u);
    EXPECT_EQ(SxL_GetDevInfo(&dev), SXL_NOT_CONNECTED);
    EXPECT_FALSE(line.ReadWithRts) << "the line is half-duplex: RTS must be down while reading";
}

TEST_F(BootpackProtocol, SpeedCodes)
{
    struct Case
    {
        // Codes 0 to 2 ask for a switch. Code 3 stays at 19200 without asking, and so does the
        // out-of-range code 200.
        uint8_t code;
        int command; // -1: no speed switch request
        unsigned baud;
    } cases[] = {{0, 3, 115200}, {1, 7, 57600}, {2, 11, 38400}, {3, -1, 19200}, {200, -1, 19200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        TestLine line;
        SimBytes switchRequest;
        // Only listens: it keeps the latest speed request and passes the answer on unchanged. The
        // request is three bytes, the last being the complement of the second, so code 0 sends
        // 'S', 03, FC.
        line.Shape = [&](const SimBytes& q, const SimBytes& a) {
            if (q[0] == 'S')
                switchRequest = q;
            return a;
        };
        ASSERT_EQ(SxL_Connect(1, c.code), 0);
        EXPECT_EQ(line.Baud, c.baud);
        if (c.command < 0)
            EXPECT_TRUE(switchRequest.empty());
        else
            EXPECT_EQ(switchRequest, (SimBytes{'S', uint8_t(c.command), uint8_t(~c.command)}));
        SxL_Close();
    }
}

TEST_F(BootpackProtocol, HelloAnswerMustBeSixteenBytesNamedKV)
{
    struct Case
    {
        const char* name;
        size_t cut; // bytes the line loses from the end of the answer
        uint16_t result;
    } cases[] = {{"KVBOOTSIM", 0, 0},
                 {"KVC8", 0, 0}, // a short name is padded to 16 bytes
                 {"KVBOOTSIM", 1, 7},
                 {"KVBOOTSIM1", 0, 7},
                 {"XXBOOTSIM", 0, 7}};
    // XXBOOTSIM is as long as the accepted KVBOOTSIM, so it can fail only by its first letters.
    // KVBOOTSIM with one byte cut off fails by its length.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.cut);
        TestLine line(bootWithName(c.name));
        // The answer is taken by value here so that it can be shortened. Only the hello answer, to
        // a request starting with 0xFF, is changed.
        line.Shape = [&c](const SimBytes& q, SimBytes a) {
            if (q[0] == 0xFF)
                a.resize(a.size() - c.cut);
            return a;
        };
        EXPECT_EQ(SxL_Connect(1, 0), c.result);
        // A good answer is taken at the first hello. A bad one is asked for again until ten
        // attempts are used up.
        EXPECT_EQ(line.Count(0xFF), c.result ? 10 : 1);
        TDevInfoR dev{};
        EXPECT_EQ(SxL_GetDevInfo(&dev), c.result ? SXL_NOT_CONNECTED : 0);
        SxL_Close();
    }
}

// Each block ends the life of its TestLine before the next one starts. The line operations go
// through one static pointer, which the destructor clears, so two lines must not overlap.
TEST_F(BootpackProtocol, LineFaults)
{
    {
        SimBootConfig c;
        c.Faults.LoseByte = 1;
        TestLine line(c);
        EXPECT_EQ(SxL_Connect(1, 0), 0) << "a lost byte costs one attempt";
        EXPECT_EQ(line.Count(0xFF), 2);
        SxL_Close();
    }
    {
        SimBootConfig c;
        c.Faults.Silent = true;
        TestLine line(c);
        EXPECT_EQ(SxL_Connect(1, 0), SXL_NO_BOOTLOADER);
        EXPECT_EQ(line.Count(0xFF), 10);
        EXPECT_EQ(line.Count('Q'), 0) << "nothing identified, nothing to quit";
    }
}

TEST_F(BootpackProtocol, EchoAcceptsOnlyALastByteOfKPlusOne)
{
    {
        TestLine line;
        // A request of a single byte K is the echo check, and its proper answer ends in K + 1. For
        // K = 5 this line delivers 55 05 06, which is accepted despite the bytes in front. The
        // block below delivers 06 05, which has the right byte in the wrong place. Speed code 3
        // keeps a speed switch out of both.
        line.Shape = [](const SimBytes& q, const SimBytes& a) {
            return q.size() == 1 ? SimBytes{0x55, q[0], a.back()} : a;
        };
        EXPECT_EQ(SxL_Connect(1, 3), 0);
        SxL_Close();
    }
    {
        TestLine line;
        line.Shape = [](const SimBytes& q, const SimBytes& a) {
            return q.size() == 1 ? SimBytes{a.back(), q[0]} : a;
        };
        EXPECT_EQ(SxL_Connect(1, 3), SXL_NO_BOOTLOADER);
    }
}

TEST_F(BootpackProtocol, FailedSpeedSwitchQuitsTheBootloaderEachAttempt)
{
    TestLine line;
    // The device never gets to the new speed: nothing it says there is heard.
    line.Shape = [&line](const SimBytes& q, const SimBytes& a) {
        return q[0] == 'S' || line.Baud != 19200 ? SimBytes{} : a;
    };
    EXPECT_EQ(SxL_Connect(1, 0), SXL_NO_BOOTLOADER);
    // Ten connection attempts with three switch requests each make 30, and one quit per attempt
    // makes 10.
    EXPECT_EQ(line.Count('S'), 30);
    EXPECT_EQ(line.Count('Q'), 10);
    // After the last failed attempt the line must be back at the starting speed, or a later
    // connect would begin at a speed the device does not use.
    EXPECT_EQ(line.Baud, 19200u);
    TDevInfoR dev{};
    EXPECT_EQ(SxL_GetDevInfo(&dev), SXL_NOT_CONNECTED);
}

TEST_F(BootpackProtocol, InfoPageGivesTheFirmwareVersion)
{
    {
        TestLine line(bootVersion(1), 0x04, 0x56, 0x1234); // 512 pages: info page 507
        ASSERT_EQ(SxL_Connect(1, 0), 0);
        TDevInfoR dev{};
        ASSERT_EQ(SxL_GetDevInfo(&dev), 0);
        EXPECT_EQ(dev.ProgInfo.Ver_Hi, 0x04);
        EXPECT_EQ(dev.ProgInfo.Ver_Lo, 0x56);
        EXPECT_EQ(+dev.ProgInfo.Build, 0x1234);
        SxL_Close();
    }
    {
        SimBootConfig erased;
        erased.ErasedInfo = true;
        TestLine line(erased);
        ASSERT_EQ(SxL_Connect(1, 0), 0);
        TDevInfoR dev{};
        ASSERT_EQ(SxL_GetDevInfo(&dev), 0);
        // The line was built with version 1.02 build 3, so 1.00 build 1 cannot come from the page.
        // It is what the library reports when the info page is erased.
        EXPECT_EQ(dev.ProgInfo.Ver_Hi, 1);
        EXPECT_EQ(dev.ProgInfo.Ver_Lo, 0);
        EXPECT_EQ(+dev.ProgInfo.Build, 1);
    }
}

TEST_F(BootpackProtocol, PageLimitsFollowTheBootloaderVersion)
{
    struct Case
    {
        // The last page that may be programmed is the info page: 507 for bootloader versions 0 and
        // 1, 1019 from version 2 on. The pages above it are refused, as is the largest 16-bit
        // index.
        uint8_t bootMajor;
        uint16_t page;
        uint16_t result;
    } cases[] = {{0, 507, 0},  {1, 507, 0},    {1, 508, 6},    {1, 511, 6},
                 {2, 1019, 0}, {2, 1020, 6},   {3, 1023, 6},   {2, 65535, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.bootMajor) << " " << c.page);
        TestLine line(bootVersion(c.bootMajor));
        ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
        ASSERT_EQ(SxL_Connect(1, 0), 0);
        // Counted after connecting, so that the requests of the handshake do not hide one sent for
        // a refused page.
        const size_t before = line.Requests.size();
        EXPECT_EQ(SxL_UpdatePage(c.page), c.result);
        if (c.result) {
            EXPECT_EQ(line.Requests.size(), before) << "a refused index sends nothing";
        }
        SxL_Close();
    }
}

TEST_F(BootpackProtocol, WriteAcknowledgementEndsInFO)
{
    struct Case
    {
        // Bytes in front of the closing F O do no harm, but a byte after it, a missing F or the
        // reverse order counts as a failure, as does no answer.
        SimBytes answer;
        uint16_t result;
        int writes;
    } cases[] = {{{'F', 'O'}, 0, 1},      {{'x', 'y', 'F', 'O'}, 0, 1}, {{'O'}, 9, 9},
                 {{'F', 'O', 'x'}, 9, 9}, {{'O', 'F'}, 9, 9},           {{}, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer.begin(), c.answer.end()));
        TestLine line;
        ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
        ASSERT_EQ(SxL_Connect(1, 0), 0);
        line.Shape = answerTo('W', c.answer);
        // Echo checks after a failed write start with byte 0. Connecting may have sent some
        // already, so only the difference counts.
        const int echoesBefore = line.Count(0);
        EXPECT_EQ(SxL_UpdatePage(0), c.result); // page 0 carries data
        // A write that is not acknowledged is repeated until nine have been sent, then the page
        // fails.
        EXPECT_EQ(line.Count('W'), c.writes);
        EXPECT_EQ(line.Count(0) - echoesBefore, c.result ? c.writes : 0) << "an echo check per failure";
        SxL_Close();
    }
}

// An answer that the protocol accepts ends the read once it is complete: a written page costs its
// fixed waits and not the read timeout of 35 ms, and so does an echo check.
TEST_F(BootpackProtocol, AcceptedAnswersDoNotWaitOutTheReadTimeout)
{
    TestLine line;
    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
    ASSERT_EQ(SxL_Connect(1, 0), 0);
    // TestLine adds 1 ms for a read that ended on the expected tail, 35 ms for one that ran into
    // its timeout, and the length of each sleep. A total below 35 therefore means that no read
    // timed out.
    unsigned before = line.WaitedMs;
    ASSERT_EQ(SxL_UpdatePage(0), 0); // page 0 carries data
    EXPECT_LT(line.WaitedMs - before, 35u);

    // A refused write is followed by an echo check, which the bootloader answers at once.
    line.Shape = answerTo('W', {'F', 'E'});
    before = line.WaitedMs;
    EXPECT_EQ(SxL_UpdatePage(0), SXL_WRITE_NAK);
    // Nine writes and nine echo checks would cost 9 * 70 = 630 ms if both reads of each round ran
    // to the timeout. Staying below leaves room for the refused writes at 35 ms each, but not for
    // slow echo checks.
    EXPECT_LT(line.WaitedMs - before, 9u * (35u + 35u)) << "each echo check waited out the timeout";
}

TEST_F(BootpackProtocol, RefusedPagesEndWithTheirCodes)
{
    SimBootConfig c;
    // Page 0 carries data and is written, page 30 carries none and is erased, so one refusal list
    // reaches both paths. They give up after different numbers of tries, nine writes and six
    // erases.
    c.Faults.RefusePages = {0, 30};
    TestLine line(c);
    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
    ASSERT_EQ(SxL_Connect(1, 0), 0);
    EXPECT_EQ(SxL_UpdatePage(0), SXL_WRITE_NAK);
    EXPECT_EQ(line.Count('W'), 9);
    EXPECT_EQ(SxL_UpdatePage(30), SXL_ERASE_NAK); // page 30 carries no data
    EXPECT_EQ(line.Count('E'), 6);
    EXPECT_EQ(SxL_UpdatePage(1), 0) << "the connection stays usable";
}

TEST_F(BootpackProtocol, ProgrammingWritesDataPagesAndErasesTheRest)
{
    TestLine line;
    uint8_t map[SXL_PAGES];
    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", map), 0);
    ASSERT_EQ(SxL_Connect(1, 2), 0);
    // Covers all 1020 pages up to the info page. The image has data for 25 of them, which are
    // written, and the other 995 are erased.
    for (uint16_t p = 0; p <= 1019; ++p)
        ASSERT_EQ(SxL_UpdatePage(p), 0) << p;
    EXPECT_EQ(line.Boot.PagesWritten(), 25u);
    EXPECT_EQ(line.Boot.PagesErased(), 1020u - 25u);
    // Speed code 2 was asked for, so the pages must have arrived at 38400 and not at the starting
    // speed.
    EXPECT_EQ(line.Boot.WriteBaud(), 38400u);
    const uint8_t* info = line.Boot.Page(1019);
    // The info page begins with the minor version, then the major, then the build with its low
    // byte first: 10 01 07 00 reads as 1.10 build 7.
    EXPECT_EQ(info[0], 0x10);
    EXPECT_EQ(info[1], 0x01);
    EXPECT_EQ(info[2] | info[3] << 8, 7);
    EXPECT_EQ(map[0], 1);
    EXPECT_EQ(map[30], 0);
    EXPECT_EQ(SxL_Close(), 0);
    EXPECT_TRUE(line.Boot.QuitSeen());
}

TEST_F(BootpackProtocol, SecondConnectReusesThePortAtItsSpeed)
{
    TestLine line;
    ASSERT_EQ(SxL_Connect(1, 1), 0);
    ASSERT_EQ(SxL_Connect(1, 1), 0);
    EXPECT_EQ(line.Opens, 1);
    ASSERT_EQ(line.Count(0xFF), 2);
    unsigned secondHelloBaud = 0;
    // Ends with the speed of the last hello. The second connect finds the port open at 57600 and
    // says hello there without going back to 19200 first.
    for (const auto& r : line.Requests)
        if (r.first == 0xFF)
            secondHelloBaud = r.baud;
    EXPECT_EQ(secondHelloBaud, 57600u);
}

TEST_F(BootpackProtocol, PortThatCannotOpen)
{
    TestLine line;
    line.OpenFails = true;
    // TestLine's Open returns -1 here, so connecting ends with the port error before any byte is
    // sent.
    EXPECT_EQ(SxL_Connect(1, 0), SXL_PORT);
    EXPECT_TRUE(line.Requests.empty());
    EXPECT_EQ(SxL_Close(), 0);
    EXPECT_FALSE(line.Boot.QuitSeen()) << "no quit sequence on a port that never opened";
}
