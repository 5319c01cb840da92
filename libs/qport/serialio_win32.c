/* A serial port on Windows: \\.\COMn opened without sharing, a DCB from the line setting, and
 * COMMTIMEOUTS for every wait, so that no call waits longer than it was given. */
#include "qport/serialdcb_win32.h"
#include "qport/serialio.h"
#include "qport/syscalls_win32.h"
#include "wide_win32.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct qserial
{
    HANDLE h;
    int rs485;
    COMMTIMEOUTS timeouts; /* as last set, so that a wait of the same length sets nothing */
    int timeouts_set;
};

static int closed(const qserial* s)
{
    if (s)
        return 0;
    errno = EBADF;
    return 1;
}

/* What an unplugged adapter and a driver that gave up report: the port is gone. */
static int errno_of(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EBUSY;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return EIO;
    }
}

static int set_timeouts(qserial* s, DWORD read_ms, DWORD write_ms)
{
    COMMTIMEOUTS t;
    /* MAXDWORD, MAXDWORD, n: whatever waits returns at once, else the first byte to come, else
     * nothing after n ms. MAXDWORD, 0, 0: whatever waits, at once. */
    t.ReadIntervalTimeout = MAXDWORD;
    t.ReadTotalTimeoutMultiplier = read_ms > 0 ? MAXDWORD : 0;
    t.ReadTotalTimeoutConstant = read_ms;
    t.WriteTotalTimeoutMultiplier = 0;
    t.WriteTotalTimeoutConstant = write_ms;
    if (s->timeouts_set && memcmp(&t, &s->timeouts, sizeof t) == 0)
        return 0;
    if (!qport_calls()->set_timeouts(s->h, &t))
        return -1;
    s->timeouts = t;
    s->timeouts_set = 1;
    return 0;
}

qserial* qserial_open(const char* path, int flags)
{
    /* COM10 and above open only by their device name; the short form is taken for all. */
    char device[64];
    const char* name = path;
    if (strncmp(path, "\\\\.\\", 4) != 0) {
        if (snprintf(device, sizeof device, "\\\\.\\%s", path) >= (int)sizeof device) {
            errno = ENAMETOOLONG;
            return NULL;
        }
        name = device;
    }
    wchar_t wide[64];
    if (qport_to_wide(name, wide, sizeof wide / sizeof wide[0]) != 0) {
        errno = EINVAL;
        return NULL;
    }
    /* No sharing: a second program gets ERROR_ACCESS_DENIED, as two masters must never meet. */
    HANDLE h = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        errno = errno_of(GetLastError());
        return NULL;
    }
    qserial* s = calloc(1, sizeof *s);
    if (!s) {
        CloseHandle(h);
        errno = ENOMEM;
        return NULL;
    }
    s->h = h;
    s->rs485 = (flags & QSERIAL_RS485) != 0;
    (void)SetupComm(h, 4096, 4096);
    if (qserial_configure(s, 9600, QTTY_8N1) != 0 || set_timeouts(s, 0, 1000) != 0) {
        const int e = errno;
        qserial_close(s);
        errno = e;
        return NULL;
    }
    (void)PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    return s;
}

void qserial_close(qserial* s)
{
    if (!s)
        return;
    CloseHandle(s->h);
    free(s);
}

int qserial_configure(qserial* s, unsigned baud, int format)
{
    if (closed(s))
        return -1;
    DCB dcb;
    if (qserial_dcb(&dcb, baud, format, s->rs485) != 0) {
        errno = EINVAL;
        return -1;
    }
    if (SetCommState(s->h, &dcb))
        return 0;
    /* Drivers without RTS toggling refuse the DCB that asks for it; their adapters switch by
     * themselves. */
    if (s->rs485) {
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        if (SetCommState(s->h, &dcb))
            return 0;
    }
    errno = errno_of(GetLastError());
    return -1;
}

int qserial_write(qserial* s, const void* data, size_t n, int stall_ms)
{
    if (closed(s))
        return -1;
    /* The write's total timeout is the stall: a write that took nothing in that time is stuck;
     * one that took part of the bytes goes on with the rest. */
    if (set_timeouts(s, s->timeouts.ReadTotalTimeoutConstant, stall_ms > 0 ? (DWORD)stall_ms : 1) !=
        0) {
        errno = EIO;
        return -1;
    }
    const unsigned char* bytes = data;
    size_t done = 0;
    while (done < n) {
        DWORD put = 0;
        const DWORD chunk = n - done > 65536 ? 65536 : (DWORD)(n - done);
        if (!qport_calls()->write(s->h, bytes + done, chunk, &put)) {
            const DWORD error = GetLastError();
            if (error != ERROR_TIMEOUT && error != ERROR_OPERATION_ABORTED) {
                errno = EIO; /* the port went away */
                return -1;
            }
        }
        if (put == 0) {
            errno = ETIMEDOUT;
            return -1;
        }
        done += put;
    }
    return 0;
}

int qserial_read(qserial* s, void* buf, size_t len, int timeout_us)
{
    if (closed(s))
        return -1;
    /* Win32 waits in whole milliseconds: rounded up, so that a wait never ends early. */
    const DWORD ms = timeout_us <= 0 ? 0 : (DWORD)((timeout_us + 999) / 1000);
    if (set_timeouts(s, ms >= MAXDWORD ? MAXDWORD - 1 : ms, s->timeouts.WriteTotalTimeoutConstant) !=
        0)
        return -1;
    DWORD got = 0;
    const DWORD want = len > 65536 ? 65536 : (DWORD)len;
    if (qport_calls()->read(s->h, buf, want, &got))
        return (int)got;
    const DWORD error = GetLastError();
    /* A timeout may be reported as one (Wine) rather than as 0 bytes (Windows). */
    if (error == ERROR_TIMEOUT || error == ERROR_SEM_TIMEOUT)
        return (int)got;
    /* ERROR_ACCESS_DENIED, ERROR_BAD_COMMAND, ERROR_GEN_FAILURE: unplugged. */
    DWORD errors;
    (void)ClearCommError(s->h, &errors, NULL);
    errno = EIO;
    return -1;
}

int qserial_purge(qserial* s)
{
    if (closed(s))
        return -1;
    return PurgeComm(s->h, PURGE_RXCLEAR | PURGE_RXABORT) ? 0 : -1;
}

int qserial_modem(qserial* s, int line, int on)
{
    if (closed(s))
        return -1;
    const DWORD f = line == QSERIAL_DTR ? (on ? SETDTR : CLRDTR) : (on ? SETRTS : CLRRTS);
    return EscapeCommFunction(s->h, f) ? 0 : -1;
}
