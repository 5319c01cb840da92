#include "mbmaster.h"
#include "mbframe.h"
#include "mbnet.h"
#include "mbserial.h"
#include "mbsniff.h"
#include "mbtcp.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Answers of a slave that may still come to requests whose time ran out. */
typedef struct late_answers
{
    int count;
    int64_t until_us; /* they have had their chance by then */
} late_answers;

/* Modbus TCP requests whose answers did not come, remembered at most. */
enum
{
    OWED_MAX = 32
};

/* A Modbus TCP request whose answer did not come: its id, and the unit and function an answer
 * to it carries. */
typedef struct owed_answer
{
    uint16_t tid;
    uint8_t unit;
    uint8_t function;
} owed_answer;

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

    /* A network line's; net is NULL on other lines. */
    const mb_net* net;
    int connect_timeout_ms;
    int connections;   /* made so far */
    uint16_t next_tid; /* Modbus TCP's transaction id */
    int owed_count;
    owed_answer owed[OWED_MAX]; /* requests whose answers may still come, oldest first */

    mb_monitor monitor;
    void* monitor_ctx;
    mb_sniffer* sniffer; /* made by the first listenMB */
    int64_t heard_us;    /* when it last heard a byte */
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

/* ---- The capture point ---- */

static int64_t wall_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

/* Shows a frame to the monitor; sent_us, when not 0, is when its request went out. */
static void show(const mbmaster* h, int outcome, int wire, const uint8_t* data, int len,
                 int exception, int64_t sent_us)
{
    if (!h->monitor)
        return;
    const int64_t waited = sent_us ? now_us() - sent_us : 0;
    const mb_frame f = {wall_us(), outcome, wire, exception,
                        waited > INT_MAX ? INT_MAX : (int)waited, data, len};
    h->monitor(h->monitor_ctx, &f);
}

/* What became of an answer of len bytes that ended an attempt with status. */
static int outcome_of(int status, int len)
{
    switch (status) {
    case MB_DONE:
        return MB_FRAME_ANSWER;
    case MB_EXCEPTION:
        return MB_FRAME_EXCEPTION;
    case MB_CRC_ERROR:
        return MB_FRAME_CRC_ERROR;
    default:
        return status == MB_TIMEOUT && len == 0 ? MB_FRAME_TIMEOUT : MB_FRAME_BAD;
    }
}

/* Bytes thrown away, gathered until their burst ends; what goes beyond the buffer is counted
 * by nobody, the burst is shown cut. */
typedef struct junk_burst
{
    uint8_t data[MB_MAX_ADU];
    int len;
} junk_burst;

static void junk_add(junk_burst* j, const uint8_t* data, int n)
{
    const int room = (int)sizeof j->data - j->len;
    const int take = n < room ? n : room;
    memcpy(j->data + j->len, data, (size_t)take);
    j->len += take;
}

