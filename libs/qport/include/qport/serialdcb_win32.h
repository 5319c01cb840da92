/* The device control block of a Windows serial port made from a line setting: a pure function,
 * so that every format and rate is checked without a port. */
#ifndef QUILLON_SERIALDCB_WIN32_H
#define QUILLON_SERIALDCB_WIN32_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fills dcb for baud (any rate the driver takes) and format (QTTY_8N1 ...): binary, 8 data
 * bits, the format's parity and stop bits, no flow control, no character replaced, errors not
 * aborting reads; DTR raised; RTS raised, or (rs485) raised by the driver around each write.
 * 0, or -1 for a rate of 0 or a bad format (dcb untouched). */
int qserial_dcb(DCB* dcb, unsigned baud, int format, int rs485);

/* Reads the rate and the format back out of a DCB: 0, or -1 when it holds no format of ours. */
int qserial_dcb_format(const DCB* dcb, unsigned* baud, int* format);

#ifdef __cplusplus
}
#endif

#endif
