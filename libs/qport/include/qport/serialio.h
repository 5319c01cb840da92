/* A serial port as the master library and bootpack use it, on every platform: open it
 * exclusively, set its rate and format, write a request within a bounded wait, read with a
 * timeout, throw away what waits. A port that goes away (an adapter unplugged) makes the next
 * call fail; no call hangs on it. */
#ifndef QUILLON_SERIALIO_H
#define QUILLON_SERIALIO_H

#include "qport/lineformat.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qserial qserial;

/* Every call but qserial_open takes a NULL port too: it fails with EBADF (qserial_close does
 * nothing). */

enum
{
    /* The driver switches an RS-485 transmitter by RTS around each write, where it can. */
    QSERIAL_RS485 = 1
};

enum
{
    QSERIAL_DTR,
    QSERIAL_RTS
};

/* Opens the port at path (a tty on POSIX; "COM5" or "\\.\COM5" on Windows) exclusively, raw at
 * 9600 8N1, with nothing waiting. NULL with errno set: EBUSY when another program holds it. */
qserial* qserial_open(const char* path, int flags);
void qserial_close(qserial* s);

/* Sets the rate and the format (QTTY_8N1 ...). 0, or -1 with errno set (EINVAL for a rate of 0
 * or a bad format; the driver may refuse a rate as well). */
int qserial_configure(qserial* s, unsigned baud, int format);

/* Writes all n bytes and returns once they have left (so a response timeout counts from the end
 * of the request, and RTS may drop). A line that takes no byte for stall_ms is stuck. 0, or -1
 * with errno ETIMEDOUT (stuck) or EIO (the port went away). */
int qserial_write(qserial* s, const void* data, size_t n, int stall_ms);

/* Reads up to len bytes, waiting at most timeout_us for the first. The count, 0 when nothing
 * came in time, -1 when the port failed. */
int qserial_read(qserial* s, void* buf, size_t len, int timeout_us);

/* Throws away the input that waits. 0, or -1. */
int qserial_purge(qserial* s);

/* Raises or drops a modem line (QSERIAL_DTR, QSERIAL_RTS). Pseudo-terminals and some adapters
 * have none: -1 then, which callers may ignore. */
int qserial_modem(qserial* s, int line, int on);

#ifdef __cplusplus
}
#endif

#endif
