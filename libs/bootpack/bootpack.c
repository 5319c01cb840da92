/*
 * Puts image loading and the bootloader protocol behind the SxL_ calls, which work on one shared
 * state, bp. A load fills bp.image, connecting opens the port and fills bp.dev, and pages are then
 * updated one at a time from that image. Bit 0 of a Flags field decides whether the image or
 * device information is handed out. Closing ends the session and gives back the port and the file.
 */
#include "bpstate.h"

#include <string.h>

static bp_image loaded_image;
bp_state bp = {&bp_serial_line, 0, NULL, &loaded_image, {0}, 512};

void bp_use_line(const bp_line* line)
{
    bp.line = line ? line : &bp_serial_line;
}

void bp_close_hex_file(void)
{
    if (bp.hex_file)
        fclose(bp.hex_file);
    bp.hex_file = NULL;
}

static void close_port(void)
{
    if (!bp.port_open)
        return;
    bp.line->purge();
    bp.line->close();
    bp.port_open = 0;
}

static uint16_t load_hex(const char* path, bp_image* img)
{
    /* The previous file is closed first; the new one stays open after reading, until the next HEX
       load or a close. */
    bp_close_hex_file();
    bp.hex_file = path ? fopen(path, "rb") : NULL;
    return !bp.hex_file ? SXL_NO_IMAGE : bp_hex_read(bp.hex_file, img);
}

uint16_t SxL_Load(uint8_t mode, const char* name, uint8_t* page_map)
{
    uint16_t result;
    if (mode == SXL_LOAD_BUILTIN)
        result = bp_select_builtin(name, bp.image);
    else if (mode == SXL_LOAD_HEX)
        result = load_hex(name, bp.image);
    else
        result = SXL_ARGUMENT;
    if (result != SXL_OK) {
        /* A failed HEX read may leave the pages half filled, so the image stops counting as
           loaded. */
        bp.image->info.Flags = 0;
        return result;
    }
    if (page_map)
        memcpy(page_map, bp.image->map, sizeof bp.image->map);
    return SXL_OK;
}

uint16_t SxL_GetProgInfo(TProgInfoR* info)
{
    if (!info)
        return SXL_ARGUMENT;
    if (!(bp.image->info.Flags & 1))
        return SXL_NOT_LOADED;
    *info = bp.image->info;
    return SXL_OK;
}

uint16_t SxL_Connect(uint8_t com, uint8_t speed)
{
    return bp_connect(com, speed);
}

uint16_t SxL_GetDevInfo(TDevInfoR* info)
{
    if (!info)
        return SXL_ARGUMENT;
    if (!(bp.dev.Flags & 1))
        return SXL_NOT_CONNECTED;
    *info = bp.dev;
    return SXL_OK;
}

uint16_t SxL_UpdatePage(uint16_t page)
{
    return bp_update_page(page);
}

uint16_t SxL_Close(void)
{
    bp.image->info.Flags = 0;
    /* The quit request needs the open line, so it goes out before close_port. */
    if (bp.port_open)
        bp_quit();
    bp.dev.Flags = 0;
    close_port();
    bp_close_hex_file();
    return SXL_OK;
}

/* Leaving the process (or being unloaded) gives the port and the file back. */
__attribute__((destructor)) static void bp_unload(void)
{
    close_port();
    bp_close_hex_file();
}
