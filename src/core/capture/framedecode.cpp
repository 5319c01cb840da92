#include "core/capture/framedecode.h"
#include "core/modbus/statustexts.h"

namespace {

quint16 Word(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}

QString Hex4(quint16 v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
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
    if ((f == 3 || f == 4 || f == 16) && Request.Pdu.size() >= 5)
        return TRegisterSpan{f, Word(Request.Pdu, 1), Word(Request.Pdu, 3)};
    if (f == 6 && Request.Pdu.size() >= 5)
        return TRegisterSpan{f, Word(Request.Pdu, 1), 1};
    return std::nullopt;
}

QVector<quint16> ValuesOf(const TFramePdu& Frame)
{
    QVector<quint16> values;
    const QByteArray& p = Frame.Pdu;
    int at = -1, count = 0;
    switch (Frame.Function()) {
    case 3:
    case 4:
        if (p.size() >= 2 && p.size() >= 2 + quint8(p[1]))
            at = 2, count = quint8(p[1]) / 2;
        break;
    case 16:
        if (p.size() >= 6 && p.size() >= 6 + quint8(p[5]))
            at = 6, count = quint8(p[5]) / 2;
        break;
    case 6:
        if (p.size() >= 5)
            at = 3, count = 1;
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

QString TFrameDecode::Summary(const TBusFrame& Frame)
{
    const TFramePdu pdu = PduOf(Frame);
    const int f = pdu.Function();
    switch (Frame.Outcome) {
    case TFrameOutcome::Request:
        if (const auto span = SpanOf(pdu)) {
            switch (f) {
            case 3:
                return tr("Read holding %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
            case 4:
                return tr("Read input %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
            default:
                return tr("Write %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
            }
        }
        if (f == 17)
            return tr("Report slave ID");
        return tr("Function %1").arg(f);
    case TFrameOutcome::Answer:
        if (f == 3 || f == 4) {
            const qsizetype values = ValuesOf(pdu).size();
            return values == 1 ? tr("1 value") : tr("%1 values").arg(values);
        }
        if (const auto span = SpanOf(pdu); span && (f == 16 || f == 6))
            return tr("Written %1 ×%2").arg(Hex4(span->Start)).arg(span->Count);
        if (f == 17)
            return tr("Slave ID, %1 bytes").arg(pdu.Pdu.size() > 1 ? quint8(pdu.Pdu[1]) : 0);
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