static void junk_show(const mbmaster* h, junk_burst* j, int wire)
{
    if (j->len > 0)
        show(h, MB_FRAME_DISCARDED, wire, j->data, j->len, 0, 0);
    j->len = 0;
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
static int settle(mbmaster* h)
{
    uint8_t junk[ROOM];
    junk_burst burst = {.len = 0};
    int64_t give_up = now_us() + (int64_t)h->timeout_ms * 1000;
    int thrown = 0;
    for (;;) {
        int64_t wait = h->last_activity_us + t35_us(h) - now_us();
        int n = h->t.read(h->ctx, junk, sizeof junk, wait > 0 ? (int)wait : 0);
        if (n > 0) {
            thrown += n;
            junk_add(&burst, junk, n);
            h->last_activity_us = now_us();
        }
        /* Nothing came for the rest of t3.5, or the line never falls silent. */
        if (n <= 0 || h->last_activity_us > give_up) {
            junk_show(h, &burst, MB_WIRE_RTU);
            return n < 0 ? n : thrown;
        }
    }
}

/* Reads one answer to r by its expected length. Returns its length, or a status; *got is the
 * number of bytes in adu either way. */
static int receive(mbmaster* h, const mb_request* r, uint8_t* adu, int* line, int* got)
{
    *got = 0;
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
        *got = have;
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
    if (n > 0 && have < MB_MAX_ADU)
        adu[(*got)++] = extra;
    return n == 0 ? have : -MB_OTHER_ERROR;
}

/* ---- Network lines ----
 *
 * A network line keeps one connection to its peer: the first request makes it, and after it
 * dropped the next request makes a new one. Over TCP an answer can no longer end by the silence
 * behind it: the stream keeps no gaps between characters, and a device server may deliver an
 * answer in pieces or two frames at once. So every answer ends by its length, an RTU frame by
 * what its function and byte count say, a Modbus TCP frame by the length in its header, and all
 * of it has the response timeout from the request's going out to arrive.
 *
 * A late answer never passes for the answer to another request. Whatever arrived while no
 * request ran is stale and is thrown away before the next request goes out, on both kinds of
 * line. An answer that comes later still, once the next request has gone out, cannot be told
 * by its shape: RTU frames carry no request number, and gateways that put their own id on their
 * answers take Modbus TCP's away (see receive_mbap). So after a timeout the next request to
 * that slave waits for its late answers, as on a serial line, and throws them away. */

/* How a network attempt ended, besides its status. */
enum
{
    NET_STOP = 1,  /* the connection failed or the request was interrupted: no repeat */
    NET_ASTRAY = 2 /* a frame was cut off or made no sense: the stream is out of step */
};

static int net_wire(const mbmaster* h)
{
    return h->net->framing == MB_FRAMING_MBAP ? MB_WIRE_MBAP : MB_WIRE_RTU;
}

/* RTU answers carry no request number: an answer that comes after its request timed out would
 * pass for the answer to the next request of the same shape to that slave. So a new request to
 * that slave waits until its late answers have come and been thrown away, or have had the
 * response timeout once more to come. Other slaves are asked meanwhile without delay: their
 * answers carry their own address, which a late answer never matches. Returns 0, or the read's
 * status when the port failed (on a network line: -1 when the connection went,
 * MB_READ_INTERRUPTED when the wait was interrupted). */
static int await_late_answers(mbmaster* h, uint8_t slave)
{
    late_answers* late = &h->late[slave];
    uint8_t junk[ROOM];
    junk_burst heard = {.len = 0};
    const int wire = h->net ? net_wire(h) : MB_WIRE_RTU;
    /* A stream keeps no gaps: a device server may pass an answer on in pieces, far apart. */
    const int gap_us = h->net ? char_space_us(h) : t35_us(h);
    int burst = 0, n = 0;
    while (late->count > 0) {
        const int64_t quiet = h->last_activity_us + gap_us;
        const int64_t end = burst > 0 && quiet < late->until_us ? quiet : late->until_us;
        const int64_t left = end - now_us();
        n = left > 0 ? h->t.read(h->ctx, junk, sizeof junk, (int)left) : 0;
        if (n < 0)
            break;
        if (n > 0) {
            h->last_activity_us = now_us();
            burst += n;
            junk_add(&heard, junk, n);
            continue;
        }
        if (burst == 0)
            break; /* nothing more came in time */
        junk_show(h, &heard, wire);
        if (burst >= SHORTEST_ANSWER)
            --late->count; /* one answer came and went; a shorter burst was noise */
        burst = 0;
    }
    late->count = 0;
    junk_show(h, &heard, wire);
    return n < 0 ? n : 0;
}

/* Takes the owed request of id tid off the list when frame (MBAP, its unit and function after
 * the header) can be its answer; frame NULL takes it whatever the frame. */
static int owed_take(mbmaster* h, uint16_t tid, const uint8_t* frame)
{
    for (int i = 0; i < h->owed_count; ++i) {
        const owed_answer* o = &h->owed[i];
        if (o->tid != tid)
            continue;
        /* A gateway that puts one id on every answer makes an answer of another unit or function
         * look like this one's: it cannot be. */
        if (frame &&
            (frame[MB_MBAP_HEADER - 1] != o->unit || (frame[MB_MBAP_HEADER] & 0x7F) != o->function))
            return 0;
        memmove(h->owed + i, h->owed + i + 1, (size_t)(h->owed_count - i - 1) * sizeof *o);
        --h->owed_count;
        return 1;
    }
    return 0;
}

/* Answers owed longer than the last OWED_MAX are given up on. */
static void owed_add(mbmaster* h, uint16_t tid, const mb_request* r)
{
    if (h->owed_count == OWED_MAX) {
        memmove(h->owed, h->owed + 1, (OWED_MAX - 1) * sizeof h->owed[0]);
        --h->owed_count;
    }
    const owed_answer o = {tid, r->slave, r->function};
    h->owed[h->owed_count++] = o;
}

/* Reads len bytes: the first by first_us, the rest by deadline_us. Returns how many came; when
 * the connection failed or the wait was interrupted, *failed gets the read's status. */
static int net_read(mbmaster* h, uint8_t* buf, int len, int64_t first_us, int64_t deadline_us,
                    int* failed)
{
    int have = 0;
    while (have < len) {
        int64_t left = (have == 0 ? first_us : deadline_us) - now_us();
        left = left < 0 ? 0 : left > INT_MAX ? INT_MAX : left;
        const int n = h->t.read(h->ctx, buf + have, len - have, (int)left);
        if (n < 0)
            *failed = n;
        if (n <= 0)
            break;
        have += n;
    }
    return have;
}

/* Makes sure the line is connected and throws away what arrived since the last exchange.
 * 0, or -1 when the line cannot be connected or the request was interrupted. */
static int net_ready(mbmaster* h)
{
    for (;;) {
        const int connected = h->net->connect(h->ctx, h->connect_timeout_ms);
        if (connected < 0)
            return -1;
        if (connected > 0) {
            if (h->connections < INT_MAX)
                ++h->connections;
            h->owed_count = 0; /* what the old connection owed never comes on this one */
        }
        /* A peer that never stops sending is given up on after the response timeout. */
        const int64_t give_up = now_us() + (int64_t)h->timeout_ms * 1000;
        uint8_t junk[ROOM];
        junk_burst stale = {.len = 0};
        int n;
        while ((n = h->t.read(h->ctx, junk, sizeof junk, 0)) > 0) {
            junk_add(&stale, junk, n);
            if (now_us() >= give_up)
                break;
        }
        junk_show(h, &stale, net_wire(h));
        if (n >= 0)
            return 0;
        /* Device servers close connections that stay idle: a connection that closed while the
         * line rested is made anew at once; a new one that closes at once is a failure. */
        if (n == MB_READ_INTERRUPTED || connected > 0)
            return -1;
    }
}

/* Reads the answer to a Modbus TCP request whose attempts went out with the ids first up to
 * last, the id of this attempt. Returns the answer's length in RTU form in adu, or a status.
 * *own tells whether this attempt has had its answer; *net gets NET_ flags.
 *
 * Which frame is the answer:
 * - One with the id of an attempt of this request. An answer to an earlier attempt that comes in
 *   the window of a repeat answers the very same request.
 * - Not one with an owed id, the id of an earlier request whose answer did not come, with that
 *   request's unit and function: that is its late answer. It is thrown away, and reading goes
 *   on within the response timeout. With another unit or function it cannot be that answer.
 * - One with another id when it fits the request (unit, function, length, for a write the echo
 *   of start and count) and no frame with this request's id is waiting right behind it: some
 *   gateways do not echo the id but put their own, a constant, often 0. Anything else with
 *   another id is thrown away.
 * An owed id with the owed request's unit and function is never taken as a gateway's own,
 * however well its frame fits: it is the late answer. Since ids owed are only those of requests
 * that went unanswered, a gateway whose constant happens to be the id of an answered request still
 * gets through; one whose constant is owed by a request to the same unit and function loses one
 * answer, then the id is no longer owed. A rewriting gateway's late answers look like its answers
 * on time: the wait for late answers before the next request to that unit keeps those out (see
 * await_late_answers).
 * The frame taken, as it came, is left in raw (MB_MAX_MBAP bytes), its length in *raw_len; the
 * monitor is shown the frames thrown away. */
static int receive_mbap(mbmaster* h, const mb_request* r, uint16_t first, uint16_t last,
                        uint8_t* adu, uint8_t* raw, int* raw_len, int* own, int* net)
{
    const int64_t deadline = now_us() + (int64_t)h->timeout_ms * 1000;
    uint8_t frame[MB_MAX_MBAP];
    int held = 0; /* the length of a fitting answer with another id, kept in adu and raw */
    *raw_len = 0;
    for (int frames = 0;; ++frames) {
        if (frames > 0 && now_us() >= deadline) /* frames that answer nothing keep coming */
            return held ? held : -MB_TIMEOUT;
        /* With an answer in hand, only a frame that has already begun to arrive is read. */
        int failed = 0;
        int n = net_read(h, frame, MB_MBAP_HEADER, held ? now_us() : deadline, deadline, &failed);
        const int body = n == MB_MBAP_HEADER ? mb_mbap_body_length(frame) : -1;
        if (body >= 0)
            n += net_read(h, frame + MB_MBAP_HEADER, body, deadline, deadline, &failed);
        if (failed)
            *net |= NET_STOP;
        if (failed == MB_READ_INTERRUPTED)
            return -MB_OTHER_ERROR; /* even with an answer in hand: the caller wants to stop */
        if (n > 0 && n != MB_MBAP_HEADER + body)
            *net |= NET_ASTRAY;
        if (n == 0 || *net) {
            if (held) {
                if (n > 0)
                    show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0);
                return held;
            }
            memcpy(raw, frame, (size_t)n);
            *raw_len = n;
            return n == 0 && !failed ? -MB_TIMEOUT : -MB_OTHER_ERROR;
        }
        if (mb_mbap_protocol(frame) != 0) {
            show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0); /* not Modbus */
            continue;
        }

        const uint16_t tid = mb_mbap_tid(frame);
        if ((uint16_t)(tid - first) <= (uint16_t)(last - first)) {
            owed_take(h, tid, NULL);
            *own = tid == last;
            if (held)
                show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, raw, *raw_len, 0, 0);
            memcpy(raw, frame, (size_t)n);
            *raw_len = n;
            return mb_mbap_to_rtu(frame, n, adu);
        }
        if (owed_take(h, tid, frame)) {
            show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0); /* a late answer */
            continue;
        }
        uint8_t rtu[MB_MAX_ADU];
        const int len = mb_mbap_to_rtu(frame, n, rtu);
        int exception = 0;
        const int fits = mb_check_answer(r, rtu, len, &exception);
        if ((fits == MB_DONE || fits == MB_EXCEPTION) && !held) {
            memcpy(adu, rtu, (size_t)len);
            memcpy(raw, frame, (size_t)n);
            *raw_len = n;
            held = len;
            *own = 1;
        } else {
            show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0);
        }
    }
}

