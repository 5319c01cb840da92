// Our master against an independent slave: a libmodbus RTU server on a pseudo-terminal.
#include "mbmaster.h"
#include "qport/ttyconf.h"

#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <array>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Slave 17 with holding registers 100..299, register n holding 0x4000 + n.
class LibmodbusServer
{
public:
    // Any failure to set up the terminal returns early with Path empty and no thread started;
    // SetUp checks Path for this.
    LibmodbusServer()
    {
        FPty = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = {};
        if (FPty < 0 || grantpt(FPty) != 0 || unlockpt(FPty) != 0 ||
            ptsname_r(FPty, name, sizeof name) != 0)
            return;
        Path = name;
        // Held open so that the server's end does not hang up between masters.
        FHold = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        qtty_configure(FHold, 19200, QTTY_8E1);
        FCtx = modbus_new_rtu(name, 19200, 'E', 8, 1);
        modbus_set_slave(FCtx, 17);
        // modbus_connect is not called: the context is handed the open master side of the
        // terminal, while clients open the other side by its name.
        modbus_set_socket(FCtx, FPty);
        // 100000 microseconds: the receive gives up after 0.1 s without a request, so the loop
        // gets to look at FStop.
        modbus_set_indication_timeout(FCtx, 0, 100000);
        FMap = modbus_mapping_new_start_address(0, 0, 0, 0, 100, 200, 0, 0);
        // The table starts at address 100, so index 0 is register 100 and holds 0x4064.
        for (int i = 0; i < 200; ++i)
            FMap->tab_registers[i] = uint16_t(0x4000 + 100 + i);
        // Started last, because the thread uses FCtx and FMap at once.
        FThread = std::thread([this] { Serve(); });
    }
    ~LibmodbusServer()
    {
        // The thread must be joined before the mapping, the context and the descriptors it works
        // on are released.
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FMap)
            modbus_mapping_free(FMap);
        if (FCtx)
            modbus_free(FCtx);
        for (int fd : {FPty, FHold})
            if (fd >= 0)
                close(fd);
    }
    std::string Path;

private:
    void Serve()
    {
        std::vector<uint8_t> q(MODBUS_RTU_MAX_ADU_LENGTH);
        while (!FStop) {
            const int n = modbus_receive(FCtx, q.data());
            // Timeouts and errors give -1 and frames for other slaves 0; neither is answered.
            // modbus_reply itself builds the exception answers tested below.
            if (n > 0)
                modbus_reply(FCtx, q.data(), n, FMap);
        }
    }
    int FPty = -1, FHold = -1;
    modbus_t* FCtx = nullptr;
    modbus_mapping_t* FMap = nullptr;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

class InteropLibmodbus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Server.Path.empty());
        ASSERT_EQ(openMBmaster(&Master, Server.Path.c_str()), 1);
        ASSERT_EQ(setMBformatAndSpeed(Master, 19200, 2), 0);
        setMBtimeouts(Master, 1000);
        setMBnoRetry(Master, 1);
    }
    void TearDown() override { closeMBmaster(&Master); }
    // As a member it outlives TearDown, so the master is closed while the server still runs.
    LibmodbusServer Server;
    mbmaster* Master = nullptr;
};

TEST_F(InteropLibmodbus, ReadsAndWrites)
{
    std::vector<uint16_t> regs(125);
    // 125 is the most the standard allows in one read; from 100 it ends at register 224.
    ASSERT_EQ(readHRs(Master, 17, 100, 125, regs.data()), MB_DONE);
    EXPECT_EQ(regs[0], 0x4000 + 100);
    EXPECT_EQ(regs[124], 0x4000 + 224);

    std::vector<uint16_t> values(123);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint16_t(i * 7);
    // 123 is the limit for one write. Registers 150 to 272 stay inside the map, which ends at 299.
    ASSERT_EQ(writeHRs(Master, 17, 150, 123, values.data()), MB_DONE);
    ASSERT_EQ(readHRs(Master, 17, 150, 123, regs.data()), MB_DONE);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), regs.begin()));
}

TEST_F(InteropLibmodbus, Exceptions)
{
    // The fill value shows further down that a refused read leaves the buffer alone.
    std::vector<uint16_t> regs(127, 0x1111);
    // Register 50 lies below the first mapped one, 100.
    EXPECT_EQ(readHRs(Master, 17, 50, 2, regs.data()), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(Master), MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
    // libmodbus keeps to the standard's 125: our 127 is refused, not misread.
    EXPECT_EQ(readHRs(Master, 17, 100, 127, regs.data()), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(Master), MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    EXPECT_EQ(regs[0], 0x1111);
    // The line must still be in step after two refusals.
    EXPECT_EQ(readHRs(Master, 17, 100, 1, regs.data()), MB_DONE);
    EXPECT_EQ(regs[0], 0x4000 + 100);
}

TEST_F(InteropLibmodbus, ReportSlaveId)
{
    std::array<uint8_t, MB_REPORT_SLAVE_SIZE> buf;
    // Filled with a non-zero value so that the zero after the text is known to have been written
    // by the call.
    buf.fill(0xEE);
    ASSERT_EQ(readReportSlaveID(Master, 17, buf.data()), MB_DONE);
    // libmodbus answers its fixed server id 180, "running" and its name and version.
    const std::string text = std::string("LMB") + LIBMODBUS_VERSION_STRING;
    // The first byte counts what follows: the id, the run status and the text. A version of five
    // characters gives 2 + 3 + 5 = 10.
    EXPECT_EQ(buf[0], 2 + text.size());
    EXPECT_EQ(buf[1], 180);
    EXPECT_EQ(buf[2], 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&buf[3]), text.size()), text);
    EXPECT_EQ(buf[3 + text.size()], 0) << "zero-padded";
}

} // namespace
