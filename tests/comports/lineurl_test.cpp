// Network line addresses: what is one, and how it is written back.
#include "core/modbus/lineurl.h"

#include <gtest/gtest.h>

TEST(LineUrl, ReadsBothKindsOfLineAndWritesThemBackCanonically)
{
    struct Case
    {
        const char* text;
        bool rtu;
        const char* host;
        quint16 port;
        const char* canonical;
    };
    // The third case shows what is normalised: outer blanks and the final slash go, and the scheme
    // becomes lower case. An IPv6 host is stored without its brackets, and Text() puts them back,
    // since otherwise the colons of the address would run into the one before the port.
    const Case cases[]{
        {"tcp://cabinet-gw:502", false, "cabinet-gw", 502, "tcp://cabinet-gw:502"},
        {"rtu+tcp://10.1.2.3:4001", true, "10.1.2.3", 4001, "rtu+tcp://10.1.2.3:4001"},
        {"  RTU+TCP://gw.example.org:4001/ ", true, "gw.example.org", 4001,
         "rtu+tcp://gw.example.org:4001"},
        {"tcp://[fd00::7]:1502", false, "fd00::7", 1502, "tcp://[fd00::7]:1502"},
        {"tcp://[fe80::1%eth0]:502", false, "fe80::1%eth0", 502, "tcp://[fe80::1%eth0]:502"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TLineUrl> url = ParseLineUrl(QString::fromUtf8(c.text));
        // Stops the test at the first text that fails to parse, because the checks below
        // dereference the optional.
        ASSERT_TRUE(url);
        EXPECT_EQ(url->Rtu, c.rtu);
        EXPECT_EQ(url->Host, QString::fromUtf8(c.host));
        EXPECT_EQ(url->Port, c.port);
        EXPECT_EQ(url->Text(), QString::fromUtf8(c.canonical));
        EXPECT_TRUE(LooksLikeLineUrl(QString::fromUtf8(c.text)));
    }
}

TEST(LineUrl, RefusesWhatIsNoNetworkLineWithTheReason)
{
    // Apart from a missing scheme or an unknown one, these break the host or the port: 0 and 70000
    // lie outside 1 to 65535, 50x has a trailing letter, and fd00::7:502 without brackets does not
    // show where the address ends.
    const char* const refused[]{"COM3",
                                "udp://gw:502",
                                "tcp://gw",
                                "tcp://:502",
                                "tcp://gw:0",
                                "tcp://gw:70000",
                                "tcp://gw:50x",
                                "tcp://fd00::7:502",
                                "tcp://a b:502",
                                "tcp://u@gw:502",
                                "tcp://[fd00::7]502",
                                "tcp://gw~1:502",
                                "tcp://gw\u00e4:502"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that a reason left by an earlier text cannot satisfy the
        // check for this one.
        QString why;
        EXPECT_FALSE(ParseLineUrl(QString::fromUtf8(text), &why));
        EXPECT_FALSE(why.isEmpty());
    }
    // The quick check must also turn away a serial port name, not just the full parser.
    EXPECT_FALSE(LooksLikeLineUrl(QStringLiteral("COM3")));
}
