#define _GNU_SOURCE
#include "mbserial.h"
#include "qport/portmap.h"
#include "qport/ttyconf.h"
#include "qport/ttywrite.h"

#include <errno.h>
#include <linux/serial.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* An adapter that takes no byte for this long is stuck. */
#define WRITE_STALL_MS 1000

typedef struct serial_port
{
    int fd;
} serial_port;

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

void* mb_serial_open(const char* path)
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
    set_rs485(fd);
    (void)tcflush(fd, TCIOFLUSH);
    serial_port* p = malloc(sizeof *p);
    if (!p) {
        qport_close(fd);
        errno = ENOMEM;
        return NULL;
    }
    p->fd = fd;
    return p;
}

static int serial_read(void* ctx, uint8_t* buf, int len, int timeout_us)
{
    serial_port* p = ctx;
    struct timespec ts = {timeout_us / 1000000, (long)(timeout_us % 1000000) * 1000};
    struct pollfd pfd = {p->fd, POLLIN, 0};
    for (;;) {
        int r = ppoll(&pfd, 1, &ts, NULL);
        if (r < 0 && errno == EINTR)
            continue; /* waits the whole timeout again; signals are rare here */
        if (r < 0)
            return -1;
        if (r == 0)
            return 0;
        /* A hung-up line (unplugged adapter, closed pseudo-terminal) reads EIO or end of file. */
        ssize_t n = read(p->fd, buf, (size_t)len);
        if (n > 0)
            return (int)n;
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        return -1;
    }
}

static int serial_write(void* ctx, const uint8_t* buf, int len)
{
    serial_port* p = ctx;
    if (qtty_write(p->fd, buf, (size_t)len, WRITE_STALL_MS) != 0)
        return -1;
    /* The response timeout counts from the end of the request, not from its queueing. */
    while (tcdrain(p->fd) != 0)
        if (errno != EINTR)
            return -1;
    return len;
}

static int serial_configure(void* ctx, int baud, int format)
{
    serial_port* p = ctx;
    return baud > 0 && qtty_configure(p->fd, (unsigned)baud, format) == 0 ? 0 : -1;
}

static void serial_close(void* ctx)
{
    serial_port* p = ctx;
    qport_close(p->fd);
    free(p);
}

const mb_transport mb_serial_transport = {serial_read, serial_write, serial_configure,
                                          serial_close};
