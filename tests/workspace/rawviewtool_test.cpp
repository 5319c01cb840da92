// The raw register view without a window: the texts of a row from its words, the values the user
// types, the register map of a range, and reading and writing a device the catalogue does not
// know on the simulated bus.
#include "core/catalogue/registermapcsv.h"
#include "core/modbus/statustexts.h"
#include "toolsonthebus.h"
#include "core/workspace/rawregisters.h"
#include "core/workspace/rawviewtool.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
std::vector<TRawRegister> valuesFrom(quint16 address, const std::vector<quint16>& words)
{
    std::vector<TRawRegister> regs;
    for (quint16 w : words)
        regs.push_back({address++, TRawRegister::rrValue, w, mbsDone, 0});
    return regs;
}

struct WordsCase
{
    TMapFormat reading;
    std::vector<quint16> words; // the register's and those that follow
    // u16, s16, hex, then the reading in ABCD, CDAB, BADC, DCBA; nullptr: not looked at
    std::array<const char*, 7> texts;
};

TEST(RawRegisterTexts, ShowEachWordAsSixteenBitNumbersAndTheReadingInEveryOrder)
{
    const WordsCase cases[] = {
        {TMapFormat::F32, {0x0000, 0x0000}, {"0", "0", "0x0000", "0", "0", "0", "0"}},
        // The last register: no reading.
        {TMapFormat::F32, {0x8000}, {"32768", "-32768", "0x8000", "", "", "", ""}},
        {TMapFormat::F32, {0xFFFF, 0xFFFF}, {"65535", "-1", "0xFFFF", "NaN", "NaN", "NaN", "NaN"}},
        // 10.0 (41 20 00 00) as each order lays it out reads 10 in that order's column.
        {TMapFormat::F32, {0x4120, 0x0000}, {"16672", "16672", "0x4120", "10", "2.3362e-41", nullptr, nullptr}},
        {TMapFormat::F32, {0x0000, 0x4120}, {"0", "0", "0x0000", "2.3362e-41", "10", nullptr, nullptr}},
        {TMapFormat::F32, {0x2041, 0x0000}, {"8257", "8257", "0x2041", nullptr, nullptr, "10", nullptr}},
        {TMapFormat::F32, {0x0000, 0x2041}, {"0", "0", "0x0000", nullptr, nullptr, nullptr, "10"}},
        {TMapFormat::F32, {0xFF80, 0x0000}, {"65408", "-128", "0xFF80", "-inf", nullptr, nullptr, nullptr}},
        {TMapFormat::U32, {0x1234, 0x5678}, {"4660", "4660", "0x1234", "305419896", "1450709556", "873625686", "2018915346"}},
        {TMapFormat::S32, {0xFFFF, 0xFFFE}, {"65535", "-1", "0xFFFF", "-2", "-65537", "-257", "-16777217"}},
        // Three words are too few for a 64-bit reading.
        {TMapFormat::U64, {1, 2, 3}, {"1", "1", "0x0001", "", "", "", ""}},
        {TMapFormat::U64, {0x0102, 0x0304, 0x0506, 0x0708},
         {"258", "258", "0x0102", "72623859790382856", "506660481457717506", "144401074084972551", "578437695752307201"}},
        {TMapFormat::F64, {0, 0, 0, 0xF03F}, {"0", "0", "0x0000", nullptr, nullptr, nullptr, "1"}},
        {TMapFormat::F64, {0xBFF8, 0, 0, 0}, {"49144", "-16392", "0xBFF8", "-1.5", nullptr, nullptr, nullptr}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(RawColumnTitle(rcABCD, c.reading).toStdString() + " " + std::to_string(c.words.front()));
        const std::vector<quint16> following(c.words.begin() + 1, c.words.end());
        const QStringList texts = RawWordTexts(100, c.words.front(), following, c.reading);
        ASSERT_EQ(texts.size(), RawColumnCount);
        EXPECT_EQ(texts[rcAddress], QStringLiteral("100"));
        EXPECT_EQ(texts[rcAddressHex], QStringLiteral("0x0064"));
        EXPECT_EQ(texts[rcModicon], QStringLiteral("40101"));
        for (int k = 0; k < 7; ++k)
            if (c.texts[size_t(k)])
                EXPECT_EQ(texts[rcUnsigned + k].toStdString(), c.texts[size_t(k)]) << RawColumnTitle(rcUnsigned + k, c.reading).toStdString();
        // The same from rows read.
        EXPECT_EQ(RawRowTexts(valuesFrom(100, c.words), 0, c.reading), texts);
    }
    EXPECT_EQ(RawColumnTitle(rcBADC, TMapFormat::S64), QStringLiteral("s64 BADC"));
}

TEST(RawRegisterTexts, AMissingRegisterSaysSoAndLeavesTheRowBeforeWithoutAReading)
{
    const std::vector<TRawRegister> regs{{102, TRawRegister::rrValue, 3, mbsDone, 0},
                                         {103, TRawRegister::rrMissing, 0, mbsException, 2},
                                         {104, TRawRegister::rrFailed, 0, mbsTimeout, 0}};
    const QStringList b = RawRowTexts(regs, 0);
    EXPECT_EQ(b[rcUnsigned], QStringLiteral("3"));
    EXPECT_TRUE(b[rcABCD].isEmpty() && b[rcDCBA].isEmpty());
    EXPECT_TRUE(b[rcNote].isEmpty());
    const QStringList m = RawRowTexts(regs, 1);
    EXPECT_EQ(m[rcUnsigned], QStringLiteral("—"));
    EXPECT_EQ(m[rcHex], QStringLiteral("—"));
    EXPECT_TRUE(m[rcNote].contains(QStringLiteral("no register"))) << m[rcNote].toStdString();
    const QStringList s = RawRowTexts(regs[2]);
    EXPECT_TRUE(s[rcUnsigned].isEmpty());
    EXPECT_EQ(s[rcNote], MBStatusToText(mbsTimeout, false));
}

// Marks per row as "ABCD CDAB BADC DCBA" letters: the orders marked plausible.
QString marked(const std::vector<TRawRegister>& regs, TMapFormat reading)
{
    QStringList rows;
    for (const auto& row : RawPlausibleReadings(regs, reading)) {
        QString text;
        for (int o = 0; o < WordOrderCount; ++o)
            text += row[size_t(o)] ? QLatin1Char("abcd"[o]) : QLatin1Char('.');
        rows << text;
    }
    return rows.join(QLatin1Char(' '));
}

TEST(RawRegisterTexts, PlausibleReadingsAreFiniteOfASensibleMagnitudeAndKeepTheirNeighboursOrder)
{
    const struct
    {
        const char* what;
        TMapFormat reading;
        std::vector<quint16> words;
        const char* marks;
    } cases[] = {
        // 230.5, -1234.5 and 0.75 as BADC: only BADC reads each of them as a sensible number
        // (a misaligned row between them may happen to read well in another order too).
        {"floats badc", TMapFormat::F32, {0x6643, 0x0080, 0x9AC4, 0x0050, 0x403F, 0x0000},
         "..c. ...d ..c. ...d ..c. ...."},
        {"floats cdab", TMapFormat::F32, {0x8000, 0x4366, 0x5000, 0xC49A, 0x0000, 0x3F40},
         ".b.. a... .b.. a... .b.. ...."},
        // NaN and infinity are no reading (7F80 0000 is no sensible number in another order
        // either); a lone value needs no neighbour.
        {"nan", TMapFormat::F32, {0xFFFF, 0xFFFF}, ".... ...."},
        {"inf", TMapFormat::F32, {0x7F80, 0x0000}, ".... ...."},
        {"lone float", TMapFormat::F32, {0x4366, 0x8000}, "a... ...."},
        // 230.5 as DCBA between NaNs: it looks fine alone, but no neighbour reads in that order.
        {"chance", TMapFormat::F32, {0xFFFF, 0xFFFF, 0x0080, 0x6643, 0xFFFF, 0xFFFF},
         ".... .... .... .... .... ...."},
        // Counters of 123456 and 70000 lowest word first: integers tell the orders apart less
        // well (DCBA gives 16793826 and 16805905), but the highest-word-first 3.8e9 is out.
        {"counters cdab", TMapFormat::U32, {0xE240, 0x0001, 0x1170, 0x0001}, ".b.d abc. .b.d ...."},
        {"double dcba", TMapFormat::F64, {0, 0, 0, 0xF03F}, "...d .... .... ...."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked(valuesFrom(0, c.words), c.reading), QString::fromLatin1(c.marks)) << c.what;
}

TEST(RawRegisterTexts, ValuesAreTypedAsDecimalSignedOrHexadecimal)
{
    const std::pair<const char*, std::optional<quint16>> cases[] = {
        {"42", 42},
        {" 65535 ", 65535},
        {"-1", 0xFFFF},
        {"-32768", 0x8000},
        {"0x2a", 42},
        {"0XFFFF", 0xFFFF},
        {"0x0", 0},
        {"65536", std::nullopt},
        {"-32769", std::nullopt},
        {"0x10000", std::nullopt},
        {"0x", std::nullopt},
        {"0x-1", std::nullopt},
        {"abc", std::nullopt},
        {"4 2", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(RawValueFromText(QString::fromLatin1(text)), value) << text;
}

TEST(RawRegisterTexts, TheRegisterMapHoldsARowPerRegisterRead)
{
    const std::vector<TRawRegister> regs{{100, TRawRegister::rrValue, 1, mbsDone, 0},
                                         {101, TRawRegister::rrMissing, 0, mbsException, 2},
                                         {102, TRawRegister::rrValue, 7, mbsDone, 0},
                                         {103, TRawRegister::rrFailed, 0, mbsCRCError, 0}};
    EXPECT_EQ(RawRegisterMapCsv(regs, true),
              QByteArrayLiteral(
                  "address,kind,name,format,unit,decimals,access,min,max,values,description,modicon\r\n"
                  "100,input,Register 100,u16,,0,r,,,,,30101\r\n"
                  "102,input,Register 102,u16,,0,r,,,,,30103\r\n"));
    EXPECT_TRUE(RawRegisterMapCsv(regs, false)
                    .contains(QByteArrayLiteral("\r\n100,holding,Register 100,u16,,0,rw,,,,,40101\r\n")));
    // The start of a map, as the importer takes it.
    EXPECT_EQ(ParseRegisterMap(RawRegisterMapCsv(regs, false)).Rows.size(), 2u);
}

TEST(RawRegisterTexts, TheRegisterMapKeepsTheReadingAndOrderChosen)
{
    // Registers 10..17 with 12 missing: readings at 10, 13 and 15; 17 has no second word.
    std::vector<TRawRegister> regs = valuesFrom(10, {0x6643, 0x0080, 0, 0x9AC4, 0x0050, 0x403F, 0x0000, 7});
    regs[2].State = TRawRegister::rrMissing;
    const QByteArray csv = RawRegisterMapCsv(regs, false, false, std::pair(TMapFormat::F32, woBADC));
    EXPECT_EQ(csv, QByteArrayLiteral(
                       "address,kind,name,format,unit,decimals,access,min,max,values,description,modicon\r\n"
                       "10,holding,Register 10,f32-badc,,0,rw,,,,,40011\r\n"
                       "13,holding,Register 13,f32-badc,,0,rw,,,,,40014\r\n"
                       "15,holding,Register 15,f32-badc,,0,rw,,,,,40016\r\n"));
    const TRegisterMap map = ParseRegisterMap(csv);
    ASSERT_EQ(map.Rows.size(), 3u);
    EXPECT_EQ(map.Rows[1].WordOrder, woBADC);
    EXPECT_TRUE(RawRegisterMapCsv(regs, true, false, std::pair(TMapFormat::U64, woABCD))
                    .contains("\r\n13,input,Register 13,u64,,0,r,,,,,30014\r\n"));
}

// COM1: a device of no type the catalogue knows at address 20, with holding registers 10..12
// (12 refuses writes) and input registers 100..105 but 103; at address 21 one that takes at most
// two registers a request. Nobody is at address 30.
QByteArray rawScenario()
{
    return QByteArrayLiteral(R"({"ports": [{"com": 1, "devices": [
        {"address": 20, "registers": {"10": [1, 2, 3]}, "readOnly": [12], "refuseReadOnlyWrites": true,
         "inputs": {"100": [1, 2, 3], "104": ["0x4120", 0]}},
        {"address": 21, "maxRegs": 2, "inputs": {"0": [5, 6, 7, 8, 9]}}]}]})");
}

