/* Where a library is installed: the folder of the module (shared library or program) that holds
 * a given function, so that bootpack finds the program folder from its own Firmwares folder. */
#ifndef QUILLON_MODFOLDER_H
#define QUILLON_MODFOLDER_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the absolute folder of the module that holds address into folder (size bytes, UTF-8,
 * without a trailing separator). 0, or -1 when it cannot be found or does not fit. */
int qport_module_folder(const void* address, char* folder, size_t size);

/* The last part of a path, after its last separator ('/', and '\\' on Windows). */
const char* qport_base_name(const char* path);
/* Cuts path at its last separator: the folder that holds it. 0, or -1 when it has none. */
int qport_cut_base_name(char* path);

#ifdef __cplusplus
}
#endif

#endif
