/* Listening to a line that another master drives: what is heard is split into frames by their
 * length and CRC alone, requests and answers told apart by function code and size, never by the
 * silence between them, which USB adapters blur. Answers are paired with the request before
 * them. Pure: no I/O, the caller feeds bytes and the time. */
#ifndef MBSNIFF_H
#define MBSNIFF_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The longest RTU frame: a function 3 answer of 255 data bytes, or a write of as many. */
#define MB_SNIFF_MAX 262

typedef struct mb_sniffer
{
    uint8_t buf[2 * MB_SNIFF_MAX];
    int len;
    int noise;          /* bytes at the start of buf that began no frame */
    int pending;        /* a request awaits its answer */
    uint8_t slave;      /* ... of this slave */
    uint8_t function;   /* ... and function */
    int64_t request_us; /* when it was heard */
} mb_sniffer;

/* A frame heard: outcome as the master's monitor has it (MB_FRAME_*), wait_us for an answer or a
 * silence since its request. */
typedef void (*mb_sniff_out)(void* ctx, int outcome, const uint8_t* data, int len, int exception,
                             int64_t wait_us);

void mb_sniff_init(mb_sniffer* s);
/* Takes n bytes heard at now_us and puts out the frames they complete. */
void mb_sniff_feed(mb_sniffer* s, const uint8_t* bytes, int n, int64_t now_us, mb_sniff_out out,
                   void* ctx);
/* The line has been quiet for a while: bytes that still wait for the rest of a frame never get
 * it, and are put out as thrown away; a request older than answer_us has gone unanswered. */
void mb_sniff_quiet(mb_sniffer* s, int64_t now_us, int64_t answer_us, mb_sniff_out out,
                    void* ctx);

#ifdef __cplusplus
}
#endif

#endif
