/*
 * Takes captured frames and hand-made requests apart and puts them into short texts. PduOf strips
 * the address and framing of either wire, so later steps see just the function code and its data;
 * SpanOf and ValuesOf then read the addressed range and the values from that PDU. Summary words
 * one frame alone, while AnswerText also has the request and can put addresses to values. Wording
 * by function code is left to PduTexts, which in turn calls SpanOf and ValuesOf. Bytes too short
 * for their layout give an empty or absent result.
 */
#include "core/capture/framedecode.h"
#include "core/capture/pdutexts.h"
#include "core/model/opstatus.h"
#include "core/modbus/statustexts.h"

#include <QRegularExpression>

TFramePdu PduOf(const TBusFrame& Frame)
{
    const QByteArray& b = Frame.Bytes;
    TFramePdu pdu;
    if (Frame.Wire == TFrameWire::Mbap) {
        // The MBAP header takes 7 bytes, the last of them the unit address, so 8 is the least that
        // still holds a function code.
        if (b.size() >= 8) {
            pdu.Address = quint8(b[6]);
            pdu.Pdu = b.mid(7);
        }
    } else if (b.size() >= 4) {
        pdu.Address = quint8(b[0]);
        // One address byte in front and two CRC bytes behind are cut off: of 01 03 00 20 00 10 45
        // CC the 5 bytes 03 00 20 00 10 remain. The CRC is not checked here.
        pdu.Pdu = b.mid(1, b.size() - 3);
    }
    return pdu;
}

// Reads function, start and count, two bytes each for the last two: 03 00 20 00 10 gives start
// 0020h, count 16. Pass requests or write answers, which repeat these fields; in a read answer the
// same bytes are data.
std::optional<TRegisterSpan> SpanOf(const TFramePdu& Request)
{
    const int f = Request.Function();
    if (Request.Pdu.size() < 5)
        return std::nullopt;
    switch (f) {
    case PduTexts::fcReadCoils:
    case PduTexts::fcReadDiscrete:
    case PduTexts::fcReadHolding:
    case PduTexts::fcReadInput:
    case PduTexts::fcWriteCoils:
    case PduTexts::fcWrite:
        return TRegisterSpan{f, PduTexts::Word(Request.Pdu, 1), PduTexts::Word(Request.Pdu, 3)};
    case PduTexts::fcWriteCoil:
    case PduTexts::fcWriteOne:
        // A single write carries its value where the others have the count, so the count is fixed
        // at 1.
        return TRegisterSpan{f, PduTexts::Word(Request.Pdu, 1), 1};
    }
    return std::nullopt;
}

bool TRegisterSpan::Writes() const
{
    return Function == PduTexts::fcWriteCoil || Function == PduTexts::fcWriteOne || Function == PduTexts::fcWriteCoils ||
           Function == PduTexts::fcWrite;
}

bool TRegisterSpan::Bits() const
{
    return Function == PduTexts::fcReadCoils || Function == PduTexts::fcReadDiscrete || Function == PduTexts::fcWriteCoil ||
           Function == PduTexts::fcWriteCoils;
}

bool TRegisterSpan::Input() const
{
    return Function == PduTexts::fcReadDiscrete || Function == PduTexts::fcReadInput;
}

