/* The character formats of a line, shared by every platform's serial code. */
#ifndef QUILLON_LINEFORMAT_H
#define QUILLON_LINEFORMAT_H

/* Character formats in the order of the port model: 8N1, 8N2, 8E1, 8O1. */
enum
{
    QTTY_8N1,
    QTTY_8N2,
    QTTY_8E1,
    QTTY_8O1
};

#endif
