/* A network line: one TCP connection to a Modbus TCP device or a serial device server, made
 * when a request needs it and kept until it drops.
 *
 * Every call into the sockets of the system goes through mbsock.h, one file per platform. */
#include "mbtcp.h"
#include "mbsock.h"
#include "qport/clock.h"

#include <limits.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

enum
{
    HOST_MAX = 255
};

/* The system's name lookup; a test puts a slow one in its place (mb_tcp_set_lookup). */
static _Atomic(mb_lookup_fn) lookup_fn = getaddrinfo;

void mb_tcp_set_lookup(mb_lookup_fn fn)
{
    atomic_store(&lookup_fn, fn ? fn : getaddrinfo);
}

/* A name lookup. The system's lookup may wait long for a name server and cannot be broken off,
 * so it runs in a thread of its own, one per line at a time: a connect that gives up waiting
 * leaves it running, and a later connect takes its result. The line and the thread both hold
 * it; whichever of the two lets go last frees it. */
typedef struct lookup
{
    atomic_int holders;
    atomic_int finished;
    mb_wake done; /* the thread signals when it is through */
    char host[HOST_MAX + 1];
    char port[6];
    struct addrinfo* list;
    int error;
} lookup;

static void lookup_release(lookup* l)
{
    if (atomic_fetch_sub(&l->holders, 1) != 1)
        return;
    if (l->list)
        freeaddrinfo(l->list);
    mb_wake_close(&l->done);
    free(l);
}

static void* lookup_run(void* arg)
{
    lookup* l = arg;
    struct addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    l->error = atomic_load(&lookup_fn)(l->host, l->port, &hints, &l->list);
    atomic_store_explicit(&l->finished, 1, memory_order_release);
    mb_wake_signal(&l->done);
    lookup_release(l);
    return NULL;
}

/* The numeric address host stands for: 0 with *list set, 1 when host is a name, -1 when it
 * cannot be had. */
static int sock_numeric(const char* host, const char* port, struct addrinfo** list)
{
    struct addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const int numeric = getaddrinfo(host, port, &hints, list);
    if (numeric == EAI_NONAME)
        return 1;
    return numeric == 0 ? 0 : -1;
}

/* Starts the lookup of a name in its own thread; NULL when no thread could be had. */
static lookup* lookup_start(const char* host, const char* port)
{
    lookup* l = calloc(1, sizeof *l);
    if (!l)
        return NULL;
    if (mb_wake_open(&l->done) != 0) {
        free(l);
        return NULL;
    }
    strcpy(l->host, host);
    strcpy(l->port, port);
    atomic_init(&l->holders, 2);
    atomic_init(&l->finished, 0);
    pthread_attr_t attr;
    pthread_t thread;
    int started = pthread_attr_init(&attr) == 0;
    if (started) {
        started = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
                  pthread_create(&thread, &attr, lookup_run, l) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!started) {
        mb_wake_close(&l->done);
        free(l);
        return NULL;
    }
    return l;
}

/* Waits for the lookup until the deadline or a wake-up: 1 when it has finished, 0 when it still
 * runs, MB_READ_INTERRUPTED. */
static int lookup_wait(lookup* l, const mb_wake* wake, int64_t deadline_us)
{
    if (!atomic_load_explicit(&l->finished, memory_order_acquire)) {
        const int ready = mb_sock_wait(l->done.read_end, 0, wake, deadline_us);
        if (ready == MB_READ_INTERRUPTED)
            return ready;
    }
    return atomic_load_explicit(&l->finished, memory_order_acquire);
}

/* ---- The line ---- */

typedef struct tcp_line
{
    char host[HOST_MAX + 1];
    char port[6];
    mb_sock fd;            /* the connection; MB_NO_SOCKET when there is none */
    mb_wake wake;          /* interruptMBmaster's, watched by every wait of the line */
    int64_t write_wait_us; /* how long a request may wait for room to be sent */
    int error;             /* MB_LINE_*: why the last connect failed or the connection went */
    lookup* looking_up;    /* the host name's lookup while it runs or until its result is used */
} tcp_line;

static void drop(tcp_line* c)
{
    if (c->fd != MB_NO_SOCKET) {
        c->error = MB_LINE_CLOSED;
        mb_sock_close(c->fd);
    }
    c->fd = MB_NO_SOCKET;
}

