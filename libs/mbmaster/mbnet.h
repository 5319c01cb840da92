/* A network line behind a master: a byte stream to a peer that the master connects when a
 * request needs it. Bytes go through the master's mb_transport as on any line, with two
 * differences: a read returns -1 when the connection is gone (the line then holds none until
 * the next connect) and MB_READ_INTERRUPTED when interruptMBmaster broke its wait; a write
 * fails when no connection is up. */
#ifndef MBNET_H
#define MBNET_H

#include "mbmaster.h"

/* How frames are carried over the stream. */
enum
{
    MB_FRAMING_MBAP, /* Modbus TCP: MBAP header, unit id for the address, no CRC */
    MB_FRAMING_RTU   /* RTU frames as they are, as serial device servers carry them */
};

#define MB_READ_INTERRUPTED (-2)

/* What a network line has besides the transport functions. */
typedef struct mb_net
{
    int framing;
    /* Makes sure a connection is up, making one within timeout_ms when there is none. Returns 1
     * when it connected anew, 0 when the connection was up already, -1 when no connection could
     * be made or the wait was interrupted. */
    int (*connect)(void* ctx, int timeout_ms);
    /* Closes the connection; the next connect makes a new one. */
    void (*disconnect)(void* ctx);
    /* Ends the wait that runs on the line, or when none runs the next one, at once. May be called
     * from any thread while the line lives. 0, or -1. */
    int (*interrupt)(void* ctx);
    /* Why the last connect failed or the connection went: MB_LINE_*. */
    int (*last_error)(void* ctx);
} mb_net;

/* openMBtransport for a network line. */
int mb_open_net(mbmaster** handle, const mb_transport* transport, const mb_net* net, void* ctx);

#endif
