#include "core/capture/framedecode.h"
#include "core/modbus/diagnostics.h"
#include "core/model/opstatus.h"
#include "core/modbus/statustexts.h"

#include <QRegularExpression>

namespace {

enum
{
    fcReadCoils = 1,
    fcReadDiscrete = 2,
    fcReadHolding = 3,
    fcReadInput = 4,
    fcWriteCoil = 5,
    fcWriteOne = 6,
    fcDiagnostics = 8,
    fcWriteCoils = 15,
    fcWrite = 16,
    fcReportSlave = 17,
    fcMei = 43,
    meiDeviceId = 14,
    // Bits shown of a read answer: enough to see a module's channels, short enough for a row.
    ShownBits = 32,
};

quint16 Word(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}

QString Hex4(quint16 v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

// Count bits from byte at on, the first one the lowest bit of its byte, one value 0 or 1 each.
QVector<quint16> BitsOf(const QByteArray& p, int at, int count)
{
    QVector<quint16> bits;
    for (int i = 0; i < count; ++i)
        bits.append(quint8(p[at + i / 8]) >> (i % 8) & 1);
    return bits;
}

// "10110000 01": the first bit first, a byte's worth to a group, the first ShownBits of them.
QString BitsText(const QVector<quint16>& Bits)
{
    QString text;
    for (int i = 0; i < qMin(int(Bits.size()), int(ShownBits)); ++i) {
        if (i && i % 8 == 0)
            text += QLatin1Char(' ');
        text += QLatin1Char(Bits[i] ? '1' : '0');
    }
    if (Bits.size() > ShownBits)
        text += QChar(0x2026);
    return text;
}

// An identification object's value as a device sends it: printable text, as far as it goes.
QString ObjectText(const QByteArray& Value)
{
    QString text = QString::fromLatin1(Value);
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('.');
    return text;
}

} // namespace

TFramePdu PduOf(const TBusFrame& Frame)
{
    const QByteArray& b = Frame.Bytes;
    TFramePdu pdu;
    if (Frame.Wire == TFrameWire::Mbap) {
        if (b.size() >= 8) {
            pdu.Address = quint8(b[6]);
            pdu.Pdu = b.mid(7);
        }
    } else if (b.size() >= 4) {
        pdu.Address = quint8(b[0]);
        pdu.Pdu = b.mid(1, b.size() - 3);
    }
    return pdu;
}

std::optional<TRegisterSpan> SpanOf(const TFramePdu& Request)
{
    const int f = Request.Function();
    if (Request.Pdu.size() < 5)
        return std::nullopt;
    switch (f) {
    case fcReadCoils:
    case fcReadDiscrete:
    case fcReadHolding:
    case fcReadInput:
    case fcWriteCoils:
    case fcWrite:
        return TRegisterSpan{f, Word(Request.Pdu, 1), Word(Request.Pdu, 3)};
    case fcWriteCoil:
    case fcWriteOne:
        return TRegisterSpan{f, Word(Request.Pdu, 1), 1};
    }
    return std::nullopt;
}

bool TRegisterSpan::Writes() const
{
    return Function == fcWriteCoil || Function == fcWriteOne || Function == fcWriteCoils ||
           Function == fcWrite;
}

bool TRegisterSpan::Bits() const
{
    return Function == fcReadCoils || Function == fcReadDiscrete || Function == fcWriteCoil ||
           Function == fcWriteCoils;
}

bool TRegisterSpan::Input() const
{
    return Function == fcReadDiscrete || Function == fcReadInput;
}

QVector<quint16> ValuesOf(const TFramePdu& Frame)
{
    QVector<quint16> values;
    const QByteArray& p = Frame.Pdu;
    int at = -1, count = 0;
    switch (Frame.Function()) {
    case fcReadHolding:
    case fcReadInput:
        if (p.size() >= 2 && p.size() >= 2 + quint8(p[1]))
            at = 2, count = quint8(p[1]) / 2;
        break;
    case fcWrite:
        if (p.size() >= 6 && p.size() >= 6 + quint8(p[5]))
            at = 6, count = quint8(p[5]) / 2;
        break;
    case fcWriteOne:
        if (p.size() >= 5)
            at = 3, count = 1;
        break;
    case fcReadCoils:
    case fcReadDiscrete:
        if (p.size() >= 2 && p.size() >= 2 + quint8(p[1]))
            return BitsOf(p, 2, quint8(p[1]) * 8);
        break;
    case fcWriteCoils:
        if (p.size() >= 6 && p.size() >= 6 + quint8(p[5]))
            return BitsOf(p, 6, qMin(int(Word(p, 3)), quint8(p[5]) * 8));
        break;
    case fcWriteCoil:
        if (p.size() >= 5)
            values.append(Word(p, 3) == 0xFF00 ? 1 : 0);
        break;
    }
    for (int i = 0; i < count; ++i)
        values.append(Word(p, at + 2 * i));
    return values;
}

QString TFrameDecode::Hex(const QByteArray& Bytes)
{
    return QString::fromLatin1(Bytes.toHex(' ')).toUpper();
}

QString TFrameDecode::OutcomeText(TFrameOutcome Outcome)
{
    switch (Outcome) {
    case TFrameOutcome::Request:
        return tr("Request");
    case TFrameOutcome::Answer:
        return tr("Answer");
    case TFrameOutcome::Exception:
        return tr("Exception");
    case TFrameOutcome::CrcError:
        return tr("CRC error");
    case TFrameOutcome::Bad:
        return tr("Wrong answer");
    case TFrameOutcome::Timeout:
        return tr("Timeout");
    case TFrameOutcome::Discarded:
        return tr("Thrown away");
    }
    return QString();
}

namespace {

QString DiagnosticsText(int SubFunction)
{
    const QString name = TDiagnostics::SubFunctionText(SubFunction);
    return name.isEmpty() ? TFrameDecode::tr("Diagnostics, sub-function %1").arg(SubFunction)
                          : TFrameDecode::tr("Diagnostics: %1").arg(name);
}

QString DeviceIdRequest(const QByteArray& p)
{
    const int object = quint8(p[3]);
    switch (quint8(p[2])) {
    case 1:
        return object ? TFrameDecode::tr("Read identification, basic, from object %1").arg(object)
                      : TFrameDecode::tr("Read identification, basic");
    case 2:
        return object
                   ? TFrameDecode::tr("Read identification, regular, from object %1").arg(object)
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
    for (int k = 0; k < quint8(p[6]) && at + 2 <= p.size(); ++k) {
        const int length = quint8(p[at + 1]);
        values << ObjectText(p.mid(at + 2, length));
        at += 2 + length;
    }
    const QString objects = values.join(QLatin1String("; "));
    return quint8(p[4]) == 0xFF
               ? TFrameDecode::tr("Identification: %1; more from object %2")
                     .arg(objects)
                     .arg(quint8(p[5]))
               : TFrameDecode::tr("Identification: %1").arg(objects);
}

QString RequestSummary(const TFramePdu& pdu)
{
    const int f = pdu.Function();
    const QByteArray& p = pdu.Pdu;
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
            return ValuesOf(pdu).value(0) ? TFrameDecode::tr("Write coil %1 on").arg(start)
                                          : TFrameDecode::tr("Write coil %1 off").arg(start);
        case fcWriteCoils:
            return TFrameDecode::tr("Write coils %1 ×%2: %3")
                .arg(start)
                .arg(span->Count)
                .arg(BitsText(ValuesOf(pdu)));
        default:
            return TFrameDecode::tr("Write %1 ×%2").arg(start).arg(span->Count);
        }
    }
    if (f == fcReportSlave)
        return TFrameDecode::tr("Report slave ID");
    if (f == fcDiagnostics && p.size() >= 3)
        return DiagnosticsText(Word(p, 1));
    if (f == fcMei && p.size() >= 4 && quint8(p[1]) == meiDeviceId)
        return DeviceIdRequest(p);
    if (f == fcMei && p.size() >= 2)
        return TFrameDecode::tr("Function 43/%1").arg(quint8(p[1]));
    return TFrameDecode::tr("Function %1").arg(f);
}

// Empty for a function not known here.
QString AnswerSummary(const TFramePdu& pdu)
{
    const int f = pdu.Function();
    const QByteArray& p = pdu.Pdu;
    switch (f) {
    case fcReadHolding:
    case fcReadInput: {
        const qsizetype values = ValuesOf(pdu).size();
        return values == 1 ? TFrameDecode::tr("1 value") : TFrameDecode::tr("%1 values").arg(values);
    }
    case fcReadCoils:
        return TFrameDecode::tr("Coils %1").arg(BitsText(ValuesOf(pdu)));
    case fcReadDiscrete:
        return TFrameDecode::tr("Inputs %1").arg(BitsText(ValuesOf(pdu)));
    case fcReportSlave:
        return TFrameDecode::tr("Slave ID, %1 bytes").arg(p.size() > 1 ? quint8(p[1]) : 0);
    case fcDiagnostics:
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
    if (const auto span = SpanOf(pdu); span && span->Writes()) {
        if (f == fcWriteCoil)
            return ValuesOf(pdu).value(0) ? TFrameDecode::tr("Written coil %1 on").arg(Hex4(span->Start))
                                          : TFrameDecode::tr("Written coil %1 off").arg(Hex4(span->Start));
        if (f == fcWriteCoils)
            return TFrameDecode::tr("Written coils %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
        return TFrameDecode::tr("Written %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
    }
    return QString();
}

} // namespace

QString TFrameDecode::Summary(const TBusFrame& Frame)
{
    const TFramePdu pdu = PduOf(Frame);
    switch (Frame.Outcome) {
    case TFrameOutcome::Request:
        return RequestSummary(pdu);
    case TFrameOutcome::Answer:
        if (const QString said = AnswerSummary(pdu); !said.isEmpty())
            return said;
        return tr("Answer");
    case TFrameOutcome::Exception:
        return tr("exception %1").arg(MBExceptionCodeToText(Frame.Exception));
    case TFrameOutcome::CrcError:
        return tr("CRC error");
    case TFrameOutcome::Bad:
        return Frame.Bytes.isEmpty() ? tr("no answer: the line failed")
                                     : tr("wrong, cut-off or over-long answer");
    case TFrameOutcome::Timeout:
        return tr("timeout after %1 ms").arg((Frame.WaitUs + 500) / 1000);
    case TFrameOutcome::Discarded:
        return Frame.Bytes.size() == 1
                   ? tr("thrown away: a late answer or noise, 1 byte")
                   : tr("thrown away: a late answer or noise, %1 bytes").arg(Frame.Bytes.size());
    }
    return QString();
}

std::optional<QByteArray> TFrameDecode::FromHex(const QString& Text)
{
    QString digits;
    for (QString word : Text.split(QRegularExpression(QStringLiteral("[\\s,:]+")), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            word = word.mid(2);
        // A lone digit is a byte of its own: "3 0 10 0 2".
        digits += word.size() == 1 ? QLatin1Char('0') + word : word;
    }
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

QString TFrameDecode::AnswerText(const QByteArray& Request, const QByteArray& Answer)
{
    const TFramePdu asked{-1, Request}, got{-1, Answer};
    if (Answer.size() >= 2 && got.Function() == (asked.Function() | 0x80))
        return tr("exception %1").arg(MBExceptionCodeToText(quint8(Answer[1])));
    if (got.Function() != asked.Function())
        return QString();
    const auto span = SpanOf(asked);
    QVector<quint16> values = ValuesOf(got);
    switch (got.Function()) {
    case fcReadHolding:
    case fcReadInput: {
        QStringList named;
        for (int i = 0; span && i < values.size(); ++i)
            named << QStringLiteral("%1 = %2").arg(Hex4(quint16(span->Start + i))).arg(values[i]);
        return named.join(QLatin1String("; "));
    }
    case fcReadCoils:
    case fcReadDiscrete:
        // Only the bits asked for: the rest of the last byte is padding.
        if (span)
            return tr("from %1: %2").arg(Hex4(span->Start), BitsText(values.mid(0, span->Count)));
        break;
    }
    return AnswerSummary(got);
}

QStringList TFrameDecode::ExchangeLines(const QByteArray& Request, int Status, const QByteArray& Answer,
                                        bool Broadcast)
{
    QStringList lines{tr("Request:  %1").arg(Hex(Request))};
    // No device answers a broadcast: the silence is what it should bring.
    if (Broadcast && Status == mbsTimeout)
        return lines << tr("Sent to every device of the line; none answers a broadcast.");
    if (Status != mbsDone && Status != mbsException)
        return lines << tr("No answer: %1").arg(MBStatusToText(Status, true));
    lines << tr("Answer:   %1").arg(Hex(Answer));
    if (const QString decoded = AnswerText(Request, Answer); !decoded.isEmpty())
        lines << tr("Decoded:  %1").arg(decoded);
    return lines;
}
