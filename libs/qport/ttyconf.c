/* termios2 lives in the kernel headers, which clash with glibc's <termios.h>; this file includes
 * only the kernel's view and declares ioctl itself. */
#include "qport/ttyconf.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <errno.h>
#include <stddef.h>
#include <string.h>

int ioctl(int fd, unsigned long request, ...);

/* The constant of a standard rate; BOTHER, the custom form, for any other. Whatever reads the
 * line's settings (stty, another program, a driver that knows only the table) sees a standard
 * rate as that rate, which it would not in the custom form. */
static tcflag_t speed_constant(unsigned baud)
{
    static const struct
    {
        unsigned baud;
        tcflag_t constant;
    } standard[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},
        {150, B150},         {200, B200},         {300, B300},         {600, B600},
        {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
        {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
        {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000}};
    for (size_t i = 0; i < sizeof standard / sizeof standard[0]; ++i)
        if (standard[i].baud == baud)
            return standard[i].constant;
    return BOTHER;
}

int qtty_configure(int fd, unsigned baud, int format)
{
    if (baud == 0 || format < QTTY_8N1 || format > QTTY_8O1) {
        errno = EINVAL;
        return -1;
    }
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0)
        return -1;
    /* Parity is checked on input, so a character that arrives damaged never passes for data.
     * A pseudo-terminal clears PARENB but keeps INPCK, which lets its far end tell the format. */
    t.c_iflag = IGNBRK | (format == QTTY_8E1 || format == QTTY_8O1 ? INPCK : 0);
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cflag &= ~(CBAUD | CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | (CBAUD << IBSHIFT));
    const tcflag_t speed = speed_constant(baud);
    t.c_cflag |= CS8 | CREAD | CLOCAL | speed | (speed << IBSHIFT);
    if (format == QTTY_8N2)
        t.c_cflag |= CSTOPB;
    else if (format == QTTY_8E1)
        t.c_cflag |= PARENB;
    else if (format == QTTY_8O1)
        t.c_cflag |= PARENB | PARODD;
    memset(t.c_cc, 0, sizeof t.c_cc);
    /* Read for BOTHER only; the system fills them in from a constant. */
    t.c_ispeed = baud;
    t.c_ospeed = baud;
    return ioctl(fd, TCSETS2, &t);
}

/* A pseudo-terminal shows parity only through input checking. */
static int parity_on(const struct termios2* t)
{
    return (t->c_cflag & PARENB) || (t->c_iflag & INPCK);
}

int qtty_line(int fd, unsigned* baud, int* bits_per_char)
{
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0)
        return -1;
    if (baud)
        *baud = t.c_ospeed;
    if (bits_per_char) {
        int data = 5 + (int)((t.c_cflag & CSIZE) >> 4);
        *bits_per_char = 1 + data + (parity_on(&t) ? 1 : 0) + ((t.c_cflag & CSTOPB) ? 2 : 1);
    }
    return 0;
}

int qtty_format(int fd, int* format)
{
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0)
        return -1;
    if (format) {
        if (parity_on(&t))
            *format = (t.c_cflag & PARODD) ? QTTY_8O1 : QTTY_8E1;
        else
            *format = (t.c_cflag & CSTOPB) ? QTTY_8N2 : QTTY_8N1;
    }
    return 0;
}
