/* The clocks the libraries time their waits with, one definition for all of them. */
#ifndef QUILLON_CLOCK_H
#define QUILLON_CLOCK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Microseconds of a clock that never jumps (not set by the user or by NTP). */
int64_t qport_now_us(void);
/* Microseconds since 1970 (UTC): the time stamps of captured frames. */
int64_t qport_wall_us(void);
/* Sleeps at least ms milliseconds. */
void qport_sleep_ms(unsigned ms);

#ifdef __cplusplus
}
#endif

#endif
