/* Network lines: Modbus TCP, and RTU frames over a raw TCP connection, through the sockets of
 * the system. */
#ifndef MBTCP_H
#define MBTCP_H

#include "mbnet.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The transport functions of a network line. */
extern const mb_transport mb_tcp_transport;

struct addrinfo;

/* The system's getaddrinfo, or a stand-in of the same shape whose lists freeaddrinfo frees. */
typedef int (*mb_lookup_fn)(const char* host, const char* port, const struct addrinfo* hints,
                            struct addrinfo** list);
/* Puts fn in the place of the system's name lookup for every line from now on; NULL puts the
 * system's back. For tests, which make lookups slow. */
void mb_tcp_set_lookup(mb_lookup_fn fn);

/* Whether path names a network line rather than a serial port: it begins with a scheme. */
int mb_tcp_is_url(const char* path);

/* A line to the peer that url names (tcp://HOST:PORT or rtu+tcp://HOST:PORT; HOST a name, an
 * IPv4 address or an IPv6 address in brackets), not connected yet, and in *net what the line
 * has besides its transport. NULL when the URL does not parse or the line cannot be made. */
void* mb_tcp_open(const char* url, const mb_net** net);

#ifdef __cplusplus
}
#endif

#endif
