#include "core/workers/watchthr.h"

#include <algorithm>

TMBWatchThr::TMBWatchThr(TComPortItem* port, quint8 address, TRawAsks asks, int blockSize,
                         int periodMs, QElapsedTimer origin, qint64 firstDueMs)
    : TModbusThr("TMBWatchThr", port, std::nullopt, nullptr, true), FAddress(address),
      FAsks(std::move(asks)), FBlockSize(blockSize), FPeriodMs(std::max(1, periodMs)),
      FOrigin(origin), FFirstDueMs(firstDueMs)
{
    AppendToThreadName(QStringLiteral("_DA%1").arg(address));
}

void TMBWatchThr::Execute()
{
    if (OpenComPort()) {
        FOpenFailed.store(true);
        return;
    }
    // Rounds keep to a grid on the watch's clock, from the first round on (opening the port may
    // have taken a while), so that delays do not add up; a round that overran its period is
    // followed at once.
    qint64 due = std::max(FFirstDueMs, FOrigin.elapsed());
    while (SleepUntil(due)) {
        TWatchSample sample = ReadRound();
        // A round cut short by the stop (a network read ends at once) tells nothing.
        if (Terminated())
            return;
        emit Sampled(sample);
        due = std::max(due + FPeriodMs, FOrigin.elapsed());
    }
}

bool TMBWatchThr::SleepUntil(qint64 ms)
{
    for (qint64 left = ms - FOrigin.elapsed(); left > 0; left = ms - FOrigin.elapsed()) {
        if (Terminated())
            return false;
        // Short naps: a worker that comes for the port waits no longer than one of them.
        QThread::msleep(ulong(std::min<qint64>(left, 5)));
    }
    return !Terminated();
}

TWatchSample TMBWatchThr::ReadRound()
{
    TWatchSample sample{FOrigin.elapsed(), FAsks};
    TRawAsks merged = MergeReadAsks(FAsks, FBlockSize);
    for (TRawAsk& m : merged) {
        m.Buffer.assign(m.Count, 0);
        if (Terminated())
            break;
        m.Status = Master().ReadObjects(m.Input, m.Bit, FAddress, m.RegNo, m.Count,
                                        m.Buffer.data(), quint16(FBlockSize), m.Mask);
        if (m.Status == mbsAnswerCorrect)
            m.Status = mbsDone;
        if (m.Status == mbsException)
            m.Exception = Master().GetLastExceptionCode();
    }
    SplitRawAsks(merged, sample.Asks);
    // A failed request fails every register it carried.
    for (const TRawAsk& m : merged)
        if (m.Status != mbsDone)
            for (size_t i = m.InputFrom; i < m.InputTo && i < sample.Asks.size(); ++i) {
                sample.Asks[i].Status = m.Status;
                sample.Asks[i].Exception = m.Exception;
            }
    return sample;
}