/* Reads an RTU answer to r from the stream by its length. Returns its length, or a status;
 * *got is the number of bytes in adu either way; *net gets NET_ flags. */
static int receive_stream(mbmaster* h, const mb_request* r, uint8_t* adu, int* got, int* net)
{
    const int64_t deadline = now_us() + (int64_t)h->timeout_ms * 1000;
    int failed = 0;
    int have = net_read(h, adu, 3, deadline, deadline, &failed);
    const int need = have == 3 ? mb_answer_length(r, adu, 3) : -1;
    if (need > 0)
        have += net_read(h, adu + 3, need - 3, deadline, deadline, &failed);
    *got = have;
    if (failed)
        *net |= NET_STOP;
    if (have == 0)
        return failed ? -MB_OTHER_ERROR : -MB_TIMEOUT;
    /* Bytes that cannot begin an answer: whatever follows them goes with the next drain. */
    if (have == 3 && need < 0)
        return -MB_OTHER_ERROR;
    if (have != need) {
        *net |= NET_ASTRAY;
        return -MB_OTHER_ERROR;
    }
    return need;
}

/* One request with its repeats over a network line. On MB_DONE adu holds the answer in RTU
 * form. */
static int net_exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    const int mbap = h->net->framing == MB_FRAMING_MBAP;
    late_answers* late = &h->late[r->slave];
    if (late->count > 0) {
        /* Late answers come only over the connection their requests went on: a connection that
         * is gone, or goes meanwhile, owes none, and the attempt below makes a new one. */
        if (net_ready(h) != 0 || await_late_answers(h, r->slave) == MB_READ_INTERRUPTED)
            return MB_OTHER_ERROR;
    }
    const uint16_t first = h->next_tid;
    int status = MB_OTHER_ERROR;
    const int attempts = h->repeats < 1 ? 1 : h->repeats;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (net_ready(h) != 0)
            return MB_OTHER_ERROR;
        const uint16_t tid = h->next_tid++;
        uint8_t frame[MB_MAX_MBAP];
        const int len = mbap ? mb_mbap_request(r, tid, frame) : r->len;
        if (h->t.write(h->ctx, mbap ? frame : r->adu, len) != len)
            return MB_OTHER_ERROR;
        show(h, MB_FRAME_REQUEST, net_wire(h), mbap ? frame : r->adu, len, 0, 0);
        const int64_t sent_us = now_us();
        int own = 0, net = 0, raw_len = 0, exception = 0;
        uint8_t raw[MB_MAX_MBAP];
        const int got = mbap ? receive_mbap(h, r, first, tid, adu, raw, &raw_len, &own, &net)
                             : receive_stream(h, r, adu, &raw_len, &net);
        if (got > 0) {
            status = mb_check_answer(r, adu, got, &exception);
            if (status == MB_EXCEPTION)
                h->last_exception = exception;
        } else {
            status = -got;
        }
        show(h, outcome_of(status, raw_len), net_wire(h), mbap ? raw : adu, raw_len,
             status == MB_EXCEPTION ? exception : 0, sent_us);
        if (net & NET_ASTRAY)
            h->net->disconnect(h->ctx);
        if (mbap && !own)
            owed_add(h, tid, r);
        /* One answer is owed for each attempt that had none, as on a serial line. */
        if (status == MB_TIMEOUT && raw_len == 0)
            ++late->count;
        if (late->count > 0)
            late->until_us = sent_us + 2 * (int64_t)h->timeout_ms * 1000;
        if (status == MB_DONE || status == MB_EXCEPTION || (net & NET_STOP))
            return status;
    }
    return status;
}

