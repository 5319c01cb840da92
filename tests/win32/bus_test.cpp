// modbus.dll, bound by name as the program binds it, reads and writes the simulator's demo meters
// through a Wine COM port and over RTU over TCP.
#include "devsimlines.h"
#include "mbmaster.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <windows.h>

namespace {

// The exports the tests use, looked up in the program folder's modbus.dll.
struct ModbusDll
{
    // This must stay the first member: members are initialised in declaration order, and each
    // lookup below passes this handle to GetProcAddress.
    HMODULE Module = LoadLibraryA(QUILLON_TEST_BIN_DIR "/modbus.dll");
    template <typename F> F Get(const char* name)
    {
        // GetProcAddress returns a generic function pointer, so it goes through void* to the type
        // asked for. A name the library does not export gives null here, so a wrong name shows up
        // when it is used, not when the library loads.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Module, name)));
    }
    // decltype does not evaluate its operand, so the header supplies the signature and the test
    // needs no import of the function itself. Type and name are written separately, and both must
    // be changed together.
    decltype(&openMBmaster) Open = Get<decltype(&openMBmaster)>("openMBmaster");
    decltype(&closeMBmaster) Close = Get<decltype(&closeMBmaster)>("closeMBmaster");
    decltype(&readHRs) ReadHRs = Get<decltype(&readHRs)>("readHRs");
    decltype(&writeHRs) WriteHRs = Get<decltype(&writeHRs)>("writeHRs");
    decltype(&readReportSlaveID) ReportSlaveId = Get<decltype(&readReportSlaveID)>("readReportSlaveID");
    decltype(&setMBtimeouts) SetTimeout = Get<decltype(&setMBtimeouts)>("setMBtimeouts");
    decltype(&setMBnoRetry) SetRepeats = Get<decltype(&setMBnoRetry)>("setMBnoRetry");
    decltype(&setMBformatAndSpeed) SetLine = Get<decltype(&setMBformatAndSpeed)>("setMBformatAndSpeed");
    decltype(&getMBlineError) LineError = Get<decltype(&getMBlineError)>("getMBlineError");
    ~ModbusDll()
    {
        if (Module)
            FreeLibrary(Module);
    }
};

class WinBus : public testing::TestWithParam<const char*>
{
protected:
    // The order matters: the library must be loaded before a line is opened, and the line opened
    // before its speed and timeout are set on Master. A failed ASSERT ends SetUp, and the test
    // body is then skipped.
    void SetUp() override
    {
        ASSERT_NE(Dll.Module, nullptr) << "modbus.dll beside the programs";
        ASSERT_NE(Dll.Open, nullptr);
        Line = std::string(GetParam()) == "serial" ? DevsimCom() : DevsimRtuTcp();
        ASSERT_FALSE(Line.empty()) << "the simulator's lines, from the fixture";
        ASSERT_EQ(Dll.Open(&Master, Line.c_str()), 1) << Line;
        ASSERT_EQ(Dll.SetLine(Master, 9600, 0), 0);
        Dll.SetTimeout(Master, 300);
    }
    // This also runs after a SetUp that stopped early, when Master may still be null. The library
    // is still loaded here, because Dll is destroyed with the fixture, after TearDown.
    void TearDown() override
    {
        if (Master)
            Dll.Close(&Master);
    }
    // The demo meter: address 1 on the serial port, 5 on the network line.
    uint8_t Meter() const { return std::string(GetParam()) == "serial" ? 1 : 5; }

    ModbusDll Dll;
    std::string Line;
    mbmaster* Master = nullptr;
};

TEST_P(WinBus, ReadsTheMeter)
{
    // One request fills all three, so values[0] is register 0x01, values[1] is 0x02 and values[2]
    // is 0x03.
    std::array<uint16_t, 3> values{};
    ASSERT_EQ(Dll.ReadHRs(Master, Meter(), 0x01, 3, values.data()), MB_DONE) << Line;
    // Its measured value moves on the serial line (a ramp), and stands on the network line.
    if (Meter() == 5)
        EXPECT_EQ(values[0], 1844);
    else
        EXPECT_TRUE(values[0] >= 2250 && values[0] <= 2400) << values[0];
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 1);

    std::array<uint16_t, 2> limits{};
    ASSERT_EQ(Dll.ReadHRs(Master, Meter(), 0x12, 2, limits.data()), MB_DONE);
    EXPECT_EQ(limits[0], 15);
    EXPECT_EQ(limits[1], 5);

    std::array<uint8_t, MB_REPORT_SLAVE_SIZE> id{};
    ASSERT_EQ(Dll.ReportSlaveId(Master, Meter(), id.data()), MB_DONE);
    EXPECT_GT(id[0], 0) << "the record's byte count";
}

TEST_P(WinBus, WritesAndReadsBack)
{
    const uint16_t written = 12;
    ASSERT_EQ(Dll.WriteHRs(Master, Meter(), 0x15, 1, &written), MB_DONE);
    // Starts at a value other than 12, so a read that reported success without storing anything
    // would fail the comparison.
    uint16_t back = 0;
    ASSERT_EQ(Dll.ReadHRs(Master, Meter(), 0x15, 1, &back), MB_DONE);
    EXPECT_EQ(back, written);
    // The register is put back to 10, so that the run on the other line and later tests do not
    // meet the 12.
    const uint16_t original = 10;
    EXPECT_EQ(Dll.WriteHRs(Master, Meter(), 0x15, 1, &original), MB_DONE);
}

TEST_P(WinBus, AnAbsentDeviceTimesOutAndThePresentOneStillAnswers)
{
    // A shorter timeout and a single repeat keep the wait for the silent address brief.
    Dll.SetTimeout(Master, 100);
    Dll.SetRepeats(Master, 1);
    uint16_t value = 0;
    EXPECT_EQ(Dll.ReadHRs(Master, 42, 0x01, 1, &value), MB_TIMEOUT);
    // The same master is used straight after the timeout, which shows that a missing answer does
    // not spoil the next request.
    EXPECT_EQ(Dll.ReadHRs(Master, Meter(), 0x02, 1, &value), MB_DONE);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Dll.LineError(Master), MB_LINE_OK);
}

INSTANTIATE_TEST_SUITE_P(Lines, WinBus, testing::Values("serial", "rtutcp"));

TEST(WinNetworkLine, ARefusedConnectIsAStatusWithItsReason)
{
    ModbusDll dll;
    mbmaster* master = nullptr;
    // Port 1 (tcpmux) is served nowhere here.
    ASSERT_EQ(dll.Open(&master, "rtu+tcp://127.0.0.1:1"), 1);
    uint16_t value = 0;
    // Open returned 1 although nothing listens on the port, so the refusal comes out with the
    // first request: a general status here, and the reason from LineError.
    EXPECT_EQ(dll.ReadHRs(master, 5, 0x01, 1, &value), MB_OTHER_ERROR);
    EXPECT_EQ(dll.LineError(master), MB_LINE_REFUSED);
    dll.Close(&master);
    // The highest TCP port is 65535, so 99999 is refused while the line's name is read, with -1
    // from Open instead of a later line error.
    EXPECT_EQ(dll.Open(&master, "rtu+tcp://127.0.0.1:99999"), -1) << "a port out of range";
}

} // namespace
