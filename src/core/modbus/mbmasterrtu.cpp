/*
 * Runs Modbus requests over a C library loaded at run time. The constructor resolves the library's
 * functions, OpenPort obtains the handle that the requests work with, and the request methods
 * return -1 while no port is open. Long transfers are cut into blocks and stop at the first block
 * that fails. Request statuses pass through Said, which logs connection trouble on network lines.
 * The library reports frames back to Captured, which feeds the bus capture and measures the
 * devices' answer delay from the speed and format remembered here.
 */
#include "core/modbus/mbmasterrtu.h"
#include "core/modbus/statustexts.h"
#include "core/base/deviceconventions.h"
#include "core/base/eventlog.h"
#include "mbmaster.h"
#include "core/modbus/buscapture.h"
#include "core/modbus/diagnostics.h"
#include "core/modbus/linesetting.h"
#include "core/modbus/lineurl.h"
#include "core/platform/librarynames.h"
#include "core/platform/programfolder.h"

#include <QLibrary>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// Captured casts the library's frame values straight to these enumerations, so the numbers must
// agree; a mismatch stops the build instead of mislabelling captured frames.
static_assert(int(TFrameOutcome::Request) == MB_FRAME_REQUEST &&
              int(TFrameOutcome::Answer) == MB_FRAME_ANSWER &&
              int(TFrameOutcome::Exception) == MB_FRAME_EXCEPTION &&
              int(TFrameOutcome::CrcError) == MB_FRAME_CRC_ERROR &&
              int(TFrameOutcome::Bad) == MB_FRAME_BAD && int(TFrameOutcome::Timeout) == MB_FRAME_TIMEOUT &&
              int(TFrameOutcome::Discarded) == MB_FRAME_DISCARDED &&
              int(TFrameWire::Rtu) == MB_WIRE_RTU && int(TFrameWire::Mbap) == MB_WIRE_MBAP);
// The program's status names are the library's codes.
static_assert(int(mbsNoQuery) == MB_NO_QUERY && int(mbsDone) == MB_DONE &&
              int(mbsTimeout) == MB_TIMEOUT && int(mbsOtherError) == MB_OTHER_ERROR &&
              int(mbsCRCError) == MB_CRC_ERROR && int(mbsException) == MB_EXCEPTION);
// Sub-function numbers are passed to the library as they are, so these have to match its own
// constants.
static_assert(int(dsEcho) == MB_DIAG_ECHO && int(dsListenOnly) == MB_DIAG_LISTEN_ONLY &&
              int(dsBusMessages) == MB_DIAG_BUS_MESSAGES &&
              int(dsBusCrcErrors) == MB_DIAG_BUS_CRC_ERRORS &&
              int(dsBusExceptions) == MB_DIAG_BUS_EXCEPTIONS &&
              int(dsSlaveMessages) == MB_DIAG_SLAVE_MESSAGES &&
              int(dsNoResponse) == MB_DIAG_NO_RESPONSE);

// The library's entry points. A pointer is null until Bind resolves it, and stays null when the
// library does not export the function. The types are taken from the library's header, so a
// signature changed there shows at compile time in the calls made here.
struct TMBMasterRTU::TFunctions
{
    QLibrary Lib;
    decltype(&::openMBmaster) openMBmaster = nullptr;
    decltype(&::closeMBmaster) closeMBmaster = nullptr;
    decltype(&::setMBspeed) setMBspeed = nullptr;
    decltype(&::setMBtimeouts) setMBtimeouts = nullptr;
    decltype(&::setMBnoRetry) setMBnoRetry = nullptr;
    decltype(&::setMBformat) setMBformat = nullptr;
    decltype(&::setMBformatAndSpeed) setMBformatAndSpeed = nullptr;
    decltype(&::readHRs) readHRs = nullptr;
    decltype(&::readIRs) readIRs = nullptr; // input registers; a library without it reads none
    decltype(&::writeHRs) writeHRs = nullptr;
    // Coils, discrete inputs and single writes; a library without them has none.
    decltype(&::writeHR) writeHR = nullptr;
    decltype(&::readCoils) readCoils = nullptr;
    decltype(&::readDIs) readDIs = nullptr;
    decltype(&::writeCoil) writeCoil = nullptr;
    decltype(&::writeCoils) writeCoils = nullptr;
    decltype(&::readReportSlaveID) readReportSlaveID = nullptr;
    decltype(&::setCharSpace) setCharSpace = nullptr;
    decltype(&::getLastExceptionCode) getLastExceptionCode = nullptr;
    // Network lines; a library without them opens serial ports only.
    decltype(&::setMBconnectTimeout) setMBconnectTimeout = nullptr;
    decltype(&::getMBreconnects) getMBreconnects = nullptr;
    decltype(&::interruptMBmaster) interruptMBmaster = nullptr;
    decltype(&::getMBlineError) getMBlineError = nullptr;
    // The capture point; a library without it is not captured.
    decltype(&::setMBmonitor) setMBmonitor = nullptr;
    decltype(&::listenMB) listenMB = nullptr;
    decltype(&::readDeviceId) readDeviceId = nullptr;
    decltype(&::readDiagnostic) readDiagnostic = nullptr;
    decltype(&::sendPDU) sendPDU = nullptr;
    uint16_t (*swap)(uint16_t) = nullptr; // a plain name: ::swap has C++ overloads here

