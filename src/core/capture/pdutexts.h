#pragma once
// What the PDU of each function says, in words, for the frame decoder: the function codes it
// knows, the fields it reads, and the summary of a request or an answer.
#include "core/capture/framedecode.h"

namespace PduTexts {

enum : int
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
};

// The 16-bit field at a position, high byte first.
quint16 Word(const QByteArray& b, int at);
// "0020h"
QString Hex4(quint16 v);
// Count bits from byte at on, the first one the lowest bit of its byte, one value 0 or 1 each.
QVector<quint16> BitsOf(const QByteArray& p, int at, int count);
// "10110000 01": the first bit first, a byte's worth to a group, as many as a row shows.
QString BitsText(const QVector<quint16>& Bits);
QString RequestSummary(const TFramePdu& pdu);
// Empty for a function not known here.
QString AnswerSummary(const TFramePdu& pdu);

} // namespace PduTexts
