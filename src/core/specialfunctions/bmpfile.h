#pragma once
// Reading Windows bitmap files without QtGui: the core decodes the uncompressed kinds that
// drawing programs save (1, 4 and 8 bits with a palette, 24 and 32 bits), which is all a unit
// symbol needs.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct TBitmap
{
    int Width = 0;
    int Height = 0;
    std::vector<quint32> Pixels; // 0xRRGGBB, rows from the top, Width per row

    quint32 Pixel(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

// The picture of a BMP file's bytes; none when they are not one of the kinds above (error, when
// given, says why).
std::optional<TBitmap> ReadBmp(const QByteArray& data, QString* error = nullptr);
std::optional<TBitmap> ReadBmpFile(const QString& path, QString* error = nullptr);
