/* The exported functions: argument checks, the handle's settings, and the requests, each handed
 * to the exchange of its kind of line. */
#include "mbhandle.h"
#include "mbserial.h"
#include "mbtcp.h"
#include "qport/clock.h"

#include <stdlib.h>
#include <string.h>

/* Requests share one path: arguments are checked, an mb_build function fills an mb_request on the
   stack, the exchange returns a status with the answer in adu, and data is copied out for the
   caller only when that status allows it. The handle's net pointer picks the route, and both
   routes must leave an RTU-shaped answer, because the decoders read fixed offsets in adu. An open
   call must come first, and closeMBmaster ends the handle's life. Settings calls change fields
   that later exchanges find in the same handle. */
static int exchange(mbmaster* h, const mb_request* r, uint8_t* adu)
{
    return h->net ? mb_net_exchange(h, r, adu) : mb_rtu_exchange(h, r, adu);
}

static int valid_block(const mbmaster* h, uint16_t start, uint16_t count, const void* buf)
{
    /* The last address may be 65535: start 65535 with count 1 gives 65536 and passes, count 2
       gives 65537 and fails. The cast keeps the sum from wrapping at 16 bits. */
    return h && buf && count >= 1 && count <= MB_MAX_REGS && (uint32_t)start + count <= 0x10000;
}

MBM_API int openMBtransport(mbmaster** handle, const mb_transport* transport, void* ctx)
{
    /* These four pointers are later called without another test, so a transport lacking one is
       refused here. */
    if (!handle || !transport || !transport->read || !transport->write || !transport->configure ||
        !transport->close)
        return MB_INVALID;
    /* Zeroed memory matters: net stays NULL, which selects the RTU exchange, and monitor and
       sniffer start out unset. */
    mbmaster* h = calloc(1, sizeof *h);
    if (!h)
        return MB_INVALID;
    /* The function table is copied, so the caller's struct may go away, but ctx is kept as a
       pointer and must live until close has received it. */
    h->t = *transport;
    h->ctx = ctx;
    /* Speed and format are only recorded here; configure is first called by setMBformatAndSpeed. */
    h->baud = 9600;
    h->format = FORMAT_8N1;
    h->timeout_ms = 500;
    h->repeats = 3;
    h->last_activity_us = qport_now_us();
    h->connect_timeout_ms = 3000;
    h->next_tid = 1;
    *handle = h;
    /* Open and close report success as 1, while the setters below return 0. */
    return 1;
}

int mb_open_net(mbmaster** handle, const mb_transport* transport, const mb_net* net, void* ctx)
{
    /* The net checks stand before openMBtransport in the chain, so a refused net never leaves an
       allocated handle behind. Unlike the transport, net is kept by pointer and must outlive the
       handle. */
    if (!net || !net->connect || !net->disconnect || !net->interrupt || !net->last_error ||
        openMBtransport(handle, transport, ctx) != 1)
        return MB_INVALID;
    (*handle)->net = net;
    return 1;
}

MBM_API int openMBmaster(mbmaster** handle, const char* path)
{
    if (!handle || !path || !*path)
        return MB_INVALID;
    if (mb_tcp_is_url(path)) {
        const mb_net* net = NULL;
        void* line = mb_tcp_open(path, &net);
        if (!line)
            return MB_INVALID;
        /* Until a handle exists nobody else owns the line, so a failure has to close it here. The
           serial branch does the same with its port. */
        if (mb_open_net(handle, &mb_tcp_transport, net, line) != 1) {
            mb_tcp_transport.close(line);
            return MB_INVALID;
        }
        return 1;
    }
    void* port = mb_serial_open(path);
    if (!port)
        return MB_INVALID;
    if (openMBtransport(handle, &mb_serial_transport, port) != 1) {
        mb_serial_transport.close(port);
        return MB_INVALID;
    }
    return 1;
}

MBM_API int closeMBmaster(mbmaster** handle)
{
    /* Clearing the caller's pointer at the end makes a second close return MB_INVALID instead of
       freeing twice. Other copies of the handle are left dangling. */
    if (!handle || !*handle)
        return MB_INVALID;
    (*handle)->t.close((*handle)->ctx);
    free((*handle)->sniffer);
    free(*handle);
    *handle = NULL;
    return 1;
}

MBM_API int setMBformatAndSpeed(mbmaster* h, int baud, int format)
{
    /* configure comes last, so it sees only checked values, and the fields change only after it
       returns 0. A refused setting thus leaves the old pair for setMBspeed and setMBformat to
       reuse. */
    if (!h || baud <= 0 || format < FORMAT_8N1 || format > FORMAT_8O1 ||
        h->t.configure(h->ctx, baud, format) != 0)
        return MB_INVALID;
    h->baud = baud;
    h->format = format;
    return 0;
}

MBM_API int setMBspeed(mbmaster* h, int baud)
{
    return h ? setMBformatAndSpeed(h, baud, h->format) : MB_INVALID;
}

