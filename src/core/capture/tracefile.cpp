/*
 * Streams bus frames into one file whose format Open picks from the path and then keeps for each
 * later write. Open also writes the pcap or CSV header, so it has to come before Write and
 * WriteLost; Close comes last and reports whether the data got out. Text and CSV rows share their
 * time, direction and summary texts. A pcap record instead wraps the frame in tags with made-up
 * addresses. Those take their line number from FLines, which LineIndex fills as frames arrive and
 * PcapLines reads to explain the numbers.
 */
#include "core/capture/tracefile.h"
#include "core/capture/framedecode.h"
#include "core/base/delimited.h"

#include <QDir>
#include <QDateTime>
#include <QtEndian>
#include <algorithm>

namespace {

// pcap: the classic file format, little-endian, microseconds.
constexpr quint32 PcapMagic = 0xA1B2C3D4;
constexpr quint32 LinkUpperPdu = 252; // Wireshark's exported PDU
// Only declared in the file header; WritePcap does not cut records to it.
constexpr quint32 Snaplen = 65535;
// Exported PDU tags.
constexpr quint16 TagEnd = 0, TagDissector = 12, TagIpv4Src = 20, TagIpv4Dst = 21,
                  TagPortType = 24, TagSrcPort = 25, TagDstPort = 26;
constexpr quint32 PortTypeTcp = 2;
// The ports tell the roles apart: the device has 502 and the master 49152, on serial lines too.
constexpr quint32 ModbusPort = 502, MasterPort = 49152;

// High byte first, as exported PDU tags need, while the pcap headers around them go through
// LittleEndian32. 0x0102 gives 01 02.
void Append16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

void Append32(QByteArray& b, quint32 v)
{
    Append16(b, quint16(v >> 16));
    Append16(b, quint16(v));
}

// The length counts the value alone, not the four bytes of tag and length before it.
void Tag(QByteArray& b, quint16 tag, const QByteArray& value)
{
    Append16(b, tag);
    Append16(b, quint16(value.size()));
    b.append(value);
}

QByteArray Word32(quint32 v)
{
    QByteArray b;
    Append32(b, v);
    return b;
}

QByteArray LittleEndian32(std::initializer_list<quint32> words)
{
    QByteArray b;
    for (quint32 w : words) {
        const quint32 le = qToLittleEndian(w);
        b.append(reinterpret_cast<const char*>(&le), 4);
    }
    return b;
}

// Qt's time stops at milliseconds, so the last three digits are added by hand: 1234567 us gives
// 1234 ms and a rest of 567, shown as 01.234567 seconds. The padding keeps a rest of 7 as 007.
QString TimeText(qint64 us)
{
    return QDateTime::fromMSecsSinceEpoch(us / 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QStringLiteral("%1").arg(us % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray CsvRow(const QStringList& fields)
{
    return (CsvRecord(fields) + QLatin1String("\r\n")).toUtf8();
}

QString Direction(const TBusFrame& f)
{
    // Tested before the request question, since a timeout is a silence that went neither way.
    if (f.Outcome == TFrameOutcome::Timeout)
        return QStringLiteral("--");
    return f.IsRequest() ? QStringLiteral("->") : QStringLiteral("<-");
}

} // namespace

TTraceFile::TFormat TTraceFile::FormatFor(const QString& Path)
{
    if (Path.endsWith(QLatin1String(".pcap"), Qt::CaseInsensitive))
        return TFormat::Pcap;
    if (Path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return TFormat::Csv;
    return TFormat::Text;
}

bool TTraceFile::Open(const QString& Path, QString& Error)
{
    FFormat = FormatFor(Path);
    FFile.setFileName(Path);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Error = tr("%1 cannot be written: %2").arg(QDir::toNativeSeparators(Path), FFile.errorString());
        return false;
    }
    // The version is two 16-bit fields packed in one word: 2 | 4 << 16 is stored as 02 00 04 00,
    // version 2.4. The CSV heading has eight columns, which the rows of Write and WriteLost must
    // match.
    if (FFormat == TFormat::Pcap)
        FFile.write(LittleEndian32({PcapMagic, 2 | 4u << 16, 0, 0, Snaplen, LinkUpperPdu}));
    else if (FFormat == TFormat::Csv)
        FFile.write("Time,Line,Address,Direction,Outcome,Summary,Response (ms),Bytes\r\n");
    return true;
}

int TTraceFile::LineIndex(const QString& Line)
{
    const auto it = FLines.constFind(Line);
    if (it != FLines.constEnd())
        return *it;
    // The number becomes one octet of an address, so it stays within 1 to 254; the 255th line met
    // gets 1 again.
    const int index = int(FLines.size() % 254) + 1;
    FLines.insert(Line, index);
    return index;
}

QString TTraceFile::TextLine(const TBusFrame& f)
{
    const int address = PduOf(f).Address;
    // One arg call fills all the places at once, so a percent sign in a summary is not taken for a
    // place. Trimming drops the blanks left when there are no bytes.
    return QStringLiteral("%1  %2  %3  %4  %5  %6")
        .arg(TimeText(f.TimeUs), f.Line, address < 0 ? QStringLiteral("-") : QString::number(address),
             Direction(f), TFrameDecode::Summary(f), TFrameDecode::Hex(f.Bytes))
        .trimmed();
}

void TTraceFile::WritePcap(const TBusFrame& f)
{
    if (f.Bytes.isEmpty())
        return; // a silence has no frame
    const int address = PduOf(f).Address;
    const int line = LineIndex(f.Line);
    const QByteArray device = Word32(10u << 24 | quint32(line) << 16 | quint32(qMax(address, 0)));
    const QByteArray master = Word32(10u << 24 | quint32(line) << 16 | 1u << 8);
    const bool request = f.IsRequest();
    QByteArray record;
    Tag(record, TagDissector, f.Wire == TFrameWire::Mbap ? "mbtcp" : "mbrtu");
    Tag(record, TagIpv4Src, request ? master : device);
    Tag(record, TagIpv4Dst, request ? device : master);
    Tag(record, TagPortType, Word32(PortTypeTcp));
    Tag(record, TagSrcPort, Word32(request ? MasterPort : ModbusPort));
    Tag(record, TagDstPort, Word32(request ? ModbusPort : MasterPort));
    // The end tag must stand last: the dissector takes what follows it as the frame.
    Tag(record, TagEnd, {});
    record.append(f.Bytes);
    // Both lengths include the tags: 53 bytes of them plus an 8-byte frame make 61.
    FFile.write(LittleEndian32({quint32(f.TimeUs / 1000000), quint32(f.TimeUs % 1000000),
                                quint32(record.size()), quint32(record.size())}));
    FFile.write(record);
}

void TTraceFile::Write(const std::vector<TBusFrame>& Frames)
{
    for (const TBusFrame& f : Frames) {
        switch (FFormat) {
        case TFormat::Pcap:
            WritePcap(f);
            break;
        case TFormat::Text:
            FFile.write((TextLine(f) + QLatin1Char('\n')).toUtf8());
            break;
        case TFormat::Csv: {
            const int address = PduOf(f).Address;
            // Requests and discarded frames leave the response time blank; elsewhere 12345 us
            // shows as 12.345.
            const bool answered = !f.IsRequest() && f.Outcome != TFrameOutcome::Discarded;
            FFile.write(CsvRow({TimeText(f.TimeUs), f.Line,
                                address < 0 ? QString() : QString::number(address), Direction(f),
                                TFrameDecode::OutcomeText(f.Outcome), TFrameDecode::Summary(f),
                                answered ? QString::number(f.WaitUs / 1000.0, 'f', 3) : QString(),
                                TFrameDecode::Hex(f.Bytes)}));
            break;
        }
        }
    }
}

void TTraceFile::WriteLost(quint64 Count)
{
    // A pcap file here holds only frames, so a loss leaves no mark in it.
    if (Count == 0 || FFormat == TFormat::Pcap)
        return;
    const QString text = tr("Frames lost, the capture ran ahead of this file: %1").arg(Count);
    FFile.write(FFormat == TFormat::Csv ? CsvRow({{}, {}, {}, {}, {}, text, {}, {}})
                                        : (text + QLatin1Char('\n')).toUtf8());
}

QString TTraceFile::PcapLines() const
{
    // Close leaves the format and the line numbers in place, so this also works afterwards.
    if (FFormat != TFormat::Pcap || FLines.isEmpty())
        return {};
    std::vector<std::pair<int, QString>> lines;
    for (auto it = FLines.constBegin(); it != FLines.constEnd(); ++it)
        lines.emplace_back(it.value(), it.key());
    // The hash has no useful order; sorting by the number as an integer puts 10.2 before 10.10.
    std::sort(lines.begin(), lines.end());
    QStringList texts;
    for (const auto& [index, line] : lines)
        texts << QStringLiteral("10.%1: %2").arg(index).arg(line);
    return texts.join(QStringLiteral(", "));
}

bool TTraceFile::Close(QString& Error)
{
    // QFile buffers writes, so a full disk may show only on this flush. The error text is taken
    // before close(), which can change it.
    const bool flushed = FFile.flush();
    const bool good = flushed && FFile.error() == QFileDevice::NoError;
    if (!good)
        Error = tr("%1 could not be written in full: %2").arg(FFile.fileName(), FFile.errorString());
    FFile.close();
    return good;
}
