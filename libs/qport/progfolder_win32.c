/* The program folder on Windows: %QUILLON_HOME%, a portable folder, or
 * %LOCALAPPDATA%\Quillon. Paths are UTF-8 here and UTF-16 at every Win32 call. */
#include "qport/progfolder.h"
#include "wide_win32.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

static int fits(int n, size_t size)
{
    return n >= 0 && (size_t)n < size;
}

/* The variable's value in UTF-8; 0 when set and not empty. */
static int variable(const wchar_t* name, char* value, size_t size)
{
    wchar_t wide[MAX_PATH * 4];
    const DWORD n = GetEnvironmentVariableW(name, wide, sizeof wide / sizeof wide[0]);
    if (n == 0 || n >= sizeof wide / sizeof wide[0])
        return -1;
    return qport_from_wide(wide, value, size);
}

static int has_file(const char* dir, const char* name)
{
    char p[MAX_PATH * 4];
    wchar_t wide[MAX_PATH * 4];
    return fits(snprintf(p, sizeof p, "%s\\%s", dir, name), sizeof p) &&
           qport_to_wide(p, wide, sizeof wide / sizeof wide[0]) == 0 &&
           GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES;
}

int qport_program_folder(const char* install_folder, char* folder, size_t size)
{
    char value[MAX_PATH * 4];
    if (variable(L"QUILLON_HOME", value, sizeof value) == 0)
        return fits(snprintf(folder, size, "%s", value), size) ? 0 : -1;
    if (install_folder &&
        (has_file(install_folder, "main.db") || has_file(install_folder, "types.db")))
        return fits(snprintf(folder, size, "%s", install_folder), size) ? 0 : -1;
    if (variable(L"LOCALAPPDATA", value, sizeof value) != 0)
        return -1;
    return fits(snprintf(folder, size, "%s\\Quillon", value), size) ? 1 : -1;
}
