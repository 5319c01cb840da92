/* The library's one global state: it serves one device at a time. */
#ifndef BPSTATE_H
#define BPSTATE_H

#include "bpimage.h"
#include "bpline.h"

#include <stdio.h>

typedef struct bp_state
{
    const bp_line* line;
    int port_open;
    FILE* hex_file; /* the file of the last HEX load, kept open as the callers expect */
    bp_image* image; /* the loaded image; its own object so that it need not be initialised data */
    TDevInfoR dev;
    unsigned page_count;
} bp_state;

extern bp_state bp;

void bp_close_hex_file(void);

/* The wire side, on bp.line. */
uint16_t bp_connect(uint8_t com, uint8_t speed);
uint16_t bp_update_page(uint16_t page);
void bp_quit(void);

#endif
