/* Writing to a tty that may stop taking bytes: a stuck adapter, a far end that does not read.
 * Plain C and libc only, shared by the master library and bootpack. */
#ifndef QUILLON_TTYWRITE_H
#define QUILLON_TTYWRITE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes all n bytes to fd (a non-blocking descriptor), waiting for room in the output buffer
 * as long as the line takes bytes, but never more than stall_ms for room that does not come.
 * Returns 0 once every byte is written; -1 with errno ETIMEDOUT when the line took nothing for
 * stall_ms (what was written before stays written), or with the error of the line (EIO for a
 * line that hung up). */
int qtty_write(int fd, const void* data, size_t n, int stall_ms);

#ifdef __cplusplus
}
#endif

#endif
