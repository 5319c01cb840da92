/* Intel HEX: data (00), end of file (01) and extended segment address (02) records. */
#include "bpimage.h"

#include <string.h>

/* Room for a record of 44 data bytes: the colon and 2 * (4 + 44 + 1) digits make 99 characters. */
#define BP_LINE_MAX 99

static int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

typedef struct record
{
    const char* text; /* the line, without its end */
    size_t len;
    size_t pos;
    uint8_t sum;
    int broken; /* a byte was missing or not hexadecimal */
} record;

/* Takes two digits and adds their byte to the running sum. A missing or bad digit sets broken for
   good and yields 0, so a caller may read on and test once at the end. */
static uint8_t next_byte(record* r)
{
    int hi = r->pos + 1 < r->len ? hex_digit(r->text[r->pos]) : -1;
    int lo = hi >= 0 ? hex_digit(r->text[r->pos + 1]) : -1;
    r->pos += 2;
    if (lo < 0) {
        r->broken = 1;
        return 0;
    }
    uint8_t b = (uint8_t)(hi << 4 | lo);
    r->sum = (uint8_t)(r->sum + b);
    return b;
}

/* The checksum byte closes the record; a cut-short record can match no checksum either. */
static int checksum_ok(record* r)
{
    next_byte(r);
    /* All bytes, the checksum included, must add up to 0 in eight bits: for :00000001FF, 0x01 +
       0xFF = 0x100, which leaves 0. */
    return !r->broken && r->sum == 0;
}

/* Reads one line of at most BP_LINE_MAX characters; the rest of a longer line is dropped. */
static int read_line(FILE* f, char* line, size_t* len)
{
    if (!fgets(line, BP_LINE_MAX + 1, f))
        return 0;
    size_t n = strlen(line);
    /* The rest of the line, even if only its newline, must be consumed here or the next call would
       return it as a line of its own. */
    if (n == BP_LINE_MAX && line[n - 1] != '\n') {
        int c;
        while ((c = fgetc(f)) != EOF && c != '\n') {
        }
    }
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        --n;
    *len = n;
    return 1;
}

uint16_t bp_hex_read(FILE* f, bp_image* img)
{
    img->info.Flags = 0;
    /* Bytes that no record covers stay 0xFF, and a page that no record touches stays unmarked,
       which makes bp_update_page erase it. */
    memset(img->pages, 0xFF, sizeof img->pages);
    memset(img->map, 0, sizeof img->map);
    uint32_t base = 0;
    char line[BP_LINE_MAX + 1];
    size_t len;
    while (read_line(f, line, &len)) {
        if (len == 0 || line[0] != ':')
            continue;
        record r = {line, len, 1, 0, 0};
        uint8_t count = next_byte(&r);
        uint32_t address = (uint32_t)next_byte(&r) << 8;
        address |= next_byte(&r);
        uint8_t type = next_byte(&r);
        if (r.broken)
            return SXL_HEX_CHECKSUM;
        switch (type) {
        case 0x00: {
            uint32_t at = base + address;
            /* The sum cannot wrap: base is at most 0xFFFF0 and address at most 0xFFFF. */
            if (at + count > sizeof img->pages)
                return SXL_HEX_RANGE;
            for (uint32_t i = 0; i < count; ++i) {
                /* Bytes are stored before the checksum is known; on a mismatch Flags is still 0,
                   so the image does not count as loaded. */
                img->pages[at + i] = next_byte(&r);
                img->map[(at + i) / SXL_PAGE_SIZE] = 1;
            }
            if (!checksum_ok(&r))
                return SXL_HEX_CHECKSUM;
            break;
        }
        case 0x02: {
            uint32_t segment = (uint32_t)next_byte(&r) << 8;
            segment |= next_byte(&r);
            if (!checksum_ok(&r))
                return SXL_HEX_CHECKSUM;
            /* Segment 0x1000 gives base 0x10000, so a following data record for 0x0010 lands at
               0x10010. */
            base = segment * 16;
            break;
        }
        case 0x01:
            if (!checksum_ok(&r))
                return SXL_HEX_CHECKSUM;
            img->info.Flags = 1;
            return SXL_OK;
        default:
            return SXL_HEX_RECORD;
        }
    }
    return SXL_HEX_NO_END;
}
