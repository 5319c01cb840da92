/*
 * Reads the system's monotonic and real-time clocks as microseconds, and sleeps.
 */
#include "qport/clock.h"

#include <errno.h>
#include <time.h>

int64_t qport_now_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

int64_t qport_wall_us(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

void qport_sleep_ms(unsigned ms)
{
    struct timespec ts = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    /* nanosleep leaves the unslept time in ts, so an interrupted sleep resumes. */
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}
