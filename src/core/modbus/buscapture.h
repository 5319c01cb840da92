#pragma once
// The program's capture point: every frame that a master sends, receives or throws away, on
// every line, goes into one bounded ring. Workers add to it without waiting for its readers; a
// reader that falls behind by more than the ring holds loses the oldest frames, and is told how
// many, while the bus loses no time.
#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <vector>

// What became of a frame; the numbers are the master library's.
enum class TFrameOutcome
{
    Request = 0,   // a request went out (or, listening, was heard)
    Answer = 1,    // the answer to it
    Exception = 2, // a Modbus exception answer
    CrcError = 3,
    Bad = 4,       // a wrong, cut-off or over-long answer
    Timeout = 5,   // no answer: no bytes
    Discarded = 6, // bytes thrown away: a late answer, or noise
};

// How a frame's bytes are framed.
enum class TFrameWire
{
    Rtu = 0,  // address, PDU, CRC
    Mbap = 1, // Modbus TCP: the MBAP header, then the PDU
};

struct TBusFrame
{
    quint64 Seq = 0;   // the ring's running number, from 1
    qint64 TimeUs = 0; // microseconds since 1970, UTC
    QString Line;      // "COM3", or a network line's URL
    TFrameOutcome Outcome = TFrameOutcome::Request;
    TFrameWire Wire = TFrameWire::Rtu;
    int Exception = 0; // the code of an exception answer
    int WaitUs = 0;    // answers and timeouts: since the request went out
    QByteArray Bytes;

    bool IsRequest() const { return Outcome == TFrameOutcome::Request; }
};

class TBusCapture
{
public:
    static constexpr int DefaultCapacity = 100000;
    explicit TBusCapture(int Capacity = DefaultCapacity);

    // The program's one capture point, which the masters feed.
    static TBusCapture& Instance();

    // Off, frames are not kept; the masters then pay one check per frame.
    void SetEnabled(bool On) { FEnabled.store(On, std::memory_order_relaxed); }
    bool Enabled() const { return FEnabled.load(std::memory_order_relaxed); }

    // From any thread. Gives the frame its running number.
    void Add(TBusFrame Frame);

    struct TTake
    {
        std::vector<TBusFrame> Frames; // oldest first
        quint64 Lost = 0;              // frames after AfterSeq that the ring no longer holds
    };
    // The frames numbered above AfterSeq, at most Max of them (the oldest ones).
    TTake Since(quint64 AfterSeq, int Max = DefaultCapacity) const;
    quint64 LastSeq() const;
    int Capacity() const { return int(FRing.size()); }
    // Forgets every frame; the numbering goes on.
    void Clear();

private:
    mutable QMutex FLock;
    std::vector<TBusFrame> FRing;
    quint64 FLast = 0;  // the number of the newest frame
    quint64 FFirst = 1; // the number of the oldest frame held
    std::atomic<bool> FEnabled{false};
};
