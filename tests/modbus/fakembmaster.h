/* Control of the recording stand-in for the master library, resolved by the tests at run time. */
#ifndef FAKEMBMASTER_H
#define FAKEMBMASTER_H

#include "mbmaster.h"

#define FAKE_MAX_CALLS 64

typedef struct fake_call
{
    char kind; /* r read, w write, i report slave id, s speed */
    uint8_t slave;
    uint16_t start;
    uint16_t count;
    int speed; /* the line speed at the time of the call; the new speed for kind s */
} fake_call;

#endif