MBM_API int setMBformat(mbmaster* h, int format)
{
    return h ? setMBformatAndSpeed(h, h->baud, format) : MB_INVALID;
}

MBM_API int setMBtimeouts(mbmaster* h, int timeout_ms)
{
    if (!h || timeout_ms <= 0)
        return MB_INVALID;
    h->timeout_ms = timeout_ms;
    return 0;
}

MBM_API int setMBnoRetry(mbmaster* h, int repeats)
{
    /* Zero is accepted here, whereas the timeout setters refuse it. */
    if (!h || repeats < 0)
        return MB_INVALID;
    h->repeats = repeats;
    return 0;
}

MBM_API int setCharSpace(mbmaster* h, int char_space_ms)
{
    if (!h || char_space_ms < 0)
        return MB_INVALID;
    h->char_space_ms = char_space_ms;
    return 0;
}

MBM_API int setMBconnectTimeout(mbmaster* h, int timeout_ms)
{
    if (!h || timeout_ms <= 0)
        return MB_INVALID;
    h->connect_timeout_ms = timeout_ms;
    return 0;
}

MBM_API int getMBreconnects(mbmaster* h)
{
    if (!h)
        return MB_INVALID;
    /* The first connection is no reconnect: 0 or 1 connections give 0, and 3 give 2. */
    return h->connections > 1 ? h->connections - 1 : 0;
}

MBM_API int setMBmonitor(mbmaster* h, mb_monitor monitor, void* ctx)
{
    if (!h)
        return MB_INVALID;
    /* A NULL monitor is allowed and removes the current one, after which listenMB refuses to run. */
    h->monitor = monitor;
    h->monitor_ctx = ctx;
    return 0;
}

MBM_API int listenMB(mbmaster* h, int duration_ms)
{
    /* Listening needs a handle without net and a monitor set beforehand; a duration of 0 passes. */
    if (!h || h->net || !h->monitor || duration_ms < 0)
        return MB_INVALID;
    return mb_rtu_listen(h, duration_ms);
}

MBM_API int getMBlineError(mbmaster* h)
{
    if (!h)
        return MB_INVALID;
    return h->net ? h->net->last_error(h->ctx) : MB_LINE_OK;
}

MBM_API int interruptMBmaster(mbmaster* h)
{
    if (!h || !h->net)
        return MB_INVALID;
    return h->net->interrupt(h->ctx);
}

static int read_registers(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                          uint16_t* buf, int input)
{
    if (!valid_block(h, start, count, buf))
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_read(&r, slave, start, count, input);
    int status = exchange(h, &r, adu);
    /* buf is written only on MB_DONE, so after any other status it still holds the caller's old
       contents. */
    if (status == MB_DONE)
        mb_read_values(&r, adu, buf);
    return status;
}

MBM_API int readHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    return read_registers(h, slave, start, count, buf, 0);
}

MBM_API int readIRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf)
{
    return read_registers(h, slave, start, count, buf, 1);
}

MBM_API int writeHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                     const uint16_t* buf)
{
    /* mb_build_write stores 2 * count in a single byte, so MB_MAX_REGS cannot grow past 127: 128
       registers would give 256, stored as 0. */
    if (!valid_block(h, start, count, buf))
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_write(&r, slave, start, count, buf);
    return exchange(h, &r, adu);
}

static int read_bits(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint8_t* bits,
                     int discrete)
{
    /* Bits have their own limit, so valid_block does not fit. The caller's buffer needs one byte
       per bit: 10 coils arrive packed in 2 bytes but fill 10. */
    if (!h || !bits || count < 1 || count > MB_MAX_READ_BITS || (uint32_t)start + count > 0x10000)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_read_bits(&r, slave, start, count, discrete);
    int status = exchange(h, &r, adu);
    if (status == MB_DONE)
        mb_read_bits(&r, adu, bits);
    return status;
}

MBM_API int readCoils(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint8_t* bits)
{
    return read_bits(h, slave, start, count, bits, 0);
}

MBM_API int readDIs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint8_t* bits)
{
    return read_bits(h, slave, start, count, bits, 1);
}

MBM_API int writeCoil(mbmaster* h, uint8_t slave, uint16_t address, int on)
{
    /* Any 16-bit address is valid for a single coil, so only the handle needs checking. */
    if (!h)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_write_coil(&r, slave, address, on);
    return exchange(h, &r, adu);
}

MBM_API int writeCoils(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                       const uint8_t* bits)
{
    if (!h || !bits || count < 1 || count > MB_MAX_WRITE_BITS ||
        (uint32_t)start + count > 0x10000)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_write_coils(&r, slave, start, count, bits);
    return exchange(h, &r, adu);
}

MBM_API int writeHR(mbmaster* h, uint8_t slave, uint16_t address, uint16_t value)
{
    if (!h)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_write_one(&r, slave, address, value);
    return exchange(h, &r, adu);
}

