#pragma once
#include <QByteArrayView>
#include <QString>
#include <optional>

// CRC-16/ARC (polynomial 0x8005 reflected, initial 0, no final XOR) and the CRC-32 of zlib,
// continued over consecutive pieces of data.
quint16 Crc16Arc(quint16 crc, QByteArrayView data);
// Start with 0: the initial and final XOR with 0xFFFFFFFF happen inside.
quint32 Crc32(quint32 crc, QByteArrayView data);

struct TFileChecksums
{
    quint16 Crc16 = 0;
    quint32 Crc32 = 0;
};

// Both checksums of a file, read piece by piece (a program file need not fit in memory twice).
// Nothing when the file cannot be read or is empty.
std::optional<TFileChecksums> FileChecksums(const QString& path);
