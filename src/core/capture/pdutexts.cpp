/*
 * Words Modbus PDUs, requests and answers apart, as one-line texts, and holds the byte and bit
 * readers shared with the frame decoder. A summary goes by the function code; ranges and values
 * come from SpanOf and ValuesOf, while diagnostics and device identification are read here. The
 * low-level readers check no lengths, so callers must test the size first. An answer is worded
 * without its request, so register values are counted but not given addresses. The texts are
 * translated in TFrameDecode's context; under another class's tr() their existing translations
 * would not be found.
 */
#include "core/capture/pdutexts.h"
#include "core/modbus/diagnostics.h"

namespace PduTexts {
namespace {
// Bits shown of a read answer: enough to see a module's channels, short enough for a row.
constexpr int ShownBits = 32;

// An identification object's value as a device sends it: printable text, as far as it goes.
QString ObjectText(const QByteArray& Value)
{
    // Latin-1 turns each byte into one character, so the text keeps the value's length even where
    // bytes become dots.
    QString text = QString::fromLatin1(Value);
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('.');
    return text;
}

QString DiagnosticsText(int SubFunction)
{
    const QString name = TDiagnostics::SubFunctionText(SubFunction);
    return name.isEmpty() ? TFrameDecode::tr("Diagnostics, sub-function %1").arg(SubFunction)
                          : TFrameDecode::tr("Diagnostics: %1").arg(name);
}

// Needs at least 4 bytes, which RequestSummary tests. Byte 2 selects a category or, for other
// values than 1 to 3, a single object; byte 3 is the object to start from, left out of the text
// when it is 0.
QString DeviceIdRequest(const QByteArray& p)
{
    const int object = quint8(p[3]);
    switch (quint8(p[2])) {
    case 1:
        return object ? TFrameDecode::tr("Read identification, basic, from object %1").arg(object)
                      : TFrameDecode::tr("Read identification, basic");
    case 2:
        return object ? TFrameDecode::tr("Read identification, regular, from object %1").arg(object)
                      : TFrameDecode::tr("Read identification, regular");
    case 3:
        return object
                   ? TFrameDecode::tr("Read identification, extended, from object %1").arg(object)
                   : TFrameDecode::tr("Read identification, extended");
    }
    return TFrameDecode::tr("Read identification object %1").arg(object);
}

// "Acme; EM-3; V1.02", and where the next part begins when more follow.
QString DeviceIdAnswer(const QByteArray& p)
{
    // function, MEI type, category, conformity, more follows, next object, count
    constexpr int header = 7;
    if (p.size() < header)
        return QString();
    QStringList values;
    int at = header;
    // Each object is an id byte, a length byte and the value: 00 04 41 63 6D 65 gives "Acme" and
    // moves at from 7 to 13. The loop stops when no whole id and length are left, whatever count
    // the device claims, and mid() shortens a value that is cut off.
    for (int k = 0; k < quint8(p[6]) && at + 2 <= p.size(); ++k) {
        const int length = quint8(p[at + 1]);
        values << ObjectText(p.mid(at + 2, length));
        at += 2 + length;
    }
    const QString objects = values.join(QLatin1String("; "));
    // The next object's number means something only while the more-follows byte is FFh.
    return quint8(p[4]) == 0xFF ? TFrameDecode::tr("Identification: %1; more from object %2")
                                      .arg(objects)
                                      .arg(quint8(p[5]))
                                : TFrameDecode::tr("Identification: %1").arg(objects);
}

} // namespace

quint16 Word(const QByteArray& b, int at)
{
    // High byte first, as Modbus sends it: 12 34 gives 4660. The quint8 casts keep a byte of 80h
    // or more from being widened as a negative char. The caller must make sure that at + 1 lies
    // inside b.
    return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}

QString Hex4(quint16 v)
{
    // Only the digits are raised to capitals, before the "h" is added: 32 gives "0020h".
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

QVector<quint16> BitsOf(const QByteArray& p, int at, int count)
{
    QVector<quint16> bits;
    // The lowest bit of each byte comes first: 0Dh with count 4 gives 1, 0, 1, 1. The caller must
    // make sure that the bytes for count bits exist.
    for (int i = 0; i < count; ++i)
        bits.append(quint8(p[at + i / 8]) >> (i % 8) & 1);
    return bits;
}

QString BitsText(const QVector<quint16>& Bits)
{
    QString text;
    // Groups of eight are parted by a space. Of 40 bits the first 32 appear in four groups,
    // followed by an ellipsis.
    for (int i = 0; i < qMin(int(Bits.size()), ShownBits); ++i) {
        if (i && i % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(Bits[i] ? '1' : '0');
    }
    if (Bits.size() > ShownBits)
        text += QChar(0x2026);
    return text;
}

QString RequestSummary(const TFramePdu& pdu)
{
    const int f = pdu.Function();
    const QByteArray& p = pdu.Pdu;
    // Functions with a register or coil range are done here, after SpanOf has checked the length;
    // the code below sees the other functions and requests that are too short.
    if (const auto span = SpanOf(pdu)) {
        const QString start = Hex4(span->Start);
        switch (f) {
        case fcReadCoils:
            return TFrameDecode::tr("Read coils %1 ×%2").arg(start).arg(span->Count);
        case fcReadDiscrete:
            return TFrameDecode::tr("Read discrete inputs %1 ×%2").arg(start).arg(span->Count);
        case fcReadHolding:
            return TFrameDecode::tr("Read holding %1 ×%2").arg(start).arg(span->Count);
        case fcReadInput:
            return TFrameDecode::tr("Read input %1 ×%2").arg(start).arg(span->Count);
        case fcWriteCoil:
            // value(0) gives 0 when there is no value, where plain indexing would read outside the
            // vector.
            return ValuesOf(pdu).value(0) ? TFrameDecode::tr("Write coil %1 on").arg(start)
                                          : TFrameDecode::tr("Write coil %1 off").arg(start);
        case fcWriteCoils:
            return TFrameDecode::tr("Write coils %1 ×%2: %3")
                .arg(start)
                .arg(span->Count)
                .arg(BitsText(ValuesOf(pdu)));
        // Both register writes, single and multiple, end here; a single one shows ×1.
        default:
            return TFrameDecode::tr("Write %1 ×%2").arg(start).arg(span->Count);
        }
    }
    if (f == fcReportSlave)
        return TFrameDecode::tr("Report slave ID");
    if (f == fcDiagnostics && p.size() >= 3)
        return DiagnosticsText(Word(p, 1));
    // DeviceIdRequest reads bytes 2 and 3 unchecked, hence 4 bytes; shorter or other MEI requests
    // get the plain text below.
    if (f == fcMei && p.size() >= 4 && quint8(p[1]) == meiDeviceId)
        return DeviceIdRequest(p);
    if (f == fcMei && p.size() >= 2)
        return TFrameDecode::tr("Function 43/%1").arg(quint8(p[1]));
    return TFrameDecode::tr("Function %1").arg(f);
}

QString AnswerSummary(const TFramePdu& pdu)
{
    const int f = pdu.Function();
    const QByteArray& p = pdu.Pdu;
    switch (f) {
    case fcReadHolding:
    case fcReadInput: {
        // A cut-off answer has no values in ValuesOf and so reads as "0 values".
        const qsizetype values = ValuesOf(pdu).size();
        return values == 1 ? TFrameDecode::tr("1 value")
                           : TFrameDecode::tr("%1 values").arg(values);
    }
    case fcReadCoils:
        // All bits of the answer's bytes are shown, padding included, since the count asked for is
        // known from the request alone: an answer for 10 coils shows 16.
        return TFrameDecode::tr("Coils %1").arg(BitsText(ValuesOf(pdu)));
    case fcReadDiscrete:
        return TFrameDecode::tr("Inputs %1").arg(BitsText(ValuesOf(pdu)));
    case fcReportSlave:
        return TFrameDecode::tr("Slave ID, %1 bytes").arg(p.size() > 1 ? quint8(p[1]) : 0);
    case fcDiagnostics:
        // A counter's answer holds the sub-function in bytes 1 and 2 and the count in bytes 3 and
        // 4. Other sub-functions, or an answer without the count, are just named as answered.
        if (p.size() >= 5 && TDiagnostics::IsCounter(Word(p, 1)))
            return TFrameDecode::tr("%1: %2")
                .arg(TDiagnostics::SubFunctionText(Word(p, 1)))
                .arg(Word(p, 3));
        if (p.size() >= 3)
            return TFrameDecode::tr("%1, answered").arg(DiagnosticsText(Word(p, 1)));
        break;
    case fcMei:
        if (p.size() >= 2 && quint8(p[1]) == meiDeviceId)
            return DeviceIdAnswer(p);
        break;
    }
    // A write answer repeats the function, the start and the count or value of its request, so
    // SpanOf can read it like one.
    if (const auto span = SpanOf(pdu); span && span->Writes()) {
        if (f == fcWriteCoil)
            return ValuesOf(pdu).value(0)
                       ? TFrameDecode::tr("Written coil %1 on").arg(Hex4(span->Start))
                       : TFrameDecode::tr("Written coil %1 off").arg(Hex4(span->Start));
        if (f == fcWriteCoils)
            return TFrameDecode::tr("Written coils %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
        return TFrameDecode::tr("Written %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
    }
    // An empty text, also for exception answers, tells the callers to use wording of their own or
    // to leave the line out.
    return QString();
}

} // namespace PduTexts
