// Reading BMP files in the core, turning them into unit symbols, and the template folder.
#include "core/specialfunctions/unitsymbol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {
// Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12.
void Put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}
void Put32(QByteArray& b, int at, quint32 v)
{
    Put16(b, at, quint16(v));
    Put16(b, at + 2, quint16(v >> 16));
}

// The defaults make a valid file. Five pixels of 24 bits take 15 bytes, so each row carries a byte
// of padding that the reader has to skip.
struct BmpSpec
{
    int Width = 5, Height = 3, Bits = 24;
    std::vector<quint32> Palette; // for 1, 4 and 8 bits; pixel() then gives indexes
    bool TopDown = false;
    quint32 Compression = 0;
    std::vector<quint32> Masks; // written after the header
};

// The bytes of a BMP file with a 40-byte header, written here on its own to check the reader.
QByteArray Bmp(const BmpSpec& s, const std::function<quint32(int x, int y)>& pixel)
{
    // Rows are padded to a multiple of four bytes: (5 * 24 + 31) / 32 * 4 = 16 for the default
    // picture.
    const int stride = (s.Width * s.Bits + 31) / 32 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. Masks and palette entries follow
    // at four bytes each, and the pixels start after them.
    const int pixelsAt = 54 + 4 * int(s.Masks.size() + s.Palette.size());
    QByteArray b(pixelsAt + stride * s.Height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, quint32(b.size()));
    Put32(b, 10, quint32(pixelsAt));
    Put32(b, 14, 40);
    Put32(b, 18, quint32(s.Width));
    // A negative height is how BMP marks rows stored from the top down.
    Put32(b, 22, quint32(s.TopDown ? -s.Height : s.Height));
    Put16(b, 26, 1);
    Put16(b, 28, quint16(s.Bits));
    Put32(b, 30, s.Compression);
    Put32(b, 46, quint32(s.Palette.size()));
    int at = 54;
    // The masks come before the palette and share its running offset. The loop body moves the
    // offset on and writes at its old value.
    for (quint32 v : s.Masks)
        Put32(b, (at += 4) - 4, v);
    for (quint32 rgb : s.Palette)
        Put32(b, (at += 4) - 4, rgb);
    for (int y = 0; y < s.Height; ++y) {
        // Without TopDown the last row comes first in the file: for a height of 3, y = 0 is stored
        // as row 2.
        const int row = pixelsAt + stride * (s.TopDown ? y : s.Height - 1 - y);
        for (int x = 0; x < s.Width; ++x) {
            const quint32 v = pixel(x, y);
            if (s.Bits <= 8) {
                const int bit = x * s.Bits;
                // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is
                // shifted by 4 and x = 1 by 0. The OR relies on the zeroed buffer and on an index
                // that fits its bits; a larger one would spill into the neighbour.
                b[row + bit / 8] = char(quint8(b[row + bit / 8]) | v << (8 - s.Bits - bit % 8));
            } else if (s.Bits == 24) {
                // The lowest byte of 0xRRGGBB goes first, which gives BMP's order of blue, green,
                // red.
                for (int k = 0; k < 3; ++k)
                    b[row + 3 * x + k] = char(v >> 8 * k);
            } else if (s.Bits == 16) {
                Put16(b, row + 2 * x, quint16(v));
            } else {
                // The unused top byte is filled, so a reader that let it into the colour would
                // fail the comparison with the 24-bit values.
                Put32(b, row + 4 * x, v | 0xFF000000);
            }
        }
    }
    return b;
}

// Black and white stand first because the 1-bit case takes just the first two entries as its
// palette. The other two have three different channels, so swapped red and blue would show.
const quint32 Colours[4] = {0x000000, 0xFFFFFF, 0xC04020, 0x13579B};
quint32 Pattern(int x, int y)
{
    // Row 0 runs 0 1 2 3 0 and row 1 runs 2 3 0 1 2.
    return quint32((x + 2 * y) % 4);
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

TEST(BmpFile, ReadsEveryUncompressedDepth)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        BmpSpec s;
        s.Bits = bits;
        const int colours = bits == 1 ? 2 : 4;
        if (bits <= 8)
            s.Palette.assign(Colours, Colours + colours);
        // Keeps the index inside the palette: at 1 bit the pattern's 2 and 3 become 0 and 1.
        const auto index = [colours](int x, int y) { return Pattern(x, y) % quint32(colours); };
        for (bool topDown : {false, true}) {
            s.TopDown = topDown;
            // Up to 8 bits the pixel function supplies palette indexes, above that the colours
            // themselves. The reader must give back the same colour either way.
            const std::optional<TBitmap> bitmap = ReadBmp(Bmp(
                s, [&](int x, int y) { return bits <= 8 ? index(x, y) : Colours[index(x, y)]; }));
            ASSERT_TRUE(bitmap);
            ASSERT_EQ(bitmap->Width, 5);
            ASSERT_EQ(bitmap->Height, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(bitmap->Pixel(x, y), Colours[index(x, y)]) << x << "," << y;
        }
    }
}

