/* The built-in image store, generated at build time from the firmware manifest. */
#ifndef BPSTORE_H
#define BPSTORE_H

#include "bootpack.h"

#define BP_SLOTS 42
/* Shared by the store generator and the library; changing it needs both rebuilt. */
#define BP_SCRAMBLE_KEY 0xA7u

typedef struct bp_slot
{
    TProgInfoR info;
    uint8_t reserved[11];
    const uint8_t* pages; /* scrambled page data; NULL in a slot stored without data */
    const uint8_t* map;   /* page map; NULL in a slot stored without data */
} bp_slot;

typedef struct bp_model
{
    uint16_t model;
    uint8_t slot;
} bp_model;

extern const bp_slot bp_slots[BP_SLOTS];
/* Ascending by model number; the first entry's slot is the default slot. */
extern const bp_model bp_models[];
extern const size_t bp_model_count;

/* Scrambling is its own inverse. */
static inline void bp_scramble(uint8_t* dst, const uint8_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = (uint8_t)(src[i] ^ (i & 255) ^ ((i >> 8) & 255) ^ BP_SCRAMBLE_KEY);
}

#endif
