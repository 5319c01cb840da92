/* The folder of the files the program writes, found the same way by the program and by bootpack,
 * which knows only where it is installed. Plain C and libc only. */
#ifndef QUILLON_PROGFOLDER_H
#define QUILLON_PROGFOLDER_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the folder of the files the program writes (main.db, EventLog.txt, ports/, ...) into
 * folder (size bytes): $QUILLON_HOME when set; install_folder when it holds its own main.db or
 * types.db (a portable installation); otherwise the user's data folder, $XDG_DATA_HOME/Quillon
 * or ~/.local/share/Quillon (the account's home directory when HOME is unset), since an
 * installed program's folder is not writable. An installed program passes no install_folder.
 * Returns 0 for a portable folder, 1 for the user's data folder, -1 when the path does not fit
 * or no folder is known. */
int qport_program_folder(const char* install_folder, char* folder, size_t size);

#ifdef __cplusplus
}
#endif

#endif
