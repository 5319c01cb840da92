/* A stand-in for the master library that records every bus call and answers from a register
 * array, with statuses scripted by the test. It scribbles on buffers of failed reads, so that a
 * caller who passes on data from a failed request is caught. */
#include "fakembmaster.h"

#include <string.h>

/* Keeps these functions exported even when the library is built with hidden visibility; the tests
   look them up at run time. */
#define API __attribute__((visibility("default")))

static fake_call calls[FAKE_MAX_CALLS];
static int ncalls;
static int script[FAKE_MAX_CALLS];
static int nscript, scriptpos;
static int speed_result;
static int speed;
static uint16_t regs[65536];
static uint8_t report[MB_REPORT_SLAVE_SIZE];
static int handle_storage;

/* Zeroing the counters is enough to forget old calls and the old script: their array entries
   remain but are no longer reached. Registers and report are cleared because they are read
   directly. */
API void fake_reset(void)
{
    ncalls = nscript = scriptpos = speed_result = speed = 0;
    memset(regs, 0, sizeof regs);
    memset(report, 0, sizeof report);
}

/* Replaces any earlier script and starts it from the beginning; recorded calls stay. The array is
   copied, and n must not exceed FAKE_MAX_CALLS. */
API void fake_script(const int* statuses, int n)
{
    memcpy(script, statuses, sizeof(int) * (size_t)n);
    nscript = n;
    scriptpos = 0;
}

API void fake_speed_result(int result)
{
    speed_result = result;
}

API uint16_t* fake_registers(void)
{
    return regs;
}

API uint8_t* fake_report(void)
{
    return report;
}

API const fake_call* fake_calls(int* count)
{
    *count = ncalls;
    return calls;
}

/* Records one bus request; its status is the next scripted one, 4 after the script. */
static int bus_call(char kind, uint8_t slave, uint16_t start, uint16_t count)
{
    /* Calls beyond the 64th are not recorded but still use up the script and get their status. */
    if (ncalls < FAKE_MAX_CALLS)
        calls[ncalls++] = (fake_call){kind, slave, start, count, speed};
    return scriptpos < nscript ? script[scriptpos++] : MB_DONE;
}

API uint16_t calcCRC(const uint8_t* buf, int len)
{
    (void)buf;
    /* Not a checksum: the length comes back, cut to 16 bits, so a result shows which length was
       passed. */
    return (uint16_t)len;
}

API uint16_t swap(uint16_t v)
{
    /* 0x1234 becomes 0x3412; the cast drops the bits shifted above 16. */
    return (uint16_t)(v << 8 | v >> 8);
}

/* The handle is just a non-null token and is never read through. Opening does not reset the
   recorded state. */
API int openMBmaster(mbmaster** handle, const char* path)
{
    (void)path;
    *handle = (mbmaster*)&handle_storage;
    return 1;
}

API int closeMBmaster(mbmaster** handle)
{
    *handle = NULL;
    return 1;
}

API int setMBspeed(mbmaster* h, int baud)
{
    (void)h;
    /* A failed change keeps the old speed, so later requests are recorded with it. The attempt
       itself is recorded either way, with the speed asked for. */
    if (speed_result == 0)
        speed = baud;
    if (ncalls < FAKE_MAX_CALLS)
        calls[ncalls++] = (fake_call){'s', 0, 0, 0, baud};
    return speed_result;
}

API int setMBformatAndSpeed(mbmaster* h, int baud, int format)
{
    (void)format;
    return setMBspeed(h, baud);
}

API int setMBformat(mbmaster* h, int format)
{
    (void)h;
    (void)format;
    return 0;
}

API int setMBtimeouts(mbmaster* h, int t)
{
    (void)h;
    (void)t;
    return 0;
}

API int setMBnoRetry(mbmaster* h, int n)
{
    (void)h;
    (void)n;
    return 0;
}

API int setCharSpace(mbmaster* h, int c)
{
    (void)h;
    (void)c;
    return 0;
}

API int readHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    (void)h;
    int status = bus_call('r', slave, start, count);
    /* The cast wraps the address: a read of 2 from 65535 gives registers 65535 and 0. */
    for (int i = 0; i < count; ++i)
        buf[i] = status == MB_DONE ? regs[(uint16_t)(start + i)] : 0xDEAD;
    return status;
}

API int writeHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, const uint16_t* buf)
{
    (void)h;
    int status = bus_call('w', slave, start, count);
    /* A failed write leaves the registers as they were. */
    if (status == MB_DONE)
        for (int i = 0; i < count; ++i)
            regs[(uint16_t)(start + i)] = buf[i];
    return status;
}

API int readReportSlaveID(mbmaster* h, uint8_t slave, uint8_t* buf)
{
    (void)h;
    int status = bus_call('i', slave, 0, 0);
    /* Copied whatever the status is, so buf must hold MB_REPORT_SLAVE_SIZE bytes even for a
       scripted failure. */
    memcpy(buf, report, sizeof report);
    return status;
}

API int analizeReportSlaveID(const uint8_t* buf)
{
    /* A test chooses this result through the first byte of fake_report(). */
    return buf[0];
}

API int getLastExceptionCode(mbmaster* h)
{
    (void)h;
    return 0x60;
}

API int getAskStatus(mb_ask* ask)
{
    /* The test sets the status through the request's own field; the getters below return the same
       field, cut to the width of their output. */
    return ask->ABC;
}

API int getHRs(mb_ask* ask, uint16_t* out)
{
    *out = (uint16_t)ask->ABC;
    return 4;
}

API int getExceptionCode(mb_ask* ask, uint16_t* code)
{
    *code = (uint16_t)ask->ABC;
    return 4;
}

API int getReportSlaveID(mb_ask* ask, uint8_t* out)
{
    *out = (uint8_t)ask->ABC;
    return 4;
}
