#include "mbframe.h"
#include "mbmaster.h"

#include <string.h>

enum
{
    FC_READ_COILS = 1,
    FC_READ_DISCRETE = 2,
    FC_READ = 3,
    FC_READ_INPUT = 4,
    FC_WRITE_COIL = 5,
    FC_WRITE_ONE = 6,
    FC_READ_EXCEPTION_STATUS = 7,
    FC_DIAGNOSTICS = 8,
    FC_EVENT_COUNTER = 11,
    DIAG_ECHO = 0,
    FC_WRITE_COILS = 15,
    FC_WRITE = 16,
    FC_REPORT_SLAVE = 17,
    FC_MEI = 43,
    MEI_DEVICE_ID = 14,
    /* address, function, MEI type, category, conformity, more follows, next object, count */
    DEVICE_ID_HEADER = 8,
    EXCEPTION_FLAG = 0x80
};

static void put16(uint8_t* p, uint16_t v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}

static uint16_t get16(const uint8_t* p)
{
    return (uint16_t)(p[0] << 8 | p[1]);
}

/* The CRC goes low byte first, unlike every other field. */
static void finish(mb_request* r)
{
    /* Computed before len grows, so the CRC covers only the bytes in front of it. */
    uint16_t crc = calcCRC(r->adu, r->len);
    r->adu[r->len++] = (uint8_t)crc;
    r->adu[r->len++] = (uint8_t)(crc >> 8);
}

static void begin(mb_request* r, uint8_t slave, uint8_t function, uint16_t start, uint16_t count)
{
    r->slave = slave;
    r->function = function;
    r->start = start;
    r->count = count;
    r->value = 0;
    r->adu[0] = slave;
    r->adu[1] = function;
    r->len = 2;
}

void mb_build_read(mb_request* r, uint8_t slave, uint16_t start, uint16_t count, int input)
{
    begin(r, slave, input ? FC_READ_INPUT : FC_READ, start, count);
    put16(r->adu + 2, start);
    put16(r->adu + 4, count);
    r->len = 6;
    finish(r);
}

void mb_build_write(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                    const uint16_t* values)
{
    begin(r, slave, FC_WRITE, start, count);
    put16(r->adu + 2, start);
    put16(r->adu + 4, count);
    /* One byte holds this count: 127 registers give 254, while 128 would wrap to 0, so callers
       must limit count first. */
    r->adu[6] = (uint8_t)(2 * count);
    for (int i = 0; i < count; ++i)
        put16(r->adu + 7 + 2 * i, values[i]);
    r->len = 7 + 2 * count;
    finish(r);
}

void mb_build_report_slave(mb_request* r, uint8_t slave)
{
    begin(r, slave, FC_REPORT_SLAVE, 0, 0);
    finish(r);
}

void mb_build_device_id(mb_request* r, uint8_t slave, uint8_t category, uint8_t first)
{
    /* start and count keep what the answer must echo: the category and the first object. */
    begin(r, slave, FC_MEI, category, first);
    r->adu[r->len++] = MEI_DEVICE_ID;
    r->adu[r->len++] = category;
    r->adu[r->len++] = first;
    finish(r);
}

/* The length of a device identification answer as far as have bytes tell: each object gives
 * its own length, so the answer is known in steps and this is called again as bytes come. */
static int device_id_length(const uint8_t* adu, int have)
{
    if (adu[2] != MEI_DEVICE_ID)
        return -1;
    if (have < DEVICE_ID_HEADER)
        return DEVICE_ID_HEADER + 2;
    int at = DEVICE_ID_HEADER;
    for (int k = 0; k < adu[7]; ++k) {
        if (at + 2 > have)
            return at + 2 + 2;
        if (adu[at + 1] > MB_DEVICE_ID_VALUE)
            return -1;
        at += 2 + adu[at + 1];
        if (at + 2 > MB_MAX_ADU)
            return -1;
    }
    return at + 2;
}

int mb_device_id_values(const uint8_t* adu, mb_device_object* objects, int max, int* more,
                        uint8_t* next)
{
    int at = DEVICE_ID_HEADER, taken = 0;
    for (int k = 0; k < adu[7]; ++k) {
        const uint8_t length = adu[at + 1];
        if (taken < max) {
            mb_device_object* o = &objects[taken++];
            o->id = adu[at];
            o->length = length;
            memcpy(o->value, adu + at + 2, length);
            o->value[length] = 0;
        }
        at += 2 + length;
    }
    *more = adu[5] == 0xFF;
    *next = adu[6];
    return taken;
}

