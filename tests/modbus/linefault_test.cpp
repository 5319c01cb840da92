// Faults on a simulated line: each ends in its status and never in data, and the line is fine
// for the next request once the fault has passed.
#include "idgateway.h"
#include "simline.h"

#include <gtest/gtest.h>

namespace {

const char* const TwoDevices = R"({"ports": [{"com": 1, "devices": [
  {"address": 1, "baud": 19200, "format": "8E1", "registers": {"100": [1000, 1001, 1002, 1003, 1004, 1005]}},
  {"address": 2, "baud": 19200, "format": "8E1", "registers": {"100": [2000]}}]}]})";

TEST(LineFaults, EachFaultGivesItsStatusAndNeverData)
{
    const struct
    {
        const char* name;
        void (*set)(SimFaults&);
        int status;
    } cases[] = {
        {"silence", [](SimFaults& f) { f.Silent = true; }, MB_TIMEOUT},
        {"late answer", [](SimFaults& f) { f.DelayMs = 250; }, MB_TIMEOUT},
        {"CRC error", [](SimFaults& f) { f.CrcError = true; }, MB_CRC_ERROR},
        {"noise", [](SimFaults& f) { f.NoiseBytes = 3; }, MB_OTHER_ERROR},
        {"wrong address", [](SimFaults& f) { f.WrongAddress = true; }, MB_OTHER_ERROR},
        {"split by a long gap", [](SimFaults& f) { f.SplitGapMs = 100; }, MB_OTHER_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimLine line(TwoDevices);
        ASSERT_TRUE(line.Open(1, 19200, 2));
        line.Bus().WithDevice(1, 0, [&](SimDevice& d) { c.set(d.Faults()); });
        uint16_t reg[3] = {0xAAAA, 0xBBBB, 0xCCCC};
        EXPECT_EQ(readHRs(line.Master, 1, 100, 1, reg + 1), c.status);
        EXPECT_EQ(reg[0], 0xAAAA);
        EXPECT_EQ(reg[1], 0xBBBB);
        EXPECT_EQ(reg[2], 0xCCCC);

        // At once, while whatever the fault left may still be on its way: it must not pass for
        // the next answer.
        line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults() = SimFaults(); });
        EXPECT_EQ(readHRs(line.Master, 1, 101, 1, reg + 1), MB_DONE);
        EXPECT_EQ(reg[1], 1001);
    }
}

// A device that always answers after the timeout, with repeats: every read gets its own value,
// and none takes an answer that the device owes to an earlier request.
TEST(LineFaults, LateAnswersNeverPassForAnotherRequest)
{
    SimLine line(TwoDevices);
    ASSERT_TRUE(line.Open(1, 19200, 2, 100, 3));
    line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults().DelayMs = 130; });
    for (uint16_t reg = 100; reg <= 105; ++reg) {
        SCOPED_TRACE(reg);
        uint16_t value = 0xAAAA;
        // The answer to the first try arrives in the window of the repeat, which asked the same:
        // it is taken. The answer the device then owes to the repeat reaches the next read,
        // which asks for another register with a frame of the same shape: it must be dropped.
        EXPECT_EQ(readHRs(line.Master, 1, reg, 1, &value), MB_DONE);
        EXPECT_EQ(value, 1000 + reg - 100);
    }
    // Other slaves are asked at once, and their answers are theirs.
    uint16_t other = 0;
    EXPECT_EQ(readHRs(line.Master, 2, 100, 1, &other), MB_DONE);
    EXPECT_EQ(other, 2000);
}

// The same over network lines: RTU frames through a device server, Modbus TCP, and Modbus TCP
// through a gateway that puts id 0 on every answer. Neither the stream nor a rewritten id tells
// a late answer from the next one, so the line waits for it as a serial line does.
TEST(LineFaults, LateAnswersNeverPassForAnotherRequestOnNetworkLines)
{
    const char* const NetworkLines = R"({"ports": [
      {"tcp": 0, "framing": "rtu", "com": 7, "devices": [
        {"address": 1, "registers": {"100": [1000, 1001, 1002, 1003, 1004, 1005]}},
        {"address": 2, "registers": {"100": [2000]}}]},
      {"tcp": 0, "framing": "mbap", "com": 8, "devices": [
        {"address": 1, "registers": {"100": [1000, 1001, 1002, 1003, 1004, 1005]}},
        {"address": 2, "registers": {"100": [2000]}}]}]})";
    SimLine line(NetworkLines);
    IdRewritingGateway gateway(line.Bus().TcpPort(1), 0);
    const struct
    {
        const char* name;
        std::string url;
        int com;
    } cases[] = {{"RTU over TCP", line.Bus().NetworkUrls()[0].toStdString(), 7},
                 {"Modbus TCP", line.Bus().NetworkUrls()[1].toStdString(), 8},
                 {"Modbus TCP, ids rewritten", gateway.Url(), 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mbmaster* m = nullptr;
        ASSERT_EQ(openMBmaster(&m, c.url.c_str()), 1);
        setMBtimeouts(m, 100);
        setMBnoRetry(m, 3);
        line.Bus().WithDevice(c.com, 0, [](SimDevice& d) { d.Faults().DelayMs = 130; });
        for (uint16_t reg = 100; reg <= 105; ++reg) {
            SCOPED_TRACE(reg);
            uint16_t value = 0xAAAA;
            EXPECT_EQ(readHRs(m, 1, reg, 1, &value), MB_DONE);
            EXPECT_EQ(value, 1000 + reg - 100);
        }
        uint16_t other = 0;
        EXPECT_EQ(readHRs(m, 2, 100, 1, &other), MB_DONE);
        EXPECT_EQ(other, 2000);
        line.Bus().WithDevice(c.com, 0, [](SimDevice& d) { d.Faults() = SimFaults(); });
        closeMBmaster(&m);
    }
}

TEST(LineFaults, RepeatsRideOutAPassingFault)
{
    SimLine line(TwoDevices);
    ASSERT_TRUE(line.Open(1, 19200, 2, 150, 5));
    // The answer comes after the first repeat has gone out: the repeat's window takes it, and
    // it is the answer to the very same request.
    line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults().DelayMs = 200; });
    uint16_t reg = 0;
    EXPECT_EQ(readHRs(line.Master, 1, 100, 1, &reg), MB_DONE);
    EXPECT_EQ(reg, 1000);
}

TEST(LineFaults, LineClosedMidFrameIsAStatus)
{
    SimLine line(TwoDevices);
    ASSERT_TRUE(line.Open(1, 19200, 2));
    line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults().CloseMidFrame = true; });
    uint16_t reg = 0x5555;
    EXPECT_EQ(readHRs(line.Master, 1, 100, 1, &reg), MB_OTHER_ERROR);
    EXPECT_EQ(readHRs(line.Master, 1, 100, 1, &reg), MB_OTHER_ERROR);
    EXPECT_EQ(writeHRs(line.Master, 1, 100, 1, &reg), MB_OTHER_ERROR);
    EXPECT_EQ(reg, 0x5555);
    EXPECT_EQ(closeMBmaster(&line.Master), 1);
}

} // namespace
