#include "mbmaster.h"
#include "mbframe.h"
#include "mbserial.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

struct mbmaster
{
    mb_transport t;
    void* ctx;
    int baud;
    int format;
    int timeout_ms;
    int repeats;
    int char_space_ms;
    int last_exception;
    int64_t last_activity_us; /* when a byte last went out or came in */
};

enum
{
    FORMAT_8N1,
    FORMAT_8O1 = 3,
    ROOM = 64
};

static int64_t now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

static int bits_per_char(const mbmaster* h)
{
    return h->format == FORMAT_8N1 ? 10 : 11;
}

/* The silence that separates frames: 3.5 characters, fixed at 1.75 ms above 19200 baud. */
static int t35_us(const mbmaster* h)
{
    if (h->baud > 19200)
        return 1750;
    return (int)(3500000LL * bits_per_char(h) / h->baud);
}

/* The gap allowed inside an answer. USB adapters and pseudo-terminals deliver in chunks, so
 * this is far longer than the 1.5 characters of the standard. */
static int char_space_us(const mbmaster* h)
{
    if (h->char_space_ms > 0)
        return h->char_space_ms * 1000;
    int four_chars = (int)(4000000LL * bits_per_char(h) / h->baud);
    return four_chars > 20000 ? four_chars : 20000;
}

/* Waits until the line has been silent for t3.5, throwing away whatever arrives: late answers
 * to earlier requests and noise must never be read as the next answer. A line that never falls
 * silent is given up on after the response timeout. Returns -1 when the port failed. */
static int settle(mbmaster *h)
{
    uint8_t junk[ROOM];
    int64_t give_up = now_us() + (int64_t)h->timeout_ms * 1000;
    for (;;) {
        int64_t wait = h->last_activity_us + t35_us(h) - now_us();
        int n = h->t.read(h->ctx, junk, sizeof junk, wait > 0 ? (int)wait : 0);
        if (n <= 0)
            return n; /* nothing came for the rest of t3.5 */
        h->last_activity_us = now_us();
        if (h->last_activity_us > give_up)
            return 0;
    }
}

/* Reads one answer to r by its expected length. Returns its length, or a status. */
static int receive(mbmaster* h, const mb_request* r, uint8_t* adu, int* port_failed)
{
    int have = 0, need = 3;
    while (have < need) {
        int timeout = have == 0 ? h->timeout_ms * 1000 : char_space_us(h);
        int n = h->t.read(h->ctx, adu + have, need - have, timeout);
        if (n < 0) {
            *port_failed = 1;
            return -MB_OTHER_ERROR;
        }
        if (n == 0)
            return have == 0 ? -MB_TIMEOUT : -MB_OTHER_ERROR;
        h->last_activity_us = now_us();
        have += n;
        if (need == 3 && have >= 3) {
            need = mb_answer_length(r, adu, have);
            if (need < 0)
                return -MB_OTHER_ERROR;
        }
    }
    /* Bytes already waiting behind a complete answer make it over-long. */
    uint8_t extra;
    int n = h->t.read(h->ctx, &extra, 1, 0);
    if (n < 0)
        *port_failed = 1;
    return n == 0 ? have : -MB_OTHER_ERROR;
}

/* One request with its repeats. On MB_DONE adu holds the answer. */
static int exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    int status = MB_OTHER_ERROR;
    const int attempts = h->repeats < 1 ? 1 : h->repeats;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int port_failed = 0;
        if (settle(h) != 0 || h->t.write(h->ctx, r->adu, r->len) != r->len)
            return MB_OTHER_ERROR;
        h->last_activity_us = now_us();
        int len = receive(h, r, adu, &port_failed);
        if (len > 0) {
            int exception = 0;
            status = mb_check_answer(r, adu, len, &exception);
            if (status == MB_EXCEPTION)
                h->last_exception = exception;
        } else {
            status = -len;
        }
        /* An exception is a real answer; a dead port will not come back by repeating. */
        if (status == MB_DONE || status == MB_EXCEPTION || port_failed)
            return status;
    }
    return status;
}

static int valid_block(const mbmaster* h, uint16_t start, uint16_t count, const void* buf)
{
    return h && buf && count >= 1 && count <= MB_MAX_REGS && (uint32_t)start + count <= 0x10000;
}

