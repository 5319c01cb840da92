// Faults on a simulated line: each ends in its status and never in data, and the line is fine
// for the next request once the fault has passed.
#include "simline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

const char* const OneDevice = R"({"ports": [{"com": 1, "devices": [
  {"address": 1, "baud": 19200, "registers": {"100": [1000, 1001]}}]}]})";

// Waits until the simulator has dealt with n requests, late answers and gaps included.
bool WaitServed(SimLine& line, size_t n)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.Bus().Served(1) < n)
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

TEST(LineFaults, EachFaultGivesItsStatusAndNeverData)
{
    const struct
    {
        const char* name;
        void (*set)(SimFaults&);
        int status;
    } cases[] = {
        {"silence", [](SimFaults& f) { f.Silent = true; }, MB_TIMEOUT},
        {"late answer", [](SimFaults& f) { f.DelayMs = 400; }, MB_TIMEOUT},
        {"CRC error", [](SimFaults& f) { f.CrcError = true; }, MB_CRC_ERROR},
        {"noise", [](SimFaults& f) { f.NoiseBytes = 3; }, MB_OTHER_ERROR},
        {"wrong address", [](SimFaults& f) { f.WrongAddress = true; }, MB_OTHER_ERROR},
        {"split by a long gap", [](SimFaults& f) { f.SplitGapMs = 400; }, MB_OTHER_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimLine line(OneDevice);
        ASSERT_TRUE(line.Open(1, 19200, 2));
        line.Bus().WithDevice(1, 0, [&](SimDevice& d) { c.set(d.Faults()); });
        uint16_t reg[3] = {0xAAAA, 0xBBBB, 0xCCCC};
        EXPECT_EQ(readHRs(line.Master, 1, 100, 1, reg + 1), c.status);
        EXPECT_EQ(reg[0], 0xAAAA);
        EXPECT_EQ(reg[1], 0xBBBB);
        EXPECT_EQ(reg[2], 0xCCCC);

        // Whatever the fault left on the line must not pass for the next answer.
        ASSERT_TRUE(WaitServed(line, 1));
        line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.Faults() = SimFaults(); });
        EXPECT_EQ(readHRs(line.Master, 1, 101, 1, reg + 1), MB_DONE);
        EXPECT_EQ(reg[1], 1001);
    }
}

TEST(LineFaults, RepeatsRideOutAPassingFault)
{
    SimLine line(OneDevice);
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
    SimLine line(OneDevice);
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