/* One request with its repeats. On MB_DONE adu holds the answer. A repeat is the very same
 * request, so an answer to an earlier attempt of it that arrives while the repeat waits answers
 * it as well; the answers still owed are waited for before the next request to the slave. */
static int exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    if (h->net)
        return net_exchange(h, r, adu);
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
        show(h, MB_FRAME_REQUEST, MB_WIRE_RTU, r->adu, r->len, 0, 0);
        if (thrown >= SHORTEST_ANSWER && late->count > 0)
            --late->count; /* an earlier attempt's answer came too late for its window */
        h->last_activity_us = now_us();
        const int64_t sent_us = h->last_activity_us;
        int got = 0, exception = 0;
        int len = receive(h, r, adu, &line, &got);
        if (len > 0) {
            status = mb_check_answer(r, adu, len, &exception);
            if (status == MB_EXCEPTION)
                h->last_exception = exception;
        } else {
            status = -len;
        }
        show(h, outcome_of(status, got), MB_WIRE_RTU, adu, got,
             status == MB_EXCEPTION ? exception : 0, sent_us);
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
    h->connect_timeout_ms = 3000;
    h->next_tid = 1;
    *handle = h;
    return 1;
}

int mb_open_net(mbmaster** handle, const mb_transport* transport, const mb_net* net, void* ctx)
{
    if (!net || !net->connect || !net->disconnect || !net->interrupt || !net->last_error ||
        openMBtransport(handle, transport, ctx) != 1)
        return MB_INVALID;
    (*handle)->net = net;
    return 1;
}