void mb_build_read_bits(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                        int discrete)
{
    begin(r, slave, discrete ? FC_READ_DISCRETE : FC_READ_COILS, start, count);
    put16(r->adu + 2, start);
    put16(r->adu + 4, count);
    r->len = 6;
    finish(r);
}

static void build_single(mb_request* r, uint8_t slave, uint8_t function, uint16_t address,
                         uint16_t value)
{
    begin(r, slave, function, address, 1);
    r->value = value;
    put16(r->adu + 2, address);
    put16(r->adu + 4, value);
    r->len = 6;
    finish(r);
}

void mb_build_write_coil(mb_request* r, uint8_t slave, uint16_t address, int on)
{
    build_single(r, slave, FC_WRITE_COIL, address, on ? 0xFF00 : 0x0000);
}

void mb_build_write_one(mb_request* r, uint8_t slave, uint16_t address, uint16_t value)
{
    build_single(r, slave, FC_WRITE_ONE, address, value);
}

void mb_build_diagnostics(mb_request* r, uint8_t slave, uint16_t sub_function, uint16_t data)
{
    /* start keeps the sub-function and value the data, as the answer echoes them. */
    build_single(r, slave, FC_DIAGNOSTICS, sub_function, data);
}

uint16_t mb_diagnostics_value(const uint8_t* adu)
{
    return get16(adu + 4);
}

void mb_build_raw(mb_request* r, uint8_t slave, const uint8_t* pdu, int len)
{
    /* What the answer of a known function must echo or count, taken from the request as its
     * own builder would have it. */
    const uint16_t first = len >= 3 ? get16(pdu + 1) : 0, second = len >= 5 ? get16(pdu + 3) : 0;
    switch (pdu[0]) {
    case FC_WRITE_COIL:
    case FC_WRITE_ONE:
    case FC_DIAGNOSTICS:
        begin(r, slave, pdu[0], first, 1);
        r->value = second;
        break;
    case FC_MEI:
        begin(r, slave, pdu[0], len >= 3 ? pdu[2] : 0, len >= 4 ? pdu[3] : 0);
        break;
    default:
        begin(r, slave, pdu[0], first, second);
    }
    memcpy(r->adu + 1, pdu, (size_t)len);
    r->len = 1 + len;
    finish(r);
}

void mb_build_write_coils(mb_request* r, uint8_t slave, uint16_t start, uint16_t count,
                          const uint8_t* bits)
{
    begin(r, slave, FC_WRITE_COILS, start, count);
    put16(r->adu + 2, start);
    put16(r->adu + 4, count);
    const int bytes = (count + 7) / 8;
    r->adu[6] = (uint8_t)bytes;
    memset(r->adu + 7, 0, (size_t)bytes);
    /* The first coil is the lowest bit of the first byte. */
    for (int i = 0; i < count; ++i)
        if (bits[i])
            r->adu[7 + i / 8] |= (uint8_t)(1u << (i % 8));
    r->len = 7 + bytes;
    finish(r);
}

int mb_answer_length(const mb_request* r, const uint8_t* adu, int have)
{
    if (have < 3)
        return -1;
    if (adu[1] == (r->function | EXCEPTION_FLAG))
        return 5; /* address, function, code, CRC */
    if (adu[1] != r->function)
        return -1;
    switch (r->function) {
    case FC_READ:
    case FC_READ_INPUT:
        return adu[2] == 2 * r->count ? 3 + adu[2] + 2 : -1;
    case FC_READ_COILS:
    case FC_READ_DISCRETE:
        return adu[2] == (r->count + 7) / 8 ? 3 + adu[2] + 2 : -1;
    case FC_WRITE:
    case FC_WRITE_COILS:
        return 8; /* echo of start and count */
    case FC_WRITE_COIL:
    case FC_WRITE_ONE:
        return 8; /* echo of the address and the value */
    case FC_DIAGNOSTICS:
        return r->len; /* the sub-function and its data, as long as they were asked */
    case FC_READ_EXCEPTION_STATUS:
        return 5; /* one byte of state */
    case FC_EVENT_COUNTER:
        return 8; /* the status word and the count */
    case FC_MEI:
        return device_id_length(adu, have);
    default:
        return 3 + adu[2] + 2;
    }
}