    explicit TFunctions(const QString& path) : Lib(path) {}

    // Fails only when the library cannot be loaded. A function that is not found leaves its
    // pointer null and the result is still true, so a library with fewer functions serves for the
    // operations it has; Call and a few explicit null tests deal with the gaps.
    bool Bind()
    {
        if (!Lib.load())
            return false;
// The member's name is also the symbol looked up, so a member must be spelled exactly like the
// exported function.
#define QUILLON_BIND(f) f = reinterpret_cast<decltype(f)>(Lib.resolve(#f))
        QUILLON_BIND(openMBmaster);
        QUILLON_BIND(closeMBmaster);
        QUILLON_BIND(setMBspeed);
        QUILLON_BIND(setMBtimeouts);
        QUILLON_BIND(setMBnoRetry);
        QUILLON_BIND(setMBformat);
        QUILLON_BIND(setMBformatAndSpeed);
        QUILLON_BIND(readHRs);
        QUILLON_BIND(readIRs);
        QUILLON_BIND(writeHRs);
        QUILLON_BIND(writeHR);
        QUILLON_BIND(readCoils);
        QUILLON_BIND(readDIs);
        QUILLON_BIND(writeCoil);
        QUILLON_BIND(writeCoils);
        QUILLON_BIND(readReportSlaveID);
        QUILLON_BIND(setCharSpace);
        QUILLON_BIND(getLastExceptionCode);
        QUILLON_BIND(setMBconnectTimeout);
        QUILLON_BIND(getMBreconnects);
        QUILLON_BIND(interruptMBmaster);
        QUILLON_BIND(getMBlineError);
        QUILLON_BIND(setMBmonitor);
        QUILLON_BIND(listenMB);
        QUILLON_BIND(readDeviceId);
        QUILLON_BIND(readDiagnostic);
        QUILLON_BIND(sendPDU);
        QUILLON_BIND(swap);
#undef QUILLON_BIND
        return true;
    }
};

namespace {

mbmaster* Handle(void* h)
{
    return static_cast<mbmaster*>(h);
}

// A library that lacks a function makes that operation impossible, like a missing library.
template <typename F, typename... Args> int Call(F f, Args... args)
{
    return f ? f(args...) : -1;
}

// The mask word of the register at position i of a request of count registers: the last four
// registers carry the four 16-bit words of the mask, most significant first.
std::optional<quint16> MaskWord(quint64 Mask, int count, int i)
{
    // For a count of 6, register 2 takes bits 48 to 63 of the mask and register 5 bits 0 to 15,
    // while registers 0 and 1 get no word. The callers read that differently: ReadBlocks leaves
    // such a register as it was read, WriteHRs treats it as a mask of 0 and keeps the device's
    // value.
    const int k = count - 1 - i;
    if (k > 3)
        return std::nullopt;
    return quint16(Mask >> (16 * k));
}


// Devices written with function 6, as "LINE#ADDRESS".
QMutex singleWritersLock;
// Shared by the masters of all ports, which may run on different threads, so it is touched only
// under singleWritersLock. Closing a port does not clear it: an entry stays until SetSingleWrites
// removes it.
QSet<QString> singleWriters;

QString singleWriterKey(const QString& line, quint8 slave)
{
    return line + QLatin1Char('#') + QString::number(slave);
}
} // namespace

