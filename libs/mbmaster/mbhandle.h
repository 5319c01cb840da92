/* The master's handle and what its two exchanges share: the capture point, the timing of RTU
 * frames and the wait for late answers. Internal to the library. */
#ifndef MBHANDLE_H
#define MBHANDLE_H

#include "mbframe.h"
#include "mbmaster.h"
#include "mbnet.h"
#include "mbsniff.h"

#include <stdint.h>

/* Answers of a slave that may still come to requests whose time ran out. */
typedef struct late_answers
{
    int count;
    int64_t until_us; /* they have had their chance by then */
} late_answers;

/* Modbus TCP requests whose answers did not come, remembered at most. */
enum
{
    OWED_MAX = 32
};

/* A Modbus TCP request whose answer did not come: its id, and the unit and function an answer
 * to it carries. */
typedef struct owed_answer
{
    uint16_t tid;
    uint8_t unit;
    uint8_t function;
} owed_answer;

struct mbmaster
{
    mb_transport t;
    void* ctx;
    int baud;
    int format;
    int timeout_ms;
    int repeats;
    int char_space_ms;
    int last_exception;
    int64_t last_activity_us; /* when a byte last went out or came in */
    late_answers late[256];   /* by slave address */

    /* A network line's; net is NULL on other lines. */
    const mb_net* net;
    int connect_timeout_ms;
    int connections;   /* made so far */
    uint16_t next_tid; /* Modbus TCP's transaction id */
    int owed_count;
    owed_answer owed[OWED_MAX]; /* requests whose answers may still come, oldest first */

    mb_monitor monitor;
    void* monitor_ctx;
    mb_sniffer* sniffer; /* made by the first listenMB */
    int64_t heard_us;    /* when it last heard a byte */
};

enum
{
    FORMAT_8N1,
    FORMAT_8O1 = 3,
    ROOM = 64,
    SHORTEST_ANSWER = 5 /* an exception answer: address, function, code, CRC */
};

/* How an attempt ended on the line, besides its status. */
enum
{
    LINE_OK,
    LINE_LATE,  /* the time ran out before the answer was complete: the rest may still come */
    LINE_FAILED /* the port failed */
};

/* ---- The capture point ---- */

/* Shows a frame to the monitor; sent_us, when not 0, is when its request went out. */
void mb_show(const mbmaster* h, int outcome, int wire, const uint8_t* data, int len, int exception,
             int64_t sent_us);
/* What became of an answer of len bytes that ended an attempt with status. */
int mb_outcome_of(int status, int len);

/* Bytes thrown away, gathered until their burst ends; what goes beyond the buffer is counted
 * by nobody, the burst is shown cut. */
typedef struct junk_burst
{
    uint8_t data[MB_MAX_ADU];
    int len;
} junk_burst;


void mb_junk_add(junk_burst* j, const uint8_t* data, int n);
void mb_junk_show(const mbmaster* h, junk_burst* j, int wire);

/* ---- Timing ---- */

int mb_bits_per_char(const mbmaster* h);
/* The silence that separates frames: 3.5 characters, fixed at 1.75 ms above 19200 baud. */
int mb_t35_us(const mbmaster* h);
/* The gap allowed inside an answer. */
int mb_char_space_us(const mbmaster* h);

/* The wire of a network line's frames. */
int mb_net_wire(const mbmaster* h);
/* Waits for the late answers still owed by slave and throws them away (see mbline.c). Returns 0,
 * or the read's status when the port failed. */
int mb_await_late_answers(mbmaster* h, uint8_t slave);

/* ---- The exchanges: one request with its repeats; on MB_DONE adu holds the answer in RTU
 * form ---- */

/* On a serial line (mbrtu.c). */
int mb_rtu_exchange(mbmaster* h, const mb_request* r, uint8_t* adu);
/* On a network line (mbnetexchange.c). */
int mb_net_exchange(mbmaster* h, const mb_request* r, uint8_t* adu);
/* Hears another master's line for duration_ms (mbrtu.c): the frames heard, or MB_INVALID. */
int mb_rtu_listen(mbmaster* h, int duration_ms);

#endif