class RawViewOnTheBus : public ToolsOnTheBus
{
protected:
    RawViewOnTheBus() : ToolsOnTheBus(rawScenario()) { port(1).RepeatCount = 0; }

    // Starts the read or write and waits for its end.
    bool done(bool started)
    {
        return started && WaitFor([&] { return !Tool.Running(); }, 30000) && idle();
    }
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < int(Tool.Registers().size()); ++row)
            texts << Tool.RowTexts(row)[c];
        return texts;
    }

    TRawViewTool Tool{*Settings, Ports, Questions};
};
} // namespace

TEST_F(RawViewOnTheBus, AHoleInTheRangeIsReadRegisterByRegisterAndShownMissing)
{
    Tool.SetDevice(1, 20);
    QSignalSpy reset(&Tool, &TRawViewTool::RowsReset);
    ASSERT_TRUE(done(Tool.Read(true, 100, 6)));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(column(rcUnsigned), (QStringList{"1", "2", "3", "—", "16672", "0"}));
    EXPECT_EQ(column(rcModicon), (QStringList{"30101", "30102", "30103", "30104", "30105", "30106"}))
        << "input registers beside their addresses";
    Tool.SetReading(TMapFormat::U32);
    EXPECT_EQ(column(rcABCD), (QStringList{"65538", "131075", "", "", "1092616192", ""}));
    EXPECT_EQ(column(rcCDAB), (QStringList{"131073", "196610", "", "", "16672", ""}));
    Tool.SetReading(TMapFormat::F32);
    EXPECT_EQ(Tool.RowTexts(4)[rcABCD], QStringLiteral("10"));
    EXPECT_TRUE(Tool.Plausible(4, woABCD));
    EXPECT_FALSE(Tool.Plausible(4, woDCBA));
    EXPECT_TRUE(Tool.RowTexts(3)[rcNote].contains(QStringLiteral("no register")));
    EXPECT_EQ(Tool.Status(), QStringLiteral("5 of 6 registers read, 1 missing, 0 failed."));

    // A device that refuses long requests gives its registers one by one. The rows of the
    // device before go with it.
    Tool.SetDevice(1, 21);
    EXPECT_TRUE(Tool.Registers().empty());
    EXPECT_EQ(reset.count(), 2);
    ASSERT_TRUE(done(Tool.Read(true, 0, 5)));
    EXPECT_EQ(column(rcUnsigned), (QStringList{"5", "6", "7", "8", "9"}));

    // Silence ends the read: the first block says why, the rest is not read.
    Tool.SetDevice(1, 30);
    port(1).Timeout = 50;
    ASSERT_TRUE(done(Tool.Read(false, 0, 200)));
    ASSERT_EQ(Tool.Registers().size(), 200u);
    EXPECT_EQ(Tool.Registers()[126].State, TRawRegister::rrFailed);
    EXPECT_EQ(Tool.Registers()[127].State, TRawRegister::rrUnread);
    EXPECT_TRUE(Tool.Status().contains(QStringLiteral("stopped at register 126")))
        << Tool.Status().toStdString();
    EXPECT_TRUE(Questions.Asked.isEmpty());
}

