/* UTF-8 inside, UTF-16 at the Win32 boundary: a user folder with an umlaut must open. */
#ifndef QUILLON_WIDE_WIN32_H
#define QUILLON_WIDE_WIN32_H

#include <stddef.h>
#include <windows.h>

/* 0, or -1 when text is not UTF-8 or does not fit in size characters. */
static inline int qport_to_wide(const char* text, wchar_t* wide, size_t size)
{
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide, (int)size) > 0 ? 0
                                                                                             : -1;
}

static inline int qport_from_wide(const wchar_t* wide, char* text, size_t size)
{
    return WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, (int)size, NULL, NULL) > 0 ? 0 : -1;
}

#endif
