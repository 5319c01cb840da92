#include "mbmaster.h"
#include "mbframe.h"
#include "mbserial.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Answers of a slave that may still come to requests whose time ran out. */
typedef struct late_answers
{
    int count;
    int64_t until_us; /* they have had their chance by then */
} late_answers;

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
    late_answers late[256];   /* by slave address */
};

enum
{
    FORMAT_8N1,
    FORMAT_8O1 = 3,
    ROOM = 64,
    SHORTEST_ANSWER = 5 /* an exception answer: address, function, code, CRC */
};

/* How an attempt ended on the line, besides its status. */
enum
{
    LINE_OK,
    LINE_LATE,  /* the time ran out before the answer was complete: the rest may still come */
    LINE_FAILED /* the port failed */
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
 * silent is given up on after the response timeout. Returns the number of bytes thrown away, or
 * -1 when the port failed. */
static int settle(mbmaster *h)
{
    uint8_t junk[ROOM];
    int64_t give_up = now_us() + (int64_t)h->timeout_ms * 1000;
    int thrown = 0;
    for (;;) {
        int64_t wait = h->last_activity_us + t35_us(h) - now_us();
        int n = h->t.read(h->ctx, junk, sizeof junk, wait > 0 ? (int)wait : 0);
        if (n < 0)
            return n;
        if (n == 0)
            return thrown; /* nothing came for the rest of t3.5 */
        thrown += n;
        h->last_activity_us = now_us();
        if (h->last_activity_us > give_up)
            return thrown;
    }
}

/* Reads one answer to r by its expected length. Returns its length, or a status. */
static int receive(mbmaster* h, const mb_request* r, uint8_t* adu, int* line)
{
    int have = 0, need = 3;
    while (have < need) {
        int timeout = have == 0 ? h->timeout_ms * 1000 : char_space_us(h);
        int n = h->t.read(h->ctx, adu + have, need - have, timeout);
        if (n < 0) {
            *line = LINE_FAILED;
            return -MB_OTHER_ERROR;
        }
        if (n == 0) {
            *line = LINE_LATE;
            return have == 0 ? -MB_TIMEOUT : -MB_OTHER_ERROR;
        }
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
        *line = LINE_FAILED;
    return n == 0 ? have : -MB_OTHER_ERROR;
}

/* RTU answers carry no request number: an answer that comes after its request timed out would
 * pass for the answer to the next request of the same shape to that slave. So a new request to
 * that slave waits until its late answers have come and been thrown away, or have had the
 * response timeout once more to come. Other slaves are asked meanwhile without delay: their
 * answers carry their own address, which a late answer never matches. Returns -1 when the port
 * failed. */
static int await_late_answers(mbmaster* h, uint8_t slave)
{
    late_answers* late = &h->late[slave];
    uint8_t junk[ROOM];
    int burst = 0, n = 0;
    while (late->count > 0) {
        const int64_t quiet = h->last_activity_us + t35_us(h);
        const int64_t end = burst > 0 && quiet < late->until_us ? quiet : late->until_us;
        const int64_t left = end - now_us();
        n = left > 0 ? h->t.read(h->ctx, junk, sizeof junk, (int)left) : 0;
        if (n < 0)
            break;
        if (n > 0) {
            h->last_activity_us = now_us();
            burst += n;
            continue;
        }
        if (burst == 0)
            break; /* nothing more came in time */
        if (burst >= SHORTEST_ANSWER)
            --late->count; /* one answer came and went; a shorter burst was noise */
        burst = 0;
    }
    late->count = 0;
    return n < 0 ? -1 : 0;
}

/* One request with its repeats. On MB_DONE adu holds the answer. A repeat is the very same
 * request, so an answer to an earlier attempt of it that arrives while the repeat waits answers
 * it as well; the answers still owed are waited for before the next request to the slave. */
static int exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    if (await_late_answers(h, r->slave) != 0)
        return MB_OTHER_ERROR;
    late_answers* late = &h->late[r->slave];
    int status = MB_OTHER_ERROR;
    const int attempts = h->repeats < 1 ? 1 : h->repeats;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int line = LINE_OK;
        const int thrown = settle(h);
        if (thrown < 0 || h->t.write(h->ctx, r->adu, r->len) != r->len)
            return MB_OTHER_ERROR;
        if (thrown >= SHORTEST_ANSWER && late->count > 0)
            --late->count; /* an earlier attempt's answer came too late for its window */
        h->last_activity_us = now_us();
        const int64_t sent_us = h->last_activity_us;
        int len = receive(h, r, adu, &line);
        if (len > 0) {
            int exception = 0;
            status = mb_check_answer(r, adu, len, &exception);
            if (status == MB_EXCEPTION)
                h->last_exception = exception;
        } else {
            status = -len;
        }
        /* Whichever attempt an answer belonged to, one answer is still owed for each attempt
         * whose time ran out, the last of them up to twice the timeout after it went out. */
        if (line == LINE_LATE)
            ++late->count;
        if (late->count > 0)
            late->until_us = sent_us + 2 * (int64_t)h->timeout_ms * 1000;
        /* An exception is a real answer; a dead port will not come back by repeating. */
        if (status == MB_DONE || status == MB_EXCEPTION || line == LINE_FAILED)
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