MBM_API int openMBmaster(mbmaster** handle, const char* path)
{
    if (!handle || !path || !*path)
        return MB_INVALID;
    if (mb_tcp_is_url(path)) {
        const mb_net* net = NULL;
        void* line = mb_tcp_open(path, &net);
        if (!line)
            return MB_INVALID;
        if (mb_open_net(handle, &mb_tcp_transport, net, line) != 1) {
            mb_tcp_transport.close(line);
            return MB_INVALID;
        }
        return 1;
    }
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
    free((*handle)->sniffer);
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

MBM_API int setMBconnectTimeout(mbmaster* h, int timeout_ms)
{
    if (!h || timeout_ms <= 0)
        return MB_INVALID;
    h->connect_timeout_ms = timeout_ms;
    return 0;
}

MBM_API int getMBreconnects(mbmaster* h)
{
    if (!h)
        return MB_INVALID;
    return h->connections > 1 ? h->connections - 1 : 0;
}

MBM_API int setMBmonitor(mbmaster* h, mb_monitor monitor, void* ctx)
{
    if (!h)
        return MB_INVALID;
    h->monitor = monitor;
    h->monitor_ctx = ctx;
    return 0;
}

typedef struct heard_count
{
    const mbmaster* h;
    int frames;
} heard_count;

static void heard(void* ctx, int outcome, const uint8_t* data, int len, int exception,
                  int64_t wait_us)
{
    heard_count* c = ctx;
    const mb_frame f = {wall_us(), outcome, MB_WIRE_RTU, exception,
                        wait_us > INT_MAX ? INT_MAX : (int)wait_us, data, len};
    c->h->monitor(c->h->monitor_ctx, &f);
    ++c->frames;
}

MBM_API int listenMB(mbmaster* h, int duration_ms)
{
    if (!h || h->net || !h->monitor || duration_ms < 0)
        return MB_INVALID;
    if (!h->sniffer) {
        h->sniffer = malloc(sizeof *h->sniffer);
        if (!h->sniffer)
            return MB_INVALID;
        mb_sniff_init(h->sniffer);
        h->heard_us = now_us();
    }
    heard_count count = {h, 0};
    const int64_t end = now_us() + (int64_t)duration_ms * 1000;
    /* Bytes that wait this long for the rest of their frame never get it. */
    const int64_t quiet_us = (int64_t)char_space_us(h) + t35_us(h);
    uint8_t buf[ROOM];
    for (;;) {
        const int64_t left = end - now_us();
        const int64_t wait = left < quiet_us ? left : quiet_us;
        const int n = h->t.read(h->ctx, buf, sizeof buf, wait > 0 ? (int)wait : 0);
        if (n < 0)
            return MB_INVALID;
        const int64_t now = now_us();
        if (n > 0) {
            h->heard_us = now;
            mb_sniff_feed(h->sniffer, buf, n, now, heard, &count);
        } else if (now - h->heard_us >= quiet_us) {
            mb_sniff_quiet(h->sniffer, now, (int64_t)h->timeout_ms * 1000, heard, &count);
        }
        if (now >= end)
            return count.frames;
    }
}

MBM_API int getMBlineError(mbmaster* h)
{
    if (!h)
        return MB_INVALID;
    return h->net ? h->net->last_error(h->ctx) : MB_LINE_OK;
}

MBM_API int interruptMBmaster(mbmaster* h)
{
    if (!h || !h->net)
        return MB_INVALID;
    return h->net->interrupt(h->ctx);
}

static int read_registers(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                          uint16_t* buf, int input)
{
    if (!valid_block(h, start, count, buf))
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_read(&r, slave, start, count, input);
    int status = exchange(h, &r, adu);
    if (status == MB_DONE)
        mb_read_values(&r, adu, buf);
    return status;
}

MBM_API int readHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    return read_registers(h, slave, start, count, buf, 0);
}

MBM_API int readIRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    return read_registers(h, slave, start, count, buf, 1);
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
