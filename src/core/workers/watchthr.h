#pragma once
#include "core/workers/modbusthr.h"
#include "core/workers/rawask.h"

#include <QElapsedTimer>
#include <QMetaType>

// One round of the live values: when its read began, in ms on the watch's clock, and the
// watched registers' requests with their status and words.
struct TWatchSample
{
    qint64 TimeMs = 0;
    TRawAsks Asks;
};
Q_DECLARE_METATYPE(TWatchSample)

// Reads a few registers of one device again and again, a round every period or, when a round
// takes longer, as soon as it ends. It yields its port: any other worker that comes for the port
// stops it, and its owner starts it again once the port is free.
class TMBWatchThr : public TModbusThr
{
    Q_OBJECT
public:
    // asks: one read request per register, in address order so that neighbours share a request.
    // Rounds are due at firstDueMs + k * periodMs on origin's clock.
    TMBWatchThr(TComPortItem* port, quint8 address, TRawAsks asks, int blockSize, int periodMs,
                QElapsedTimer origin, qint64 firstDueMs);

    // The port could not be opened: the watch cannot go on there.
    bool OpenFailed() const { return FOpenFailed.load(); }

signals:
    // On the worker's thread, after every whole round.
    void Sampled(const TWatchSample& sample);

protected:
    void Execute() override;

private:
    TWatchSample ReadRound();
    // Sleeps until the time on the watch's clock; false when the worker was asked to stop.
    bool SleepUntil(qint64 ms);

    const quint8 FAddress;
    const TRawAsks FAsks;
    const int FBlockSize;
    const int FPeriodMs;
    const QElapsedTimer FOrigin;
    const qint64 FFirstDueMs;
    std::atomic<bool> FOpenFailed{false};
};
