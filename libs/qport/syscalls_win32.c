#include "qport/syscalls_win32.h"

static BOOL system_read(HANDLE h, void* buf, DWORD n, DWORD* got)
{
    return ReadFile(h, buf, n, got, NULL);
}

static BOOL system_write(HANDLE h, const void* buf, DWORD n, DWORD* put)
{
    return WriteFile(h, buf, n, put, NULL);
}

const qport_syscalls qport_system_calls = {system_read, system_write, SetCommTimeouts};

static const qport_syscalls* volatile current = &qport_system_calls;

void qport_use_syscalls(const qport_syscalls* calls)
{
    current = calls ? calls : &qport_system_calls;
}

const qport_syscalls* qport_calls(void)
{
    return current;
}
