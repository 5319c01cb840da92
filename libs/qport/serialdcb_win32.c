#include "qport/serialdcb_win32.h"
#include "qport/lineformat.h"

#include <string.h>

int qserial_dcb(DCB* dcb, unsigned baud, int format, int rs485)
{
    if (baud == 0 || format < QTTY_8N1 || format > QTTY_8O1)
        return -1;
    memset(dcb, 0, sizeof *dcb);
    dcb->DCBlength = sizeof *dcb;
    dcb->BaudRate = baud;
    dcb->fBinary = TRUE;
    dcb->ByteSize = 8;
    const int parity = format == QTTY_8E1 || format == QTTY_8O1;
    /* A character damaged on the line is counted as an error, never taken for data: the CRC
     * then fails for the whole answer. */
    dcb->fParity = parity;
    dcb->Parity = format == QTTY_8E1 ? EVENPARITY : format == QTTY_8O1 ? ODDPARITY : NOPARITY;
    dcb->StopBits = format == QTTY_8N2 ? TWOSTOPBITS : ONESTOPBIT;
    /* Port-powered converters draw from DTR and RTS; an RS-485 transmitter follows RTS where
     * the driver can toggle it, and switches by itself elsewhere. */
    dcb->fDtrControl = DTR_CONTROL_ENABLE;
    dcb->fRtsControl = rs485 ? RTS_CONTROL_TOGGLE : RTS_CONTROL_ENABLE;
    dcb->fAbortOnError = FALSE;
    dcb->XonLim = 2048;
    dcb->XoffLim = 512;
    dcb->XonChar = 0x11;
    dcb->XoffChar = 0x13;
    return 0;
}

int qserial_dcb_format(const DCB* dcb, unsigned* baud, int* format)
{
    if (dcb->ByteSize != 8)
        return -1;
    int f;
    if (dcb->Parity == NOPARITY)
        f = dcb->StopBits == TWOSTOPBITS ? QTTY_8N2 : dcb->StopBits == ONESTOPBIT ? QTTY_8N1 : -1;
    else if (dcb->StopBits != ONESTOPBIT)
        f = -1;
    else
        f = dcb->Parity == EVENPARITY ? QTTY_8E1 : dcb->Parity == ODDPARITY ? QTTY_8O1 : -1;
    if (f < 0)
        return -1;
    if (baud)
        *baud = dcb->BaudRate;
    if (format)
        *format = f;
    return 0;
}
