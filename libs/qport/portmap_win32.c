/* The port map on Windows: COM numbers are the system's COM names. Present are the ports that
 * HARDWARE\DEVICEMAP\SERIALCOMM lists (what Device Manager shows); where that key cannot be read,
 * the DOS device names (QueryDosDevice). */
#include "qport/portmap.h"
#include "wide_win32.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

/* The number of a "COM<n>" name within range, or 0. */
static int com_number_of(const wchar_t* name)
{
    if (_wcsnicmp(name, L"COM", 3) != 0 || name[3] < L'1' || name[3] > L'9')
        return 0;
    wchar_t* end;
    const long n = wcstol(name + 3, &end, 10);
    return *end == L'\0' && n >= 1 && n <= QPORT_MAX_COM ? (int)n : 0;
}

/* Marks the ports present in the registry. 0, or -1 when the key cannot be read. */
static int from_registry(unsigned char present[QPORT_MAX_COM + 1])
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return -1;
    for (DWORD i = 0;; ++i) {
        wchar_t value[256], data[64];
        DWORD value_len = sizeof value / sizeof value[0], data_size = sizeof data - sizeof data[0], type;
        const LONG r =
            RegEnumValueW(key, i, value, &value_len, NULL, &type, (BYTE*)data, &data_size);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        data[data_size / sizeof data[0]] = L'\0';
        present[com_number_of(data)] = 1;
    }
    RegCloseKey(key);
    return 0;
}

static void from_dos_devices(unsigned char present[QPORT_MAX_COM + 1])
{
    for (int n = 1; n <= QPORT_MAX_COM; ++n) {
        wchar_t name[16], target[512];
        swprintf(name, sizeof name / sizeof name[0], L"COM%d", n);
        if (QueryDosDeviceW(name, target, sizeof target / sizeof target[0]) > 0)
            present[n] = 1;
    }
}

static void present_ports(unsigned char present[QPORT_MAX_COM + 1])
{
    memset(present, 0, QPORT_MAX_COM + 1);
    if (from_registry(present) != 0)
        from_dos_devices(present);
    present[0] = 0; /* where names that are no COM port went */
}

int qport_path(const char* program_folder, int com_number, char* path, size_t size)
{
    (void)program_folder;
    if (com_number < 1 || com_number > QPORT_MAX_COM || !path || size == 0)
        return -1;
    unsigned char present[QPORT_MAX_COM + 1];
    present_ports(present);
    if (!present[com_number])
        return -1;
    const int n = snprintf(path, size, "\\\\.\\COM%d", com_number);
    return n < 0 || (size_t)n >= size ? -1 : 0;
}

int qport_present_ports(const char* program_folder, int* numbers, int max)
{
    (void)program_folder;
    unsigned char present[QPORT_MAX_COM + 1];
    present_ports(present);
    int count = 0;
    for (int n = 1; n <= QPORT_MAX_COM; ++n)
        if (present[n]) {
            if (count < max)
                numbers[count] = n;
            ++count;
        }
    return count;
}

/* Ports open for one program at a time: ERROR_ACCESS_DENIED while another one has it. */
int qport_probe(const char* path)
{
    wchar_t wide[MAX_PATH];
    if (qport_to_wide(path, wide, sizeof wide / sizeof wide[0]) != 0)
        return QPORT_MISSING;
    const HANDLE h = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        return e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION ? QPORT_BUSY
               : e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? QPORT_MISSING
                                                                         : QPORT_NOT_SERIAL;
    }
    DCB dcb = {0};
    dcb.DCBlength = sizeof dcb;
    const int serial = GetCommState(h, &dcb) != 0;
    CloseHandle(h);
    return serial ? QPORT_FREE : QPORT_NOT_SERIAL;
}
