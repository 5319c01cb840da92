/*
 * Fills the image from a built-in slot chosen by device name. The name leads to a slot through the
 * model table, and the slot's pages, map and info are taken over only after the slot proves
 * usable, so a refused name leaves the image untouched.
 */
#include "bpimage.h"
#include "bpstore.h"

#include <ctype.h>
#include <string.h>

long bp_model_number(const char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    int negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    unsigned long v = 0;
    for (; isxdigit((unsigned char)*s); ++s) {
        int d = isdigit((unsigned char)*s) ? *s - '0' : tolower((unsigned char)*s) - 'a' + 10;
        if (v <= 0xFFFF)
            v = v * 16 + (unsigned long)d; /* stop growing once it cannot match any more */
    }
    /* For "12345" the loop ends with 0x12345, which is above 16 bits and gives -1; "-0" still
       passes as 0. */
    if (v > 0xFFFF || (negative && v != 0))
        return -1;
    return (long)v;
}

static const bp_slot* slot_for(const char* name)
{
    /* A name without the KV prefix gets the slot of the first model in the table. */
    if (strncmp(name, "KV", 2) != 0)
        return &bp_slots[bp_models[0].slot];
    long model = bp_model_number(name + 2);
    for (size_t i = 0; i < bp_model_count; ++i)
        if ((long)bp_models[i].model == model)
            return &bp_slots[bp_models[i].slot];
    return NULL;
}

uint16_t bp_select_builtin(const char* name, bp_image* img)
{
    const bp_slot* slot = name ? slot_for(name) : NULL;
    if (!slot || !(slot->info.Flags & 1) || !slot->pages || !slot->map)
        return SXL_NO_IMAGE;
    bp_scramble(img->pages, slot->pages, sizeof img->pages);
    memcpy(img->map, slot->map, sizeof img->map);
    img->info = slot->info;
    return SXL_OK;
}
