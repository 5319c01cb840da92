/* libmbmaster: a Modbus master on one line, with a C ABI: RTU on a serial port, Modbus TCP, or
 * RTU frames over TCP through a serial device server.
 *
 * One handle per open line. The request functions (readHRs, readIRs, writeHRs, writeHR, readCoils,
 * readDIs, writeCoil, writeCoils, readReportSlaveID, readDeviceId, readDiagnostic, sendPDU) run a
 * whole exchange with repeats and return one status from a single code space: the Modbus
 * exception codes stay apart, kept for getLastExceptionCode. Every entry checks its arguments
 * and returns MB_INVALID (or 0 where the result is a value) for a bad one. */
#ifndef MBMASTER_H
#define MBMASTER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(MBMASTER_BUILD) && defined(_WIN32)
#define MBM_API __declspec(dllexport)
#elif defined(MBMASTER_BUILD)
#define MBM_API __attribute__((visibility("default")))
#else
#define MBM_API
#endif

/* Status codes of the request functions. */
enum
{
    MB_INVALID = -1,    /* bad argument or handle: nothing was sent */
    MB_NO_QUERY = 0,    /* the asynchronous request does not exist */
    MB_DONE = 4,        /* answered; the buffer holds the answer */
    MB_TIMEOUT = 5,     /* no answer */
    MB_OTHER_ERROR = 6, /* a wrong, short or over-long answer, or the port failed */
    MB_CRC_ERROR = 7,
    MB_EXCEPTION = 9 /* the device answered with a Modbus exception */
};

/* Most registers in one request: our devices take 127, more than the standard's 125. */
#define MB_MAX_REGS 127
/* Most coils or discrete inputs in one read (function 1 or 2) and in one write (15): the
 * standard's limits, which keep each frame within 256 bytes. */
#define MB_MAX_READ_BITS 2000
#define MB_MAX_WRITE_BITS 1968
/* Size of the Report Slave ID buffer: the answer's byte count, then its data, zero-padded. */
#define MB_REPORT_SLAVE_SIZE 49
/* Read Device Identification (function 43, MEI type 14): the categories asked for, and the most
 * bytes an object's value takes (what one answer can carry). */
#define MB_DEVICE_ID_BASIC 1
#define MB_DEVICE_ID_REGULAR 2
#define MB_DEVICE_ID_VALUE 245
#define MB_DEVICE_ID_OBJECTS 128

/* One identification object: 0 vendor name, 1 product code, 2 major and minor revision,
 * 3 vendor URL, 4 product name, 5 model name, 6 user application name, 0x80 on the device's
 * own. value is zero-terminated. */
typedef struct mb_device_object
{
    uint8_t id;
    uint8_t length;
    char value[MB_DEVICE_ID_VALUE + 1];
} mb_device_object;

typedef struct mbmaster mbmaster;

/* The line a master talks over. The serial port is one; tests plug in their own. */
typedef struct mb_transport
{
    /* Reads up to len bytes, waiting at most timeout_us for the first. Returns the count, 0 when
     * nothing came in time, -1 when the port failed (unplugged adapter, closed line). */
    int (*read)(void* ctx, uint8_t* buf, int len, int timeout_us);
    /* Sends all len bytes and returns once they are on the line; len, or -1 on failure. */
    int (*write)(void* ctx, const uint8_t* buf, int len);
    /* Sets the baud rate and the character format (0 8N1, 1 8N2, 2 8E1, 3 8O1); 0 or -1. */
    int (*configure)(void* ctx, int baud, int format);
    void (*close)(void* ctx);
} mb_transport;

/* Asynchronous request handle. This master works synchronously and never creates one. */
typedef struct mb_ask
{
    int32_t ABC;
} mb_ask;

MBM_API uint16_t calcCRC(const uint8_t* buf, int len);
MBM_API uint16_t swap(uint16_t value);