// For the read functions the frame must be an answer, as its second byte is taken for the byte
// count; in a request that byte is part of the start address. A frame shorter than its byte count
// says gives no values at all.
QVector<quint16> ValuesOf(const TFramePdu& Frame)
{
    QVector<quint16> values;
    const QByteArray& p = Frame.Pdu;
    int at = -1, count = 0;
    switch (Frame.Function()) {
    case PduTexts::fcReadHolding:
    case PduTexts::fcReadInput:
        // 03 04 12 34 00 07 has 4 data bytes, so two registers are read from offset 2: 4660 and 7.
        if (p.size() >= 2 && p.size() >= 2 + quint8(p[1]))
            at = 2, count = quint8(p[1]) / 2;
        break;
    case PduTexts::fcWrite:
        // A write request has start, count and byte count before its data at offset 6. The answer
        // to it is 5 bytes long and so gives no values.
        if (p.size() >= 6 && p.size() >= 6 + quint8(p[5]))
            at = 6, count = quint8(p[5]) / 2;
        break;
    case PduTexts::fcWriteOne:
        if (p.size() >= 5)
            at = 3, count = 1;
        break;
    case PduTexts::fcReadCoils:
    case PduTexts::fcReadDiscrete:
        if (p.size() >= 2 && p.size() >= 2 + quint8(p[1]))
            return PduTexts::BitsOf(p, 2, quint8(p[1]) * 8);
        break;
    case PduTexts::fcWriteCoils:
        // The coil count in the request cuts off the padding, so 10 coils in 2 bytes give 10 bits;
        // the byte count limits it in turn, so no bit is read past the data.
        if (p.size() >= 6 && p.size() >= 6 + quint8(p[5]))
            return PduTexts::BitsOf(p, 6, qMin(int(PduTexts::Word(p, 3)), quint8(p[5]) * 8));
        break;
    case PduTexts::fcWriteCoil:
        // On is sent as FF00h; any other word counts as off.
        if (p.size() >= 5)
            values.append(PduTexts::Word(p, 3) == 0xFF00 ? 1 : 0);
        break;
    }
    for (int i = 0; i < count; ++i)
        values.append(PduTexts::Word(p, at + 2 * i));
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
    switch (Frame.Outcome) {
    case TFrameOutcome::Request:
        return PduTexts::RequestSummary(pdu);
    case TFrameOutcome::Answer:
        // AnswerSummary is empty for functions it has no words for, and the plain "Answer" stands
        // in.
        if (const QString said = PduTexts::AnswerSummary(pdu); !said.isEmpty())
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
        // Adding 500 rounds microseconds to the nearest millisecond: 499600 gives 500, where plain
        // division would give 499.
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
    // The check runs on the joined digits, so an odd total or a foreign character gives none, and
    // so does a text without digits, as at least one pair is required.
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

QString TFrameDecode::AnswerText(const QByteArray& Request, const QByteArray& Answer)
{
    const TFramePdu asked{-1, Request}, got{-1, Answer};
    // An exception answer repeats the function code with its top bit set: 83 02 answers a request
    // 03 with exception 2. The size test makes sure the code byte is there.
    if (Answer.size() >= 2 && got.Function() == (asked.Function() | 0x80))
        return tr("exception %1").arg(MBExceptionCodeToText(quint8(Answer[1])));
    if (got.Function() != asked.Function())
        return QString();
    // The answer carries no addresses, so they come from the request: value i belongs to Start +
    // i. Without a readable span the registers give an empty text.
    const auto span = SpanOf(asked);
    QVector<quint16> values = ValuesOf(got);
    switch (got.Function()) {
    case PduTexts::fcReadHolding:
    case PduTexts::fcReadInput: {
        QStringList named;
        for (int i = 0; span && i < values.size(); ++i)
            named << QStringLiteral("%1 = %2").arg(PduTexts::Hex4(quint16(span->Start + i))).arg(values[i]);
        return named.join(QLatin1String("; "));
    }
    case PduTexts::fcReadCoils:
    case PduTexts::fcReadDiscrete:
        // Only the bits asked for: the rest of the last byte is padding.
        if (span)
            return tr("from %1: %2").arg(PduTexts::Hex4(span->Start), PduTexts::BitsText(values.mid(0, span->Count)));
        break;
    }
    return PduTexts::AnswerSummary(got);
}

QStringList TFrameDecode::ExchangeLines(const QByteArray& Request, int Status, const QByteArray& Answer,
                                        bool Broadcast)
{
    QStringList lines{tr("Request:  %1").arg(Hex(Request))};
    // No device answers a broadcast: the silence is what it should bring.
    if (Broadcast && Status == mbsTimeout)
        return lines << tr("Sent to every device of the line; none answers a broadcast.");
    // An exception is an answer with bytes to show, so it passes on to the lines below together
    // with mbsDone.
    if (Status != mbsDone && Status != mbsException)
        return lines << tr("No answer: %1").arg(MBStatusToText(Status, true));
    lines << tr("Answer:   %1").arg(Hex(Answer));
    // With nothing decoded the line is left out; the hex line above still shows the answer.
    if (const QString decoded = AnswerText(Request, Answer); !decoded.isEmpty())
        lines << tr("Decoded:  %1").arg(decoded);
    return lines;
}
