// The bounded write that the master library and the firmware loader share: a tty that stops
// taking bytes ends the write with a status instead of holding it for ever.
#include "pty.h"
#include "qport/ttywrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int StallMs = 100;

// The slave side as a port opens it: non-blocking, raw.
int OpenPort(const TestPty& pty)
{
    const int fd = open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (fd >= 0 && tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

std::vector<unsigned char> Block(size_t size)
{
    std::vector<unsigned char> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return data;
}

TEST(TtyWrite, AFarEndThatNeverReadsEndsTheWriteOnceTheBufferIsFull)
{
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    const int port = OpenPort(pty);
    ASSERT_GE(port, 0);
    // Far more than any buffer of the line holds.
    const std::vector<unsigned char> data = Block(4 << 20);
    errno = 0;
    EXPECT_EQ(qtty_write(port, data.data(), data.size(), StallMs), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    // The bytes taken before are there for the far end, from the first on.
    unsigned char first[16] = {};
    ASSERT_EQ(read(pty.Master(), first, sizeof first), ssize_t(sizeof first));
    EXPECT_TRUE(std::equal(first, first + sizeof first, data.begin()));
    close(port);
}

TEST(TtyWrite, ALineThatTakesBytesSlowlyGetsThemAll)
{
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    const int port = OpenPort(pty);
    ASSERT_GE(port, 0);
    const std::vector<unsigned char> data = Block(512 << 10);
    std::vector<unsigned char> heard;
    std::thread reader([&] {
        // A little at a time, each pause well within the bound.
        while (heard.size() < data.size()) {
            pollfd p{pty.Master(), POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                return;
            unsigned char chunk[4096];
            const ssize_t n = read(pty.Master(), chunk, sizeof chunk);
            if (n <= 0)
                return;
            heard.insert(heard.end(), chunk, chunk + n);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_EQ(qtty_write(port, data.data(), data.size(), StallMs), 0);
    reader.join();
    EXPECT_EQ(heard, data);
    close(port);
}

TEST(TtyWrite, AHungUpLineIsAnErrorAtOnce)
{
    auto pty = std::make_unique<TestPty>();
    ASSERT_TRUE(pty->IsOpen());
    const int port = OpenPort(*pty);
    ASSERT_GE(port, 0);
    pty.reset(); // the far end goes, as an unplugged adapter does
    const unsigned char request[8] = {1, 3, 0, 0, 0, 1, 0x84, 0x0A};
    errno = 0;
    EXPECT_EQ(qtty_write(port, request, sizeof request, StallMs), -1);
    EXPECT_EQ(errno, EIO);
    close(port);
}

} // namespace
