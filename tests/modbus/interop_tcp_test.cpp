// Our master over network lines against independent peers: libmodbus's Modbus TCP server, and
// pymodbus's TCP server with its Modbus TCP framer and with its RTU framer (RTU frames over TCP).
// All hold registers 100..299 of unit 17, register n holding 0x4000 + n.
#include "libmodbustcpserver.h"
#include "mbmaster.h"
#include "pymodbusserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Peer
{
    const char* name;
    const char* scheme;
    const char* pymodbusFramer;      // nullptr: libmodbus
    std::vector<uint8_t> reportData; // what Report Slave ID answers after its byte count
    int absentUnitStatus;            // of a request to a unit the peer does not hold
};

// Test names carry the peer's name, not the record's bytes.
void PrintTo(const Peer& peer, std::ostream* os)
{
    *os << peer.name;
}

std::vector<uint8_t> Text(const std::string& s)
{
    return {s.begin(), s.end()};
}

// libmodbus answers its fixed server id 180, "running" and its name and version; pymodbus its
// identifier, then "running".
std::vector<uint8_t> LibmodbusReport()
{
    std::vector<uint8_t> data{180, 0xFF};
    const auto text = Text(std::string("LMB") + LIBMODBUS_VERSION_STRING);
    data.insert(data.end(), text.begin(), text.end());
    return data;
}

std::vector<uint8_t> PymodbusReport()
{
    auto data = Text("Quillon test peer");
    data.push_back(0xFF);
    return data;
}

const Peer Peers[] = {
    {"libmodbus", "tcp", nullptr, LibmodbusReport(), MB_DONE},
    {"pymodbus", "tcp", "socket", PymodbusReport(), MB_TIMEOUT},
    {"pymodbusRtu", "rtu+tcp", "rtu", PymodbusReport(), MB_TIMEOUT},
};

class InteropTcp : public ::testing::TestWithParam<Peer>
{
protected:
    void SetUp() override
    {
        int port = 0;
        if (GetParam().pymodbusFramer) {
            FPymodbus = std::make_unique<PymodbusServer>(GetParam().pymodbusFramer);
            port = FPymodbus->Port;
        } else {
            FLibmodbus = std::make_unique<LibmodbusTcpServer>();
            port = FLibmodbus->Port;
        }
        ASSERT_NE(port, 0) << "the peer did not start";
        const std::string url =
            std::string(GetParam().scheme) + "://127.0.0.1:" + std::to_string(port);
        ASSERT_EQ(openMBmaster(&Master, url.c_str()), 1);
        setMBtimeouts(Master, 1000);
        setMBnoRetry(Master, 1);
    }
    void TearDown() override { closeMBmaster(&Master); }

    std::unique_ptr<LibmodbusTcpServer> FLibmodbus;
    std::unique_ptr<PymodbusServer> FPymodbus;
    mbmaster* Master = nullptr;
};

TEST_P(InteropTcp, ReadsAndWrites)
{
    std::vector<uint16_t> regs(125);
    ASSERT_EQ(readHRs(Master, 17, 100, 125, regs.data()), MB_DONE);
    EXPECT_EQ(regs[0], 0x4000 + 100);
    EXPECT_EQ(regs[124], 0x4000 + 224);

    std::vector<uint16_t> values(123);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint16_t(i * 7);
    ASSERT_EQ(writeHRs(Master, 17, 150, 123, values.data()), MB_DONE);
    ASSERT_EQ(readHRs(Master, 17, 150, 123, regs.data()), MB_DONE);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), regs.begin()));
    EXPECT_EQ(getMBreconnects(Master), 0);
}

TEST_P(InteropTcp, Exceptions)
{
    std::vector<uint16_t> regs(127, 0x1111);
    EXPECT_EQ(readHRs(Master, 17, 50, 2, regs.data()), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(Master), 2); // illegal data address
    // Both keep to the standard's 125: our 127 is refused, not misread.
    EXPECT_EQ(readHRs(Master, 17, 100, 127, regs.data()), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(Master), 3); // illegal data value
    EXPECT_EQ(regs[0], 0x1111);
    EXPECT_EQ(readHRs(Master, 17, 100, 1, regs.data()), MB_DONE);
    EXPECT_EQ(regs[0], 0x4000 + 100);
}

TEST_P(InteropTcp, ReportSlaveId)
{
    std::array<uint8_t, MB_REPORT_SLAVE_SIZE> buf;
    buf.fill(0xEE);
    ASSERT_EQ(readReportSlaveID(Master, 17, buf.data()), MB_DONE);
    const auto& data = GetParam().reportData;
    EXPECT_EQ(buf[0], data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buf.begin() + 1));
    EXPECT_EQ(buf[1 + data.size()], 0) << "zero-padded";
}

// A scan asks units that are not there; the line goes on serving the one that is.
TEST_P(InteropTcp, AbsentUnitAndTheLineGoesOn)
{
    setMBtimeouts(Master, 200);
    uint16_t reg = 0;
    EXPECT_EQ(readHRs(Master, 5, 100, 1, &reg), GetParam().absentUnitStatus);
    EXPECT_EQ(readHRs(Master, 17, 101, 1, &reg), MB_DONE);
    EXPECT_EQ(reg, 0x4000 + 101);
    EXPECT_EQ(getMBreconnects(Master), 0);
}

INSTANTIATE_TEST_SUITE_P(Peers, InteropTcp, ::testing::ValuesIn(Peers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
