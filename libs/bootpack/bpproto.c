/* The bootloader's serial protocol. Every wait and retry count is what the bootloaders in the
 * field were written against; they are not tuning knobs. */
#include "bpstate.h"

#include <string.h>

/* The hello goes out at this speed, so every failed or finished session has to bring the line back
   to it. */
#define BASE_BAUD 19200u
#define CONNECT_ATTEMPTS 10
#define SPEED_PASSES 3
#define WRITE_ATTEMPTS 9
#define ERASE_ATTEMPTS 6
#define HELLO_SIZE 16

static const uint8_t hello[HELLO_SIZE] = {0xFF, 'T', 'A', 'L', 'V', 'O', ' ', 'B',
                                          'O',  'O', 'T', 'L', 'O', 'A', 'D', 0x00};

static void wait_ms(unsigned ms)
{
    bp.line->sleep_ms(ms);
}

static void purge_and_drop_rts(void)
{
    bp.line->purge();
    bp.line->set_rts(0);
}

/* Leaves RTS raised; the caller drops it after a short wait, before reading the answer. */
static void transmit(const uint8_t* data, size_t n)
{
    bp.line->set_rts(1);
    bp.line->write(data, n);
}

/* A request begins on a clean line. */
static void send_request(const uint8_t* data, size_t n)
{
    purge_and_drop_rts();
    transmit(data, n);
}

static void set_baud(unsigned baud)
{
    bp.line->set_baud(baud);
    purge_and_drop_rts();
}

/* Reads an answer of up to max bytes without a tail to wait for. */
static size_t read_answer(uint8_t* buf, size_t max)
{
    return bp.line->read(buf, max, NULL, 0);
}

/* Tests whether both sides are in step at the current speed: a byte k from 0 to 3 should come back
   as k + 1, and one match is enough. The line is not purged between tries, so only the last byte
   received is compared and leftovers before it do no harm. */
static int echo_check(void)
{
    wait_ms(5);
    purge_and_drop_rts();
    for (uint8_t k = 0; k < 4; ++k) {
        transmit(&k, 1);
        wait_ms(1);
        bp.line->set_rts(0);
        uint8_t answer[5];
        const uint8_t next = (uint8_t)(k + 1);
        size_t n = bp.line->read(answer, sizeof answer, &next, 1);
        if (n >= 1 && answer[n - 1] == next)
            return 1;
    }
    return 0;
}

static unsigned speed_baud(uint8_t speed)
{
    static const unsigned bauds[] = {115200, 57600, 38400};
    return bauds[speed];
}

/* Moves both sides from the base speed to the wanted one and confirms it with an echo check. A
   speed of 3 or more keeps the present rate, which also keeps speed_baud within its table. */
static int speed_switch(uint8_t speed)
{
    if (speed >= 3)
        return echo_check();
    /* Speeds 0, 1 and 2 give the codes 3, 7 and 11; the complement goes along with it, for example
       0x03 and 0xFC. */
    const uint8_t code = (uint8_t)(speed * 4 + 3);
    const uint8_t request[3] = {'S', code, (uint8_t)~code};
    wait_ms(5);
    for (int pass = 0; pass < SPEED_PASSES; ++pass) {
        send_request(request, sizeof request);
        wait_ms(2);
        bp.line->set_rts(0);
        /* The confirmation is already awaited at the new speed, so the line changes over before
           reading. */
        set_baud(speed_baud(speed));
        for (int i = 0; i < 3; ++i) {
            uint8_t b = 0;
            if (read_answer(&b, 1) == 1 && b == 'O')
                return echo_check();
        }
        /* A missing 'O' does not prove that the switch failed, so the echo decides. If that fails
           too, the line returns to the base speed, and another pass follows only when the
           bootloader still answers there. */
        if (echo_check())
            return 1;
        set_baud(BASE_BAUD);
        wait_ms(5);
        if (!echo_check())
            return 0;
    }
    return 0;
}

/* The request goes out at the speed in use; only afterwards does the line return to the base
   speed, ready for another hello. */
void bp_quit(void)
{
    static const uint8_t quit[] = {'Q', 'Q', 'Q'};
    bp.dev.Flags = 0;
    wait_ms(5);
    transmit(quit, sizeof quit);
    wait_ms(2);
    bp.line->set_rts(0);
    wait_ms(3);
    set_baud(BASE_BAUD);
}

/* Command letter, page index high byte first, the optional data, and the sum of everything after
 * the letter, high byte first. Returns the request's length. */
static size_t page_request(uint8_t* out, char command, uint16_t page, const uint8_t* data)
{
    size_t n = 0;
    out[n++] = (uint8_t)command;
    out[n++] = (uint8_t)((page >> 8) & 3);
    out[n++] = (uint8_t)page;
    if (data) {
        memcpy(out + n, data, SXL_PAGE_SIZE);
        n += SXL_PAGE_SIZE;
    }
    uint16_t sum = 0;
    /* The sum starts after the letter: reading page 0x0123 gives 0x01 + 0x23 = 0x24, so the
       request ends with 0x00 0x24. */
    for (size_t i = 1; i < n; ++i)
        sum = (uint16_t)(sum + out[i]);
    out[n++] = (uint8_t)(sum >> 8);
    out[n++] = (uint8_t)sum;
    return n;
}

static void read_page(uint16_t page, uint8_t answer[SXL_PAGE_SIZE + 2])
{
    uint8_t request[5];
    send_request(request, page_request(request, 'R', page, NULL));
    wait_ms(1);
    bp.line->set_rts(0);
    read_answer(answer, SXL_PAGE_SIZE + 2);
}

