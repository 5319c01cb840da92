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

/* The kinds of request, by their first input byte. */
enum
{
    KIND_READ,
    KIND_WRITE,
    KIND_REPORT,
    KIND_READ_COILS,
    KIND_READ_DISCRETE,
    KIND_WRITE_COIL,
    KIND_WRITE_COILS,
    KIND_WRITE_ONE,
    KIND_DEVICE_ID,
    KIND_DIAGNOSTICS,
    KIND_RAW,
    KINDS
};

/* The count of a request of that kind from the count byte: registers for the register requests,
 * up to the most a bit request takes for coils and discrete inputs. */
static inline uint16_t kind_count(int kind, uint8_t byte)
{
    if (kind == KIND_READ_COILS || kind == KIND_READ_DISCRETE || kind == KIND_WRITE_COILS)
        return (uint16_t)(1 + byte * (MB_MAX_WRITE_BITS - 1) / 255);
    return (uint16_t)(byte % MB_MAX_REGS + 1);
}

/* Writes never touch their data. */
static inline void check_untouched(const uint8_t* inner, size_t used)
{
    for (size_t i = 0; i < used; ++i)
        if (inner[i] != FILL)
            abort();
}

static inline void guarded_request(mbmaster* h, int kind, uint16_t start, uint16_t count)
{
    uint8_t area[GUARD + MB_MAX_READ_BITS + GUARD];
    memset(area, FILL, sizeof area);
    uint8_t* inner = area + GUARD;
    int status;
    size_t used;
    switch (kind) {
    case KIND_READ:
        used = 2 * (size_t)count;
        status = readHRs(h, 1, start, count, (uint16_t*)(void*)inner);
        break;
    case KIND_WRITE:
        used = 2 * (size_t)count;
        status = writeHRs(h, 1, start, count, (uint16_t*)(void*)inner);
        check_untouched(inner, used);
        break;
    case KIND_READ_COILS:
    case KIND_READ_DISCRETE:
        used = count;
        status = kind == KIND_READ_COILS ? readCoils(h, 1, start, count, inner)
                                         : readDIs(h, 1, start, count, inner);
        if (status == MB_DONE)
            for (size_t i = 0; i < used; ++i)
                if (inner[i] > 1)
                    abort();
        break;
    case KIND_WRITE_COILS:
        used = count;
        status = writeCoils(h, 1, start, count, inner);
        check_untouched(inner, used);
        break;
    case KIND_WRITE_COIL:
        used = 0;
        status = writeCoil(h, 1, start, count & 1);
        break;
    case KIND_WRITE_ONE:
        used = 0;
        status = writeHR(h, 1, start, count);
        break;
    case KIND_DEVICE_ID: {
        /* As many objects as fit the guarded area; each must end within its value. */
        const int most = (int)(1 + count % (MB_MAX_READ_BITS / sizeof(mb_device_object)));
        int got = -1;
        used = (size_t)most * sizeof(mb_device_object);
        mb_device_object* objects = (mb_device_object*)(void*)inner;
        status = readDeviceId(h, 1, 1 + count % 2, objects, most, &got);
        if ((status == MB_DONE) != (got > 0) || got > most)
            abort();
        for (int i = 0; i < got; ++i)
            if (objects[i].length > MB_DEVICE_ID_VALUE || objects[i].value[objects[i].length] != 0)
                abort();
        break;
    }
    case KIND_DIAGNOSTICS: {
        /* The echo, or one of the line's counters (11 to 15). */
        const uint16_t sub = count % 6 == 0 ? MB_DIAG_ECHO : (uint16_t)(10 + count % 6);
        used = sizeof(uint16_t);
        status = readDiagnostic(h, 1, sub, sub == MB_DIAG_ECHO ? 0xA537 : 0, (uint16_t*)(void*)inner);
        break;
    }
    case KIND_RAW: {
        /* A hand-made request of each way an answer tells its length, into a room of any size;
         * the answer's bytes end within the room and beyond them nothing changes. */
        static const uint8_t functions[] = {3, 1, 6, 16, 8, 7, 11, 17, 43, 0x41};
        const uint8_t f = functions[count % sizeof functions];
        const uint8_t pdu[] = {f, f == 43 ? 14 : 0, f == 43 ? 1 : 0x10, 0, (uint8_t)(1 + count % 120)};
        const int pdu_len = f == 7 || f == 11 || f == 17 ? 1 : f == 43 ? 4 : 5;
        int got = -1;
        used = (size_t)(1 + count % 300);
        status = sendPDU(h, 1, pdu, pdu_len, inner, (int)used, &got);
        if (got < 0 || (size_t)got > used || (got > 0) != (status == MB_DONE || status == MB_EXCEPTION))
            abort();
        if (status == MB_EXCEPTION && (got != 2 || !(inner[0] & 0x80)))
            abort();
        check_untouched(inner + got, used - (size_t)got);
        if (status == MB_EXCEPTION)
            memset(inner, FILL, (size_t)got); /* the common checks take it as untouched */
        break;
    }
    default:
        used = MB_REPORT_SLAVE_SIZE;
        status = readReportSlaveID(h, 1, inner);
        break;
    }
    check_guards(area, used);
    if (used == 0)
        check_untouched(inner, MB_MAX_READ_BITS);
    if (status != MB_DONE && status != MB_TIMEOUT && status != MB_OTHER_ERROR &&
        status != MB_CRC_ERROR && status != MB_EXCEPTION)
        abort();
    if (status != MB_DONE)
        for (size_t i = 0; i < used; ++i)
            if (inner[i] != FILL)
                abort();
}

#endif
