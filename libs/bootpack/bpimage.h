/* The loaded firmware image and the two ways of filling it. */
#ifndef BPIMAGE_H
#define BPIMAGE_H

#include "bootpack.h"

#include <stdio.h>

typedef struct bp_image
{
    TProgInfoR info;
    uint8_t pages[SXL_PAGES * SXL_PAGE_SIZE];
    uint8_t map[SXL_PAGES]; /* nonzero: the page carries data */
} bp_image;

/* Reads an Intel HEX file into the pages and the page map; sets info.Flags to 1 on success and
 * leaves the other info fields alone. Returns a result code. */
uint16_t bp_hex_read(FILE* f, bp_image* img);

/* Fills the image from the built-in slot for a device name; on failure the caller invalidates
 * the image. Returns a result code. */
uint16_t bp_select_builtin(const char* name, bp_image* img);

/* The model number in a device name after "KV": blanks, a sign, then hexadecimal digits up to the
 * first other character. -1 when it cannot be a model number (negative or above 16 bits). */
long bp_model_number(const char* text);

#endif
