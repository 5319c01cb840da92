#include "core/specialfunctions/unitpicture.h"
#include "core/specialfunctions/bmpfile.h"

#include <algorithm>
#include <cmath>

void TUnitPicture::SetBlack(int row, int col, bool black)
{
    // Row 3 gives the mask 0x0008; row must be 0..15 to stay within the word.
    const quint16 bit = quint16(1u << row);
    quint16& column = FColumns[size_t(col)];
    column = black ? quint16(column | bit) : quint16(column & ~bit);
}

TUnitPicture TUnitPicture::FromBitmap(const TBitmap& bitmap)
{
    TUnitPicture picture;
    for (int row = 0; row < std::min(Height, bitmap.Height); ++row)
        for (int col = 0; col < std::min(Width, bitmap.Width); ++col)
            picture.SetBlack(row, col, IsBlackColor(bitmap.Pixel(col, row)));
    return picture;
}

bool IsBlackColor(quint32 rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    // Grey 134 gives 126.6, rounds to 127 and is black; grey 135 gives 127.6, rounds to 128 and is
    // white.
    const double lightness = std::round(((max + min) * 240.0 + 255.0) / 510.0);
    return lightness <= 127;
}
