#pragma once
// The black-and-white picture of a physical unit's symbol that a device shows beside the value
// of an input, as the device takes it: 24 columns of 16 rows, one register word per column.
#include <QtGlobal>
#include <array>

struct TBitmap;

class TUnitPicture
{
public:
    static constexpr int Width = 24;
    static constexpr int Height = 16;
    using TColumnWords = std::array<quint16, Width>;

    bool Black(int row, int col) const { return (FColumns[size_t(col)] >> row) & 1; }
    void SetBlack(int row, int col, bool black);
    void Clear() { FColumns.fill(0); }
    // Bit r of column word c is the pixel at row r (row 0 the top), set when black.
    const TColumnWords& ColumnWords() const { return FColumns; }

    // The top-left 24 x 16 pixels of a bitmap by the black-and-white rule; white where it is
    // smaller.
    static TUnitPicture FromBitmap(const TBitmap& bitmap);

    bool operator==(const TUnitPicture&) const = default;

private:
    TColumnWords FColumns{};
};

// The black-and-white rule: a colour whose HLS lightness on the 0..240 scale rounds to 127 or
// less is black. The scale is what makes the rule differ from a plain mean of max and min.
bool IsBlackColor(quint32 rgb);
