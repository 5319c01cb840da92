/* Serial port map: COM numbers to device paths, and (POSIX) the exclusive open of a tty.
 * Plain C on libc or Win32 only, so that the core, the master library and bootpack share it. The
 * program folder that holds the explicit map comes from qport/progfolder.h. On Windows the COM
 * numbers are the system's own COM names. */
#ifndef QUILLON_PORTMAP_H
#define QUILLON_PORTMAP_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QPORT_MAX_COM 100

/* Writes the device path of port COM<com_number> into path (size bytes).
 * With a folder "ports" in program_folder, only its links "COM<n>" count (the explicit map);
 * without it the tty devices present are numbered automatically: ttyUSB*, ttyACM*, real ttyS*,
 * ttyAMA*, rfcomm*, each kind by number. program_folder may be NULL (automatic map).
 * Returns 0, or -1 when the number is not mapped or the path does not fit. */
int qport_path(const char* program_folder, int com_number, char* path, size_t size);
/* On Windows: "\\.\COM<n>" when the system lists COM<n> (HARDWARE\DEVICEMAP\SERIALCOMM, what
 * Device Manager shows, or else QueryDosDevice); program_folder is not used. */

/* Writes the COM numbers that qport_path maps, ascending, into numbers (at most max). Returns
 * how many there are (more than max when they did not all fit). */
int qport_present_ports(const char* program_folder, int* numbers, int max);

/* Whether the port at path opens now: QPORT_FREE, QPORT_BUSY (another program holds it),
 * QPORT_NOT_SERIAL (something that is no serial port) or QPORT_MISSING. The port is closed again. */
enum { QPORT_FREE = 0, QPORT_BUSY = 1, QPORT_NOT_SERIAL = 2, QPORT_MISSING = 3 };
int qport_probe(const char* path);

/* POSIX only: the open of a tty and its close. */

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
