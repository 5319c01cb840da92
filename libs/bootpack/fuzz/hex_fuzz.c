/* libFuzzer target: arbitrary files through the Intel HEX reader. Whatever the file, the reader
 * must stay inside the image and report either success or one of its codes. */
#define _GNU_SOURCE
#include "bpimage.h"

#include <stdio.h>

static bp_image image;

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = fmemopen((void*)data, size, "rb");
    if (!f)
        return 0;
    uint16_t result = bp_hex_read(f, &image);
    fclose(f);
    int known = result == SXL_OK || result == SXL_HEX_CHECKSUM || result == SXL_HEX_RECORD ||
                result == SXL_HEX_NO_END || result == SXL_HEX_RANGE;
    if (!known || (result == SXL_OK) != (image.info.Flags == 1))
        __builtin_trap();
    for (size_t p = 0; p < SXL_PAGES; ++p)
        if (image.map[p] > 1)
            __builtin_trap();
    return 0;
}
