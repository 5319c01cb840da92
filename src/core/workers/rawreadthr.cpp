/*
 * Reads a range of registers or bits block by block on the worker's thread and keeps a result for
 * each. Execute opens the port, does the optional write and then walks the range; ReadBlock asks
 * for one block and turns to ReadOneByOne when the device refuses it whole, and both hand their
 * answers to Keep. Results go in under FLock, so Registers can copy them while the worker runs. A
 * false from either read method ends the walk, and what was not reached stays rrUnread.
 */
#include "core/workers/rawreadthr.h"
#include "core/base/deviceconventions.h"

#include <algorithm>

namespace {
// Exceptions that refuse a request as a whole: a register of the block is missing, or the
// block is longer than the device takes. Each register on its own tells which.
bool refusesBlock(int status, int exception)
{
    return status == mbsException && (exception == ExceptionCodes::IllegalAddress ||
                                      exception == ExceptionCodes::IllegalValue);
}

// Nothing more can come of this read: the device is silent, knows no such function, or the
// port is unusable.
bool endsRead(int status, int exception)
{
    return status == mbsTimeout || status < 0 || (status == mbsException && exception == ExceptionCodes::IllegalFunction);
}
// Bits in the answer of as many registers, within the standard's 2000 of one read.
int bitBlock(bool bit, int registers)
{
    // 10 registers become 160 bits; 125 registers give exactly 2000, and anything larger is cut to
    // that.
    return bit ? std::min(16 * registers, 2000) : registers;
}
} // namespace

TMBRawReadThr::TMBRawReadThr(TComPortItem* port, quint8 address, bool input, quint16 start,
                             int count, int blockSize, std::optional<TRawWrite> write, bool bit)
    : TModbusThr("TMBRawReadThr", port, std::nullopt, nullptr), FAddress(address), FInput(input),
      FBit(bit), FStart(start),
      FBlockSize(bitBlock(bit, std::clamp(blockSize <= 0 ? int(TMBMasterRTU::MaxBlock) : blockSize,
                                          1, int(TMBMasterRTU::MaxBlock)))),
      FWrite(write)
{
    AppendToThreadName(QStringLiteral("_DA%1").arg(address));
    // Cuts the range at the end of the 16-bit addresses: start 0xFFFE with count 10 leaves 2
    // registers, so the address computed below cannot wrap round to 0.
    const int n = std::clamp(count, 1, 0x10000 - int(start));
    FRegisters.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        FRegisters[size_t(i)].Address = quint16(start + i);
}

std::vector<TRawRegister> TMBRawReadThr::Registers() const
{
    QMutexLocker lock(&FLock);
    return FRegisters;
}

void TMBRawReadThr::Execute()
{
    if (OpenComPort()) {
        FOpenFailed.store(true);
        FStopped.store(true);
        return;
    }
    // A write that fails does not hold back the read; its outcome is kept apart from the
    // registers' own statuses.
    if (FWrite) {
        const int status = FBit ? Master().WriteCoils(FAddress, FWrite->Address, 1, &FWrite->Value)
                                : Master().WriteHRs(FAddress, FWrite->Address, 1, &FWrite->Value, 1);
        // The exception is stored before the status, so whoever sees mbsException in FWriteStatus
        // also finds its code.
        if (status == mbsException)
            FWriteException.store(Master().GetLastExceptionCode());
        FWriteStatus.store(status);
    }
    const int total = int(FRegisters.size());
    // 300 registers in blocks of 125 are read as 125, 125 and 50.
    for (int from = 0; from < total; from += FBlockSize) {
        if (Terminated() || !ReadBlock(from, std::min(FBlockSize, total - from))) {
            FStopped.store(true);
            return;
        }
        emit Progress(std::min(from + FBlockSize, total), total);
    }
}

bool TMBRawReadThr::ReadBlock(int from, int n)
{
    std::vector<quint16> values(size_t(n), 0);
    const int status = Master().ReadObjects(FInput, FBit, FAddress, quint16(FStart + from),
                                            quint16(n), values.data(), quint16(n));
    const int exception = status == mbsException ? Master().GetLastExceptionCode() : 0;
    // A refused block is not kept, since its exception does not tell which register caused it. A
    // block of one has no such doubt and goes straight to Keep.
    if (n > 1 && refusesBlock(status, exception))
        return ReadOneByOne(from, n);
    Keep(from, n, values.data(), status, exception);
    return !endsRead(status, exception);
}

bool TMBRawReadThr::ReadOneByOne(int from, int n)
{
    for (int i = from; i < from + n; ++i) {
        if (Terminated())
            return false;
        quint16 value = 0;
        const int status =
            Master().ReadObjects(FInput, FBit, FAddress, quint16(FStart + i), 1, &value, 1);
        const int exception = status == mbsException ? Master().GetLastExceptionCode() : 0;
        // Kept before the check below, so that the register at which the read ends carries the
        // reason.
        Keep(i, 1, &value, status, exception);
        if (endsRead(status, exception))
            return false;
    }
    return true;
}

void TMBRawReadThr::Keep(int from, int n, const quint16* values, int status, int exception)
{
    QMutexLocker lock(&FLock);
    for (int i = 0; i < n; ++i) {
        TRawRegister& r = FRegisters[size_t(from + i)];
        // Both success codes become mbsDone, so the test below and the callers need to know only
        // one.
        r.Status = status == mbsAnswerCorrect ? mbsDone : status;
        r.Exception = exception;
        if (r.Status == mbsDone) {
            r.State = TRawRegister::rrValue;
            r.Value = values[i];
        } else {
            r.State = status == mbsException && exception == ExceptionCodes::IllegalAddress ? TRawRegister::rrMissing
                                                               : TRawRegister::rrFailed;
        }
    }
}