static int tcp_read(void* ctx, uint8_t* buf, int len, int timeout_us)
{
    tcp_line* c = ctx;
    if (c->fd == MB_NO_SOCKET)
        return -1;
    const int64_t deadline = qport_now_us() + timeout_us;
    for (;;) {
        const int ready = mb_sock_wait(c->fd, 0, &c->wake, deadline);
        if (ready == 0 || ready == MB_READ_INTERRUPTED)
            return ready;
        const int n = ready < 0 ? -1 : mb_sock_recv(c->fd, buf, len);
        if (n < 0)
            drop(c);
        if (n != 0)
            return n;
    }
}

static int tcp_write(void* ctx, const uint8_t* buf, int len)
{
    tcp_line* c = ctx;
    const int64_t deadline = qport_now_us() + c->write_wait_us;
    int done = 0;
    while (c->fd != MB_NO_SOCKET && done < len) {
        const int n = mb_sock_send(c->fd, buf + done, len - done);
        if (n < 0)
            break;
        done += n;
        if (done == len)
            return len;
        /* The peer has stopped reading; a request cut off on the way leaves the stream out of
         * step, so the connection goes with it. */
        const int ready = mb_sock_wait(c->fd, 1, &c->wake, deadline);
        if (ready != 1) {
            drop(c);
            return ready == MB_READ_INTERRUPTED ? ready : -1;
        }
    }
    drop(c);
    return -1;
}

static int tcp_configure(void* ctx, int baud, int format)
{
    /* Baud rate and format belong to the serial side of a device server, not to this line. */
    (void)ctx;
    (void)baud;
    (void)format;
    return 0;
}

static void tcp_close(void* ctx)
{
    tcp_line* c = ctx;
    drop(c);
    if (c->looking_up)
        lookup_release(c->looking_up); /* a lookup still running cleans up alone */
    mb_wake_close(&c->wake);
    free(c);
}

const mb_transport mb_tcp_transport = {tcp_read, tcp_write, tcp_configure, tcp_close};

/* The addresses of the line's host: a numeric one at once; for a name, the result of the
 * line's lookup, started when none runs and waited for until the deadline or a wake-up. A lookup
 * that outlasts the wait goes on; the next connect waits for it again and takes its result,
 * which serves that one connect (a later one looks the name up anew). MB_LINE_OK with *list
 * set, or why not. */
static int resolve(tcp_line* c, int64_t deadline_us, struct addrinfo** list)
{
    const int numeric = sock_numeric(c->host, c->port, list);
    if (numeric <= 0)
        return numeric == 0 ? MB_LINE_OK : MB_LINE_NO_NAME;
    if (!c->looking_up && !(c->looking_up = lookup_start(c->host, c->port)))
        return MB_LINE_FAILED;
    lookup* l = c->looking_up;
    const int finished = lookup_wait(l, &c->wake, deadline_us);
    if (finished == MB_READ_INTERRUPTED)
        return MB_LINE_INTERRUPTED;
    if (!finished)
        return MB_LINE_LOOKING_UP;
    c->looking_up = NULL;
    int result = MB_LINE_NO_NAME;
    if (l->error == 0 && l->list) {
        *list = l->list;
        l->list = NULL;
        result = MB_LINE_OK;
    }
    lookup_release(l);
    return result;
}

