/*
 * Sends one ready-made PDU on the worker's thread and keeps the status, exception code and answer
 * for the owner to fetch.
 */
#include "core/workers/requestthr.h"

TMBRequestThr::TMBRequestThr(TComPortItem* port, quint8 address, QByteArray pdu)
    : TModbusThr("TMBRequestThr", port, std::nullopt, nullptr), FAddress(address),
      FPdu(std::move(pdu))
{
    AppendToThreadName(QStringLiteral("_DA%1").arg(address));
}

QByteArray TMBRequestThr::Answer() const
{
    QMutexLocker lock(&FLock);
    return FAnswer;
}

void TMBRequestThr::Execute()
{
    if (OpenComPort()) {
        FOpenFailed.store(true);
        return;
    }
    QByteArray answer;
    const int status = Master().SendPDU(FAddress, FPdu, answer);
    if (status == mbsException)
        FException.store(Master().GetLastExceptionCode());
    {
        QMutexLocker lock(&FLock);
        FAnswer = answer;
    }
    // Stored last, so a status other than mbsNoQuery means the answer and exception are already in
    // place.
    FStatus.store(status);
}
