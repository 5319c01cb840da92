/* One request of the fuzz targets, with its buffer between guards: the only acceptable outcomes
 * are a status from the documented set, the buffer filled only on success and never a byte
 * written outside it. */
#ifndef GUARDEDREQUEST_H
#define GUARDEDREQUEST_H

#include "mbmaster.h"

#include <stdlib.h>
#include <string.h>

enum
{
    GUARD = 16,
    FILL = 0xA5
};

static inline void check_guards(const uint8_t* area, size_t inner)
{
    for (size_t i = 0; i < GUARD; ++i)
        if (area[i] != FILL || area[GUARD + inner + i] != FILL)
            abort();
}

/* kind: 0 reads count registers from start, 1 writes them, 2 reads the Report Slave ID. */
static inline void guarded_request(mbmaster* h, int kind, uint16_t start, uint16_t count)
{
    uint8_t area[GUARD + 2 * MB_MAX_REGS + GUARD];
    memset(area, FILL, sizeof area);
    uint8_t* inner = area + GUARD;
    int status;
    size_t used;
    switch (kind) {
    case 0:
        used = 2 * (size_t)count;
        status = readHRs(h, 1, start, count, (uint16_t*)(void*)inner);
        break;
    case 1:
        used = 2 * (size_t)count;
        status = writeHRs(h, 1, start, count, (uint16_t*)(void*)inner);
        for (size_t i = 0; i < used; ++i)
            if (inner[i] != FILL) /* a write never touches its data */
                abort();
        break;
    default:
        used = MB_REPORT_SLAVE_SIZE;
        status = readReportSlaveID(h, 1, inner);
        break;
    }
    check_guards(area, used);
    if (status != MB_DONE && status != MB_TIMEOUT && status != MB_OTHER_ERROR &&
        status != MB_CRC_ERROR && status != MB_EXCEPTION)
        abort();
    if (status != MB_DONE)
        for (size_t i = 0; i < used; ++i)
            if (inner[i] != FILL)
                abort();
}

#endif