TEST(BmpFile, ThirtyTwoBitsWithColourMasks)
{
    BmpSpec s;
    s.Bits = 32;
    s.Compression = 3;
    // With red in the low byte, 0x0000C0 reads as 0xC00000, and 0x123456 comes back with its bytes
    // reversed as 0x563412.
    s.Masks = {0x000000FF, 0x0000FF00, 0x00FF0000}; // red in the low byte
    const std::optional<TBitmap> bitmap =
        ReadBmp(Bmp(s, [](int x, int) { return x == 0 ? 0x0000C0u : 0x123456u; }));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xC00000u);
    EXPECT_EQ(bitmap->Pixel(1, 2), 0x563412u);
}

TEST(BmpFile, RefusesWhatItCannotRead)
{
    // A readable file to start from, so that the shortened copy is refused for its one lost byte
    // and nothing else.
    const QByteArray good = Bmp(BmpSpec{}, [](int, int) { return 0u; });
    BmpSpec rle;
    rle.Bits = 8;
    rle.Compression = 1;
    rle.Palette = {0, 0xFFFFFF};
    BmpSpec sixteen;
    sixteen.Bits = 16;
    struct Case
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not a BMP", QByteArray("\x89PNG\r\n\x1a\n plus some more bytes of a picture")},
        {"cut short", good.left(good.size() - 1)},
        {"run-length compressed", Bmp(rle, [](int, int) { return 0u; })},
        {"16 bits", Bmp(sixteen, [](int, int) { return 0u; })},
        {"empty", QByteArray()},
    };
    // A refusal needs both an empty result and a message for the user.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(ReadBmp(c.bytes, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    EXPECT_FALSE(ReadBmpFile(QStringLiteral("/nonexistent/symbol.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(BmpFile, RefusesHugePicturesAndDevicesBeforeReadingThem)
{
    QTemporaryDir dir;
    // At 1 bit a row of 4096 pixels takes 512 bytes, so the file is barely over 1 KB. It has to be
    // refused for the width in its header, not for its size.
    BmpSpec wide;
    wide.Bits = 1;
    wide.Width = 4096;
    wide.Height = 2;
    wide.Palette = {0, 0xFFFFFF};
    const QString widePath = dir.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(Write(widePath, Bmp(wide, [](int, int) { return 0u; })));
    // A file far larger than any picture the reader takes, whatever its header says.
    QByteArray big = Bmp(BmpSpec{}, [](int, int) { return 0u; });
    // Adds 8 MiB, twice what 1024 x 1024 pixels of 32 bits need. The header still describes a
    // picture of 5 x 3.
    big.append(QByteArray(8 << 20, '\0'));
    const QString bigPath = dir.filePath(QStringLiteral("big.bmp"));
    ASSERT_TRUE(Write(bigPath, big));
    const struct
    {
        QString path;
        const char* error;
    } cases[] = {
        {widePath, "it is larger than 1024 x 1024 pixels"},
        {bigPath, "it is larger than 1024 x 1024 pixels"},
        {QStringLiteral("/dev/zero"), "it is not a file"},
    };
    // The exact text matters here, as it shows which check refused the file. /dev/zero has no end,
    // so it must be turned away before a read to the end is tried.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(ReadBmpFile(c.path, &error));
        EXPECT_EQ(error, QLatin1String(c.error));
    }
}

TEST(BmpFile, ColourMasksUpToThirtyTwoBitsWide)
{
    BmpSpec s;
    s.Bits = 32;
    s.Compression = 3;
    // The channel is scaled in proportion, not shifted: 0xFF000000 / 0xFFFFFFFF * 255 is about
    // 254.004, which gives 0xFE, where taking the top eight bits would give 0xFF. The empty masks
    // leave green and blue at 0.
    s.Masks = {0xFFFFFFFF, 0, 0}; // one grey channel over the whole pixel, read as red
    // The writer sets the top byte of every 32-bit pixel.
    const std::optional<TBitmap> bitmap =
        ReadBmp(Bmp(s, [](int x, int) { return x == 0 ? 0x00FFFFFFu : 0u; }));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(bitmap->Pixel(1, 0), 0xFE0000u); // 0xFF000000 of 0xFFFFFFFF
}

