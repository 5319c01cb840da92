/* The exchange on a network line: Modbus TCP (MBAP) and RTU frames over a stream. */
#include "mbhandle.h"
#include "qport/clock.h"

#include <limits.h>
#include <string.h>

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
        int64_t left = (have == 0 ? first_us : deadline_us) - qport_now_us();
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
        const int64_t give_up = qport_now_us() + (int64_t)h->timeout_ms * 1000;
        uint8_t junk[ROOM];
        junk_burst stale = {.len = 0};
        int n;
        while ((n = h->t.read(h->ctx, junk, sizeof junk, 0)) > 0) {
            mb_junk_add(&stale, junk, n);
            if (qport_now_us() >= give_up)
                break;
        }
        mb_junk_show(h, &stale, mb_net_wire(h));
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
    const int64_t deadline = qport_now_us() + (int64_t)h->timeout_ms * 1000;
    uint8_t frame[MB_MAX_MBAP];
    int held = 0; /* the length of a fitting answer with another id, kept in adu and raw */
    *raw_len = 0;
    for (int frames = 0;; ++frames) {
        if (frames > 0 && qport_now_us() >= deadline) /* frames that answer nothing keep coming */
            return held ? held : -MB_TIMEOUT;
        /* With an answer in hand, only a frame that has already begun to arrive is read. */
        int failed = 0;
        int n = net_read(h, frame, MB_MBAP_HEADER, held ? qport_now_us() : deadline, deadline, &failed);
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
                    mb_show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0);
                return held;
            }
            memcpy(raw, frame, (size_t)n);
            *raw_len = n;
            return n == 0 && !failed ? -MB_TIMEOUT : -MB_OTHER_ERROR;
        }
        if (mb_mbap_protocol(frame) != 0) {
            mb_show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0); /* not Modbus */
            continue;
        }

        const uint16_t tid = mb_mbap_tid(frame);
        if ((uint16_t)(tid - first) <= (uint16_t)(last - first)) {
            owed_take(h, tid, NULL);
            *own = tid == last;
            if (held)
                mb_show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, raw, *raw_len, 0, 0);
            memcpy(raw, frame, (size_t)n);
            *raw_len = n;
            return mb_mbap_to_rtu(frame, n, adu);
        }
        if (owed_take(h, tid, frame)) {
            mb_show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0); /* a late answer */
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
            mb_show(h, MB_FRAME_DISCARDED, MB_WIRE_MBAP, frame, n, 0, 0);
        }
    }
}

/* Reads an RTU answer to r from the stream by its length. Returns its length, or a status;
 * *got is the number of bytes in adu either way; *net gets NET_ flags. */
static int receive_stream(mbmaster* h, const mb_request* r, uint8_t* adu, int* got, int* net)
{
    const int64_t deadline = qport_now_us() + (int64_t)h->timeout_ms * 1000;
    int failed = 0;
    int have = net_read(h, adu, 3, deadline, deadline, &failed);
    int need = have == 3 ? mb_answer_length(r, adu, 3) : -1;
    /* Judged again as the bytes come: some answers tell their length in steps. */
    while (need > have && need <= MB_MAX_ADU && !failed) {
        const int n = net_read(h, adu + have, need - have, deadline, deadline, &failed);
        have += n;
        if (have < need)
            break;
        need = mb_answer_length(r, adu, have);
    }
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
int mb_net_exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    const int mbap = h->net->framing == MB_FRAMING_MBAP;
    late_answers* late = &h->late[r->slave];
    if (late->count > 0) {
        /* Late answers come only over the connection their requests went on: a connection that
         * is gone, or goes meanwhile, owes none, and the attempt below makes a new one. */
        if (net_ready(h) != 0 || mb_await_late_answers(h, r->slave) == MB_READ_INTERRUPTED)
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
        mb_show(h, MB_FRAME_REQUEST, mb_net_wire(h), mbap ? frame : r->adu, len, 0, 0);
        const int64_t sent_us = qport_now_us();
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
        mb_show(h, mb_outcome_of(status, raw_len), mb_net_wire(h), mbap ? raw : adu, raw_len,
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

