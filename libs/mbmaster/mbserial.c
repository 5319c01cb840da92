/*
 * Adapts a qport serial port to the master's mb_transport, with the opened port passed back as ctx
 * on each call.
 */
#include "mbserial.h"
#include "qport/serialio.h"

#include <stdint.h>

/* An adapter that takes no byte for this long is stuck. */
#define WRITE_STALL_MS 1000

void* mb_serial_open(const char* path)
{
    return qserial_open(path, QSERIAL_RS485);
}

static int serial_read(void* ctx, uint8_t* buf, int len, int timeout_us)
{
    return qserial_read(ctx, buf, (size_t)len, timeout_us);
}

static int serial_write(void* ctx, const uint8_t* buf, int len)
{
    /* Gives len or -1, no partial count; the exchanges take anything but len as failure. */
    return qserial_write(ctx, buf, (size_t)len, WRITE_STALL_MS) == 0 ? len : -1;
}

static int serial_configure(void* ctx, int baud, int format)
{
    /* Tested before the cast, which would turn -1 into a huge rate. */
    return baud > 0 && qserial_configure(ctx, (unsigned)baud, format) == 0 ? 0 : -1;
}

static void serial_close(void* ctx)
{
    qserial_close(ctx);
}

/* Filled by position, so the order must follow mb_transport's fields. */
const mb_transport mb_serial_transport = {serial_read, serial_write, serial_configure,
                                          serial_close};