int mb_check_answer(const mb_request* r, const uint8_t* adu, int len, int* exception)
{
    if (len < 5 || len != mb_answer_length(r, adu, len))
        return MB_OTHER_ERROR;
    if (calcCRC(adu, len - 2) != (uint16_t)(adu[len - 2] | adu[len - 1] << 8))
        return MB_CRC_ERROR;
    if (adu[0] != r->slave)
        return MB_OTHER_ERROR;
    if (adu[1] & EXCEPTION_FLAG) {
        *exception = adu[2];
        return MB_EXCEPTION;
    }
    if ((r->function == FC_WRITE || r->function == FC_WRITE_COILS) &&
        (get16(adu + 2) != r->start || get16(adu + 4) != r->count))
        return MB_OTHER_ERROR;
    /* An answer of another category, or one that names no object or one object too few. */
    if (r->function == FC_MEI && (adu[3] != r->start || adu[7] == 0 || (adu[5] != 0 && adu[5] != 0xFF)))
        return MB_OTHER_ERROR;
    if ((r->function == FC_WRITE_COIL || r->function == FC_WRITE_ONE) &&
        (get16(adu + 2) != r->start || get16(adu + 4) != r->value))
        return MB_OTHER_ERROR;
    /* The answer of another sub-function, or an echo that came back changed. */
    if (r->function == FC_DIAGNOSTICS &&
        (get16(adu + 2) != r->start ||
         (r->start == DIAG_ECHO && memcmp(adu + 4, r->adu + 4, (size_t)(len - 6)) != 0)))
        return MB_OTHER_ERROR;
    return MB_DONE;
}

void mb_read_values(const mb_request* r, const uint8_t* adu, uint16_t* regs)
{
    for (int i = 0; i < r->count; ++i)
        regs[i] = get16(adu + 3 + 2 * i);
}

void mb_read_bits(const mb_request* r, const uint8_t* adu, uint8_t* bits)
{
    /* The bits beyond count in the last byte should be 0; a device's padding is not our data. */
    for (int i = 0; i < r->count; ++i)
        bits[i] = (uint8_t)(adu[3 + i / 8] >> (i % 8) & 1);
}

void mb_report_slave_values(const uint8_t* adu, uint8_t* buf)
{
    /* Includes the count byte itself, which is copied uncut, so a reader of buf can tell that data
       was dropped. */
    int n = 1 + adu[2];
    if (n > MB_REPORT_SLAVE_SIZE)
        n = MB_REPORT_SLAVE_SIZE;
    memcpy(buf, adu + 2, (size_t)n);
    memset(buf + n, 0, (size_t)(MB_REPORT_SLAVE_SIZE - n));
}

int mb_mbap_request(const mb_request* r, uint16_t tid, uint8_t* out)
{
    /* A read request of 8 bytes leaves 5 here, giving a length field of 6 and a frame of 12 bytes. */
    const int pdu = r->len - 3; /* without the address and the CRC */
    put16(out, tid);
    put16(out + 2, 0);
    put16(out + 4, (uint16_t)(1 + pdu));
    out[6] = r->slave;
    memcpy(out + MB_MBAP_HEADER, r->adu + 1, (size_t)pdu);
    return MB_MBAP_HEADER + pdu;
}

int mb_mbap_body_length(const uint8_t* header)
{
    const int length = get16(header + 4); /* the unit id and what follows it */
    /* At least a unit id and a function; the upper bound leaves room for the CRC that
       mb_mbap_to_rtu appends within MB_MAX_ADU. */
    return length >= 2 && length <= MB_MAX_MBAP - (MB_MBAP_HEADER - 1) ? length - 1 : -1;
}

uint16_t mb_mbap_tid(const uint8_t* frame)
{
    return get16(frame);
}

uint16_t mb_mbap_protocol(const uint8_t* frame)
{
    return get16(frame + 2);
}

int mb_mbap_to_rtu(const uint8_t* frame, int len, uint8_t* adu)
{
    /* Keeps the header's last byte, the unit id, which becomes the RTU address. */
    const int n = len - (MB_MBAP_HEADER - 1);
    memcpy(adu, frame + MB_MBAP_HEADER - 1, (size_t)n);
    const uint16_t crc = calcCRC(adu, n);
    adu[n] = (uint8_t)crc;
    adu[n + 1] = (uint8_t)(crc >> 8);
    return n + 2;
}
