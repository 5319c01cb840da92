/*
 * Computes two reflected, table-driven CRCs, 16 and 32 bits wide, and runs both over a file in a
 * single pass. Each result is the start value for the next piece, so pieces must be fed in file
 * order.
 */
#include "core/platform/checksums.h"

#include <QFile>
#include <array>

namespace {
template <class T> std::array<T, 256> reflectedTable(T polynomial)
{
    std::array<T, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        T crc = T(i);
        // One step per bit of the index, lowest first; a 1 shifted out folds the polynomial in.
        // Entry 1 of the 16-bit table ends as 0xC0C1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? T((crc >> 1) ^ polynomial) : T(crc >> 1);
        table[i] = crc;
    }
    return table;
}

template <class T> T update(const std::array<T, 256>& table, T crc, QByteArrayView data)
{
    for (const char c : data)
        crc = T((crc >> 8) ^ table[(crc ^ quint8(c)) & 0xFF]);
    return crc;
}
} // namespace

quint16 Crc16Arc(quint16 crc, QByteArrayView data)
{
    static const auto table = reflectedTable<quint16>(0xA001);
    return update(table, crc, data);
}

quint32 Crc32(quint32 crc, QByteArrayView data)
{
    static const auto table = reflectedTable<quint32>(0xEDB88320u);
    // The inversion on entry undoes the one made on the previous return, so chained pieces give
    // the CRC of the whole.
    return ~update(table, ~crc, data);
}

std::optional<TFileChecksums> FileChecksums(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TFileChecksums sums;
    qint64 total = 0;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        const QByteArrayView data(piece.constData(), n);
        sums.Crc16 = Crc16Arc(sums.Crc16, data);
        sums.Crc32 = Crc32(sums.Crc32, data);
        total += n;
    }
    if (total == 0)
        return std::nullopt;
    return sums;
}
