/* Line settings of a tty through termios2, so that every rate of the baud-rate table (14400,
 * 128000, 256000 included) can be set: the standard rates with their constants, the others as
 * custom speeds. Plain C and libc only, shared by the master library,
 * bootpack and the simulator. */
#ifndef QUILLON_TTYCONF_H
#define QUILLON_TTYCONF_H

#include "qport/lineformat.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Raw mode, 8 data bits, the format's parity and stop bits (parity checked on input), no flow
 * control, the given rate in both directions. Returns 0, or -1 with errno set (EINVAL for a rate of 0 or a bad format). */
int qtty_configure(int fd, unsigned baud, int format);

/* Reads back the output rate and the bits per character on the line (start, data, parity and
 * stop bits). Returns 0, or -1 with errno set. Either pointer may be NULL. */
int qtty_line(int fd, unsigned* baud, int* bits_per_char);

/* Reads back the character format (QTTY_8N1 ...), on a pseudo-terminal too. Returns 0, or -1
 * with errno set. */
int qtty_format(int fd, int* format);

#ifdef __cplusplus
}
#endif

#endif