/* Opens the tty at path exclusively (raw, 9600 8N1) and fills *handle. 1 = opened, else -1.
 * A path with a scheme names a network line instead:
 *   tcp://HOST:PORT      Modbus TCP; the slave address goes as the unit id
 *   rtu+tcp://HOST:PORT  RTU frames as they are, over a raw TCP connection
 * HOST is a name, an IPv4 address or an IPv6 address in brackets ([::1]); PORT is 1 to 65535.
 * A URL that does not parse gives -1 at once. Opening a network line does not connect: the first
 * request does, and the connection is kept; after it dropped, the next request connects anew.
 * A request that finds no connection and cannot make one (a name that does not resolve, a
 * refusal, an unreachable peer, the connect timeout) ends with MB_OTHER_ERROR, as on a port that
 * vanished, and is not repeated; so does one whose connection closes before its answer is
 * complete. MB_TIMEOUT keeps its meaning: a connected line on which no answer came.
 * The baud rate and format setters and setCharSpace accept their settings on a network line and
 * ignore them; the response timeout and the repeats apply as on a serial line, the timeout to
 * the whole answer. */
MBM_API int openMBmaster(mbmaster** handle, const char* path);
/* The same over a caller's transport; the master calls its close when it is closed. */
MBM_API int openMBtransport(mbmaster** handle, const mb_transport* transport, void* ctx);
/* Closes the port, frees the handle and clears *handle. 1 = closed, else -1. */
MBM_API int closeMBmaster(mbmaster** handle);

/* The setters return 0 when accepted, else -1 (the settings stay as they were). */
MBM_API int setMBspeed(mbmaster* h, int baud);
MBM_API int setMBformat(mbmaster* h, int format);
MBM_API int setMBformatAndSpeed(mbmaster* h, int baud, int format);
/* Response timeout in milliseconds: how long the first byte of an answer may take. On a serial
 * line, a request that got no answer in time makes the next request to the same slave wait, up
 * to this timeout once more, for the late answer, which is then thrown away; requests to other
 * slaves do not wait for it. The repeats of a request do not wait: a late answer answers them as
 * well. On a network line the whole answer must come within the timeout, and nothing waits for
 * late answers: Modbus TCP's transaction ids tell them apart, and before each request whatever
 * arrived since the last one is thrown away. */
MBM_API int setMBtimeouts(mbmaster* h, int timeout_ms);
/* How often a request is sent in all when it gets no answer or a damaged one: a port's
 * "3 repeats" costs at most three timeouts, and 1 (or 0) sends it once. */
MBM_API int setMBnoRetry(mbmaster* h, int repeats);
/* Longest gap in milliseconds between two characters of one answer; 0 = automatic. */
MBM_API int setCharSpace(mbmaster* h, int char_space_ms);

/* Network lines. */
/* How long a request may take to connect, name lookup included, in milliseconds; 3000 at first.
 * 0 when accepted (on a serial line too, where it means nothing), else -1. */
MBM_API int setMBconnectTimeout(mbmaster* h, int timeout_ms);
/* How often the line has connected again after its first connection: after the peer closed it,
 * after it broke, or after the master dropped it because an answer was cut off. Counts up only;
 * 0 on a serial line; -1 for a bad handle. */
MBM_API int getMBreconnects(mbmaster* h);
/* Makes the request that runs on a network line, connecting included, end at once with
 * MB_OTHER_ERROR; may be called from any other thread while the handle is open (never during or
 * after closeMBmaster). When no request runs, the next one ends so, at once, and the one after
 * runs as usual. 0, or -1 for a bad handle or a line that is not a network line. */
MBM_API int interruptMBmaster(mbmaster* h);
/* Why the last request on a network line found no connection, or lost it: one of MB_LINE_*.
 * MB_LINE_OK once a request had its connection to the end (and on a serial line); -1 for a bad
 * handle. */
enum
{
    MB_LINE_OK = 0,
    MB_LINE_NO_NAME = 1,     /* the host name does not resolve */
    MB_LINE_REFUSED = 2,     /* nobody listens at the port */
    MB_LINE_NO_ANSWER = 3,   /* the host did not answer the connect in time, or is unreachable */
    MB_LINE_CLOSED = 4,      /* the connection closed or broke, in the middle of an answer too */
    MB_LINE_INTERRUPTED = 5, /* interruptMBmaster ended the wait */
    MB_LINE_FAILED = 6,      /* the system refused a socket */
    MB_LINE_LOOKING_UP = 7   /* the host name's lookup outlasted the connect timeout; it goes on,
                                and the next request takes its result */
};
MBM_API int getMBlineError(mbmaster* h);

