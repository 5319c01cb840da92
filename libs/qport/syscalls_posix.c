#define _GNU_SOURCE
#include "qport/syscalls_posix.h"

#include <poll.h>
#include <stdatomic.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static int system_poll(struct pollfd* fds, nfds_t n, int64_t timeout_us)
{
    if (timeout_us < 0)
        return ppoll(fds, n, NULL, NULL);
    const struct timespec ts = {(time_t)(timeout_us / 1000000), (long)(timeout_us % 1000000) * 1000};
    return ppoll(fds, n, &ts, NULL);
}

const qport_syscalls qport_system_calls = {read, write, system_poll, tcdrain};

static _Atomic(const qport_syscalls*) current = &qport_system_calls;

void qport_use_syscalls(const qport_syscalls* calls)
{
    atomic_store(&current, calls ? calls : &qport_system_calls);
}

const qport_syscalls* qport_calls(void)
{
    return atomic_load(&current);
}
