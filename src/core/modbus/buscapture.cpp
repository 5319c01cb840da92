/*
 * Keeps the newest frames in a ring of fixed size, where a frame's running number modulo the size
 * is its slot. FFirst and FLast bound the numbers held, and FLock covers both of them and the
 * slots, so Add, Since and Clear see one consistent state.
 */
#include "core/modbus/buscapture.h"

#include <algorithm>

TBusCapture::TBusCapture(int Capacity) : FRing(size_t(std::max(Capacity, 1))) {}

TBusCapture& TBusCapture::Instance()
{
    static TBusCapture capture;
    return capture;
}

void TBusCapture::Add(TBusFrame Frame)
{
    QMutexLocker lock(&FLock);
    Frame.Seq = ++FLast;
    const size_t slot = size_t(FLast % FRing.size());
    // The frame pushed out is released after the lock, so no reader waits for its free.
    TBusFrame old = std::exchange(FRing[slot], std::move(Frame));
    // With three slots, adding frame 4 overwrites frame 1 and moves FFirst to 2.
    if (FLast - FFirst >= FRing.size())
        FFirst = FLast - FRing.size() + 1;
    lock.unlock();
}

TBusCapture::TTake TBusCapture::Since(quint64 AfterSeq, int Max) const
{
    TTake take;
    QMutexLocker lock(&FLock);
    quint64 from = AfterSeq + 1;
    if (from < FFirst) {
        // With FFirst at 8, a reader that has seen 4 is told that 5, 6 and 7 are lost.
        take.Lost = FFirst - from;
        from = FFirst;
    }
    if (from > FLast)
        return take;
    const quint64 to = std::min(FLast, from + quint64(std::max(Max, 0)) - 1);
    if (to < from)
        return take;
    take.Frames.reserve(size_t(to - from + 1));
    for (quint64 seq = from; seq <= to; ++seq)
        take.Frames.push_back(FRing[size_t(seq % FRing.size())]);
    return take;
}

quint64 TBusCapture::LastSeq() const
{
    QMutexLocker lock(&FLock);
    return FLast;
}

void TBusCapture::Clear()
{
    QMutexLocker lock(&FLock);
    for (TBusFrame& f : FRing)
        f = TBusFrame();
    // An empty ring is FFirst one above FLast.
    FFirst = FLast + 1;
}
