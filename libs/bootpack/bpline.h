/* The serial line under the bootloader protocol: the real port, or a test's stand-in. */
#ifndef BPLINE_H
#define BPLINE_H

#include <stddef.h>
#include <stdint.h>

typedef struct bp_line
{
    int (*open)(unsigned com); /* 0, or -1 when the port cannot be opened */
    void (*close)(void);
    void (*set_baud)(unsigned baud);
    void (*purge)(void);
    void (*set_rts)(int on);
    void (*write)(const uint8_t* data, size_t n);
    /* Returns once max bytes came, after at most 35 ms in total, or, when the bytes so far end
     * with the tail_len bytes of tail (an answer the protocol accepts), once the line has stayed
     * quiet briefly after them: such an answer need not wait out the timeout. */
    size_t (*read)(uint8_t* buf, size_t max, const uint8_t* tail, size_t tail_len);
    void (*sleep_ms)(unsigned ms);
} bp_line;

/* The serial port of this machine. */
extern const bp_line bp_serial_line;

/* Installs the line the protocol uses; NULL restores the serial port. */
void bp_use_line(const bp_line* line);

#endif
