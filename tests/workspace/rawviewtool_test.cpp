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
struct WordsCase
{
    quint16 word;
    std::optional<quint16> next;
    // u16, s16, hex, u32, s32, f32, u32 ws, s32 ws, f32 ws
    std::array<const char*, 9> texts;
};

TEST(RawRegisterTexts, ShowEachWordAsSixteenBitNumbersAndThirtyTwoBitValuesInBothWordOrders)
{
    const WordsCase cases[] = {
        {0x0000, 0x0000, {"0", "0", "0x0000", "0", "0", "0", "0", "0", "0"}},
        // The last register, or the next one missing: no 32-bit value.
        {0x8000, std::nullopt, {"32768", "-32768", "0x8000", "", "", "", "", "", ""}},
        {0xFFFF,
         0xFFFF,
         {"65535", "-1", "0xFFFF", "4294967295", "-1", "NaN", "4294967295", "-1", "NaN"}},
        // 10.0 as a float with its highest word first, and the same word-swapped.
        {0x4120,
         0x0000,
         {"16672", "16672", "0x4120", "1092616192", "1092616192", "10", "16672", "16672",
          "2.3362e-41"}},
        {0x0000,
         0x4120,
         {"0", "0", "0x0000", "16672", "16672", "2.3362e-41", "1092616192", "1092616192", "10"}},
        {0x7F80,
         0x0000,
         {"32640", "32640", "0x7F80", "2139095040", "2139095040", "inf", "32640", "32640",
          "4.5738e-41"}},
        {0xFF80,
         0x0000,
         {"65408", "-128", "0xFF80", "4286578688", "-8388608", "-inf", "65408", "65408",
          "9.1656e-41"}},
        {0xC2F6,
         0xE979,
         {"49910", "-15626", "0xC2F6", "3270961529", "-1024005767", "-123.456", "3917071094",
          "-377896202", "-1.887145e+25"}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(c.word, 4, 16)
                         .arg(c.next.value_or(0), 4, 16)
                         .toStdString());
        const QStringList texts = RawWordTexts(100, c.word, c.next);
        ASSERT_EQ(texts.size(), RawColumnCount);
        EXPECT_EQ(texts[rcAddress], QStringLiteral("100"));
        EXPECT_EQ(texts[rcAddressHex], QStringLiteral("0x0064"));
        QStringList expected;
        for (const char* t : c.texts)
            expected << QString::fromLatin1(t);
        EXPECT_EQ(texts.mid(rcUnsigned, 9), expected);
    }
}

TEST(RawRegisterTexts, AMissingRegisterSaysSoAndLeavesTheRowBeforeWithoutAThirtyTwoBitValue)
{
    const TRawRegister before{102, TRawRegister::rrValue, 3, mbsDone, 0};
    const TRawRegister missing{103, TRawRegister::rrMissing, 0, mbsException, 2};
    const TRawRegister silent{104, TRawRegister::rrFailed, 0, mbsTimeout, 0};
    const QStringList b = RawRowTexts(before, &missing);
    EXPECT_EQ(b[rcUnsigned], QStringLiteral("3"));
    EXPECT_TRUE(b[rcU32].isEmpty() && b[rcF32Ws].isEmpty());
    EXPECT_TRUE(b[rcNote].isEmpty());
    const QStringList m = RawRowTexts(missing, &silent);
    EXPECT_EQ(m[rcUnsigned], QStringLiteral("—"));
    EXPECT_EQ(m[rcHex], QStringLiteral("—"));
    EXPECT_TRUE(m[rcNote].contains(QStringLiteral("no register"))) << m[rcNote].toStdString();
    EXPECT_TRUE(m[rcNote].contains(QStringLiteral("02h - Illegal register address")));
    const QStringList s = RawRowTexts(silent, nullptr);
    EXPECT_TRUE(s[rcUnsigned].isEmpty());
    EXPECT_EQ(s[rcNote], MBStatusToText(mbsTimeout, false));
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
                  "address,kind,name,format,unit,decimals,access,min,max,values,description\r\n"
                  "100,input,Register 100,u16,,0,r,,,,\r\n"
                  "102,input,Register 102,u16,,0,r,,,,\r\n"));
    EXPECT_TRUE(RawRegisterMapCsv(regs, false)
                    .contains(QByteArrayLiteral("\r\n100,holding,Register 100,u16,,0,rw,,,,\r\n")));
    // The start of a map, as the importer takes it.
    EXPECT_EQ(ParseRegisterMap(RawRegisterMapCsv(regs, false)).Rows.size(), 2u);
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
    EXPECT_EQ(column(rcU32), (QStringList{"65538", "131075", "", "", "1092616192", ""}));
    EXPECT_EQ(Tool.RowTexts(4)[rcF32], QStringLiteral("10"));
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
    // The row before starts its 32-bit value with the written register.
    EXPECT_EQ(Tool.RowTexts(0)[rcU32], QStringLiteral("131070"));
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
                  "address,kind,name,format,unit,decimals,access,min,max,values,description\r\n"
                  "102,input,Register 102,u16,,0,r,,,,\r\n"
                  "104,input,Register 104,u16,,0,r,,,,\r\n"));
    ASSERT_EQ(Questions.AskedFiles.size(), 1);
    EXPECT_TRUE(Questions.AskedFiles[0].first);
}
