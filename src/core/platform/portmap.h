/* Serial port map: COM numbers to tty device paths, and the exclusive open of a port.
 * Plain C and libc only, so that the core, the master library and bootpack share it. */
#ifndef QUILLON_PORTMAP_H
#define QUILLON_PORTMAP_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QPORT_MAX_COM 100

/* Writes the folder of the files the program writes (main.db, EventLog.txt, ports/, ...) into
 * folder (size bytes): $QUILLON_HOME when set; install_folder when it holds its own main.db or
 * types.db (a portable installation); otherwise the user's data folder, $XDG_DATA_HOME/Quillon
 * or ~/.local/share/Quillon (the account's home directory when HOME is unset), since an
 * installed program's folder is not writable. An installed program passes no install_folder.
 * Returns 0 for a portable folder, 1 for the user's data folder, -1 when the path does not fit
 * or no folder is known. */
int qport_program_folder(const char* install_folder, char* folder, size_t size);

/* Writes the device path of port COM<com_number> into path (size bytes).
 * With a folder "ports" in program_folder, only its links "COM<n>" count (the explicit map);
 * without it the tty devices present are numbered automatically: ttyUSB*, ttyACM*, real ttyS*,
 * ttyAMA*, rfcomm*, each kind by number. program_folder may be NULL (automatic map).
 * Returns 0, or -1 when the number is not mapped or the path does not fit. */
int qport_path(const char* program_folder, int com_number, char* path, size_t size);

/* Opens a tty for reading and writing, non-blocking, and takes it exclusively (a non-blocking
 * flock, which also binds root, and TIOCEXCL). Returns the descriptor, or -1 with errno set;
 * errno is EBUSY when another open description holds the port. */
int qport_open_exclusive(const char* path);

/* Gives up the exclusive hold and closes. The exclusive flag belongs to the tty, not to the
 * descriptor: a simulator that keeps its end of a pseudo-terminal open would otherwise keep
 * every later open out. */
void qport_close(int fd);

#ifdef __cplusplus
}
#endif

#endif