/* The capture point. Every frame the master sends or receives, on every kind of line, is shown
 * to a monitor as it passes: the requests as they go out, each answer with what became of it,
 * a request's silence, and the bytes thrown away before a request (late answers, noise). */
enum
{
    MB_FRAME_REQUEST = 0,   /* a request went out */
    MB_FRAME_ANSWER = 1,    /* the answer, taken */
    MB_FRAME_EXCEPTION = 2, /* a Modbus exception answer; its code in exception */
    MB_FRAME_CRC_ERROR = 3, /* an answer whose CRC is wrong */
    MB_FRAME_BAD = 4,       /* a wrong, cut-off or over-long answer */
    MB_FRAME_TIMEOUT = 5,   /* no answer came: no bytes */
    MB_FRAME_DISCARDED = 6  /* bytes thrown away: a late answer, or noise */
};
/* How a frame's bytes are framed: RTU with its CRC, or Modbus TCP with its MBAP header. */
enum
{
    MB_WIRE_RTU = 0,
    MB_WIRE_MBAP = 1
};
typedef struct mb_frame
{
    int64_t time_us; /* when it was complete, microseconds since 1970 (UTC) */
    int outcome;     /* MB_FRAME_* */
    int wire;        /* MB_WIRE_* */
    int exception;   /* MB_FRAME_EXCEPTION: the exception code, else 0 */
    int wait_us;     /* answers and timeouts: since the request went out, else 0 */
    const uint8_t* data;
    int len;
} mb_frame;
/* Called on the thread that runs the request, with the frame valid for the call only. It must
 * return quickly and never call back into the master. */
typedef void (*mb_monitor)(void* ctx, const mb_frame* frame);
/* Sets the monitor (NULL: none, the default). 0, or -1 for a bad handle. */
MBM_API int setMBmonitor(mbmaster* h, mb_monitor monitor, void* ctx);
/* Listens for duration_ms to a serial line that another master drives, sending nothing, and
 * shows the monitor each frame heard: requests (MB_FRAME_REQUEST), answers paired with the
 * request before them (wait_us since it), exceptions, damaged answers, requests that went
 * unanswered within the response timeout (MB_FRAME_TIMEOUT), and bytes that make no frame
 * (MB_FRAME_DISCARDED). Frames are split by length and CRC, not by silence; what is not
 * complete when the time is up waits for the next call. Returns the number of frames shown,
 * or -1 for a bad handle, a network line, no monitor, or a port that failed. */
MBM_API int listenMB(mbmaster* h, int duration_ms);

/* Function 3. On MB_DONE buf holds count host-order registers; otherwise buf is untouched. */
MBM_API int readHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf);
/* Function 4, input registers, the same way. */
MBM_API int readIRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint16_t* buf);
/* Function 16 with count host-order registers from buf. */
MBM_API int writeHRs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                     const uint16_t* buf);
/* Function 6: one holding register, for devices that do not take function 16. The answer must
 * echo the address and the value. */
MBM_API int writeHR(mbmaster* h, uint8_t slave, uint16_t address, uint16_t value);

/* Coils and discrete inputs go one byte per bit: 0 is off, 1 on; a byte that is not 0 is on
 * when written. Counts run from 1 to MB_MAX_READ_BITS (reads) or MB_MAX_WRITE_BITS (writes),
 * and the range must stay below 0x10000. */
/* Function 1. On MB_DONE bits holds count coils, 0 or 1; otherwise bits is untouched. */
MBM_API int readCoils(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint8_t* bits);
/* Function 2, discrete inputs, the same way. */
MBM_API int readDIs(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count, uint8_t* bits);
/* Function 5: one coil, on when on is not 0. The answer must echo the request. */
MBM_API int writeCoil(mbmaster* h, uint8_t slave, uint16_t address, int on);
/* Function 15: count coils from bits. The answer must echo the start and the count. */
MBM_API int writeCoils(mbmaster* h, uint8_t slave, uint16_t start, uint16_t count,
                       const uint8_t* bits);

