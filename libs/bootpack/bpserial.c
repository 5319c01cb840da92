/* The serial port through termios. The COM number goes through the program's port map, found
 * as the program finds it. */
#define _GNU_SOURCE
#include "bpline.h"
#include "qport/portmap.h"
#include "qport/progfolder.h"
#include "qport/ttyconf.h"
#include "qport/ttywrite.h"

#include <dlfcn.h>
#include <errno.h>
#include <libgen.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#define READ_TIMEOUT_MS 35
/* An adapter that takes no byte for this long is stuck: the update fails instead of hanging. */
#define WRITE_STALL_MS 1000

static int fd = -1;
static unsigned line_baud;

/* The folder this library is installed in: the parent of its Firmwares/ folder. The port map
 * then sits where the program keeps it, in that folder or the user's data folder. */
static int program_folder(char* folder, size_t size)
{
    Dl_info info;
    char lib[PATH_MAX];
    const char* install = NULL;
    if (dladdr((void*)&program_folder, &info) && info.dli_fname && realpath(info.dli_fname, lib)) {
        char* dir = dirname(lib); /* .../Firmwares */
        if (strcmp(basename(dir), "Firmwares") == 0)
            install = dirname(dir);
    }
    return qport_program_folder(install, folder, size) >= 0 ? 0 : -1;
}

static void modem_line(int bit, int on)
{
    /* Pseudo-terminals and some adapters have no modem lines: nothing to do there. */
    (void)ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit);
}

static int serial_open(unsigned com)
{
    char folder[PATH_MAX], path[PATH_MAX];
    int have_folder = program_folder(folder, sizeof folder) == 0;
    if (qport_path(have_folder ? folder : NULL, (int)com, path, sizeof path) != 0)
        return -1;
    fd = qport_open_exclusive(path);
    if (fd < 0)
        return -1;
    modem_line(TIOCM_DTR, 0);
    return 0;
}

static void serial_close(void)
{
    qport_close(fd);
    fd = -1;
}

static void serial_set_baud(unsigned baud)
{
    line_baud = baud;
    (void)qtty_configure(fd, baud, QTTY_8N1);
}

/* Every write is drained before it returns, so only input can be pending here. Flushing the
 * output as well would do nothing on a serial port, but on a pseudo-terminal it throws away
 * what the far end has not read yet, such as the quit request just sent. */
static void serial_purge(void)
{
    (void)tcflush(fd, TCIFLUSH);
}

static void serial_set_rts(int on)
{
    modem_line(TIOCM_RTS, on);
}

static void serial_write(const uint8_t* data, size_t n)
{
    /* A line that went away or is stuck: the answer will not come either. */
    if (qtty_write(fd, data, n, WRITE_STALL_MS) != 0)
        return;
    /* RTS must stay up until the last bit has left the line. */
    (void)tcdrain(fd);
}

static long long now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

/* How long the line stays quiet after a whole answer before it counts as over: three
 * characters, but at least a millisecond for the scheduling of adapters and terminals. */
static long long quiet_us(void)
{
    long long three_chars = 3LL * 10 * 1000000 / (line_baud ? line_baud : 19200);
    return three_chars > 1000 ? three_chars : 1000;
}

static int ends_with(const uint8_t* buf, size_t n, const uint8_t* tail, size_t tail_len)
{
    return tail_len > 0 && n >= tail_len && memcmp(buf + n - tail_len, tail, tail_len) == 0;
}

static size_t serial_read(uint8_t* buf, size_t max, const uint8_t* tail, size_t tail_len)
{
    size_t got = 0;
    const long long until = now_us() + READ_TIMEOUT_MS * 1000LL;
    while (got < max) {
        long long end = until;
        if (ends_with(buf, got, tail, tail_len) && now_us() + quiet_us() < end)
            end = now_us() + quiet_us();
        long long left = end - now_us();
        if (left <= 0)
            break;
        struct pollfd p = {fd, POLLIN, 0};
        struct timespec ts = {(time_t)(left / 1000000), (long)(left % 1000000) * 1000};
        int r = ppoll(&p, 1, &ts, NULL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0 || (p.revents & (POLLERR | POLLNVAL)))
            break;
        ssize_t n = read(fd, buf + got, max - got);
        if (n > 0)
            got += (size_t)n;
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return got;
}

static void serial_sleep_ms(unsigned ms)
{
    struct timespec ts = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

const bp_line bp_serial_line = {serial_open,  serial_close, serial_set_baud, serial_purge,
                                serial_set_rts, serial_write, serial_read,     serial_sleep_ms};
