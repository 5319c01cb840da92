/* The system's sockets under a network line: every call into them sits behind these functions,
 * one file per platform (mbsock_posix.c, mbsock_win32.c). */
#ifndef MBSOCK_H
#define MBSOCK_H

#include <stdint.h>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <netdb.h>
#endif

typedef intptr_t mb_sock;
#define MB_NO_SOCKET ((mb_sock)-1)

/* A wake-up channel: one thread signals, another's wait on a socket ends. */
typedef struct mb_wake
{
    mb_sock read_end;
    mb_sock write_end;
} mb_wake;

/* Makes the sockets usable in this process; called before every line is made. 0, or -1. */
int mb_sock_startup(void);

int mb_wake_open(mb_wake* w);
void mb_wake_signal(const mb_wake* w);
void mb_wake_clear(const mb_wake* w);
void mb_wake_close(const mb_wake* w);

/* Waits until fd (none when MB_NO_SOCKET) can be read (for_write 0) or written or has failed
 * (1), until the deadline or until a wake-up of wake, which it takes. Returns 1 when ready (or
 * in error: the next call on fd tells), 0 when the time ran out, -1 when waiting failed,
 * MB_READ_INTERRUPTED on a wake-up. */
int mb_sock_wait(mb_sock fd, int for_write, const mb_wake* wake, int64_t deadline_us);

/* Starts a connection to one address: the socket, connected or on its way; MB_NO_SOCKET with the
 * system's error in *error when it fails at once. */
mb_sock mb_sock_connect_start(const struct addrinfo* a, int* error);
/* Whether a started connection is up, once mb_sock_wait found it ready; when not, the system's
 * error in *error. */
int mb_sock_connected(mb_sock fd, int* error);
/* The line's reason (MB_LINE_*) for a connect that the system refused with error. */
int mb_sock_line_error(int error);

/* Receives what has arrived, up to len bytes: the count, 0 when nothing has, -1 when the peer
 * closed the connection or it broke. */
int mb_sock_recv(mb_sock fd, uint8_t* buf, int len);
/* Sends what fits: the count, 0 when the send buffer is full, -1 when the connection broke. */
int mb_sock_send(mb_sock fd, const uint8_t* buf, int len);
void mb_sock_close(mb_sock fd);

#endif
