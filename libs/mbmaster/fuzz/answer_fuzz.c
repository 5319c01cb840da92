/* Arbitrary bytes as the answers to one request of each kind. The only acceptable outcomes are
 * a status from the documented set, with the caller's buffer filled only on success and never a
 * byte outside it.
 *
 * Input: kind (read, write, report slave id, read coils, read discrete inputs, write a coil,
 * write coils, write one register, device identification, diagnostics, a hand-made request; see
 * guardedrequest.h), count, repeats, then the answers to the successive sends, each as a 16-bit
 * length (low byte first) followed by that many bytes. */
#include "guardedrequest.h"
#include "mbmaster.h"

#include <stdlib.h>
#include <string.h>

typedef struct line
{
    const uint8_t* data;
    size_t size;
    const uint8_t* pending; /* what the line holds now */
    size_t left;
} line;

static int line_read(void* ctx, uint8_t* buf, int len, int timeout_us)
{
    (void)timeout_us;
    line* l = ctx;
    size_t n = l->left < (size_t)len ? l->left : (size_t)len;
    if (n == 0)
        return 0;
    memcpy(buf, l->pending, n);
    l->pending += n;
    l->left -= n;
    return (int)n;
}

/* Each send puts the next answer on the line. */
static int line_write(void* ctx, const uint8_t* buf, int len)
{
    (void)buf;
    line* l = ctx;
    if (l->size == 0)
        return len;
    if (l->size < 2) {
        l->size = 0;
        return len;
    }
    size_t n = (size_t)(l->data[0] | l->data[1] << 8);
    if (n > l->size - 2)
        n = l->size - 2;
    l->pending = l->data + 2;
    l->left = n;
    l->data += 2 + n;
    l->size -= 2 + n;
    return len;
}

static int line_configure(void* ctx, int baud, int format)
{
    (void)ctx;
    (void)baud;
    (void)format;
    return 0;
}

static void line_close(void* ctx)
{
    (void)ctx;
}

static const mb_transport transport = {line_read, line_write, line_configure, line_close};

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    line l = {data + 3, size - 3, NULL, 0};
    mbmaster* h = NULL;
    if (openMBtransport(&h, &transport, &l) != 1)
        abort();
    setMBnoRetry(h, data[2] % 3);
    setMBformatAndSpeed(h, 115200, 2);
    const int kind = data[0] % KINDS;
    guarded_request(h, kind, 0x100, kind_count(kind, data[1]));
    closeMBmaster(&h);
    return 0;
}
