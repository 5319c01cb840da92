/*
 * Drives the non-blocking sockets of a network line, with a pipe as its wake-up channel. Connect,
 * receive and send return at once; the waiting is done in ppoll, which watches the pipe beside the
 * socket. A connection is started, waited for until writable, and then checked with
 * mb_sock_connected. _GNU_SOURCE must come before the headers, since it declares pipe2 and ppoll.
 */
#define _GNU_SOURCE
#include "mbsock.h"
#include "mbnet.h"
#include "qport/clock.h"

#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

int mb_sock_startup(void)
{
    return 0;
}

/* interruptMBmaster writes into a pipe whose other end every wait of the line watches. */
int mb_wake_open(mb_wake* w)
{
    int fds[2];
    /* Both ends must be non-blocking: mb_wake_clear reads until the pipe is empty, and a signal
       must not stall on a full one. */
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    w->read_end = fds[0];
    w->write_end = fds[1];
    return 0;
}

void mb_wake_signal(const mb_wake* w)
{
    /* A full pipe holds a wake-up already. */
    (void)!write((int)w->write_end, "!", 1);
}

void mb_wake_clear(const mb_wake* w)
{
    char junk[16];
    while (read((int)w->read_end, junk, sizeof junk) > 0) {
    }
}

void mb_wake_close(const mb_wake* w)
{
    close((int)w->read_end);
    close((int)w->write_end);
}

int mb_sock_wait(mb_sock fd, int for_write, const mb_wake* wake, int64_t deadline_us)
{
    struct pollfd p[2] = {{(int)wake->read_end, POLLIN, 0},
                          {(int)fd, for_write ? POLLOUT : POLLIN, 0}};
    for (;;) {
        /* Worked out anew each round, so a signal does not lengthen the wait. A deadline already
           past still polls once, with no waiting. */
        int64_t left = deadline_us - qport_now_us();
        if (left < 0)
            left = 0;
        /* With 2500000 us left this is 2 s and 500000000 ns. */
        const struct timespec ts = {(time_t)(left / 1000000), (long)(left % 1000000) * 1000};
        const int r = ppoll(p, fd == MB_NO_SOCKET ? 1 : 2, &ts, NULL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        /* A wake-up wins over a ready socket, whose data stays unread for the next call. */
        if (p[0].revents) {
            mb_wake_clear(wake);
            return MB_READ_INTERRUPTED;
        }
        if (r > 0)
            return 1;
        if (left == 0)
            return 0;
    }
}

mb_sock mb_sock_connect_start(const struct addrinfo* a, int* error)
{
    const int fd =
        socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
        *error = errno;
        return MB_NO_SOCKET;
    }
    /* After EINPROGRESS or EINTR the connection goes on being made in the background. */
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS && errno != EINTR) {
        *error = errno;
        close(fd);
        return MB_NO_SOCKET;
    }
    return fd;
}

int mb_sock_connected(mb_sock fd, int* error)
{
    socklen_t len = sizeof *error;
    if (getsockopt((int)fd, SOL_SOCKET, SO_ERROR, error, &len) != 0 || *error != 0)
        return 0;
    /* Requests are small and each waits for its answer: send them at once. */
    const int one = 1;
    (void)setsockopt((int)fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return 1;
}

int mb_sock_line_error(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return MB_LINE_REFUSED;
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT:
        return MB_LINE_NO_ANSWER;
    default:
        return MB_LINE_FAILED;
    }
}

int mb_sock_recv(mb_sock fd, uint8_t* buf, int len)
{
    for (;;) {
        const ssize_t n = recv((int)fd, buf, (size_t)len, 0);
        if (n > 0)
            return (int)n;
        if (n < 0 && errno == EINTR)
            continue;
        /* A count of 0 from recv is the peer's orderly close, so it becomes -1; here 0 means only
           that nothing has arrived. */
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
}

int mb_sock_send(mb_sock fd, const uint8_t* buf, int len)
{
    for (;;) {
        /* Without MSG_NOSIGNAL, sending on a broken connection raises SIGPIPE, which by default
           ends the process. */
        const ssize_t n = send((int)fd, buf, (size_t)len, MSG_NOSIGNAL);
        if (n >= 0)
            return (int)n;
        if (errno != EINTR)
            return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void mb_sock_close(mb_sock fd)
{
    close((int)fd);
}
