#include "mbsniff.h"
#include "mbmaster.h"

#include <string.h>

enum
{
    UNKNOWN = -1, /* the length depends on bytes not heard yet */
    NONE = 0      /* no frame of this kind has that function */
};

static int crc_ok(const uint8_t* b, int len)
{
    const uint16_t crc = calcCRC(b, len - 2);
    return b[len - 2] == (uint8_t)crc && b[len - 1] == (uint8_t)(crc >> 8);
}

/* The lengths a request and an answer with the function at b[1] would have. */
static void lengths(const uint8_t* b, int have, int* request, int* answer)
{
    const uint8_t f = b[1];
    *request = *answer = NONE;
    if (f & 0x80) {
        *answer = 5;
        return;
    }
    switch (f) {
    case 1:
    case 2:
    case 3:
    case 4:
        *request = 8;
        *answer = have >= 3 ? 5 + b[2] : UNKNOWN;
        break;
    case 5:
    case 6:
        *request = *answer = 8;
        break;
    case 15:
    case 16:
        *request = have >= 7 ? 9 + b[6] : UNKNOWN;
        *answer = 8;
        break;
    case 17:
        *request = 4;
        *answer = have >= 3 ? 5 + b[2] : UNKNOWN;
        break;
    default:
        break;
    }
}

static void put_noise(mb_sniffer* s, mb_sniff_out out, void* ctx)
{
    if (s->noise == 0)
        return;
    out(ctx, MB_FRAME_DISCARDED, s->buf, s->noise, 0, 0);
    memmove(s->buf, s->buf + s->noise, (size_t)(s->len - s->noise));
    s->len -= s->noise;
    s->noise = 0;
}

static void put_timeout(mb_sniffer* s, int64_t now_us, mb_sniff_out out, void* ctx)
{
    if (!s->pending)
        return;
    out(ctx, MB_FRAME_TIMEOUT, s->buf, 0, 0, now_us - s->request_us);
    s->pending = 0;
}

/* Puts out the frame of len bytes at the start of what is heard, after the noise before it. */
static void put_frame(mb_sniffer* s, int len, int outcome, int64_t now_us, mb_sniff_out out,
                      void* ctx)
{
    put_noise(s, out, ctx);
    const uint8_t* f = s->buf;
    if (outcome == MB_FRAME_REQUEST) {
        put_timeout(s, now_us, out, ctx);
        out(ctx, outcome, f, len, 0, 0);
        /* Nobody answers a broadcast. */
        s->pending = f[0] != 0;
        s->slave = f[0];
        s->function = f[1];
        s->request_us = now_us;
    } else {
        const int answers = s->pending && f[0] == s->slave && (f[1] & 0x7F) == s->function;
        const int exception = (f[1] & 0x80) && outcome == MB_FRAME_ANSWER ? f[2] : 0;
        out(ctx, exception ? MB_FRAME_EXCEPTION : outcome, f, len, exception,
            answers ? now_us - s->request_us : 0);
        if (answers)
            s->pending = 0;
    }
    memmove(s->buf, s->buf + len, (size_t)(s->len - len));
    s->len -= len;
}

/* Splits off what the bytes after the noise make. final: no more bytes will come for them. */
static void split(mb_sniffer* s, int64_t now_us, int final, mb_sniff_out out, void* ctx)
{
    for (;;) {
        const uint8_t* b = s->buf + s->noise;
        const int have = s->len - s->noise;
        if (have < 2)
            break;
        int request, answer;
        lengths(b, have, &request, &answer);
        /* What the last request leads us to expect is tried first. */
        const int expected = s->pending && b[0] == s->slave && (b[1] & 0x7F) == s->function;
        const int order[2][2] = {{request, MB_FRAME_REQUEST}, {answer, MB_FRAME_ANSWER}};
        int waiting = 0, taken = 0;
        for (int k = 0; k < 2 && !taken; ++k) {
            const int* c = order[expected ? 1 - k : k];
            if (c[0] == UNKNOWN || (c[0] > have && c[0] <= MB_SNIFF_MAX))
                waiting = 1;
            else if (c[0] >= 4 && c[0] <= have && crc_ok(b, c[0])) {
                put_frame(s, c[0], c[1], now_us, out, ctx);
                taken = 1;
            }
        }
        if (taken)
            continue;
        /* The expected answer, whole but damaged. */
        if (expected && answer >= 4 && answer <= have) {
            put_frame(s, answer, MB_FRAME_CRC_ERROR, now_us, out, ctx);
            continue;
        }
        if (waiting && !final && have < MB_SNIFF_MAX)
            break;
        ++s->noise; /* this byte begins no frame */
        if (s->noise == MB_SNIFF_MAX)
            put_noise(s, out, ctx);
    }
}

void mb_sniff_init(mb_sniffer* s)
{
    memset(s, 0, sizeof *s);
}

void mb_sniff_feed(mb_sniffer* s, const uint8_t* bytes, int n, int64_t now_us, mb_sniff_out out,
                   void* ctx)
{
    while (n > 0) {
        const int room = (int)sizeof s->buf - s->len;
        const int take = n < room ? n : room;
        memcpy(s->buf + s->len, bytes, (size_t)take);
        s->len += take;
        bytes += take;
        n -= take;
        split(s, now_us, 0, out, ctx);
        if (s->len == (int)sizeof s->buf) { /* cannot happen: split keeps less than a frame */
            s->noise = s->len;
            put_noise(s, out, ctx);
        }
    }
}

void mb_sniff_quiet(mb_sniffer* s, int64_t now_us, int64_t answer_us, mb_sniff_out out,
                    void* ctx)
{
    split(s, now_us, 1, out, ctx);
    s->noise = s->len;
    put_noise(s, out, ctx);
    if (s->pending && now_us - s->request_us >= answer_us)
        put_timeout(s, now_us, out, ctx);
}
