/* The serial port behind a master, through the serial seam of qport. */
#ifndef MBSERIAL_H
#define MBSERIAL_H

#include "mbmaster.h"

/* The transport functions of a serial port. */
extern const mb_transport mb_serial_transport;

/* Opens the port at path exclusively, raw at 9600 8N1. Returns the transport's context, or NULL
 * with errno set. */
void* mb_serial_open(const char* path);

#endif