TEST(BmpFile, PictureTakesTheTopLeftCornerAndStaysWhiteBeyondASmallBitmap)
{
    // Larger than the 24 x 16 picture in both directions. Of the three black pixels, two lie one
    // step outside, to the right and below, and must leave no trace.
    TBitmap large{30, 20, std::vector<quint32>(30 * 20, 0xFFFFFF)};
    const auto set = [](TBitmap& b, int x, int y) { b.Pixels[size_t(y * b.Width + x)] = 0; };
    set(large, 23, 15); // the last pixel inside
    set(large, 24, 0);
    set(large, 0, 16);
    TUnitPicture expected;
    // SetBlack takes the row first, while the bitmap helper above takes x first, so this is the
    // pixel at x = 23, y = 15.
    expected.SetBlack(15, 23, true);
    EXPECT_EQ(TUnitPicture::FromBitmap(large), expected);

    // All black, so any white in the picture comes from the area the bitmap does not cover.
    const TBitmap small{10, 5, std::vector<quint32>(10 * 5, 0)};
    const TUnitPicture picture = TUnitPicture::FromBitmap(small);
    for (int row = 0; row < TUnitPicture::Height; ++row)
        for (int col = 0; col < TUnitPicture::Width; ++col)
            EXPECT_EQ(picture.Black(row, col), row < 5 && col < 10) << row << "," << col;
}

TEST(UnitTemplates, OnlyPicturesOfTwentyFourBySixteen)
{
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    // Each file below differs from a good template in one respect: wide.bmp in its size,
    // broken.bmp in its content, notes.txt in its extension although it holds a good picture.
    BmpSpec symbol;
    symbol.Width = 24;
    symbol.Height = 16;
    BmpSpec wide = symbol;
    wide.Width = 32;
    const auto white = [](int, int) { return 0xFFFFFFu; };
    ASSERT_TRUE(Write(file("kg.bmp"), Bmp(symbol, white)));
    ASSERT_TRUE(Write(file("Nm.BMP"), Bmp(symbol, white)));
    ASSERT_TRUE(Write(file("wide.bmp"), Bmp(wide, white)));
    ASSERT_TRUE(Write(file("broken.bmp"), QByteArray("BM")));
    ASSERT_TRUE(Write(file("notes.txt"), Bmp(symbol, white)));
    std::vector<QString> names;
    for (const TUnitTemplate& t : LoadUnitTemplates(dir.path()))
        names.push_back(t.Name);
    // The extension is dropped from the name and matched in any case. The order is by character
    // code, which puts the capital N before k.
    EXPECT_EQ(names, (std::vector<QString>{"Nm", "kg"}));
    EXPECT_TRUE(LoadUnitTemplates(file("missing")).empty());
}

TEST(UnitTemplates, TheProgramFolderHasTheDrawnSymbols)
{
    const std::vector<TUnitTemplate> templates =
        LoadUnitTemplates(QDir(qEnvironmentVariable("QUILLON_BIN_DIR"))
                              .filePath(QStringLiteral("PhysicalUnits/24x16")));
    QStringList names;
    for (const TUnitTemplate& t : templates) {
        // Each picture must have more than 8 black pixels and fewer than half of the area, 24 * 16
        // / 2 = 192. A blank symbol or one with black and white exchanged would fall outside.
        names << t.Name;
        const TUnitPicture picture = TUnitPicture::FromBitmap(t.Bitmap);
        int black = 0;
        // Each word holds one column of 16 pixels, one bit per pixel, so the set bits add up to
        // the black pixels.
        for (quint16 column : picture.ColumnWords())
            black += std::popcount(column);
        EXPECT_GT(black, 8) << t.Name.toStdString();
        EXPECT_LT(black, TUnitPicture::Width * TUnitPicture::Height / 2) << t.Name.toStdString();
    }
    for (const char* unit :
         {"°C", "°F", "%", "V", "mV", "A", "mA", "kW", "kWh", "Hz", "bar", "m³ per h", "rpm"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(unit))) << unit;
}
