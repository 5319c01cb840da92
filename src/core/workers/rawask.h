#pragma once
#include "core/model/registers.h"

#include <vector>

enum TDevOperation { doReadInfo, doReadSelected, doReadAll, doWriteSelected, doWriteAll, doLogicTest, doDoCommands };
enum TAskType { atTriggerControl, atRead, atWrite };

using TRegTypeIDs = std::vector<qint32>;
// Register values of a request, first register first. It holds as many registers as the request
// covers (a merged request up to 127), not a fixed 50.
using TBuffer = std::vector<quint16>;

// One Modbus request.
struct TRawAsk
{
    qint32 RegTypeID = -1;
    quint16 RegNo = 0;
    quint64 Mask = 0;
    quint16 Count = 0;
    bool Separated = false;
    qint32 Status = -1;
    qint32 Exception = 0;
    TBuffer Buffer;
    TRegTypeIDs DoIfRegTypeIDsOK;
    TAskType AskType = atTriggerControl;
    bool Input = false; // input registers (function 4), or with Bit discrete inputs
    bool Bit = false;   // coils or discrete inputs: Count bits, Buffer one 0 or 1 each
    // The line's own registers (address, baud rate, data format) of our device types: they are
    // written alone and the line follows them. Another maker's register at those addresses is
    // an ordinary register.
    bool LineRegister = false;
    // For a merged request: the input requests it carries, [InputFrom, InputTo) of the list it
    // was merged from. Registers sharing an address (bit fields) make the address alone ambiguous.
    size_t InputFrom = 0;
    size_t InputTo = 0;
};
using TRawAsks = std::vector<TRawAsk>;

TRawAsk MakeRawAsk(qint32 RegTypeID, quint16 RegNo, TAskType AskType, const TRegTypeIDs& DoIfRegTypeIDsOK,
                   const TBuffer& Buffer, bool Separated, quint16 Count, quint64 Mask);

// The 64-bit image of a raw value as the registers carry it: 48-bit formats send their low
// 48 bits (the number shown is the number on the device), the decimal-packed formats their parts.
quint64 ValueImage(const TRawValue& raw, TRegFormat format);
// The raw value of a format from the image of the registers read (the last four count). The
// 48-bit formats take the low three words, rfSigned48 sign-extended. rfStream has none.
TRawValue RawFromImage(quint64 image, TRegFormat format);
// Count register values of an image, most significant first.
TBuffer BufferFromImage(quint64 image, quint16 count);
quint64 ImageFromBuffer(const TBuffer& buffer, quint16 count);
// The register values that carry a raw value of the register, in the register's word order.
TBuffer RegisterWords(const TRegister& reg, const TRawValue& raw);
// The raw value of the register from the values read, first register first.
TRawValue RegisterValue(const TRegister& reg, const TBuffer& words);
// The request reading or writing the register's value (with the words of value).
TRawAsk RegisterAsk(const TRegister& reg, const TRawValue& value);

// One request per register taking part in the operation (Part of building a device worker).
TRawAsks SetRegsToRaw(TDevOperation operation, const TRegisters& InRegs, bool CurrentValue);
// The requests' statuses and values into the registers (on the GUI thread, after the run).
void GetRegsFromRaw(TDevOperation operation, const TRawAsks& InRawAsks, TRegisters& OutRegs, bool CurrentValue);

// Neighbouring requests joined into blocks of at most the block size (0 counts as 16, 127 and
// more as 127); registers 32 and 34, masked and separated requests and gaps break a block.
TRawAsks MergeRawAsks(const TRawAsks& input, int blockSize);
// The same for reading: only gaps, separated requests and the block size break a block. Reading
// the line's registers or a bit field inside a block changes nothing on the device, and bit
// fields sharing a register (or requests sharing registers) are read once.
TRawAsks MergeReadAsks(const TRawAsks& input, int blockSize);
// The merged results back into the requests they were built from; a masked request read
// within an unmasked block keeps only its bits.
void SplitRawAsks(const TRawAsks& merged, TRawAsks& input);
