#include "core/specialfunctions/bmpfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <bit>

namespace {
constexpr quint32 BiRgb = 0, BiBitfields = 3;
// Far more than a symbol needs (its top-left corner is all that counts); keeps a damaged header
// or a stray photograph from asking for hundreds of megabytes.
constexpr qint64 MaxSide = 1024;
// The largest file such a picture makes: 32-bit pixels, the largest header and a full palette.
constexpr qint64 MaxFileSize = MaxSide * MaxSide * 4 + 14 + 124 + 256 * 4;

class TReader
{
public:
    explicit TReader(const QByteArray& data) : FData(data) {}
    bool Has(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at + count <= FData.size();
    }
    quint8 U8(qint64 at) const { return quint8(FData[at]); }
    quint16 U16(qint64 at) const { return quint16(U8(at) | U8(at + 1) << 8); }
    quint32 U32(qint64 at) const { return quint32(U16(at)) | quint32(U16(at + 2)) << 16; }

private:
    const QByteArray& FData;
};

// A colour component of a masked pixel, scaled to 0..255.
quint32 Component(quint32 pixel, quint32 mask)
{
    if (mask == 0)
        return 0;
    // 64 bits: a mask may be up to 32 bits wide, and value * 255 must not overflow.
    const quint64 value = (pixel & mask) >> std::countr_zero(mask);
    const quint64 max = mask >> std::countr_zero(mask);
    return quint32((value * 255 + max / 2) / max);
}

struct THeader
{
    qint64 Width = 0, Height = 0;
    int Bits = 0;
    quint32 Compression = BiRgb;
    quint32 Masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    qint64 PaletteAt = 0, PaletteEntry = 4, PaletteCount = 0;
};

QString Tr(const char* text)
{
    return QCoreApplication::translate("TBitmap", text);
}

std::optional<QString> ReadHeader(const TReader& r, THeader& h)
{
    if (!r.Has(0, 18) || r.U8(0) != 'B' || r.U8(1) != 'M')
        return Tr("it is not a BMP file");
    const qint64 infoSize = r.U32(14);
    if (!r.Has(14, infoSize))
        return Tr("the file is cut short");
    if (infoSize == 12) { // the old OS/2 header: 16-bit sides, three-byte palette entries
        h.Width = r.U16(18);
        h.Height = qint16(r.U16(20));
        h.Bits = r.U16(24);
        h.PaletteEntry = 3;
    } else if (infoSize >= 40) {
        h.Width = qint32(r.U32(18));
        h.Height = qint32(r.U32(22));
        h.Bits = r.U16(28);
        h.Compression = r.U32(30);
        h.PaletteCount = r.U32(46);
    } else {
        return Tr("its header is of an unknown kind");
    }
    h.PaletteAt = 14 + infoSize;
    if (h.Compression == BiBitfields && h.Bits == 32) {
        // The masks follow a plain header and are part of the larger ones.
        const qint64 at = infoSize == 40 ? h.PaletteAt : 54;
        if (!r.Has(at, 12))
            return Tr("the file is cut short");
        for (int i = 0; i < 3; ++i)
            h.Masks[i] = r.U32(at + 4 * i);
        if (infoSize == 40)
            h.PaletteAt += 12;
    } else if (h.Compression != BiRgb) {
        return Tr("it is compressed");
    }
    if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 24 && h.Bits != 32)
        return Tr("it has %1 bits per pixel").arg(h.Bits);
    if (h.Width <= 0 || h.Height == 0)
        return Tr("its size is not usable");
    if (h.Width > MaxSide || qAbs(h.Height) > MaxSide)
        return Tr("it is larger than %1 x %1 pixels").arg(MaxSide);
    if (h.Bits <= 8 && (h.PaletteCount == 0 || h.PaletteCount > (1 << h.Bits)))
        h.PaletteCount = 1 << h.Bits;
    return std::nullopt;
}
} // namespace

std::optional<TBitmap> ReadBmp(const QByteArray& data, QString* error)
{
    const TReader r(data);
    THeader h;
    if (const std::optional<QString> why = ReadHeader(r, h)) {
        if (error)
            *error = *why;
        return std::nullopt;
    }
    const qint64 height = qAbs(h.Height);
    const qint64 stride = (h.Width * h.Bits + 31) / 32 * 4;
    const qint64 pixelsAt = r.U32(10);
    if ((h.Bits <= 8 && !r.Has(h.PaletteAt, h.PaletteCount * h.PaletteEntry)) ||
        !r.Has(pixelsAt, stride * height)) {
        if (error)
            *error = Tr("the file is cut short");
        return std::nullopt;
    }
    TBitmap bitmap;
    bitmap.Width = int(h.Width);
    bitmap.Height = int(height);
    bitmap.Pixels.reserve(size_t(h.Width * height));
    for (qint64 y = 0; y < height; ++y) {
        // Rows are stored from the bottom unless the height is negative.
        const qint64 row = pixelsAt + stride * (h.Height > 0 ? height - 1 - y : y);
        for (qint64 x = 0; x < h.Width; ++x) {
            quint32 rgb = 0;
            if (h.Bits <= 8) {
                const qint64 bit = x * h.Bits;
                const int shift = 8 - h.Bits - int(bit % 8);
                const qint64 index = (r.U8(row + bit / 8) >> shift) & ((1 << h.Bits) - 1);
                if (index < h.PaletteCount) { // an index past the palette reads as black
                    const qint64 at = h.PaletteAt + index * h.PaletteEntry;
                    rgb = quint32(r.U8(at + 2)) << 16 | quint32(r.U8(at + 1)) << 8 | r.U8(at);
                }
            } else if (h.Bits == 24) {
                const qint64 at = row + 3 * x;
                rgb = quint32(r.U8(at + 2)) << 16 | quint32(r.U8(at + 1)) << 8 | r.U8(at);
            } else {
                const quint32 pixel = r.U32(row + 4 * x);
                rgb = Component(pixel, h.Masks[0]) << 16 | Component(pixel, h.Masks[1]) << 8 |
                      Component(pixel, h.Masks[2]);
            }
            bitmap.Pixels.push_back(rgb);
        }
    }
    return bitmap;
}

std::optional<TBitmap> ReadBmpFile(const QString& path, QString* error)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // A device or a pipe would be read without end.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        return failed(Tr("it is not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    if (file.size() > MaxFileSize)
        return failed(Tr("it is larger than %1 x %1 pixels").arg(MaxSide));
    const QByteArray data = file.read(MaxFileSize + 1);
    if (data.size() > MaxFileSize) // grew while being read
        return failed(Tr("it is larger than %1 x %1 pixels").arg(MaxSide));
    return ReadBmp(data, error);
}
