/* The Win32 calls under the Windows serial code, behind one table so that a test can make them
 * fail (an unplugged adapter's errors, short writes, timeouts) and check that the code recovers
 * or reports. */
#ifndef QUILLON_SYSCALLS_WIN32_H
#define QUILLON_SYSCALLS_WIN32_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qport_syscalls
{
    BOOL (*read)(HANDLE h, void* buf, DWORD n, DWORD* got);
    BOOL (*write)(HANDLE h, const void* buf, DWORD n, DWORD* put);
    BOOL (*set_timeouts)(HANDLE h, COMMTIMEOUTS* timeouts);
} qport_syscalls;

/* The system's own, for a stand-in to pass calls on to. */
extern const qport_syscalls qport_system_calls;

/* Puts calls in the place of the system's for every port from now on; NULL puts them back. */
void qport_use_syscalls(const qport_syscalls* calls);
const qport_syscalls* qport_calls(void);

#ifdef __cplusplus
}
#endif

#endif