bool TMBMasterRTU::SingleWrites(const QString& ALine, quint8 SlaveID)
{
    QMutexLocker lock(&singleWritersLock);
    return singleWriters.contains(singleWriterKey(ALine, SlaveID));
}

void TMBMasterRTU::SetSingleWrites(const QString& ALine, quint8 SlaveID, bool Single)
{
    QMutexLocker lock(&singleWritersLock);
    if (Single)
        singleWriters.insert(singleWriterKey(ALine, SlaveID));
    else
        singleWriters.remove(singleWriterKey(ALine, SlaveID));
}

// Writes one block with function 16, or register by register once the device is known to need
// that. The finding is kept by line and address, so later blocks and later calls skip the refused
// attempt. When the library has no writeHR, the refusal is returned as it came.
int TMBMasterRTU::WriteBlock(quint8 SlaveID, quint16 StartAddress, quint16 Count,
                             const quint16* Values)
{
    if (!SingleWrites(FLineName, SlaveID)) {
        const int status =
            Said(Call(FLib->writeHRs, Handle(FMBMaster), SlaveID, StartAddress, Count, Values));
        // Exception 1 to a write: the device lacks function 16, and takes its registers one by
        // one. Broadcasts are never answered, so they never get here.
        if (status != mbsException || GetLastExceptionCode() != 1 || !FLib->writeHR)
            return status;
        SetSingleWrites(FLineName, SlaveID, true);
    }
    // Also repeats the block whose function 16 write was just refused, so the caller sees no trace
    // of the refusal. The loop stops at the first register that fails; those before it stay
    // written.
    int status = mbsDone;
    for (int i = 0; i < Count && status == mbsDone; ++i)
        status = Said(Call(FLib->writeHR, Handle(FMBMaster), SlaveID, quint16(StartAddress + i),
                           Values[i]));
    return status;
}

TMBMasterRTU::TMBMasterRTU(QObject* AOwner)
    : TMBMasterRTU(ProgramLibraryFile(MasterLibraryName()), AOwner)
{
}

TMBMasterRTU::TMBMasterRTU(const QString& ALibraryPath, QObject* AOwner)
    : QObject(AOwner), FLib(std::make_unique<TFunctions>(ALibraryPath))
{
    SetMaxRegsInBlock(0);
    // Without FLib, OpenPort fails and does not set FPortOpened. That is why methods that have
    // tested FPortOpened use FLib without a test of its own.
    if (!FLib->Bind())
        FLib.reset();
}

TMBMasterRTU::~TMBMasterRTU()
{
    // Done while FLib still exists, since ClosePort calls through it. The QLibrary destroyed
    // afterwards does not unload the library by itself.
    ClosePort();
    // The library stays loaded: masters of other ports may be running on other threads, and
    // an unload there would pull their code away mid-call.
}

bool TMBMasterRTU::LibraryLoaded() const
{
    return FLib != nullptr;
}

void TMBMasterRTU::SetMaxRegsInBlock(quint16 Value)
{
    // 0 and values that are too large both select MaxBlock. A 0 stored here would keep the block
    // loops, which step by this value, from advancing.
    FMaxRegsInBlock = (Value == 0 || Value > MaxBlock) ? MaxBlock : Value;
}

// 0 asks for the master's own limit. Any other value is capped by MaxBlock alone, so a single call
// may use larger blocks than SetMaxRegsInBlock allows by default.
quint16 TMBMasterRTU::BlockSize(quint16 AMaxRegsInBlock) const
{
    if (AMaxRegsInBlock == 0)
        return FMaxRegsInBlock;
    return AMaxRegsInBlock >= MaxBlock ? MaxBlock : AMaxRegsInBlock;
}

// Returns 1 when the port is open, -1 when it cannot be opened. If a port is open already the
// result is 1 as well, and that port stays in use even when another name is passed.
int TMBMasterRTU::OpenPort(const QString& AComPort, const QString& ACaptureLine)
{
    if (!FLib)
        return -1;
    if (FPortOpened)
        return 1;
    mbmaster* h = nullptr;
    if (Call(FLib->openMBmaster, &h, AComPort.toLocal8Bit().constData()) != 1)
        return -1;
    FLineName = AComPort;
    FCaptureLine = ACaptureLine.isEmpty() ? AComPort : ACaptureLine;
    // Captured casts this pointer back to the master, so the object has to outlive the handle.
    Call(FLib->setMBmonitor, h, &TMBMasterRTU::Captured, static_cast<void*>(this));
    FNetwork = LooksLikeLineUrl(AComPort);
    FLineError = MB_LINE_OK;
    // The handle is published last and under the lock, so Interrupt, coming from another thread,
    // finds either none or one whose setup is finished.
    QMutexLocker lock(&FHandleLock);
    FMBMaster = h;
    FPortOpened = true;
    return 1;
}

