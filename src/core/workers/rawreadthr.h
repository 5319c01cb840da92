#pragma once
#include "core/workers/modbusthr.h"

#include <QMetaType>
#include <QMutex>
#include <optional>
#include <vector>

// One register of a raw read: its address and what became of it.
struct TRawRegister
{
    enum TState
    {
        rrUnread,  // not asked for (the read stopped before it)
        rrValue,   // read: Value holds it
        rrMissing, // the device has no such register (exception 02h)
        rrFailed   // no value: Status (and Exception for mbsException) say why
    };
    quint16 Address = 0;
    TState State = rrUnread;
    quint16 Value = 0;
    int Status = mbsNoQuery;
    int Exception = 0;

    bool HasValue() const { return State == rrValue; }
};
Q_DECLARE_METATYPE(TRawRegister)

// One holding register (a coil in a read of coils, 0 off) to write before the read.
struct TRawWrite
{
    quint16 Address = 0;
    quint16 Value = 0;
};

// Reads a range of registers of one kind from a device that need not be in the catalogue, in
// blocks; a block the device refuses as a whole (illegal address or data value) is read again
// register by register, so the registers it has are shown and the missing ones say so. Silence
// ends the read (the device is gone, or the line is wrong); other errors are kept with their
// registers and the read goes on. With a write, one holding register is written first.
class TMBRawReadThr : public TModbusThr
{
    Q_OBJECT
public:
    // count >= 1; start + count never passes 0xFFFF. blockSize 0: the master's largest. bit:
    // coils, or with input discrete inputs, read in blocks that answer as long as blockSize
    // registers would.
    TMBRawReadThr(TComPortItem* port, quint8 address, bool input, quint16 start, int count,
                  int blockSize, std::optional<TRawWrite> write = std::nullopt, bool bit = false);

    quint8 Address() const { return FAddress; }
    bool Input() const { return FInput; }
    bool Bit() const { return FBit; }
    quint16 Start() const { return FStart; }
    // The registers of the range, in address order; read them once the worker has ended.
    std::vector<TRawRegister> Registers() const;
    // The write's status (mbsDone when it was taken) and exception; mbsNoQuery without a write
    // or when the port could not be opened.
    int WriteStatus() const { return FWriteStatus.load(); }
    int WriteException() const { return FWriteException.load(); }
    bool OpenFailed() const { return FOpenFailed.load(); }
    // The read stopped early: the device fell silent, the function is unknown to it, the port
    // failed, or the worker was asked to stop.
    bool Stopped() const { return FStopped.load(); }

signals:
    // On the worker's thread, after each request: registers done of the range.
    void Progress(int done, int total);

protected:
    void Execute() override;

private:
    // Reads [from, from + n) into the registers; false when the read has to stop.
    bool ReadBlock(int from, int n);
    bool ReadOneByOne(int from, int n);
    void Keep(int from, int n, const quint16* values, int status, int exception);

    const quint8 FAddress;
    const bool FInput;
    const bool FBit;
    const quint16 FStart;
    const int FBlockSize;
    const std::optional<TRawWrite> FWrite;
    mutable QMutex FLock;
    std::vector<TRawRegister> FRegisters;
    std::atomic<int> FWriteStatus{mbsNoQuery};
    std::atomic<int> FWriteException{0};
    std::atomic<bool> FOpenFailed{false};
    std::atomic<bool> FStopped{false};
};
