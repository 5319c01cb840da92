#pragma once
#include "core/workers/modbusthr.h"

#include <QByteArray>
#include <QMutex>

// Sends one hand-made request (any function code and data) to a device of a line and keeps its
// answer. Address 0 is a broadcast: no device answers it.
class TMBRequestThr : public TModbusThr
{
    Q_OBJECT
public:
    // pdu: 1 to 253 bytes, the function code first.
    TMBRequestThr(TComPortItem* port, quint8 address, QByteArray pdu);

    quint8 Address() const { return FAddress; }
    const QByteArray& Request() const { return FPdu; }
    // Read these once the worker has ended: the master's status (mbsNoQuery when the port
    // could not be opened), the exception code with mbsException, and the answer's PDU (on
    // mbsDone and mbsException).
    int Status() const { return FStatus.load(); }
    int Exception() const { return FException.load(); }
    QByteArray Answer() const;
    bool OpenFailed() const { return FOpenFailed.load(); }

protected:
    void Execute() override;

private:
    const quint8 FAddress;
    const QByteArray FPdu;
    mutable QMutex FLock;
    QByteArray FAnswer;
    std::atomic<int> FStatus{mbsNoQuery};
    std::atomic<int> FException{0};
    std::atomic<bool> FOpenFailed{false};
};
