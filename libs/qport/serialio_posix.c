/* A serial port on POSIX: a tty opened exclusively and driven through termios. */
#define _GNU_SOURCE
#include "qport/serialio.h"
#include "qport/portmap.h"
#include "qport/syscalls_posix.h"
#include "qport/ttyconf.h"
#include "qport/ttywrite.h"

#include <errno.h>
#include <linux/serial.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

struct qserial
{
    int fd;
};

/* A port that is not open fails every call, as a closed descriptor would. */
static int closed(const qserial* s)
{
    if (s)
        return 0;
    errno = EBADF;
    return 1;
}

/* USB-serial adapters hold short answers back for up to 16 ms unless asked not to. */
static void set_low_latency(int fd)
{
    struct serial_struct ss;
    if (ioctl(fd, TIOCGSERIAL, &ss) == 0 && !(ss.flags & ASYNC_LOW_LATENCY)) {
        ss.flags |= ASYNC_LOW_LATENCY;
        (void)ioctl(fd, TIOCSSERIAL, &ss);
    }
}

/* Let the kernel switch the RS-485 driver where it can; other adapters switch by themselves. */
static void set_rs485(int fd)
{
    struct serial_rs485 rs;
    if (ioctl(fd, TIOCGRS485, &rs) == 0) {
        rs.flags |= SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
        rs.flags &= ~(uint32_t)SER_RS485_RTS_AFTER_SEND;
        (void)ioctl(fd, TIOCSRS485, &rs);
    }
}

qserial* qserial_open(const char* path, int flags)
{
    int fd = qport_open_exclusive(path);
    if (fd < 0)
        return NULL;
    if (qtty_configure(fd, 9600, QTTY_8N1) != 0) {
        int e = errno;
        qport_close(fd);
        errno = e;
        return NULL;
    }
    set_low_latency(fd);
    if (flags & QSERIAL_RS485)
        set_rs485(fd);
    (void)tcflush(fd, TCIOFLUSH);
    qserial* s = malloc(sizeof *s);
    if (!s) {
        qport_close(fd);
        errno = ENOMEM;
        return NULL;
    }
    s->fd = fd;
    return s;
}

void qserial_close(qserial* s)
{
    if (!s)
        return;
    qport_close(s->fd);
    free(s);
}

int qserial_configure(qserial* s, unsigned baud, int format)
{
    if (closed(s))
        return -1;
    return qtty_configure(s->fd, baud, format);
}

int qserial_write(qserial* s, const void* data, size_t n, int stall_ms)
{
    if (closed(s))
        return -1;
    if (qtty_write(s->fd, data, n, stall_ms) != 0)
        return -1;
    const qport_syscalls* sys = qport_calls();
    while (sys->tcdrain(s->fd) != 0)
        if (errno != EINTR)
            return -1;
    return 0;
}

int qserial_read(qserial* s, void* buf, size_t len, int timeout_us)
{
    if (closed(s))
        return -1;
    const qport_syscalls* sys = qport_calls();
    struct pollfd pfd = {s->fd, POLLIN, 0};
    for (;;) {
        int r = sys->poll(&pfd, 1, timeout_us < 0 ? 0 : timeout_us);
        if (r < 0 && errno == EINTR)
            continue; /* waits the whole timeout again; signals are rare here */
        if (r < 0)
            return -1;
        if (r == 0)
            return 0;
        /* A hung-up line (unplugged adapter, closed pseudo-terminal) reads EIO or end of file. */
        ssize_t n = sys->read(s->fd, buf, len);
        if (n > 0)
            return (int)n;
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        return -1;
    }
}

/* Every write is drained before it returns, so only input can be pending here. Flushing the
 * output as well would do nothing on a serial port, but on a pseudo-terminal it throws away
 * what the far end has not read yet. */
int qserial_purge(qserial* s)
{
    if (closed(s))
        return -1;
    return tcflush(s->fd, TCIFLUSH);
}

int qserial_modem(qserial* s, int line, int on)
{
    if (closed(s))
        return -1;
    int bit = line == QSERIAL_DTR ? TIOCM_DTR : TIOCM_RTS;
    return ioctl(s->fd, on ? TIOCMBIS : TIOCMBIC, &bit);
}
