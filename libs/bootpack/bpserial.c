/* The serial port through the serial seam of qport. The COM number goes through the program's
 * port map, found as the program finds it. */
#include "bpline.h"
#include "qport/clock.h"
#include "qport/modfolder.h"
#include "qport/portmap.h"
#include "qport/progfolder.h"
#include "qport/serialio.h"

#include <string.h>

#define READ_TIMEOUT_MS 35
/* An adapter that takes no byte for this long is stuck: the update fails instead of hanging. */
#define WRITE_STALL_MS 1000
#define PATH_ROOM 4096

static qserial* port;
static unsigned line_baud;

/* The folder this library is installed in: the parent of its Firmwares folder. The port map
 * then sits where the program keeps it, in that folder or the user's data folder. */
static int program_folder(char* folder, size_t size)
{
    char lib[PATH_ROOM];
    const char* install = NULL;
    if (qport_module_folder((const void*)&program_folder, lib, sizeof lib) == 0 &&
        strcmp(qport_base_name(lib), "Firmwares") == 0 && qport_cut_base_name(lib) == 0)
        install = lib;
    return qport_program_folder(install, folder, size) >= 0 ? 0 : -1;
}

static int serial_open(unsigned com)
{
    char folder[PATH_ROOM], path[PATH_ROOM];
    int have_folder = program_folder(folder, sizeof folder) == 0;
    if (qport_path(have_folder ? folder : NULL, (int)com, path, sizeof path) != 0)
        return -1;
    port = qserial_open(path, 0);
    if (!port)
        return -1;
    /* Pseudo-terminals and some adapters have no modem lines: nothing to do there. */
    (void)qserial_modem(port, QSERIAL_DTR, 0);
    return 0;
}

static void serial_close(void)
{
    qserial_close(port);
    port = NULL;
}

static void serial_set_baud(unsigned baud)
{
    line_baud = baud;
    (void)qserial_configure(port, baud, QTTY_8N1);
}

static void serial_purge(void)
{
    (void)qserial_purge(port);
}

static void serial_set_rts(int on)
{
    (void)qserial_modem(port, QSERIAL_RTS, on);
}

static void serial_write(const uint8_t* data, size_t n)
{
    /* A line that went away or is stuck: the answer will not come either. RTS stays up until
     * the last bit has left the line, which the write waits for. */
    (void)qserial_write(port, data, n, WRITE_STALL_MS);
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
    const long long until = qport_now_us() + READ_TIMEOUT_MS * 1000LL;
    while (got < max) {
        long long end = until;
        if (ends_with(buf, got, tail, tail_len) && qport_now_us() + quiet_us() < end)
            end = qport_now_us() + quiet_us();
        long long left = end - qport_now_us();
        if (left <= 0)
            break;
        const int n = qserial_read(port, buf + got, max - got, (int)left);
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    return got;
}

static void serial_sleep_ms(unsigned ms)
{
    qport_sleep_ms(ms);
}

const bp_line bp_serial_line = {serial_open,  serial_close, serial_set_baud, serial_purge,
                                serial_set_rts, serial_write, serial_read,     serial_sleep_ms};