TEST_F(RawViewOnTheBus, AWrittenRegisterIsReadBackAndARefusedWriteSaysWhy)
{
    Tool.SetDevice(1, 20);
    ASSERT_TRUE(done(Tool.Read(false, 10, 3)));
    QSignalSpy changed(&Tool, &TRawViewTool::RowsChanged);
    ASSERT_TRUE(done(Tool.Write(11, QStringLiteral("-2"))));
    EXPECT_EQ(simRegister(1, 0, 11), 0xFFFE);
    EXPECT_EQ(Tool.RowTexts(1)[rcSigned], QStringLiteral("-2"));
    // The row before starts its reading with the written register.
    Tool.SetReading(TMapFormat::U32);
    EXPECT_EQ(Tool.RowTexts(0)[rcABCD], QStringLiteral("131070"));
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toInt(), 0);
    EXPECT_TRUE(Tool.Status().contains(QStringLiteral("65534"))) << Tool.Status().toStdString();

    ASSERT_TRUE(done(Tool.Write(12, QStringLiteral("0x0005"))));
    EXPECT_EQ(simRegister(1, 0, 12), 3);
    EXPECT_TRUE(Tool.Status().contains(QStringLiteral("not written")))
        << Tool.Status().toStdString();

    // Not started: a value that is none, a register outside the range, an input register.
    EXPECT_FALSE(Tool.Write(11, QStringLiteral("70000")));
    EXPECT_FALSE(Tool.Write(13, QStringLiteral("1")));
    ASSERT_TRUE(done(Tool.Read(true, 100, 2)));
    EXPECT_FALSE(Tool.Write(100, QStringLiteral("1")));
    EXPECT_FALSE(Tool.CanWrite(0));
}