MBM_API int readReportSlaveID(mbmaster* h, uint8_t slave, uint8_t* buf)
{
    if (!h || !buf)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_report_slave(&r, slave);
    int status = exchange(h, &r, adu);
    /* buf must hold MB_REPORT_SLAVE_SIZE bytes, as the copy always fills all of them, padding a
       short answer with zeros. */
    if (status == MB_DONE)
        mb_report_slave_values(adu, buf);
    return status;
}

MBM_API int readDeviceId(mbmaster* h, uint8_t slave, int category, mb_device_object* objects,
                         int max_objects, int* count)
{
    if (!h || !objects || !count || max_objects < 1 ||
        (category != MB_DEVICE_ID_BASIC && category != MB_DEVICE_ID_REGULAR))
        return MB_INVALID;
    *count = 0;
    /* The parts gather apart, so that a failing later part leaves the caller's objects alone. */
    mb_device_object* got = malloc(sizeof *got * (size_t)max_objects);
    if (!got)
        return MB_OTHER_ERROR;
    uint8_t first = 0;
    int taken = 0, status = MB_DONE;
    /* Each answer carries what fits; a device that keeps saying "more" from the same object
     * would never end, so the parts are bounded. */
    for (int part = 0; part < MB_DEVICE_ID_OBJECTS; ++part) {
        mb_request r;
        uint8_t adu[MB_MAX_ADU];
        mb_build_device_id(&r, slave, (uint8_t)category, first);
        status = exchange(h, &r, adu);
        /* One failed part discards everything gathered so far, and *count stays 0. */
        if (status != MB_DONE)
            break;
        int more = 0;
        uint8_t next = 0;
        taken += mb_device_id_values(adu, got + taken, max_objects - taken, &more, &next);
        /* The next object must lie above the last one asked for: after first 3, a next of 3 or
           less ends the loop. A full buffer ends it too, still with MB_DONE. */
        if (!more || next <= first || taken >= max_objects)
            break;
        first = next;
    }
    if (status == MB_DONE) {
        memcpy(objects, got, sizeof *got * (size_t)taken);
        *count = taken;
    }
    free(got);
    return status;
}

MBM_API int readDiagnostic(mbmaster* h, uint8_t slave, uint16_t sub_function, uint16_t data,
                           uint16_t* answer)
{
    /* Listen only mode is never answered: asked here, it would only end in a timeout. */
    if (!h || !answer || sub_function == MB_DIAG_LISTEN_ONLY)
        return MB_INVALID;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_diagnostics(&r, slave, sub_function, data);
    int status = exchange(h, &r, adu);
    if (status == MB_DONE)
        *answer = mb_diagnostics_value(adu);
    return status;
}

MBM_API int sendPDU(mbmaster* h, uint8_t slave, const uint8_t* pdu, int pdu_len, uint8_t* answer,
                    int answer_size, int* answer_len)
{
    if (!h || !pdu || pdu_len < 1 || pdu_len > MB_MAX_PDU || !answer || answer_size < 1 ||
        !answer_len)
        return MB_INVALID;
    *answer_len = 0;
    mb_request r;
    uint8_t adu[MB_MAX_ADU];
    mb_build_raw(&r, slave, pdu, pdu_len);
    int status = exchange(h, &r, adu);
    /* An exception is also handed over: its 5-byte frame less address and CRC leaves 2 bytes, the
       flagged function and the code. */
    if (status == MB_DONE || status == MB_EXCEPTION) {
        /* The answer was checked whole: its length is known from its own bytes. */
        int n = mb_answer_length(&r, adu, MB_MAX_ADU) - 3;
        /* A longer answer is cut to fit, and *answer_len then gives the cut length. */
        if (n > answer_size)
            n = answer_size;
        memcpy(answer, adu + 1, (size_t)n);
        *answer_len = n;
    }
    return status;
}

MBM_API int getLastExceptionCode(mbmaster* h)
{
    return h ? h->last_exception : MB_INVALID;
}

MBM_API int analizeReportSlaveID(const uint8_t* buf)
{
    if (!buf)
        return MB_INVALID;
    /* The first byte is the device's own byte count, which survives even when the data was cut. A
       count of MB_REPORT_SLAVE_SIZE or more cannot fit beside that byte, so it yields MB_INVALID. */
    return buf[0] < MB_REPORT_SLAVE_SIZE ? buf[0] : MB_INVALID;
}

MBM_API int getAskStatus(mb_ask* ask)
{
    /* As in the three functions below, valid pointers yield MB_NO_QUERY and nothing is written
       through them. */
    return ask ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getHRs(mb_ask* ask, uint16_t* out)
{
    return ask && out ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getExceptionCode(mb_ask* ask, uint16_t* code)
{
    return ask && code ? MB_NO_QUERY : MB_INVALID;
}

MBM_API int getReportSlaveID(mb_ask* ask, uint8_t* out)
{
    return ask && out ? MB_NO_QUERY : MB_INVALID;
}
