/* The system calls under the POSIX serial code, behind one table so that a test can make them
 * fail (EINTR, EAGAIN, EIO, short writes) and check that the code recovers or reports. */
#ifndef QUILLON_SYSCALLS_POSIX_H
#define QUILLON_SYSCALLS_POSIX_H

#include <poll.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qport_syscalls
{
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    /* poll with a timeout in microseconds (-1: none) */
    int (*poll)(struct pollfd* fds, nfds_t n, int64_t timeout_us);
    int (*tcdrain)(int fd);
} qport_syscalls;

/* The system's own, for a stand-in to pass calls on to. */
extern const qport_syscalls qport_system_calls;

/* Puts calls in the place of the system's for every port from now on; NULL puts them back. */
void qport_use_syscalls(const qport_syscalls* calls);
const qport_syscalls* qport_calls(void);

#ifdef __cplusplus
}
#endif

#endif
