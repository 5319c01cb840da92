// The DCB made from a line setting, for every format and for standard and odd rates alike.
#include "qport/lineformat.h"
#include "qport/serialdcb_win32.h"

#include <gtest/gtest.h>

TEST(SerialDcb, EveryFormatAtEveryRate)
{
    // Pairs each format with the parity and stop bits it must give. With the 15 rates below this
    // makes 60 settings, each built into a DCB and read back.
    const struct Format
    {
        int format;
        BYTE parity;
        BYTE stop;
    } formats[] = {{QTTY_8N1, NOPARITY, ONESTOPBIT},
                   {QTTY_8N2, NOPARITY, TWOSTOPBITS},
                   {QTTY_8E1, EVENPARITY, ONESTOPBIT},
                   {QTTY_8O1, ODDPARITY, ONESTOPBIT}};
    const unsigned rates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200, 128000,
                              230400, 256000, 460800, 921600, 250000};
    for (const Format& f : formats)
        for (unsigned rate : rates) {
            // Names the pair in a failure message, which otherwise would point at the same line
            // for all 60.
            SCOPED_TRACE(testing::Message() << "format " << f.format << " at " << rate);
            DCB dcb;
            ASSERT_EQ(qserial_dcb(&dcb, rate, f.format, 0), 0);
            EXPECT_EQ(dcb.DCBlength, sizeof dcb);
            EXPECT_EQ(dcb.BaudRate, rate);
            EXPECT_EQ(dcb.ByteSize, 8);
            EXPECT_EQ(dcb.Parity, f.parity);
            EXPECT_EQ(dcb.StopBits, f.stop);
            // Parity checking has a flag apart from the parity kind, and must be on for even and
            // odd and off for none.
            EXPECT_EQ(dcb.fParity, f.parity != NOPARITY);
            EXPECT_TRUE(dcb.fBinary);
            // No flow control of any kind: a converter's handshake lines mean nothing here.
            EXPECT_FALSE(dcb.fOutxCtsFlow || dcb.fOutxDsrFlow || dcb.fOutX || dcb.fInX ||
                         dcb.fDsrSensitivity);
            // Nothing replaced or dropped, and a damaged character does not stop reading.
            EXPECT_FALSE(dcb.fErrorChar || dcb.fNull || dcb.fAbortOnError);
            EXPECT_EQ(dcb.fRtsControl, unsigned(RTS_CONTROL_ENABLE));
            // The way back must give the same rate and format. Both start at values that no case
            // has, so an output left unset is noticed.
            unsigned baud = 0;
            int format = -1;
            ASSERT_EQ(qserial_dcb_format(&dcb, &baud, &format), 0);
            EXPECT_EQ(baud, rate);
            EXPECT_EQ(format, f.format);
        }
}

TEST(SerialDcb, Rs485LetsTheDriverSwitchRts)
{
    // With the last argument 1 the driver raises RTS for sending and drops it afterwards; with 0,
    // as above, RTS stays on.
    DCB dcb;
    ASSERT_EQ(qserial_dcb(&dcb, 19200, QTTY_8E1, 1), 0);
    EXPECT_EQ(dcb.fRtsControl, unsigned(RTS_CONTROL_TOGGLE));
}

TEST(SerialDcb, RefusesWhatNoLineHas)
{
    DCB dcb;
    // A marker to show that a refused call writes nothing.
    dcb.BaudRate = 4711;
    EXPECT_EQ(qserial_dcb(&dcb, 0, QTTY_8N1, 0), -1);
    EXPECT_EQ(qserial_dcb(&dcb, 9600, -1, 0), -1);
    // One past QTTY_8O1 is already no format.
    EXPECT_EQ(qserial_dcb(&dcb, 9600, QTTY_8O1 + 1, 0), -1);
    EXPECT_EQ(dcb.BaudRate, 4711u) << "a refused setting leaves the block alone";

    // Starts from a valid block and spoils one field at a time. ByteSize goes back to 8 before the
    // parity is changed, so only the parity can cause the second refusal.
    ASSERT_EQ(qserial_dcb(&dcb, 9600, QTTY_8N1, 0), 0);
    dcb.ByteSize = 7;
    EXPECT_EQ(qserial_dcb_format(&dcb, nullptr, nullptr), -1);
    dcb.ByteSize = 8;
    dcb.Parity = MARKPARITY;
    EXPECT_EQ(qserial_dcb_format(&dcb, nullptr, nullptr), -1);
}