static int write_page(uint16_t page)
{
    /* One letter, two index bytes, the page itself and two sum bytes. */
    uint8_t request[SXL_PAGE_SIZE + 5];
    send_request(request,
                 page_request(request, 'W', page, bp.image->pages + (size_t)page * SXL_PAGE_SIZE));
    wait_ms(1);
    bp.line->set_rts(0);
    wait_ms(5);
    static const uint8_t written[2] = {'F', 'O'};
    uint8_t answer[5];
    size_t n = bp.line->read(answer, sizeof answer, written, sizeof written);
    /* Only the last two bytes count, so up to three stray bytes ahead of them are tolerated. */
    return n >= 2 && memcmp(answer + n - 2, written, sizeof written) == 0;
}

static int erase_page(uint16_t page)
{
    uint8_t request[5];
    send_request(request, page_request(request, 'E', page, NULL));
    wait_ms(1);
    bp.line->set_rts(0);
    uint8_t answer = 0;
    return read_answer(&answer, 1) == 1 && answer == 'O';
}

uint16_t bp_update_page(uint16_t page)
{
    /* The last four pages are refused: with 512 pages, 507 is the highest accepted. */
    if (page >= bp.page_count - 4)
        return SXL_PAGE_RANGE;
    /* A page without data in the image is erased, not written, so no old contents remain in it. */
    const int write = bp.image->map[page] != 0;
    const int attempts = write ? WRITE_ATTEMPTS : ERASE_ATTEMPTS;
    for (int i = 0; i < attempts; ++i) {
        if (write ? write_page(page) : erase_page(page))
            return SXL_OK;
        (void)echo_check(); /* brings the bootloader back in step before the next try */
    }
    return write ? SXL_WRITE_NAK : SXL_ERASE_NAK;
}

static int open_port(uint8_t com)
{
    if (bp.line->open(com) != 0) {
        /* Only the file is given up here; an image already read from it stays in memory. */
        bp_close_hex_file();
        return 0;
    }
    bp.port_open = 1;
    bp.line->purge();
    bp.line->set_baud(BASE_BAUD);
    purge_and_drop_rts();
    wait_ms(5);
    return 1;
}

/* Takes what the hello answer tells; 0 when it is not a bootloader's answer. */
static int identify(const uint8_t* answer, size_t n)
{
    if (n != HELLO_SIZE || answer[4] != 'K' || answer[5] != 'V')
        return 0;
    /* The name starts at byte 4 and the version follows its NUL: a four-character name ends at
       byte 8, which puts the version in bytes 9 and 10. */
    size_t end = 4;
    while (end < HELLO_SIZE && answer[end] != 0)
        ++end;
    /* Without a NUL in the answer the version bytes lie past it and read as 0. */
    bp.dev.Flags = 1;
    bp.dev.BootVer_Hi = answer[end + 1];
    bp.dev.BootVer_Lo = answer[end + 2];
    /* This count sets both the limit in bp_update_page and the page from which the firmware
       version is read. */
    bp.page_count = bp.dev.BootVer_Hi <= 1 ? 512 : 1024;
    return 1;
}

static void take_name_and_serial(const uint8_t* answer)
{
    bp.dev.Serial = (uint32_t)answer[0] << 24 | (uint32_t)answer[1] << 16 |
                    (uint32_t)answer[2] << 8 | answer[3];
    memset(bp.dev.DevName, 0, sizeof bp.dev.DevName);
    for (size_t i = 4; i < HELLO_SIZE && answer[i] != 0; ++i)
        bp.dev.DevName[i - 4] = (char)answer[i];
}

static void take_firmware_version(const uint8_t* info_page)
{
    static const uint8_t erased[4] = {0, 1, 1, 0};
    /* A first byte of 0xFF is taken as an erased page and reported as version 1.0, build 1. */
    const uint8_t* v = info_page[0] == 0xFF ? erased : info_page;
    bp.dev.ProgInfo.Ver_Lo = v[0];
    bp.dev.ProgInfo.Ver_Hi = v[1];
    bp.dev.ProgInfo.Build = (uint16_t)(v[2] | v[3] << 8);
}

/* One complete handshake, starting at the base speed: hello, identification, echo check, speed
   switch, then the firmware version. The name and serial number come from the hello answer, so
   that buffer must stay unchanged until they are taken. */
static int attempt(uint8_t speed)
{
    /* Answers land in zeroed buffers, so bytes that never came read as 0. */
    uint8_t answer[50 + 2] = {0};
    send_request(hello, sizeof hello);
    wait_ms(1);
    bp.line->set_rts(0);
    wait_ms(4);
    if (!identify(answer, read_answer(answer, 50)))
        return 0;
    if (!echo_check())
        return 0;
    take_name_and_serial(answer);
    if (!speed_switch(speed)) {
        /* The line may be at the new speed by now; quitting brings it back for the next hello. */
        bp_quit();
        return 0;
    }
    uint8_t page[SXL_PAGE_SIZE + 2] = {0};
    /* This is the highest page that bp_update_page accepts: 507 of 512, or 1019 of 1024. */
    read_page((uint16_t)(bp.page_count - 5), page);
    take_firmware_version(page);
    return 1;
}

uint16_t bp_connect(uint8_t com, uint8_t speed)
{
    /* A port that is already open is used as it is. It also stays open when every attempt fails,
       until SxL_Close or unloading closes it. */
    if (!bp.port_open && !open_port(com))
        return SXL_PORT;
    bp.dev.Flags = 0;
    for (int i = 0; i < CONNECT_ATTEMPTS; ++i)
        if (attempt(speed))
            return SXL_OK;
    return SXL_NO_BOOTLOADER;
}
