// A unit symbol's picture as the device takes it, the inputs a device offers one for, and the
// black-and-white rule.
#include "core/specialfunctions/unitsymbol.h"

#include <gtest/gtest.h>

namespace {
TUnitPicture::TColumnWords WordsWritten(const TRawAsks& asks)
{
    TUnitPicture::TColumnWords words{};
    for (int part = 0; part < 3; ++part)
        std::copy(asks[size_t(2 * part + 1)].Buffer.begin(),
                  asks[size_t(2 * part + 1)].Buffer.end(), words.begin() + 8 * part);
    return words;
}
} // namespace

TEST(UnitSymbol, SevenWritesEndingWithTheStoreCommandEachAfterThePrevious)
{
    TUnitPicture picture;
    picture.SetBlack(0, 0, true);
    const TRawAsks asks = PhUnitWriteAsks(4, picture);
    ASSERT_EQ(asks.size(), 7u);
    const quint16 regNos[7] = {0xA000, 0xA001, 0xA000, 0xA001, 0xA000, 0xA001, 0xA000};
    const quint16 counts[7] = {1, 8, 1, 8, 1, 8, 1};
    for (size_t i = 0; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asks[i].RegNo, regNos[i]);
        EXPECT_EQ(asks[i].Count, counts[i]);
        EXPECT_EQ(asks[i].Buffer.size(), counts[i]);
        EXPECT_EQ(asks[i].AskType, atWrite);
        EXPECT_TRUE(asks[i].Separated);
        EXPECT_EQ(asks[i].Mask, 0u);
        // Each write waits for the one before it, so a failure stops the rest.
        EXPECT_EQ(asks[i].DoIfRegTypeIDsOK,
                  i == 0 ? TRegTypeIDs{} : TRegTypeIDs{asks[i - 1].RegTypeID});
    }
    EXPECT_EQ(asks[0].Buffer[0], 4 * 4096 + 1);
    EXPECT_EQ(asks[2].Buffer[0], 4 * 4096 + 2);
    EXPECT_EQ(asks[4].Buffer[0], 4 * 4096 + 3);
    EXPECT_EQ(asks[6].Buffer[0], 0xEFFE);
    TUnitPicture::TColumnWords topLeft{};
    topLeft[0] = 0x0001;
    EXPECT_EQ(WordsWritten(asks), topLeft);
}

TEST(UnitSymbol, ColumnWordsCarryRowsFromTheLeastSignificantBit)
{
    TUnitPicture bottomRow;
    for (int col = 0; col < TUnitPicture::Width; ++col)
        bottomRow.SetBlack(15, col, true);
    TUnitPicture::TColumnWords all8000;
    all8000.fill(0x8000);
    EXPECT_EQ(WordsWritten(PhUnitWriteAsks(1, bottomRow)), all8000);

    TUnitPicture picture;
    picture.SetBlack(3, 9, true); // column 9 is the second column of part 2
    picture.SetBlack(15, 23, true);
    picture.SetBlack(15, 23, false);
    const TUnitPicture::TColumnWords words = WordsWritten(PhUnitWriteAsks(1, picture));
    EXPECT_EQ(words[9], 0x0008);
    EXPECT_EQ(words[23], 0);
    EXPECT_TRUE(picture.Black(3, 9));
    EXPECT_FALSE(picture.Black(9, 3));
}

TEST(UnitSymbol, InputsFromTheIdentificationsInputTypeByte)
{
    const QStringList tail{"MB1", "MB2", "F1", "F2"};
    struct Case
    {
        std::optional<quint8> ext;
        QStringList inputs;
    } cases[] = {
        {std::nullopt,
         {"Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7"}},
        {0x13, QStringList{"UN1", "Temperature", "Humidity"} + tail},
        {0x50, QStringList{"Input 1"} + tail},
        {0x21, QStringList{"Temperature", "UN2"} + tail},
        {0x1F, QStringList{"UN1", "Input 2"} + tail},
        {0x00, tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext.value_or(0xFFFF));
        EXPECT_EQ(PhUnitInputNames(c.ext), c.inputs);
    }
}

TEST(UnitSymbol, BlackAndWhiteByLightnessOnTheHlsScale)
{
    // Black when max + min of the components is 269 or less: the rounded lightness is then 127.
    struct Case
    {
        quint32 rgb;
        bool black;
    } cases[] = {
        {0x000000, true},  {0xFFFFFF, false}, {0x868787, true}, // 134 + 135 = 269: lightness 127.05
        {0x878787, false}, // 270: 127.55 rounds to 128, where an integer division stays at 127
        {0x858585, true},  // a lightness of 133 on the 0..255 scale would be white
        {0xFF0000, true},  // full colours sit at half lightness
        {0xFFFF00, true},  {0xFFFF0F, false}, {0xFF0EC8, true}, // only max and min count
        {0xFF0FC8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::number(c.rgb, 16).toStdString());
        EXPECT_EQ(IsBlackColor(c.rgb), c.black);
    }
}
