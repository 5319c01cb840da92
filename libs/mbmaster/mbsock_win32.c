/* Winsock under a network line. A wake-up is a datagram a loopback socket sends itself, so that
 * one select watches it beside the connection, as the pipe does on POSIX. */
#include "mbnet.h"
#include "mbsock.h"
#include "qport/clock.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

static INIT_ONCE started = INIT_ONCE_STATIC_INIT;
/* Stays -1 unless start succeeds. */
static int startup_result = -1;

static BOOL CALLBACK start(PINIT_ONCE once, PVOID param, PVOID* context)
{
    (void)once;
    (void)param;
    (void)context;
    WSADATA data;
    /* Never cleaned up: the library may be unloaded while the program uses Winsock itself. */
    startup_result = WSAStartup(MAKEWORD(2, 2), &data) == 0 ? 0 : -1;
    /* TRUE marks the start as done even when WSAStartup failed, so the failure is kept for later
       callers and not tried again. */
    return TRUE;
}

int mb_sock_startup(void)
{
    /* Threads that arrive while start runs wait here for it, so each reads startup_result after it
       was set. */
    InitOnceExecuteOnce(&started, start, NULL, NULL);
    return startup_result;
}

/* A child process that inherited the handle would keep the socket open after it is closed here. */
static void not_inherited(SOCKET s)
{
    (void)SetHandleInformation((HANDLE)s, HANDLE_FLAG_INHERIT, 0);
}

static int nonblocking(SOCKET s)
{
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0 ? 0 : -1;
}

int mb_wake_open(mb_wake* w)
{
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET)
        return -1;
    not_inherited(s);
    struct sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof a;
    /* The port in a is 0, so bind has the system pick a free one and getsockname reads it back.
       Connecting the socket to that address lets send work without a destination and keeps out
       datagrams from other senders. Non-blocking mode lets mb_wake_clear stop once the socket is
       empty. */
    if (bind(s, (struct sockaddr*)&a, sizeof a) != 0 ||
        getsockname(s, (struct sockaddr*)&a, &len) != 0 ||
        connect(s, (struct sockaddr*)&a, sizeof a) != 0 || nonblocking(s) != 0) {
        closesocket(s);
        return -1;
    }
    w->read_end = (mb_sock)s;
    w->write_end = (mb_sock)s;
    return 0;
}

void mb_wake_signal(const mb_wake* w)
{
    /* A full buffer holds a wake-up already. */
    (void)send((SOCKET)w->write_end, "!", 1, 0);
}

void mb_wake_clear(const mb_wake* w)
{
    char junk[16];
    while (recv((SOCKET)w->read_end, junk, sizeof junk, 0) > 0) {
    }
}

void mb_wake_close(const mb_wake* w)
{
    /* Both ends are the same socket, so it is closed once. */
    closesocket((SOCKET)w->read_end);
}

int mb_sock_wait(mb_sock fd, int for_write, const mb_wake* wake, int64_t deadline_us)
{
    for (;;) {
        int64_t left = deadline_us - qport_now_us();
        if (left < 0)
            left = 0;
        /* select overwrites the sets with what it found, so they are filled again each round. */
        fd_set readable, writable, failed;
        FD_ZERO(&readable);
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET((SOCKET)wake->read_end, &readable);
        if (fd != MB_NO_SOCKET) {
            if (for_write) {
                FD_SET((SOCKET)fd, &writable);
                FD_SET((SOCKET)fd, &failed); /* where a refused connect shows */
            } else {
                FD_SET((SOCKET)fd, &readable);
            }
        }
        /* With 2500000 us left this is 2 s and 500000 us. */
        struct timeval tv = {(long)(left / 1000000), (long)(left % 1000000)};
        /* Winsock ignores the first argument. A connection that failed counts in r through the
           failed set, so the wait returns 1 and mb_sock_connected fetches the reason. */
        const int r = select(0, &readable, &writable, &failed, &tv);
        if (r == SOCKET_ERROR)
            return WSAGetLastError() == WSAEINTR ? 0 : -1;
        /* Checked before the connection: when both are ready the wake-up is reported, and the data
           stays for the next call. */
        if (FD_ISSET((SOCKET)wake->read_end, &readable)) {
            mb_wake_clear(wake);
            return MB_READ_INTERRUPTED;
        }
        if (r > 0)
            return 1;
        /* A select that timed out with time left at its start goes round once more; the wait ends
           only after a round that began with none left. */
        if (left == 0)
            return 0;
    }
}

mb_sock mb_sock_connect_start(const struct addrinfo* a, int* error)
{
    SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == INVALID_SOCKET) {
        *error = WSAGetLastError();
        return MB_NO_SOCKET;
    }
    not_inherited(s);
    if (nonblocking(s) != 0 ||
        (connect(s, a->ai_addr, (int)a->ai_addrlen) != 0 && WSAGetLastError() != WSAEWOULDBLOCK)) {
        *error = WSAGetLastError();
        closesocket(s);
        return MB_NO_SOCKET;
    }
    return (mb_sock)s;
}

int mb_sock_connected(mb_sock fd, int* error)
{
    int len = sizeof *error;
    /* SO_ERROR holds the outcome of the connect: 0 when it is up, otherwise the code that
       mb_sock_line_error turns into a reason. */
    if (getsockopt((SOCKET)fd, SOL_SOCKET, SO_ERROR, (char*)error, &len) != 0 || *error != 0)
        return 0;
    /* Requests are small and each waits for its answer: send them at once. */
    const BOOL one = TRUE;
    (void)setsockopt((SOCKET)fd, IPPROTO_TCP, TCP_NODELAY, (const char*)&one, sizeof one);
    return 1;
}

int mb_sock_line_error(int error)
{
    switch (error) {
    case WSAECONNREFUSED:
        return MB_LINE_REFUSED;
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
    case WSAETIMEDOUT:
        return MB_LINE_NO_ANSWER;
    default:
        return MB_LINE_FAILED;
    }
}

int mb_sock_recv(mb_sock fd, uint8_t* buf, int len)
{
    const int n = recv((SOCKET)fd, (char*)buf, len, 0);
    if (n > 0)
        return n;
    /* A count of 0 is the peer's orderly close and gives -1, as a broken connection does. */
    return n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

int mb_sock_send(mb_sock fd, const uint8_t* buf, int len)
{
    const int n = send((SOCKET)fd, (const char*)buf, len, 0);
    if (n >= 0)
        return n;
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void mb_sock_close(mb_sock fd)
{
    closesocket((SOCKET)fd);
}
