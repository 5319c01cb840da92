/* bootpack: firmware loader for the devices' bootloader. Six plain C exports; the two records
 * cross the library boundary as raw bytes, so their layout is fixed byte for byte. */
#ifndef BOOTPACK_H
#define BOOTPACK_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(BOOTPACK_BUILD) && defined(_WIN32)
#define BOOTPACK_API __declspec(dllexport)
#elif defined(BOOTPACK_BUILD)
#define BOOTPACK_API __attribute__((visibility("default")))
#else
#define BOOTPACK_API
#endif

#pragma pack(push, 1)
/* Program info of a firmware image, little-endian. */
typedef struct TProgInfoR
{
    uint8_t Flags; /* bit 0: an image is loaded; bit 1: the version fields are filled */
    uint8_t Ver_Hi;
    uint8_t Ver_Lo;
    uint16_t Build;
    uint32_t MinSerial;
    uint32_t MaxSerial;
    char Name[40];
} TProgInfoR;

/* What the connected bootloader told about the device. */
typedef struct TDevInfoR
{
    uint8_t Flags; /* bit 0: a bootloader is connected */
    char DevName[40];
    uint32_t Serial;
    uint8_t BootVer_Hi;
    uint8_t BootVer_Lo;
    TProgInfoR ProgInfo; /* only Ver_Hi, Ver_Lo and Build are filled */
} TDevInfoR;
#pragma pack(pop)

static_assert(sizeof(TProgInfoR) == 53, "TProgInfoR layout");
static_assert(sizeof(TDevInfoR) == 100, "TDevInfoR layout");
static_assert(offsetof(TProgInfoR, Build) == 3 && offsetof(TProgInfoR, MinSerial) == 5 &&
                  offsetof(TProgInfoR, MaxSerial) == 9 && offsetof(TProgInfoR, Name) == 13,
              "TProgInfoR offsets");
static_assert(offsetof(TDevInfoR, DevName) == 1 && offsetof(TDevInfoR, Serial) == 41 &&
                  offsetof(TDevInfoR, BootVer_Hi) == 45 && offsetof(TDevInfoR, BootVer_Lo) == 46 &&
                  offsetof(TDevInfoR, ProgInfo) == 47,
              "TDevInfoR offsets");

/* Result codes; 0 is success. */
enum
{
    SXL_OK = 0,
    SXL_NO_IMAGE = 1,       /* no image for the name, slot not valid, file not opened */
    SXL_HEX_CHECKSUM = 2,   /* a HEX record's checksum does not match, or the record is cut short */
    SXL_HEX_RECORD = 3,     /* a HEX record type other than 00, 01, 02 */
    SXL_ARGUMENT = 4,       /* unknown load mode or null record pointer */
    SXL_PORT = 5,           /* the COM port cannot be opened */
    SXL_PAGE_RANGE = 6,     /* page index not below the page count minus 4 */
    SXL_NO_BOOTLOADER = 7,  /* no bootloader connection after 10 attempts */
    SXL_WRITE_NAK = 9,      /* page write not acknowledged */
    SXL_ERASE_NAK = 10,     /* page erase not acknowledged */
    SXL_NOT_LOADED = 11,    /* no image loaded */
    SXL_NOT_CONNECTED = 12, /* no bootloader connected */
    SXL_HEX_NO_END = 13,    /* the HEX file ends without an end-of-file record */
    SXL_HEX_RANGE = 14      /* a HEX data record lies beyond the 1024 pages of the image */
};

enum
{
    SXL_LOAD_BUILTIN = 0, /* name: the device name */
    SXL_LOAD_HEX = 1      /* name: the path of an Intel HEX file */
};

#define SXL_PAGE_SIZE 256
#define SXL_PAGES 1024

BOOTPACK_API uint16_t SxL_Load(uint8_t mode, const char* name, uint8_t* page_map);
BOOTPACK_API uint16_t SxL_GetProgInfo(TProgInfoR* info);
BOOTPACK_API uint16_t SxL_Connect(uint8_t com, uint8_t speed);
BOOTPACK_API uint16_t SxL_GetDevInfo(TDevInfoR* info);
BOOTPACK_API uint16_t SxL_UpdatePage(uint16_t page);
BOOTPACK_API uint16_t SxL_Close(void);

#ifdef __cplusplus
}
#endif

#endif