int TMBMasterRTU::ClosePort()
{
    if (!FLib)
        return -1;
    // Held during the library's close as well, so that Interrupt cannot use the handle while it is
    // being closed.
    QMutexLocker lock(&FHandleLock);
    if (FMBMaster) {
        mbmaster* h = Handle(FMBMaster);
        // A failed close keeps the handle and leaves the port marked as open, so ClosePort can be
        // called again.
        if (Call(FLib->closeMBmaster, &h) != 1)
            return -1;
        FMBMaster = nullptr;
    }
    FPortOpened = false;
    return 1;
}

int TMBMasterRTU::SetConnectTimeout(int TimeoutMs)
{
    return FPortOpened ? Call(FLib->setMBconnectTimeout, Handle(FMBMaster), TimeoutMs) : -1;
}

int TMBMasterRTU::Reconnects()
{
    // A closed port gives 0, as the result is a count; a library without the function gives -1.
    return FPortOpened ? Call(FLib->getMBreconnects, Handle(FMBMaster)) : 0;
}

// Returns MBStatus unchanged, so it can be wrapped around a request. It must run right after that
// request, with the port still open, because it asks the handle for the line's present error.
int TMBMasterRTU::Said(int MBStatus)
{
    // A network line's lost or missing connection is said once, not at every request that
    // meets it; a request that had its connection makes the next loss worth saying again.
    if (!FNetwork || !FLib->getMBlineError)
        return MBStatus;
    const int error = FLib->getMBlineError(Handle(FMBMaster));
    // Neither value is logged, but both are remembered, so the next lost connection differs from
    // FLineError and is logged again.
    if (error == MB_LINE_OK || error == MB_LINE_INTERRUPTED) {
        FLineError = error;
        return MBStatus;
    }
    // Three requests in a row that fail with the same line error give one log entry; a different
    // error gives another.
    if (MBStatus == mbsOtherError && error != FLineError)
        SendToEventsLog(nullptr, QStringLiteral("%1: %2").arg(FLineName, MBLineErrorText(error)),
                        elcError);
    FLineError = error;
    return MBStatus;
}

// The callback given to setMBmonitor. A request only leaves its length behind, for timing the
// answer that follows. The timing is done whether or not capturing is on; the frame's bytes are
// copied only when it is.
void TMBMasterRTU::Captured(void* ctx, const mb_frame* frame)
{
    auto* self = static_cast<TMBMasterRTU*>(ctx);
    if (frame->outcome == MB_FRAME_REQUEST) {
        self->FRequestBytes = frame->len;
    } else if ((frame->outcome == MB_FRAME_ANSWER || frame->outcome == MB_FRAME_EXCEPTION) &&
               !self->FNetwork && self->FMBSpeed > 0) {
        // Takes the time both frames spend on the wire off the wait, which leaves the device's own
        // delay. At 9600 8N1, 8 bytes out and 7 back take 15 * 10 * 1000000 / 9600 = 15625 us, so
        // a wait of 20000 us counts as 4375. The product needs 64 bits: about 215 bytes already
        // exceed a 32-bit int. Network lines and an unknown speed are left out, as no wire time
        // can be worked out for them.
        const qint64 wireUs = qint64(self->FRequestBytes + frame->len) * self->FBitsPerChar *
                              1000000 / self->FMBSpeed;
        // A wait shorter than the wire time counts as 0, which keeps -1 free to mean that no
        // answer was timed.
        self->FLongestDelayUs =
            std::max(self->FLongestDelayUs, int(std::max<qint64>(frame->wait_us - wireUs, 0)));
    }
    TBusCapture& capture = TBusCapture::Instance();
    if (!capture.Enabled())
        return;
    capture.Add({.TimeUs = frame->time_us,
                 .Line = self->FCaptureLine,
                 .Outcome = TFrameOutcome(frame->outcome),
                 .Wire = TFrameWire(frame->wire),
                 .Exception = frame->exception,
                 .WaitUs = frame->wait_us,
                 .Bytes = QByteArray(reinterpret_cast<const char*>(frame->data), frame->len)});
}

