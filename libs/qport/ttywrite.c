#include "qport/ttywrite.h"
#include "qport/syscalls_posix.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

int qtty_write(int fd, const void* data, size_t n, int stall_ms)
{
    const qport_syscalls* sys = qport_calls();
    const unsigned char* bytes = data;
    size_t done = 0;
    while (done < n) {
        const ssize_t w = sys->write(fd, bytes + done, n - done);
        if (w > 0) {
            done += (size_t)w;
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (!(w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)))
            return -1; /* the line went away */
        /* Full: wait for room, but a line that takes nothing for so long is stuck. */
        struct pollfd p = {fd, POLLOUT, 0};
        int r;
        while ((r = sys->poll(&p, 1, (int64_t)stall_ms * 1000)) < 0 && errno == EINTR) {
        }
        if (r < 0)
            return -1;
        if (r == 0) {
            errno = ETIMEDOUT;
            return -1;
        }
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            errno = EIO;
            return -1;
        }
    }
    return 0;
}
