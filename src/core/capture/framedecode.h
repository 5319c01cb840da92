#pragma once
// What a captured frame says, in a few words: "Read holding 0020h ×16", "16 values",
// "exception 02h - Illegal register address", "CRC error", "timeout after 500 ms".
#include "core/modbus/buscapture.h"

#include <QCoreApplication>
#include <QVector>

#include <optional>

// A frame seen as RTU: the address and the PDU, whatever the wire.
struct TFramePdu
{
    int Address = -1; // -1: too short to tell
    QByteArray Pdu;   // function code, then its data
    int Function() const { return Pdu.isEmpty() ? -1 : quint8(Pdu[0]); }
};
TFramePdu PduOf(const TBusFrame& Frame);

// The registers, coils or discrete inputs that a request asks for or writes.
struct TRegisterSpan
{
    int Function = 0;
    quint16 Start = 0;
    quint16 Count = 0;
    bool Writes() const;
    bool Bits() const;  // coils or discrete inputs
    bool Input() const; // input registers or discrete inputs
};
std::optional<TRegisterSpan> SpanOf(const TFramePdu& Request);
// The register values that a read answer carries, or a write request writes; for coils and
// discrete inputs one value 0 or 1 per bit (a read answer's padding of its last byte too).
QVector<quint16> ValuesOf(const TFramePdu& Frame);

class TFrameDecode
{
    Q_DECLARE_TR_FUNCTIONS(TFrameDecode)
public:
    static QString Summary(const TBusFrame& Frame);
    // "Request", "Answer", "Timeout", ...
    static QString OutcomeText(TFrameOutcome Outcome);
    // "01 03 00 20 00 10 45 CC"
    static QString Hex(const QByteArray& Bytes);
    // Bytes as a user types them: "03 00 10 00 02", "0300100002", "0x03,0x00"; none when the
    // text is no run of whole bytes.
    static std::optional<QByteArray> FromHex(const QString& Text);
    // What the answer to a request says, both as PDUs (function code first), decoded where the
    // function is known: "0010h = 4660; 0011h = 7", "from 0010h: 1011", "Written 0022h ×1",
    // "exception 02h - Illegal register address"; empty for a function not known here.
    static QString AnswerText(const QByteArray& Request, const QByteArray& Answer);
    // A hand-made request and what came of it, a line each: "Request:  03 00 10 00 02", then
    // "Answer:   03 04 ..." and "Decoded:  ..." (where the function is known), or why no answer
    // came; a broadcast (Status the master's, mbsTimeout) says that none answers one.
    static QStringList ExchangeLines(const QByteArray& Request, int Status, const QByteArray& Answer,
                                     bool Broadcast);
};