int TMBMasterRTU::Listen(int DurationMs)
{
    return FPortOpened ? Call(FLib->listenMB, Handle(FMBMaster), DurationMs) : -1;
}

void TMBMasterRTU::Interrupt()
{
    // Requests do not hold this lock while they run, so this call can reach one in progress from
    // another thread. It waits only for a port being opened or closed.
    QMutexLocker lock(&FHandleLock);
    if (FLib && FMBMaster)
        Call(FLib->interruptMBmaster, Handle(FMBMaster));
}

int TMBMasterRTU::SetMBSpeed(int BaudRate)
{
    if (!FPortOpened)
        return -1;
    const int result = Call(FLib->setMBspeed, Handle(FMBMaster), BaudRate);
    // Success is 0 here, unlike the 1 of opening and closing. A speed of 0 stands for unknown and
    // makes Captured stop timing answers instead of reckoning with a rate the line may not have.
    FMBSpeed = result == 0 ? BaudRate : 0;
    return result;
}

int TMBMasterRTU::SetMBSpeedAndFormat(int BaudRate, int DataFormat)
{
    if (!FPortOpened)
        return -1;
    const int result = Call(FLib->setMBformatAndSpeed, Handle(FMBMaster), BaudRate, DataFormat);
    FMBSpeed = result == 0 ? BaudRate : 0;
    // Changed only on success, so that it keeps matching the format in force: 10 bits for 8N1, 11
    // for the others.
    if (result == 0)
        FBitsPerChar = TLineSetting{.Format = TComDataFormat(DataFormat)}.BitsPerChar();
    return result;
}

int TMBMasterRTU::SetMBTimeout(int Timeout)
{
    return FPortOpened ? Call(FLib->setMBtimeouts, Handle(FMBMaster), Timeout) : -1;
}

int TMBMasterRTU::SetMBNoRetry(int NoRetry)
{
    return FPortOpened ? Call(FLib->setMBnoRetry, Handle(FMBMaster), NoRetry) : -1;
}

int TMBMasterRTU::SetMBFormat(int DataFormat)
{
    const int result = FPortOpened ? Call(FLib->setMBformat, Handle(FMBMaster), DataFormat) : -1;
    if (result == 0)
        FBitsPerChar = TLineSetting{.Format = TComDataFormat(DataFormat)}.BitsPerChar();
    return result;
}

int TMBMasterRTU::TakeLongestAnswerDelayUs()
{
    // Reading the value resets it, so each call covers the answers since the call before; -1 means
    // that none was timed.
    return std::exchange(FLongestDelayUs, -1);
}

int TMBMasterRTU::SetCharSpace(int CharSpace)
{
    return FPortOpened ? Call(FLib->setCharSpace, Handle(FMBMaster), CharSpace) : -1;
}

// Reads into Work block by block and relies on its callers to have checked that the port is open.
// After a failure Work may hold the earlier blocks, so callers must not take its content as
// complete.
int TMBMasterRTU::ReadBlocks(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Work,
                             quint16 BlockSize, quint64 Mask, bool Input)
{
    int status = mbsDone;
    const auto read = Input ? FLib->readIRs : FLib->readHRs;
    // A Count of 100 with a BlockSize of 40 gives requests of 40, 40 and 20 registers. A Count of
    // 0 sends nothing and returns mbsDone.
    for (int pos = 0; pos < Count; pos += BlockSize) {
        const quint16 n = quint16(qMin<int>(Count - pos, BlockSize));
        status = Said(Call(read, Handle(FMBMaster), SlaveID, quint16(StartAddress + pos), n,
                           Work + pos));
        // The position handed to MaskWord is the one in the whole request, not in the block,
        // because the mask covers the last four of all Count registers, wherever the blocks are
        // cut.
        if (Mask != 0)
            for (int i = pos; i < pos + n; ++i)
                if (const auto m = MaskWord(Mask, Count, i))
                    Work[i] &= *m;
        if (status != mbsDone)
            break;
    }
    return status;
}

int TMBMasterRTU::ReadHRs(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Buffer,
                          quint16 AMaxRegsInBlock, quint64 Mask)
{
    return ReadRegisters(false, SlaveID, StartAddress, Count, Buffer, AMaxRegsInBlock, Mask);
}

