/* termios2 lives in the kernel headers, which clash with glibc's <termios.h>; this file includes
 * only the kernel's view and declares ioctl itself. */
#include "qport/ttyconf.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <errno.h>
#include <string.h>

int ioctl(int fd, unsigned long request, ...);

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
    t.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER | (BOTHER << IBSHIFT);
    if (format == QTTY_8N2)
        t.c_cflag |= CSTOPB;
    else if (format == QTTY_8E1)
        t.c_cflag |= PARENB;
    else if (format == QTTY_8O1)
        t.c_cflag |= PARENB | PARODD;
    memset(t.c_cc, 0, sizeof t.c_cc);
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
