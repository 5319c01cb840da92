// The serial seam on POSIX under the system calls' faults (EINTR, EAGAIN, EIO, short writes),
// put in through its call table: the only outcomes are every byte delivered or a status.
#include "pty.h"
#include "qport/serialio.h"
#include "qport/syscalls_posix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// Each call of a kind fails in turn as the script says (0: passes on to the system).
struct Faults
{
    // Each list holds errno values used up in order, with its own position beside it. A test may
    // assign a new list only while the position still fits: it is not set back.
    std::vector<int> Write, Read, Poll;
    size_t WriteAt = 0, ReadAt = 0, PollAt = 0;
    bool ShortWrites = false;
};
// The call table holds plain functions without a context argument, so they reach the running
// test's script through this pointer.
Faults* Now = nullptr;

// Past the end of the script the answer is 0, so later calls reach the system.
int Next(std::vector<int>& script, size_t& at)
{
    return at < script.size() ? script[at++] : 0;
}

ssize_t FaultyWrite(int fd, const void* buf, size_t n)
{
    if (const int e = Next(Now->Write, Now->WriteAt)) {
        errno = e;
        return -1;
    }
    // Calls the system table directly, as going through the table in use would lead back here.
    // With ShortWrites one byte is taken per call, so eight bytes need eight successful writes.
    return qport_system_calls.write(fd, buf, Now->ShortWrites && n > 1 ? 1 : n);
}

ssize_t FaultyRead(int fd, void* buf, size_t n)
{
    if (const int e = Next(Now->Read, Now->ReadAt)) {
        errno = e;
        return -1;
    }
    return qport_system_calls.read(fd, buf, n);
}

int FaultyPoll(pollfd* fds, nfds_t n, int64_t timeout_us)
{
    if (const int e = Next(Now->Poll, Now->PollAt)) {
        errno = e;
        return -1;
    }
    return qport_system_calls.poll(fds, n, timeout_us);
}

const qport_syscalls Faulty = {FaultyRead, FaultyWrite, FaultyPoll, qport_system_calls.tcdrain};

class SerialSeam : public testing::Test
{
protected:
    // The port is opened before the faulty table is put in, so the scripts apply to the test's own
    // calls and not to opening.
    void SetUp() override
    {
        ASSERT_TRUE(Pty.IsOpen());
        Port = qserial_open(Pty.SlavePath().toLocal8Bit().constData(), 0);
        ASSERT_NE(Port, nullptr);
        Now = &F;
        qport_use_syscalls(&Faulty);
    }
    void TearDown() override
    {
        // The system's table must be back before Now is cleared, since the faulty functions follow
        // that pointer unchecked. Closing then runs without faults.
        qport_use_syscalls(nullptr);
        Now = nullptr;
        qserial_close(Port);
    }
    // Tries up to 100 times with a pause of 1 ms after each empty read, so missing bytes give a
    // shorter result and not an endless wait. This needs a non-blocking master.
    std::vector<unsigned char> Heard(size_t n)
    {
        std::vector<unsigned char> got(n);
        size_t have = 0;
        for (int i = 0; i < 100 && have < n; ++i) {
            const ssize_t r = ::read(Pty.Master(), got.data() + have, n - have);
            if (r > 0)
                have += size_t(r);
            else
                usleep(1000);
        }
        got.resize(have);
        return got;
    }

    TestPty Pty;
    qserial* Port = nullptr;
    Faults F;
};

const std::vector<unsigned char> Request{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD};

TEST_F(SerialSeam, InterruptedFullAndShortWritesStillDeliverEveryByte)
{
    // Without O_NONBLOCK, Heard would hang in read if bytes were missing, and the test would never
    // fail.
    fcntl(Pty.Master(), F_SETFL, fcntl(Pty.Master(), F_GETFL) | O_NONBLOCK);
    F.Write = {EINTR, EAGAIN, EINTR};
    F.Poll = {EINTR}; // the wait for room after EAGAIN
    F.ShortWrites = true;
    ASSERT_EQ(qserial_write(Port, Request.data(), Request.size(), 100), 0);
    EXPECT_EQ(Heard(Request.size()), Request);
}

TEST_F(SerialSeam, ALineThatWentAwayIsAStatus)
{
    F.Write = {EIO};
    errno = 0;
    EXPECT_EQ(qserial_write(Port, Request.data(), Request.size(), 100), -1);
    EXPECT_EQ(errno, EIO);

    // A waiting byte lets the port's wait succeed, so that read is reached and its scripted EIO is
    // what ends the call.
    ASSERT_EQ(::write(Pty.Master(), "x", 1), 1);
    F.Read = {EIO};
    unsigned char b;
    EXPECT_EQ(qserial_read(Port, &b, 1, 100000), -1);
}

TEST_F(SerialSeam, InterruptedAndSpuriousReadsGoOnWaiting)
{
    ASSERT_EQ(::write(Pty.Master(), "ab", 2), 2);
    F.Poll = {EINTR};
    // The two bytes are already there, but the wait is interrupted once and two reads fail; the
    // call has to try again within its time and still return both.
    F.Read = {EAGAIN, EINTR};
    unsigned char got[2] = {};
    ASSERT_EQ(qserial_read(Port, got, 2, 200000), 2);
    EXPECT_EQ(got[0], 'a');
    EXPECT_EQ(got[1], 'b');
    // Nothing waiting is a timeout, not an error.
    EXPECT_EQ(qserial_read(Port, got, 2, 10000), 0);
}

// A null port must be refused with a status before anything is done with it, and closing one has
// to return quietly.
TEST(SerialSeamClosed, APortThatIsNotOpenFailsEveryCall)
{
    unsigned char b = 0;
    errno = 0;
    EXPECT_EQ(qserial_read(nullptr, &b, 1, 0), -1);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(qserial_write(nullptr, &b, 1, 10), -1);
    EXPECT_EQ(qserial_configure(nullptr, 9600, QTTY_8N1), -1);
    EXPECT_EQ(qserial_purge(nullptr), -1);
    EXPECT_EQ(qserial_modem(nullptr, QSERIAL_RTS, 1), -1);
    qserial_close(nullptr);
}

} // namespace
