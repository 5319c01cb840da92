// The Win32 serial code under faults of the port, through its call table: the only outcomes
// are the right answer or a status, never a hang. The port itself is the simulator's, so the
// calls that pass go to a real line.
#include "devsimlines.h"
#include "mbmaster.h"
#include "qport/syscalls_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::atomic<int> Writes{0}, Reads{0};
std::atomic<DWORD> ReadError{0};

// Takes at most one byte per call, as a driver with a full buffer may.
BOOL OneByteAtATime(HANDLE h, const void* buf, DWORD n, DWORD* put)
{
    ++Writes;
    return qport_system_calls.write(h, buf, n < 1 ? n : 1, put);
}

// A converter that takes nothing: the write times out having put no byte.
BOOL TakesNothing(HANDLE, const void*, DWORD, DWORD* put)
{
    ++Writes;
    *put = 0;
    return TRUE;
}

BOOL CountedWrite(HANDLE h, const void* buf, DWORD n, DWORD* put)
{
    ++Writes;
    return qport_system_calls.write(h, buf, n, put);
}

// An adapter pulled out: every read fails with the error it reports.
BOOL Unplugged(HANDLE, void*, DWORD, DWORD* got)
{
    ++Reads;
    *got = 0;
    SetLastError(ReadError);
    return FALSE;
}

// Wine's form of a read whose time ran out: an error rather than 0 bytes.
BOOL TimeoutAsError(HANDLE h, void* buf, DWORD n, DWORD* got)
{
    ++Reads;
    const BOOL ok = qport_system_calls.read(h, buf, n, got);
    if (ok && *got == 0) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    return ok;
}

class WinSerialFaults : public testing::Test
{
protected:
    void SetUp() override
    {
        Writes = 0;
        Reads = 0;
        ASSERT_EQ(openMBmaster(&Master, DevsimCom().c_str()), 1);
        setMBtimeouts(Master, 150);
    }
    void TearDown() override
    {
        qport_use_syscalls(nullptr);
        closeMBmaster(&Master);
    }
    void Use(const qport_syscalls& calls) { qport_use_syscalls(&calls); }
    int ReadMeter(uint16_t* value) { return readHRs(Master, 1, 0x02, 1, value); }

    mbmaster* Master = nullptr;
};

TEST_F(WinSerialFaults, ShortWritesStillSendTheWholeRequest)
{
    const qport_syscalls calls = {qport_system_calls.read, OneByteAtATime,
                                  qport_system_calls.set_timeouts};
    Use(calls);
    uint16_t value = 99;
    ASSERT_EQ(ReadMeter(&value), MB_DONE);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Writes, 8) << "one call per byte of the request";
}

TEST_F(WinSerialFaults, AStuckConverterEndsTheRequestWithoutRepeats)
{
    const qport_syscalls calls = {qport_system_calls.read, TakesNothing,
                                  qport_system_calls.set_timeouts};
    Use(calls);
    setMBnoRetry(Master, 3);
    uint16_t value = 99;
    EXPECT_EQ(ReadMeter(&value), MB_OTHER_ERROR);
    EXPECT_EQ(value, 99) << "no data from a request that never went out";
    EXPECT_EQ(Writes, 1);
}

TEST_F(WinSerialFaults, AnUnpluggedAdapterIsAStatusForEachOfItsErrors)
{
    const qport_syscalls calls = {Unplugged, CountedWrite, qport_system_calls.set_timeouts};
    for (DWORD error : {DWORD(ERROR_ACCESS_DENIED), DWORD(ERROR_BAD_COMMAND),
                        DWORD(ERROR_GEN_FAILURE), DWORD(ERROR_DEVICE_NOT_CONNECTED)}) {
        SCOPED_TRACE(error);
        ReadError = error;
        Writes = 0;
        Use(calls);
        setMBnoRetry(Master, 3);
        uint16_t value = 99;
        EXPECT_EQ(ReadMeter(&value), MB_OTHER_ERROR);
        EXPECT_EQ(value, 99);
        EXPECT_LE(Writes, 1) << "a port that is gone is not asked again";
        qport_use_syscalls(nullptr);
        // What the real line holds meanwhile (the meter's answer) is thrown away next time.
        ASSERT_EQ(ReadMeter(&value), MB_DONE);
    }
}

TEST_F(WinSerialFaults, ATimeoutReportedAsAnErrorIsATimeout)
{
    const qport_syscalls calls = {TimeoutAsError, qport_system_calls.write,
                                  qport_system_calls.set_timeouts};
    Use(calls);
    setMBnoRetry(Master, 1);
    uint16_t value = 99;
    EXPECT_EQ(readHRs(Master, 42, 0x02, 1, &value), MB_TIMEOUT);
    EXPECT_EQ(ReadMeter(&value), MB_DONE);
    EXPECT_EQ(value, 0);
    EXPECT_GT(Reads, 0);
}

} // namespace
