/* What both exchanges share: the capture point, the timing of RTU frames, and the wait for the
 * late answers of a slave. */
#include "mbhandle.h"
#include "qport/clock.h"

#include <limits.h>
#include <string.h>

/* Shows a frame to the monitor; sent_us, when not 0, is when its request went out. */
void mb_show(const mbmaster* h, int outcome, int wire, const uint8_t* data, int len,
                 int exception, int64_t sent_us)
{
    if (!h->monitor)
        return;
    const int64_t waited = sent_us ? qport_now_us() - sent_us : 0;
    const mb_frame f = {qport_wall_us(), outcome, wire, exception,
                        waited > INT_MAX ? INT_MAX : (int)waited, data, len};
    h->monitor(h->monitor_ctx, &f);
}

/* What became of an answer of len bytes that ended an attempt with status. */
int mb_outcome_of(int status, int len)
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


void mb_junk_add(junk_burst* j, const uint8_t* data, int n)
{
    const int room = (int)sizeof j->data - j->len;
    const int take = n < room ? n : room;
    memcpy(j->data + j->len, data, (size_t)take);
    j->len += take;
}

void mb_junk_show(const mbmaster* h, junk_burst* j, int wire)
{
    if (j->len > 0)
        mb_show(h, MB_FRAME_DISCARDED, wire, j->data, j->len, 0, 0);
    j->len = 0;
}

int mb_bits_per_char(const mbmaster* h)
{
    return h->format == FORMAT_8N1 ? 10 : 11;
}

/* The silence that separates frames: 3.5 characters, fixed at 1.75 ms above 19200 baud. */
int mb_t35_us(const mbmaster* h)
{
    if (h->baud > 19200)
        return 1750;
    return (int)(3500000LL * mb_bits_per_char(h) / h->baud);
}

/* The gap allowed inside an answer. USB adapters and pseudo-terminals deliver in chunks, so
 * this is far longer than the 1.5 characters of the standard. */
int mb_char_space_us(const mbmaster* h)
{
    if (h->char_space_ms > 0)
        return h->char_space_ms * 1000;
    int four_chars = (int)(4000000LL * mb_bits_per_char(h) / h->baud);
    return four_chars > 20000 ? four_chars : 20000;
}

int mb_net_wire(const mbmaster* h)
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
int mb_await_late_answers(mbmaster* h, uint8_t slave)
{
    late_answers* late = &h->late[slave];
    uint8_t junk[ROOM];
    junk_burst heard = {.len = 0};
    const int wire = h->net ? mb_net_wire(h) : MB_WIRE_RTU;
    /* A stream keeps no gaps: a device server may pass an answer on in pieces, far apart. */
    const int gap_us = h->net ? mb_char_space_us(h) : mb_t35_us(h);
    int burst = 0, n = 0;
    while (late->count > 0) {
        const int64_t quiet = h->last_activity_us + gap_us;
        const int64_t end = burst > 0 && quiet < late->until_us ? quiet : late->until_us;
        const int64_t left = end - qport_now_us();
        n = left > 0 ? h->t.read(h->ctx, junk, sizeof junk, (int)left) : 0;
        if (n < 0)
            break;
        if (n > 0) {
            h->last_activity_us = qport_now_us();
            burst += n;
            mb_junk_add(&heard, junk, n);
            continue;
        }
        if (burst == 0)
            break; /* nothing more came in time */
        mb_junk_show(h, &heard, wire);
        if (burst >= SHORTEST_ANSWER)
            --late->count; /* one answer came and went; a shorter burst was noise */
        burst = 0;
    }
    late->count = 0;
    mb_junk_show(h, &heard, wire);
    return n < 0 ? n : 0;
}
