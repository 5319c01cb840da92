// The master on a tty, as other programs see the line it set up.
#include "mbmaster.h"
#include "pty.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A standard rate is set with its constant, as stty and every other program read it; only the
// other rates of the table are custom speeds.
TEST(SerialPort, StandardRatesAreSetWithTheirConstants)
{
    const struct
    {
        int baud;
        speed_t constant; // BOTHER-style custom speed when 0
    } cases[] = {{300, B300},     {1200, B1200},   {9600, B9600},     {19200, B19200},
                 {38400, B38400}, {57600, B57600}, {115200, B115200}, {921600, B921600},
                 {14400, 0},      {128000, 0},     {256000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        TestPty pty;
        ASSERT_TRUE(pty.IsOpen());
        // Opened before the master takes the port for itself.
        const int other = open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(other, 0);
        mbmaster* m = nullptr;
        ASSERT_EQ(openMBmaster(&m, pty.SlavePath().toLocal8Bit().constData()), 1);
        ASSERT_EQ(setMBformatAndSpeed(m, c.baud, 2), 0);
        termios t{};
        ASSERT_EQ(tcgetattr(other, &t), 0);
        if (c.constant) {
            EXPECT_EQ(cfgetospeed(&t), c.constant);
            EXPECT_EQ(cfgetispeed(&t), c.constant);
        } else {
            // The custom form: BOTHER, which is CBAUDEX with no rate of the table beside it.
            EXPECT_EQ(cfgetospeed(&t), speed_t(CBAUDEX));
        }
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_TRUE(t.c_iflag & INPCK); // the even parity, as a pseudo-terminal keeps it
        closeMBmaster(&m);
        close(other);
    }
}

} // namespace