int TMBMasterRTU::ReadIRs(quint8 SlaveID, quint16 StartAddress, quint16 Count, quint16* Buffer,
                          quint16 AMaxRegsInBlock, quint64 Mask)
{
    return ReadRegisters(true, SlaveID, StartAddress, Count, Buffer, AMaxRegsInBlock, Mask);
}

int TMBMasterRTU::ReadRegisters(bool Input, quint8 SlaveID, quint16 StartAddress, quint16 Count,
                                quint16* Buffer, quint16 AMaxRegsInBlock, quint64 Mask)
{
    if (!FPortOpened)
        return -1;
    // Buffer is filled only after every block was read, so a failure halfway leaves the caller's
    // values untouched.
    std::vector<quint16> work(Count, 0);
    const int status = ReadBlocks(SlaveID, StartAddress, Count, work.data(),
                                  BlockSize(AMaxRegsInBlock), Mask, Input);
    if (status == mbsDone)
        std::copy(work.begin(), work.end(), Buffer);
    return status;
}

// With a mask, only the bits set in it take their value from PresetData; the registers are read
// first and the other bits are written back as read. If that read fails, nothing is written. A
// mask of 0 means no mask at all, so the data is written whole.
int TMBMasterRTU::WriteHRs(quint8 SlaveID, quint16 StartAddress, quint16 Count,
                           const quint16* PresetData, quint16 AMaxRegsInBlock, quint64 Mask)
{
    if (!FPortOpened)
        return -1;
    std::vector<quint16> work(PresetData, PresetData + Count);
    std::vector<quint16> device(Count, 0);
    if (Mask != 0) {
        const int status = ReadHRs(SlaveID, StartAddress, Count, device.data(), FMaxRegsInBlock);
        if (status != mbsDone)
            return status;
    }
    const quint16 block = BlockSize(AMaxRegsInBlock);
    int status = mbsDone;
    for (int pos = 0; pos < Count; pos += block) {
        const quint16 n = quint16(qMin<int>(Count - pos, block));
        if (Mask != 0)
            for (int i = pos; i < pos + n; ++i) {
                const quint16 m = MaskWord(Mask, Count, i).value_or(0);
                // With 0x1234 in the device, 0xABCD to write and a mask word of 0x00FF, the
                // register becomes 0x12CD. Registers before the last four have a mask of 0 here
                // and are sent back as read.
                work[i] = quint16((device[i] & ~m) | (work[i] & m));
            }
        // When a later block fails, the earlier ones stay written.
        status = WriteBlock(SlaveID, quint16(StartAddress + pos), n, work.data() + pos);
        if (status != mbsDone)
            break;
    }
    return status;
}

// A block of 10 registers becomes 160 bits, unless Most, the library's limit for one request, is
// lower.
quint16 TMBMasterRTU::BitBlockSize(quint16 AMaxRegsInBlock, int Most) const
{
    // As many bits as the registers of a block would carry in the same answer.
    return quint16(qMin(16 * int(BlockSize(AMaxRegsInBlock)), Most));
}

int TMBMasterRTU::ReadBits(bool Discrete, quint8 SlaveID, quint16 StartAddress, quint16 Count,
                           quint16* Buffer, quint16 AMaxRegsInBlock)
{
    if (!FPortOpened)
        return -1;
    const auto read = Discrete ? FLib->readDIs : FLib->readCoils;
    const quint16 block = BitBlockSize(AMaxRegsInBlock, MB_MAX_READ_BITS);
    // The library delivers one byte for each bit while Buffer takes one 16-bit word, so the values
    // pass through here. It also keeps Buffer unchanged when a block fails.
    std::vector<quint8> work(Count, 0);
    int status = mbsDone;
    for (int pos = 0; pos < Count && status == mbsDone; pos += block) {
        const quint16 n = quint16(qMin<int>(Count - pos, block));
        status = Said(Call(read, Handle(FMBMaster), SlaveID, quint16(StartAddress + pos), n,
                           work.data() + pos));
    }
    if (status == mbsDone)
        std::copy(work.begin(), work.end(), Buffer);
    return status;
}

