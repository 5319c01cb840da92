/* The RTU exchange on a serial line: the silence before a request, the answer read by its
 * length within the response and character timeouts, repeats, and listening to another master. */
#include "mbhandle.h"
#include "qport/clock.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

/* Waits until the line has been silent for t3.5, throwing away whatever arrives: late answers
 * to earlier requests and noise must never be read as the next answer. A line that never falls
 * silent is given up on after the response timeout. Returns the number of bytes thrown away, or
 * -1 when the port failed. */
static int settle(mbmaster* h)
{
    uint8_t junk[ROOM];
    junk_burst burst = {.len = 0};
    int64_t give_up = qport_now_us() + (int64_t)h->timeout_ms * 1000;
    int thrown = 0;
    for (;;) {
        int64_t wait = h->last_activity_us + mb_t35_us(h) - qport_now_us();
        int n = h->t.read(h->ctx, junk, sizeof junk, wait > 0 ? (int)wait : 0);
        if (n > 0) {
            thrown += n;
            mb_junk_add(&burst, junk, n);
            h->last_activity_us = qport_now_us();
        }
        /* Nothing came for the rest of t3.5, or the line never falls silent. */
        if (n <= 0 || h->last_activity_us > give_up) {
            mb_junk_show(h, &burst, MB_WIRE_RTU);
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
        int timeout = have == 0 ? h->timeout_ms * 1000 : mb_char_space_us(h);
        int n = h->t.read(h->ctx, adu + have, need - have, timeout);
        if (n < 0) {
            *line = LINE_FAILED;
            return -MB_OTHER_ERROR;
        }
        if (n == 0) {
            *line = LINE_LATE;
            return have == 0 ? -MB_TIMEOUT : -MB_OTHER_ERROR;
        }
        h->last_activity_us = qport_now_us();
        have += n;
        *got = have;
        /* Judged again as the bytes come: some answers tell their length in steps. */
        if (have >= need) {
            need = mb_answer_length(r, adu, have);
            if (need < 0 || need > MB_MAX_ADU)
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

/* One request with its repeats. On MB_DONE adu holds the answer. A repeat is the very same
 * request, so an answer to an earlier attempt of it that arrives while the repeat waits answers
 * it as well; the answers still owed are waited for before the next request to the slave. */
int mb_rtu_exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    if (mb_await_late_answers(h, r->slave) != 0)
        return MB_OTHER_ERROR;
    late_answers* late = &h->late[r->slave];
    int status = MB_OTHER_ERROR;
    const int attempts = h->repeats < 1 ? 1 : h->repeats;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int line = LINE_OK;
        const int thrown = settle(h);
        if (thrown < 0 || h->t.write(h->ctx, r->adu, r->len) != r->len)
            return MB_OTHER_ERROR;
        mb_show(h, MB_FRAME_REQUEST, MB_WIRE_RTU, r->adu, r->len, 0, 0);
        if (thrown >= SHORTEST_ANSWER && late->count > 0)
            --late->count; /* an earlier attempt's answer came too late for its window */
        h->last_activity_us = qport_now_us();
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
        mb_show(h, mb_outcome_of(status, got), MB_WIRE_RTU, adu, got,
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

typedef struct heard_count
{
    const mbmaster* h;
    int frames;
} heard_count;

static void heard(void* ctx, int outcome, const uint8_t* data, int len, int exception,
                  int64_t wait_us)
{
    heard_count* c = ctx;
    const mb_frame f = {qport_wall_us(), outcome, MB_WIRE_RTU, exception,
                        wait_us > INT_MAX ? INT_MAX : (int)wait_us, data, len};
    c->h->monitor(c->h->monitor_ctx, &f);
    ++c->frames;
}

int mb_rtu_listen(mbmaster* h, int duration_ms)
{
    if (!h->sniffer) {
        h->sniffer = malloc(sizeof *h->sniffer);
        if (!h->sniffer)
            return MB_INVALID;
        mb_sniff_init(h->sniffer);
        h->heard_us = qport_now_us();
    }
    heard_count count = {h, 0};
    const int64_t end = qport_now_us() + (int64_t)duration_ms * 1000;
    /* Bytes that wait this long for the rest of their frame never get it. */
    const int64_t quiet_us = (int64_t)mb_char_space_us(h) + mb_t35_us(h);
    uint8_t buf[ROOM];
    for (;;) {
        const int64_t left = end - qport_now_us();
        const int64_t wait = left < quiet_us ? left : quiet_us;
        const int n = h->t.read(h->ctx, buf, sizeof buf, wait > 0 ? (int)wait : 0);
        if (n < 0)
            return MB_INVALID;
        const int64_t now = qport_now_us();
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

