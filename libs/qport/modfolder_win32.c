/*
 * Asks Windows which module contains an address, converts its file name to UTF-8 and cuts that
 * down to the folder. The path helpers take both '/' and '\\' as separators.
 */
#include "qport/modfolder.h"
#include "wide_win32.h"

#include <string.h>
#include <windows.h>

const char* qport_base_name(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            base = p + 1;
    return base;
}

int qport_cut_base_name(char* path)
{
    char* base = (char*)qport_base_name(path);
    if (base == path)
        return -1;
    base[-1] = '\0';
    return 0;
}

int qport_module_folder(const void* address, char* folder, size_t size)
{
    HMODULE module;
    /* UNCHANGED_REFCOUNT takes no reference on the module, so there is nothing to release
       afterwards. */
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCWSTR)address, &module))
        return -1;
    wchar_t wide[32768];
    const DWORD n = GetModuleFileNameW(module, wide, sizeof wide / sizeof wide[0]);
    /* A length equal to the buffer size means that the name was cut short. */
    if (n == 0 || n >= sizeof wide / sizeof wide[0])
        return -1;
    return qport_from_wide(wide, folder, size) == 0 && qport_cut_base_name(folder) == 0 ? 0 : -1;
}