int TMBMasterRTU::WriteCoils(quint8 SlaveID, quint16 StartAddress, quint16 Count,
                             const quint16* Values, quint16 AMaxRegsInBlock)
{
    if (!FPortOpened)
        return -1;
    // Function 5 is the one every device with coils takes.
    if (Count == 1)
        return Said(Call(FLib->writeCoil, Handle(FMBMaster), SlaveID, StartAddress,
                         Values[0] != 0 ? 1 : 0));
    std::vector<quint8> work(Count);
    // Any non-zero value switches a coil on, so 5 is sent as 1.
    for (int i = 0; i < Count; ++i)
        work[i] = Values[i] != 0;
    const quint16 block = BitBlockSize(AMaxRegsInBlock, MB_MAX_WRITE_BITS);
    int status = mbsDone;
    for (int pos = 0; pos < Count && status == mbsDone; pos += block) {
        const quint16 n = quint16(qMin<int>(Count - pos, block));
        status = Said(Call(FLib->writeCoils, Handle(FMBMaster), SlaveID,
                           quint16(StartAddress + pos), n, work.data() + pos));
    }
    return status;
}

// With Bit, Input chooses discrete inputs over coils; without it, input registers over holding
// registers. The mask applies to registers only and is ignored for bits.
int TMBMasterRTU::ReadObjects(bool Input, bool Bit, quint8 SlaveID, quint16 StartAddress,
                              quint16 Count, quint16* Buffer, quint16 AMaxRegsInBlock,
                              quint64 Mask)
{
    if (Bit)
        return ReadBits(Input, SlaveID, StartAddress, Count, Buffer, AMaxRegsInBlock);
    return ReadRegisters(Input, SlaveID, StartAddress, Count, Buffer, AMaxRegsInBlock, Mask);
}

// Sends a single-register write directly: it neither tries function 16 first nor changes what
// SetSingleWrites has recorded for the device.
int TMBMasterRTU::WriteHR(quint8 SlaveID, quint16 RegAddress, quint16 Value)
{
    if (!FPortOpened)
        return -1;
    return Said(Call(FLib->writeHR, Handle(FMBMaster), SlaveID, RegAddress, Value));
}

// Writes a register that changes the device's speed. A device that switches at once may answer at
// the new speed and so be missed at the old one, which is why a timeout is followed by reading the
// register at NewBaudrate. If that succeeds, the result is mbsDone and PresetData holds the value
// read.
int TMBMasterRTU::WriteBaudrateSR(quint8 SlaveID, quint16 RegAddress, quint16& PresetData,
                                  int NewBaudrate)
{
    if (!FPortOpened)
        return -1;
    int status = Said(Call(FLib->writeHRs, Handle(FMBMaster), SlaveID, RegAddress, quint16(1),
                           static_cast<const quint16*>(&PresetData)));
    // Success and errors other than a timeout are final; the speed has not been touched by then.
    if (status != mbsTimeout)
        return status;
    // The line goes back to this speed even when the device answered at the new one, so the caller
    // has to switch over itself. The speed must have been set through this master before, or there
    // is none to return to.
    const int oldSpeed = FMBSpeed;
    if (SetMBSpeed(NewBaudrate) == 0) {
        status = ReadHRs(SlaveID, RegAddress, 1, &PresetData);
        SetMBSpeed(oldSpeed);
    }
    return status;
}

int TMBMasterRTU::ReadReportSlaveID(quint8 SlaveID, std::unique_ptr<TReportSlave>& ReportSlave)
{
    if (!FPortOpened)
        return -1;
    // An earlier record is dropped before the request, so after a failed one the pointer is empty
    // instead of out of date.
    ReportSlave.reset();
    // Zeroed first, so bytes the library does not fill read as 0.
    quint8 buffer[sizeof(TReportSlaveIDR)] = {};
    const int status = Said(Call(FLib->readReportSlaveID, Handle(FMBMaster), SlaveID, buffer));
    if (status != mbsDone)
        return status;
    // Build and serial number halves arrive most significant byte first.
    for (const int offset : {25, 27, 9}) {
        // Copied through a variable because the offsets are odd, where direct access to a 16-bit
        // value may be misaligned.
        quint16 v;
        std::memcpy(&v, buffer + offset, sizeof v);
        v = SwapBytes(v);
        std::memcpy(buffer + offset, &v, sizeof v);
    }
    TReportSlaveIDR record;
    std::memcpy(&record, buffer, sizeof record);
    ReportSlave = std::make_unique<TReportSlave>(record);
    return status;
}

