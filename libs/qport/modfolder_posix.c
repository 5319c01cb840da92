/*
 * Asks dladdr which loaded file contains an address, resolves that name with realpath and cuts off
 * the last part. The caller's buffer is written only on success.
 */
#define _GNU_SOURCE
#include "qport/modfolder.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

const char* qport_base_name(const char* path)
{
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

int qport_cut_base_name(char* path)
{
    /* A separator at the very start is kept: "/a/b" becomes "/a", but "/b" becomes "/". */
    char* slash = strrchr(path, '/');
    if (!slash)
        return -1;
    *(slash == path ? slash + 1 : slash) = '\0';
    return 0;
}

int qport_module_folder(const void* address, char* folder, size_t size)
{
    Dl_info info;
    char module[PATH_MAX];
    if (!dladdr(address, &info) || !info.dli_fname || !realpath(info.dli_fname, module) ||
        qport_cut_base_name(module) != 0 || strlen(module) >= size)
        return -1;
    strcpy(folder, module);
    return 0;
}