static int tcp_connect(void* ctx, int timeout_ms)
{
    tcp_line* c = ctx;
    if (c->fd != MB_NO_SOCKET)
        return 0;
    c->write_wait_us = (int64_t)timeout_ms * 1000;
    const int64_t deadline = qport_now_us() + c->write_wait_us;
    struct addrinfo* list = NULL;
    const int resolved = resolve(c, deadline, &list);
    if (resolved != MB_LINE_OK) {
        c->error = resolved;
        return -1;
    }
    c->error = MB_LINE_FAILED;
    /* A name may stand for several addresses (localhost for ::1 and 127.0.0.1): each is tried
     * in turn within the one connect timeout. */
    int ready = 0;
    for (const struct addrinfo* a = list; a && ready != MB_READ_INTERRUPTED; a = a->ai_next) {
        int error = 0;
        const mb_sock fd = mb_sock_connect_start(a, &error);
        if (fd == MB_NO_SOCKET) {
            c->error = mb_sock_line_error(error);
            continue;
        }
        ready = mb_sock_wait(fd, 1, &c->wake, deadline);
        if (ready == 1 && mb_sock_connected(fd, &error)) {
            c->fd = fd;
            c->error = MB_LINE_OK;
            break;
        }
        mb_sock_close(fd);
        c->error = ready == 1                     ? mb_sock_line_error(error)
                   : ready == MB_READ_INTERRUPTED ? MB_LINE_INTERRUPTED
                                                  : MB_LINE_NO_ANSWER;
        if (ready == 0)
            break; /* the time is up */
    }
    freeaddrinfo(list);
    return c->fd != MB_NO_SOCKET ? 1 : -1;
}

static void tcp_disconnect(void* ctx)
{
    drop(ctx);
}

static int tcp_interrupt(void* ctx)
{
    tcp_line* c = ctx;
    mb_wake_signal(&c->wake);
    return 0;
}

static int tcp_last_error(void* ctx)
{
    const tcp_line* c = ctx;
    return c->error;
}

static const mb_net mbap_net = {MB_FRAMING_MBAP, tcp_connect, tcp_disconnect, tcp_interrupt,
                                tcp_last_error};
static const mb_net rtu_net = {MB_FRAMING_RTU, tcp_connect, tcp_disconnect, tcp_interrupt,
                               tcp_last_error};

int mb_tcp_is_url(const char* path)
{
    return strstr(path, "://") != NULL;
}

static int is_name_char(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '.' || ch == '_';
}

static int is_ipv6_char(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') ||
           ch == ':' || ch == '.';
}

/* Fills host and port from url; 0, or -1 when it does not parse. */
static int parse_url(const char* url, tcp_line* c, const mb_net** net)
{
    static const struct
    {
        const char* scheme;
        const mb_net* net;
    } schemes[] = {{"tcp://", &mbap_net}, {"rtu+tcp://", &rtu_net}};
    const char* host = NULL;
    for (size_t i = 0; i < sizeof schemes / sizeof schemes[0]; ++i) {
        const size_t n = strlen(schemes[i].scheme);
        if (strncasecmp(url, schemes[i].scheme, n) == 0) {
            host = url + n;
            *net = schemes[i].net;
        }
    }
    if (!host)
        return -1;
    const char* end; /* of the host */
    const char* colon;
    if (*host == '[') {
        /* An IPv6 address, perhaps with a zone: [fe80::1%eth0] */
        end = strchr(++host, ']');
        if (!end)
            return -1;
        colon = end + 1;
        const char* zone = memchr(host, '%', (size_t)(end - host));
        const char* address_end = zone ? zone : end;
        for (const char* p = host; p < address_end; ++p)
            if (!is_ipv6_char(*p))
                return -1;
        if (!memchr(host, ':', (size_t)(address_end - host)) || (zone && zone + 1 == end))
            return -1;
        for (const char* p = address_end + 1; p < end; ++p)
            if (!is_name_char(*p))
                return -1;
    } else {
        end = host;
        while (is_name_char(*end))
            ++end;
        colon = end;
    }
    const size_t host_len = (size_t)(end - host);
    if (host_len == 0 || host_len > HOST_MAX || *colon != ':')
        return -1;
    long port = 0;
    const char* p = colon + 1;
    for (; *p >= '0' && *p <= '9' && port <= 65535; ++p)
        port = port * 10 + (*p - '0');
    if (p == colon + 1 || *p != '\0' || port < 1 || port > 65535)
        return -1;
    memcpy(c->host, host, host_len);
    c->host[host_len] = '\0';
    snprintf(c->port, sizeof c->port, "%ld", port);
    return 0;
}

void* mb_tcp_open(const char* url, const mb_net** net)
{
    tcp_line* c = calloc(1, sizeof *c);
    if (!c)
        return NULL;
    c->fd = MB_NO_SOCKET;
    if (parse_url(url, c, net) != 0 || mb_sock_startup() != 0 || mb_wake_open(&c->wake) != 0) {
        free(c);
        return NULL;
    }
    return c;
}
