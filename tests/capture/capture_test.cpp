// The capture ring, what a frame says, and the statistics made from frames.
#include "core/capture/busstatistics.h"
#include "core/capture/framedecode.h"
#include "core/capture/registernames.h"
#include "core/capture/tracefile.h"
#include "core/catalogue/usercatalogue.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "testhome.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Appends the Modbus CRC-16, low byte first: start FFFFh, polynomial A001h, bits shifted out to
// the right. 01 03 00 20 00 10 gets 45 CC. The array is a copy, so the caller's bytes stay as they
// are.
QByteArray Rtu(QByteArray b)
{
    quint16 crc = 0xFFFF;
    for (char c : b) {
        // Without the cast a byte such as 83h could come in as a negative char and disturb the
        // high half of crc.
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return b.append(char(crc)).append(char(crc >> 8));
}

QByteArray Rtu(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return Rtu(b);
}

// The time is fixed, so no result hangs on the clock. Wire keeps its default, which the decoder
// takes as RTU; a Modbus TCP frame needs it set afterwards.
TBusFrame Frame(TFrameOutcome outcome, QByteArray bytes, int waitUs = 0, QString line = "COM1")
{
    return {.TimeUs = 1'765'000'000'000'000, .Line = std::move(line), .Outcome = outcome,
            .WaitUs = waitUs, .Bytes = std::move(bytes)};
}

TEST(BusCapture, KeepsTheNewestFramesAndCountsWhatAReaderLost)
{
    // Two times 1250 frames go through 1000 places: numbers 1501 to 2500 remain, and a reader that
    // has seen nothing has lost 1500.
    TBusCapture ring(1000);
    ring.SetEnabled(true);
    // Two workers at once: every frame gets its own number.
    auto burst = [&] {
        for (int i = 0; i < 1250; ++i)
            ring.Add(Frame(TFrameOutcome::Request, Rtu({1, 3, 0, 0, 0, 1})));
    };
    std::thread a(burst), b(burst);
    a.join();
    b.join();
    EXPECT_EQ(ring.LastSeq(), 2500u);

    const TBusCapture::TTake behind = ring.Since(0);
    EXPECT_EQ(behind.Lost, 1500u);
    ASSERT_EQ(behind.Frames.size(), 1000u);
    EXPECT_EQ(behind.Frames.front().Seq, 1501u);
    EXPECT_EQ(behind.Frames.back().Seq, 2500u);

    // A limit of 30 hands out the oldest of the 100 waiting frames, 2401 to 2430. The other 70 are
    // still in the ring, so they do not count as lost.
    const TBusCapture::TTake some = ring.Since(2400, 30);
    EXPECT_EQ(some.Lost, 0u);
    ASSERT_EQ(some.Frames.size(), 30u);
    EXPECT_EQ(some.Frames.front().Seq, 2401u);
    EXPECT_TRUE(ring.Since(2500).Frames.empty());

    // Clearing drops the frames but not the counter, so a reader can keep its position: after 2500
    // comes 2501.
    ring.Clear();
    EXPECT_TRUE(ring.Since(2400).Frames.empty());
    ring.Add(Frame(TFrameOutcome::Answer, Rtu({1, 3, 0})));
    EXPECT_EQ(ring.Since(2500).Frames.at(0).Seq, 2501u) << "the numbering goes on";
}

TEST(FrameDecode, SaysWhatEachFrameIs)
{
    // Transaction 1, protocol 0, length 6, then unit 5 and a read of 16 registers from 0020h. Wire
    // has to tell the decoder that the unit comes after six header bytes and that no CRC follows.
    TBusFrame mbap = Frame(TFrameOutcome::Request, QByteArray::fromHex("000100000006050300200010"));
    mbap.Wire = TFrameWire::Mbap;
    TBusFrame exception = Frame(TFrameOutcome::Exception, Rtu({1, 0x83, 2}));
    exception.Exception = 2;
    // An address of -1 means that the frame names none: a silence has no bytes, and thrown-away
    // bytes are not read as a frame. A CRC error still gives the address in its first byte.
    const struct
    {
        TBusFrame frame;
        int address;
        const char* summary;
    } cases[] = {
        {Frame(TFrameOutcome::Request, Rtu({1, 3, 0, 0x20, 0, 16})), 1, "Read holding 0020h ×16"},
        {Frame(TFrameOutcome::Request, Rtu({7, 4, 0xFF, 0xF0, 0, 2})), 7, "Read input FFF0h ×2"},
        {Frame(TFrameOutcome::Request, Rtu({2, 16, 0, 0x22, 0, 1, 2, 0, 5})), 2, "Write 0022h ×1"},
        {Frame(TFrameOutcome::Request, Rtu({9, 17})), 9, "Report slave ID"},
        {mbap, 5, "Read holding 0020h ×16"},
        {Frame(TFrameOutcome::Answer, Rtu({1, 3, 4, 0, 1, 0, 2})), 1, "2 values"},
        {Frame(TFrameOutcome::Answer, Rtu({2, 16, 0, 0x22, 0, 1})), 2, "Written 0022h ×1"},
        {exception, 1, "exception 02h - Illegal register address"},
        {Frame(TFrameOutcome::CrcError, QByteArray::fromHex("0103020001ffff")), 1, "CRC error"},
        {Frame(TFrameOutcome::Timeout, {}, 500'000), -1, "timeout after 500 ms"},
        {Frame(TFrameOutcome::Discarded, QByteArray(3, '\x55')), -1,
         "thrown away: a late answer or noise, 3 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(TFrameDecode::Summary(c.frame).toStdString(), c.summary);
        EXPECT_EQ(PduOf(c.frame).Address, c.address);
    }
    EXPECT_EQ(ValuesOf(PduOf(Frame(TFrameOutcome::Answer, Rtu({1, 3, 4, 0x25, 0x80, 0, 2})))),
              (QVector<quint16>{9600, 2}));
    EXPECT_EQ(TFrameDecode::Hex(Rtu({1, 3, 0, 0x20, 0, 16})), "01 03 00 20 00 10 45 CC");
}

TEST(FrameDecode, SaysWhatTheOtherFunctionsAsk)
{
    using O = TFrameOutcome;
    // Coil bits read from the lowest up: 0Dh gives 10110000, and of 02h a count of 10 leaves two
    // bits, 01. Function 5 carries FF00h for on and 0 for off. After 43 and 14 comes the kind of
    // reading: 1 basic, 2 regular, 4 a single object; a basic or regular reading names its
    // starting object if that is not 0.
    const struct
    {
        TBusFrame frame;
        const char* summary;
    } cases[] = {
        {Frame(O::Request, Rtu({1, 1, 0, 0x10, 0, 12})), "Read coils 0010h ×12"},
        {Frame(O::Request, Rtu({1, 2, 0, 0, 0x07, 0xD0})), "Read discrete inputs 0000h ×2000"},
        {Frame(O::Request, Rtu({1, 5, 0, 3, 0xFF, 0})), "Write coil 0003h on"},
        {Frame(O::Request, Rtu({1, 5, 0, 3, 0, 0})), "Write coil 0003h off"},
        // The first coil is the lowest bit of the first byte; only count of them are written.
        {Frame(O::Request, Rtu({1, 15, 0, 8, 0, 10, 2, 0x0D, 0x02})),
         "Write coils 0008h ×10: 10110000 01"},
        {Frame(O::Request, Rtu({1, 6, 0, 0x22, 0, 5})), "Write 0022h ×1"},
        {Frame(O::Request, Rtu({1, 8, 0, 0, 0xA5, 0x37})), "Diagnostics: echo"},
        {Frame(O::Request, Rtu({1, 8, 0, 12, 0, 0})), "Diagnostics: bus CRC errors"},
        {Frame(O::Request, Rtu({1, 8, 0, 99, 0, 0})), "Diagnostics, sub-function 99"},
        {Frame(O::Request, Rtu({1, 43, 14, 1, 0})), "Read identification, basic"},
        {Frame(O::Request, Rtu({1, 43, 14, 2, 3})), "Read identification, regular, from object 3"},
        {Frame(O::Request, Rtu({1, 43, 14, 4, 0x80})), "Read identification object 128"},
        {Frame(O::Request, Rtu({1, 43, 13, 0})), "Function 43/13"},
        // Cut-off requests say no more than their function.
        {Frame(O::Request, Rtu({1, 1, 0})), "Function 1"},
        {Frame(O::Request, Rtu({1, 8})), "Function 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(TFrameDecode::Summary(c.frame).toStdString(), c.summary);
    }
}

TEST(FrameDecode, SaysWhatTheOtherFunctionsAnswer)
{
    using O = TFrameOutcome;
    // Address, function 43, type 14, read code 1, conformity 81h, nothing more to follow, next
    // object 0, 3 objects; then each object as number, length and text.
    QByteArray id = QByteArray::fromHex("012b0e01810000030004") + "Acme" +
                    QByteArray::fromHex("0104") + "EM-3" + QByteArray::fromHex("0205") + "V1.02";
    // Here FFh says that more follows, from object 2 on. The byte 01 in the second text is not
    // printable and comes out as a dot.
    QByteArray part = QByteArray::fromHex("012b0e0181ff02020004") + "Acme" +
                      QByteArray::fromHex("0103") + QByteArray("E\x01M");
    // An answer does not carry the number of bits asked for, so both coil bytes show all 16 bits;
    // a longer list is cut after four bytes. The counter 012Ch is 300. id.left(14) keeps the 10
    // leading bytes and "Acme", while the object count still says 3.
    const struct
    {
        TBusFrame frame;
        const char* summary;
    } cases[] = {
        {Frame(O::Answer, Rtu({1, 1, 2, 0x0D, 0x02})), "Coils 10110000 01000000"},
        {Frame(O::Answer, Rtu({1, 2, 5, 0xFF, 0, 0, 0, 1})), "Inputs 11111111 00000000 00000000 00000000…"},
        {Frame(O::Answer, Rtu({1, 5, 0, 3, 0xFF, 0})), "Written coil 0003h on"},
        {Frame(O::Answer, Rtu({1, 15, 0, 8, 0, 10})), "Written coils 0008h ×10"},
        {Frame(O::Answer, Rtu({1, 6, 0, 0x22, 0, 5})), "Written 0022h ×1"},
        {Frame(O::Answer, Rtu({1, 8, 0, 0, 0xA5, 0x37})), "Diagnostics: echo, answered"},
        {Frame(O::Answer, Rtu({1, 8, 0, 11, 0x01, 0x2C})), "bus messages: 300"},
        {Frame(O::Answer, Rtu(id)), "Identification: Acme; EM-3; V1.02"},
        {Frame(O::Answer, Rtu(part)), "Identification: Acme; E.M; more from object 2"},
        // An answer that claims more objects than it carries names those it has.
        {Frame(O::Answer, Rtu(id.left(14))), "Identification: Acme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(TFrameDecode::Summary(c.frame).toStdString(), c.summary);
    }
    // Bits become one value each, a write of coils only as many as it counts.
    EXPECT_EQ(ValuesOf(PduOf(Frame(O::Request, Rtu({1, 15, 0, 8, 0, 3, 1, 0x05})))),
              (QVector<quint16>{1, 0, 1}));
    EXPECT_EQ(ValuesOf(PduOf(Frame(O::Request, Rtu({1, 5, 0, 3, 0xFF, 0})))),
              (QVector<quint16>{1}));
    // One byte of an answer yields 8 values, padding included, because the number asked for stands
    // in the request.
    EXPECT_EQ(ValuesOf(PduOf(Frame(O::Answer, Rtu({1, 2, 1, 0x81})))).size(), 8);
}

// A hand-made request as the user types it, and its answer decoded where its function is known.
TEST(FrameDecode, AHandMadeRequestAndWhatItsAnswerSays)
{
    // Function 3, from 0010h, 2 registers, without address and CRC. A single digit counts as a
    // byte if it stands alone, as in "3 0 10 0 2".
    const QByteArray read = QByteArray::fromHex("0300100002");
    for (const char* typed : {"03 00 10 00 02", "0300100002", "0x03, 0x00 0x10:0x00 0x02", "3 0 10 0 2"})
        EXPECT_EQ(TFrameDecode::FromHex(QString::fromLatin1(typed)), read) << typed;
    // Nothing typed, a group of three digits or a letter beyond f gives no result, rather than a
    // guess at the bytes.
    for (const char* wrong : {"", "03 001", "03 0g", "030"})
        EXPECT_FALSE(TFrameDecode::FromHex(QString::fromLatin1(wrong))) << wrong;

    // Both sides come without address and CRC. Register numbers are taken from the request, since
    // a read answer holds just values: 1234h is 4660 at 0010h, and 7 follows at 0011h. Three coils
    // asked for cut FFh to 111. 83h is function 3 with the error bit set. Function 41h is not
    // decoded, so its text is empty.
    const struct
    {
        const char* request;
        const char* answer;
        const char* text;
    } cases[] = {
        {"0300100002", "030412340007", "0010h = 4660; 0011h = 7"},
        {"0400000001", "0402002a", "0000h = 42"},
        {"0100100003", "0101ff", "from 0010h: 111"},
        {"0600220005", "0600220005", "Written 0022h ×1"},
        {"08000b0000", "08000b012c", "bus messages: 300"},
        {"0300100002", "8302", "exception 02h - Illegal register address"},
        {"41", "41026162", ""},
        // An answer of another function says nothing of this request.
        {"0300100002", "0402002a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TFrameDecode::AnswerText(QByteArray::fromHex(c.request), QByteArray::fromHex(c.answer))
                      .toStdString(),
                  c.text);
    }
}

// Coil 0, discrete input 0 and the two registers 0 are four objects: each frame names its own.
TEST(FrameDecode, NamesTheObjectsOfItsOwnKind)
{
    TestHome home;
    // Address 0 occurs once per kind, so a lookup by number alone would mix them up. Relay and
    // Door bring their own words for 0 and 1; Horn has none and falls back to On and Off.
    TUserCatalogue().Import(QByteArrayLiteral("address,kind,name,format,values\r\n"
                                              "0,coil,Relay,bit,0=open;1=closed\r\n"
                                              "1,coil,Horn,bit,\r\n"
                                              "0,discrete,Door,bit,0=shut;1=open\r\n"
                                              "0,holding,Set point,u16,\r\n"
                                              "0,input,Count,u16,\r\n"),
                            QStringLiteral("IO"), false);
    TDevices devices;
    TDevice* device = devices.AddInitialized(1, TDeviceTypeKey{0, QStringLiteral("IO")}, ProgramCatalogue());
    ASSERT_NE(device, nullptr);
    using O = TFrameOutcome;
    const struct
    {
        QByteArray request, frame; // the frame whose values are named, from that request
        const char* named;
    } cases[] = {
        {Rtu({1, 1, 0, 0, 0, 2}), Rtu({1, 1, 1, 0x03}), "Relay = closed; Horn = On"},
        // Only the bits asked for: the padding of the answer's byte names nothing.
        {Rtu({1, 1, 0, 0, 0, 1}), Rtu({1, 1, 1, 0xFF}), "Relay = closed"},
        {Rtu({1, 2, 0, 0, 0, 1}), Rtu({1, 2, 1, 0x00}), "Door = shut"},
        {Rtu({1, 3, 0, 0, 0, 1}), Rtu({1, 3, 2, 0, 7}), "Set point = 7"},
        {Rtu({1, 4, 0, 0, 0, 1}), Rtu({1, 4, 2, 0, 9}), "Count = 9"},
        {Rtu({1, 5, 0, 1, 0, 0}), Rtu({1, 5, 0, 1, 0, 0}), "Horn = Off"},
        {Rtu({1, 15, 0, 0, 0, 2, 1, 0x01}), Rtu({1, 15, 0, 0, 0, 2, 1, 0x01}), "Relay = closed; Horn = Off"},
        {Rtu({1, 6, 0, 0, 0, 3}), Rtu({1, 6, 0, 0, 0, 3}), "Set point = 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Start and count come from the request, as a read answer has neither. The span also cuts
        // the values: FFh holds 8 bits, but a count of 1 names just Relay.
        const auto span = SpanOf(PduOf(Frame(O::Request, c.request)));
        ASSERT_TRUE(span);
        EXPECT_EQ(NamedValues(*device, *span, ValuesOf(PduOf(Frame(O::Answer, c.frame)))).toStdString(),
                  c.named);
    }
}

TEST(BusStatistics, PairsEachOutcomeWithTheRequestOfItsLine)
{
    TBusStatistics stats;
    const QByteArray ask1 = Rtu({1, 3, 0, 0, 0, 1}), ask2 = Rtu({2, 3, 0, 0, 0, 1});
    // Lines interleave: each outcome belongs to the request before it on the same line.
    stats.Add(Frame(TFrameOutcome::Request, ask1));
    stats.Add(Frame(TFrameOutcome::Request, Rtu({5, 17}), 0, "COM2"));
    stats.Add(Frame(TFrameOutcome::Answer, Rtu({1, 3, 2, 0, 1}), 10'000));
    // A silence has no bytes; address 5 comes from the request still open on COM2.
    stats.Add(Frame(TFrameOutcome::Timeout, {}, 100'000, "COM2"));
    // With the first answer the waits are 10, 20, 30 and 40 ms: the mean is 100 / 4 = 25, and the
    // 95 % value of these four is the largest, 40.
    for (int wait : {20'000, 30'000, 40'000}) {
        stats.Add(Frame(TFrameOutcome::Request, ask1));
        stats.Add(Frame(TFrameOutcome::Answer, Rtu({1, 3, 2, 0, 1}), wait));
    }
    stats.Add(Frame(TFrameOutcome::Discarded, QByteArray(5, 0)));
    stats.Add(Frame(TFrameOutcome::Request, ask2));
    // The bytes are all zero, yet the error counts for address 2, whose request is open.
    stats.Add(Frame(TFrameOutcome::CrcError, QByteArray(7, 0)));
    stats.Add(Frame(TFrameOutcome::Request, ask2));
    // An exception is a response too, so its 4 ms go into the mean of address 2.
    stats.Add(Frame(TFrameOutcome::Exception, Rtu({2, 0x83, 2}), 4'000));
    // The exception has closed the last request. Counting this answer would give address 1 a fifth
    // one and, with its wait of 0, pull the mean down to 20 ms.
    stats.Add(Frame(TFrameOutcome::Answer, Rtu({1, 3, 2, 0, 1}))); // no request of its own

    const TBusCounts one = stats.Of("COM1", 1);
    EXPECT_EQ(one.Requests, 4);
    EXPECT_EQ(one.Answers, 4);
    EXPECT_DOUBLE_EQ(one.MeanResponseMs(), 25.0);
    EXPECT_DOUBLE_EQ(one.P95ResponseMs(), 40.0);
    const TBusCounts two = stats.Of("COM1", 2);
    EXPECT_EQ(two.Requests, 2);
    EXPECT_EQ(two.CrcErrors, 1);
    EXPECT_EQ(two.Exceptions, 1);
    // Without an address the counts cover the whole line: 4 + 2 requests, with COM2 left out.
    const TBusCounts line = stats.Of("COM1");
    EXPECT_EQ(line.Requests, 6);
    EXPECT_EQ(line.Discarded, 1);
    EXPECT_EQ(stats.Of("COM2", 5).Timeouts, 1);
    // The 100 ms spent on a timeout are no response time.
    EXPECT_EQ(stats.Of("COM2", 5).ResponseUs.size(), 0u);
    EXPECT_TRUE(stats.Report().contains("  address 2: requests 2, answers 0, timeouts 0, CRC errors 1"));
    // The short text leaves out the error counters that are zero, while the report lists them.
    EXPECT_EQ(TBusStatistics::ShortText(one), "requests 4, answers 4; 25.0 ms mean, 40.0 ms at 95 %");
    EXPECT_EQ(TBusStatistics::ShortText(two), "requests 2, answers 0, CRC errors 1, exceptions 1; 4.0 ms mean, 4.0 ms at 95 %");
    // The user's decimal separator, as the grid writes numbers.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(TBusStatistics::ShortText(one).endsWith("; 25,0 ms mean, 40,0 ms at 95 %"));
    EXPECT_TRUE(TBusStatistics::Text(one).endsWith("response 25,0 ms mean, 40,0 ms at 95 %"));
    QLocale::setDefault(before);
}

TEST(TraceFile, TextAndCsvHoldEveryFrame)
{
    TestHome home;
    const std::vector<TBusFrame> frames{Frame(TFrameOutcome::Request, Rtu({1, 3, 0, 0x20, 0, 16})),
                                        Frame(TFrameOutcome::Timeout, {}, 500'000)};
    for (const char* name : {"t.txt", "t.csv"}) {
        SCOPED_TRACE(name);
        TTraceFile trace;
        QString error;
        ASSERT_TRUE(trace.Open(home.File(name), error));
        trace.Write(frames);
        trace.WriteLost(3);
        ASSERT_TRUE(trace.Close(error)) << error.toStdString();
        QFile file(home.File(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        const bool csv = QString(name).endsWith(".csv");
        // The CSV file starts with a heading, so csv, as 0 or 1, is also the index of the first
        // frame. Heading, two frames and the note on lost frames make 4 lines; the text file has
        // 3.
        ASSERT_EQ(lines.size(), csv ? 4 : 3);
        EXPECT_TRUE(lines[csv].contains("COM1")) << lines[csv].toStdString();
        EXPECT_TRUE(lines[csv].contains("Read holding 0020h ×16"));
        EXPECT_TRUE(lines[csv].contains("01 03 00 20 00 10 45 CC"));
        EXPECT_TRUE(lines[csv + 1].contains("timeout after 500 ms"));
        EXPECT_TRUE(lines.last().contains("Frames lost, the capture ran ahead of this file: 3"));
    }
    TTraceFile trace;
    QString error;
    // Open() does not create missing folders: it fails, and its error names the path with the
    // platform's separators.
    EXPECT_FALSE(trace.Open(home.File("no/such/folder/t.pcap"), error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(QStringLiteral("no/such/folder/t.pcap")))) << error.toStdString();
}

} // namespace
