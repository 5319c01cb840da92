// The loader on a real tty that stops taking bytes, as a stuck adapter does: the connect fails
// with its status instead of hanging the firmware update.
#include "bootpack.h"
#include "bpline.h"
#include "pty.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(BootpackSerialLine, AStuckLineEndsTheConnectWithAStatus)
{
    TestHome home;
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("ports")));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), home.File(QStringLiteral("ports/COM9"))));
    // The line's buffer is full and nobody reads the far end.
    const int filler =
        open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(filler, &t), 0);
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(filler, TCSANOW, &t), 0);
    // Full once it takes nothing for a while: the system moves bytes on to the far end's
    // buffer in the background.
    const unsigned char junk[4096] = {};
    for (int refused = 0; refused < 5;) {
        if (write(filler, junk, sizeof junk) > 0) {
            refused = 0;
            continue;
        }
        ASSERT_EQ(errno, EAGAIN);
        ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    bp_use_line(nullptr);
    auto connect = std::async(std::launch::async, [] { return SxL_Connect(9, 0); });
    if (connect.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the connect hangs on the stuck line";
        std::_Exit(1); // its thread cannot be got back
    }
    EXPECT_EQ(connect.get(), SXL_NO_BOOTLOADER);
    SxL_Close();
    close(filler);
}

} // namespace
