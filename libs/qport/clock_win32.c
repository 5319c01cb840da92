/*
 * Turns the performance counter and the system's file time into microseconds, and sleeps.
 */
#include "qport/clock.h"

#include <windows.h>

int64_t qport_now_us(void)
{
    static LARGE_INTEGER frequency; /* fixed at boot; a race writes the same value */
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const int64_t f = frequency.QuadPart;
    /* Split so that the product does not overflow: 25000000 counts at 10000000 a second give
       2000000 + 500000. */
    return count.QuadPart / f * 1000000 + count.QuadPart % f * 1000000 / f;
}

int64_t qport_wall_us(void)
{
    FILETIME ft; /* 100 ns since 1601 */
    GetSystemTimePreciseAsFileTime(&ft);
    const int64_t t = (int64_t)(((uint64_t)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
    return t / 10 - 11644473600LL * 1000000;
}

void qport_sleep_ms(unsigned ms)
{
    Sleep(ms);
}
