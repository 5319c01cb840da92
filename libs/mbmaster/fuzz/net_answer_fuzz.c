/* Arbitrary bytes as what a network line delivers to two requests in a row, framed as Modbus TCP
 * or as RTU frames over TCP. The only acceptable outcomes are a status from the documented set,
 * with the caller's buffer filled only on success and never a byte outside it.
 *
 * Input: flags (bit 0: RTU frames, else Modbus TCP; bits 1-3: kind, as read, write, report slave
 * id, read coils, read discrete inputs, write a coil, write coils, write one register, device
 * identification, diagnostics, a hand-made request, as in guardedrequest.h), register count, repeats, then what comes in answer to each send in turn: a 16-bit length
 * (low byte first; bit 15 set: the peer closes the connection once those bytes are read) and that
 * many bytes. The bytes add to whatever the stream still holds. A fresh master numbers its
 * Modbus TCP requests from 1. */
#include "guardedrequest.h"
#include "mbnet.h"

#include <stdlib.h>
#include <string.h>

typedef struct stream
{
    const uint8_t* data; /* answers still to come */
    size_t size;
    uint8_t held[1 << 16];
    size_t head, tail; /* what the stream holds */
    int connected;
    int closing; /* the peer closes once the stream is read empty */
} stream;

static int stream_read(void* ctx, uint8_t* buf, int len, int timeout_us)
{
    (void)timeout_us;
    stream* s = ctx;
    if (!s->connected)
        return -1;
    size_t n = s->tail - s->head;
    if (n == 0 && s->closing) {
        s->connected = 0;
        return -1;
    }
    if (n > (size_t)len)
        n = (size_t)len;
    memcpy(buf, s->held + s->head, n);
    s->head += n;
    return (int)n;
}

/* Each send brings the next answer. */
static int stream_write(void* ctx, const uint8_t* buf, int len)
{
    (void)buf;
    stream* s = ctx;
    if (!s->connected)
        return -1;
    if (s->size < 2) {
        s->size = 0;
        return len;
    }
    const unsigned word = (unsigned)(s->data[0] | s->data[1] << 8);
    size_t n = word & 0x7FFF;
    if (n > s->size - 2)
        n = s->size - 2;
    memmove(s->held, s->held + s->head, s->tail - s->head);
    s->tail -= s->head;
    s->head = 0;
    const size_t room = sizeof s->held - s->tail;
    memcpy(s->held + s->tail, s->data + 2, n < room ? n : room);
    s->tail += n < room ? n : room;
    s->closing = (word & 0x8000) != 0;
    s->data += 2 + n;
    s->size -= 2 + n;
    return len;
}

static int stream_configure(void* ctx, int baud, int format)
{
    (void)ctx;
    (void)baud;
    (void)format;
    return 0;
}

static void stream_close(void* ctx)
{
    (void)ctx;
}

static int stream_connect(void* ctx, int timeout_ms)
{
    (void)timeout_ms;
    stream* s = ctx;
    if (s->connected)
        return 0;
    s->connected = 1;
    s->closing = 0;
    s->head = s->tail = 0;
    return 1;
}

static void stream_disconnect(void* ctx)
{
    stream* s = ctx;
    s->connected = 0;
}

static int stream_interrupt(void* ctx)
{
    (void)ctx;
    return 0;
}

static int stream_last_error(void* ctx)
{
    (void)ctx;
    return MB_LINE_OK;
}

static const mb_transport transport = {stream_read, stream_write, stream_configure, stream_close};

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static stream s;
    memset(&s, 0, sizeof s);
    s.data = data + 3;
    s.size = size - 3;
    const mb_net net = {data[0] & 1 ? MB_FRAMING_RTU : MB_FRAMING_MBAP, stream_connect,
                        stream_disconnect, stream_interrupt, stream_last_error};
    mbmaster* h = NULL;
    if (mb_open_net(&h, &transport, &net, &s) != 1)
        abort();
    setMBnoRetry(h, data[2] % 3);
    const int kind = (data[0] >> 1) % KINDS;
    const uint16_t count = kind_count(kind, data[1]);
    guarded_request(h, kind, 0x100, count);
    guarded_request(h, kind, 0x200, count);
    closeMBmaster(&h);
    return 0;
}