MBM_API int openMBtransport(mbmaster** handle, const mb_transport* transport, void* ctx)
{
    if (!handle || !transport || !transport->read || !transport->write || !transport->configure ||
        !transport->close)
        return MB_INVALID;
    mbmaster* h = calloc(1, sizeof *h);
    if (!h)
        return MB_INVALID;
    h->t = *transport;
    h->ctx = ctx;
    h->baud = 9600;
    h->format = FORMAT_8N1;
    h->timeout_ms = 500;
    h->repeats = 3;
    h->last_activity_us = now_us();
    *handle = h;
    return 1;
}

MBM_API int openMBmaster(mbmaster** handle, const char* path)
{
    if (!handle || !path || !*path)
        return MB_INVALID;
    void* port = mb_serial_open(path);
    if (!port)
        return MB_INVALID;
    if (openMBtransport(handle, &mb_serial_transport, port) != 1) {
        mb_serial_transport.close(port);
        return MB_INVALID;
    }
    return 1;
}

MBM_API int closeMBmaster(mbmaster** handle)
{
    if (!handle || !*handle)
        return MB_INVALID;
    (*handle)->t.close((*handle)->ctx);
    free(*handle);
    *handle = NULL;
    return 1;
}

MBM_API int setMBformatAndSpeed(mbmaster* h, int baud, int format)
{
    if (!h || baud <= 0 || format < FORMAT_8N1 || format > FORMAT_8O1 ||
        h->t.configure(h->ctx, baud, format) != 0)
        return MB_INVALID;
    h->baud = baud;
    h->format = format;
    return 0;
}

MBM_API int setMBspeed(mbmaster* h, int baud)
{
    return h ? setMBformatAndSpeed(h, baud, h->format) : MB_INVALID;
}

MBM_API int setMBformat(mbmaster* h, int format)
{
    return h ? setMBformatAndSpeed(h, h->baud, format) : MB_INVALID;
}

MBM_API int setMBtimeouts(mbmaster* h, int timeout_ms)
{
    if (!h || timeout_ms <= 0)
        return MB_INVALID;
    h->timeout_ms = timeout_ms;
    return 0;
}

MBM_API int setMBnoRetry(mbmaster* h, int repeats)
{
    if (!h || repeats < 0)
        return MB_INVALID;
    h->repeats = repeats;
    return 0;
}

MBM_API int setCharSpace(mbmaster* h, int char_space_ms)
{
    if (!h || char_space_ms < 0)
        return MB_INVALID;
    h->char_space_ms = char_space_ms;
    return 0;
}

MBM_API int readHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    if (!valid_block(h, start, count, buf))
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_read(&r, slave, start, count);
    int status = exchange(h, &r, adu);
    if (status == MB_DONE)
        mb_read_values(&r, adu, buf);
    return status;
}

MBM_API int writeHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                     const uint16_t* buf)
{
    if (!valid_block(h, start, count, buf))
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_write(&r, slave, start, count, buf);
    return exchange(h, &r, adu);
}

MBM_API int readReportSlaveID(mbmaster* h, uint8_t slave, uint8_t* buf)
{
    if (!h || !buf)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_report_slave(&r, slave);
    int status = exchange(h, &r, adu);
    if (status == MB_DONE)
        mb_report_slave_values(adu, buf);
    return status;
}

MBM_API int getLastExceptionCode(mbmaster* h)
{
    return h ? h->last_exception : MB_INVALID;
}

MBM_API int analizeReportSlaveID(const uint8_t* buf)
{
    if (!buf)
        return MB_INVALID;
    return buf[0] < MB_REPORT_SLAVE_SIZE ? buf[0] : MB_INVALID;
}

MBM_API int getAskStatus(mb_ask* ask)
{
    return ask ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getHRs(mb_ask* ask, uint16_t* out)
{
    return ask && out ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getExceptionCode(mb_ask* ask, uint16_t* code)
{
    return ask && code ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getReportSlaveID(mb_ask* ask, uint8_t* out)
{
    return ask && out ? MB_NO_QUERY : MB_INVALID;
}