TEST_F(RawViewOnTheBus, TheRangeIsSavedAsTheStartOfARegisterMap)
{
    Tool.SetDevice(1, 20);
    ASSERT_TRUE(done(Tool.Read(true, 102, 3)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.csv"));
    Questions.FileNames = {path};
    Tool.SaveAsRegisterMap();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral(
                  "address,kind,name,format,unit,decimals,access,min,max,values,description,modicon\r\n"
                  "102,input,Register 102,u16,,0,r,,,,,30103\r\n"
                  "104,input,Register 104,u16,,0,r,,,,,30105\r\n"));
    ASSERT_EQ(Questions.AskedFiles.size(), 1);
    EXPECT_TRUE(Questions.AskedFiles[0].first);
}

// A hand-made request goes to the device as typed and its answer comes back decoded; a broadcast
// goes only when the user says so, and none answers it.
TEST_F(RawViewOnTheBus, AHandMadeRequestAndItsAnswer)
{
    Tool.SetDevice(1, 20);
    QSignalSpy ended(&Tool, &TRawViewTool::RequestEnded);
    ASSERT_TRUE(done(Tool.SendRequest(QStringLiteral("03 00 0A 00 02"))));
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(Tool.RequestLines(), (QStringList{"Request:  03 00 0A 00 02", "Answer:   03 04 00 01 00 02",
                                                "Decoded:  000Ah = 1; 000Bh = 2"}));
    ASSERT_TRUE(done(Tool.SendRequest(QStringLiteral("04 00 67 00 01"))));
    EXPECT_EQ(Tool.RequestLines().value(2), QStringLiteral("Decoded:  exception 02h - Illegal register address"));

    EXPECT_FALSE(Tool.SendRequest(QStringLiteral("03 0g")));
    EXPECT_TRUE(Tool.Status().contains(QStringLiteral("is no request"))) << Tool.Status().toStdString();

    Tool.SetDevice(1, 0);
    Questions.Script({dbNo});
    EXPECT_FALSE(Tool.SendRequest(QStringLiteral("10 00 0C 00 01 02 00 07")));
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_TRUE(Questions.Asked[0].Html.contains(QStringLiteral("broadcast")));
    Questions.Script({dbYes});
    ASSERT_TRUE(done(Tool.SendRequest(QStringLiteral("10 00 0C 00 01 02 00 07"))));
    EXPECT_EQ(Tool.RequestLines().value(1),
              QStringLiteral("Sent to every device of the line; none answers a broadcast."));
    EXPECT_EQ(ended.count(), 3);
}