int TMBMasterRTU::ReadDeviceIdentification(quint8 SlaveID, bool Regular, TDeviceIdObjects& Objects)
{
    // Cleared before the port is checked, so a failed call cannot leave another device's objects
    // behind.
    Objects.clear();
    if (!FPortOpened)
        return -1;
    std::vector<mb_device_object> objects(MB_DEVICE_ID_OBJECTS);
    int count = 0;
    const int status = Said(Call(FLib->readDeviceId, Handle(FMBMaster), SlaveID,
                                 Regular ? MB_DEVICE_ID_REGULAR : MB_DEVICE_ID_BASIC, objects.data(),
                                 int(objects.size()), &count));
    if (status != mbsDone)
        return status;
    // Only the first count entries were filled in. The length goes along with each value, so the
    // text needs no terminating zero.
    for (int k = 0; k < count; ++k)
        Objects.emplace_back(objects[size_t(k)].id,
                             QString::fromUtf8(objects[size_t(k)].value, objects[size_t(k)].length));
    return status;
}

int TMBMasterRTU::Diagnostics(quint8 SlaveID, quint16 SubFunction, quint16 Data, quint16& Answer)
{
    if (!FPortOpened)
        return -1;
    return Said(Call(FLib->readDiagnostic, Handle(FMBMaster), SlaveID, SubFunction, Data, &Answer));
}

int TMBMasterRTU::SendPDU(quint8 SlaveID, const QByteArray& Pdu, QByteArray& Answer)
{
    Answer.clear();
    if (!FPortOpened)
        return -1;
    QByteArray room(MB_MAX_PDU, '\0');
    int length = 0;
    const int status = Said(Call(FLib->sendPDU, Handle(FMBMaster), SlaveID,
                                 reinterpret_cast<const uint8_t*>(Pdu.constData()), int(Pdu.size()),
                                 reinterpret_cast<uint8_t*>(room.data()), int(room.size()), &length));
    // Cut to the reported length whatever the status, so Answer is empty if the library reported
    // none.
    Answer = room.left(length);
    return status;
}

// Puts the record together from three reads. Only the firmware part decides the result; when the
// serial number or the rest cannot be read, those fields become 0 and the call still succeeds.
int TMBMasterRTU::ReadHiRegsDevInfo(quint8 SlaveID, std::unique_ptr<THiRegsDevInfo>& HiRegsDevInfo,
                                    quint16 AMaxRegsInBlock)
{
    if (!FPortOpened)
        return -1;
    HiRegsDevInfo.reset();
    // The first seven words follow THiRegsDevInfoR: 0 to 2 are the serial number and the Modbus
    // ID, 3 and 4 the version and build, 5 and 6 the channels and the data memory.
    quint16 regs[14] = {};
    const quint16 block = BlockSize(AMaxRegsInBlock);
    const int status = ReadBlocks(SlaveID, IdentificationRegisters::Firmware, IdentificationRegisters::FirmwareCount, regs + 3, block, 0);
    if (status != mbsDone)
        return status;
    // A read that failed after its first block may have left some words here, so the whole part is
    // cleared to keep a half-read number out of the record.
    if (ReadBlocks(SlaveID, IdentificationRegisters::SerialNumber, IdentificationRegisters::SerialCount, regs, block, 0) != mbsDone)
        std::fill(regs, regs + 3, 0);
    if (ReadBlocks(SlaveID, IdentificationRegisters::Rest, IdentificationRegisters::RestCount, regs + 5, block, 0) != mbsDone)
        std::fill(regs + 5, regs + 7, 0);
    THiRegsDevInfoR record;
    // Takes 14 bytes, the first seven words. On a little-endian machine the low byte of word 3
    // becomes the minor version and the high byte the major one: 0x0112 gives major 0x01 and minor
    // 0x12.
    std::memcpy(&record, regs, sizeof record);
    HiRegsDevInfo = std::make_unique<THiRegsDevInfo>(record);
    return status;
}

// Ask this right after a request that returned mbsException, as WriteBlock does, before another
// request uses the handle.
int TMBMasterRTU::GetLastExceptionCode()
{
    return FPortOpened ? Call(FLib->getLastExceptionCode, Handle(FMBMaster)) : -1;
}

quint16 TMBMasterRTU::SwapBytes(quint16 Data)
{
    // Gives 0, not the unchanged value, when no port is open or the library has no swap.
    return FPortOpened && FLib->swap ? FLib->swap(Data) : 0;
}