/* Function 17. On MB_DONE buf (MB_REPORT_SLAVE_SIZE bytes) holds the byte count and the data
 * as they arrived, cut to the buffer and zero-padded; otherwise buf is untouched. */
MBM_API int readReportSlaveID(mbmaster* h, uint8_t slave, uint8_t* buf);
/* Function 43/14: the device's identification objects of the category (MB_DEVICE_ID_BASIC or
 * MB_DEVICE_ID_REGULAR, which includes the basic ones), asked again from the next object while
 * the device says more follow. On MB_DONE objects holds *count of them (at most max_objects, a
 * device's further ones dropped), in the order they came; otherwise *count is 0 and objects is
 * untouched. A device that
 * does not offer it answers MB_EXCEPTION with code 1 (or 2 for a category it lacks). */
MBM_API int readDeviceId(mbmaster* h, uint8_t slave, int category, mb_device_object* objects,
                         int max_objects, int* count);
/* Function 8, Diagnostics: the sub-function with its data word, answered by the device's data
 * word. Sub-function 0 (echo) must come back with data unchanged; the counters (11 bus
 * messages, 12 bus CRC errors, 13 exceptions, 14 messages to the device, 15 messages left
 * unanswered, 16 to 18 the rarer ones) are asked with data 0 and answer their count. On MB_DONE
 * *answer holds the answer's data word; otherwise it is untouched. Sub-function 4 (listen only)
 * is never answered and is MB_INVALID here. A device without diagnostics answers MB_EXCEPTION
 * with code 1, one without that sub-function mostly with code 1 or 3. */
enum
{
    MB_DIAG_ECHO = 0,
    MB_DIAG_LISTEN_ONLY = 4,
    MB_DIAG_BUS_MESSAGES = 11,
    MB_DIAG_BUS_CRC_ERRORS = 12,
    MB_DIAG_BUS_EXCEPTIONS = 13,
    MB_DIAG_SLAVE_MESSAGES = 14,
    MB_DIAG_NO_RESPONSE = 15
};
MBM_API int readDiagnostic(mbmaster* h, uint8_t slave, uint16_t sub_function, uint16_t data,
                           uint16_t* answer);
/* A hand-made request: the PDU (the function code, then its data; 1 to MB_MAX_PDU bytes) goes
 * to the slave with the line's framing (address and CRC, or the MBAP header). Its answer is
 * judged by the rules of its function: those of the functions above as they judge them (the
 * echo of a write, the count of a read, the objects of 43/14), 7 and 11 by their fixed lengths,
 * and any other function as one whose answer carries a byte count after its function code (as
 * 17, 20, 21 and 23 do). On MB_DONE and on MB_EXCEPTION answer holds the answer's PDU (cut to
 * answer_size bytes) and *answer_len its length; otherwise *answer_len is 0 and answer is
 * untouched. Address 0 is a broadcast, which no device answers: it ends with MB_TIMEOUT. */
#define MB_MAX_PDU 253
MBM_API int sendPDU(mbmaster* h, uint8_t slave, const uint8_t* pdu, int pdu_len, uint8_t* answer,
                    int answer_size, int* answer_len);
/* Exception code of the last request that ended with MB_EXCEPTION; 0 before any; -1 bad handle. */
MBM_API int getLastExceptionCode(mbmaster* h);

/* Checks a Report Slave ID buffer: the number of data bytes it holds, -1 when its byte count
 * does not fit the buffer. */
MBM_API int analizeReportSlaveID(const uint8_t* buf);

/* The asynchronous interface. No request of this master is asynchronous, so every ask is
 * unknown: MB_NO_QUERY, and the output is left alone; MB_INVALID for a NULL argument. */
MBM_API int getAskStatus(mb_ask* ask);
MBM_API int getHRs(mb_ask* ask, uint16_t* out);
MBM_API int getExceptionCode(mb_ask* ask, uint16_t* code);
MBM_API int getReportSlaveID(mb_ask* ask, uint8_t* out);

#ifdef __cplusplus
}
#endif

#endif
