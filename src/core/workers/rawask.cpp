#include "core/workers/rawask.h"
#include "core/base/deviceconventions.h"
#include "core/app/appsettings.h"
#include "core/modbus/mbmasterrtu.h"
#include "core/model/device.h"

#include <algorithm>

TRawAsk MakeRawAsk(qint32 RegTypeID, quint16 RegNo, TAskType AskType, const TRegTypeIDs& DoIfRegTypeIDsOK,
                   const TBuffer& Buffer, bool Separated, quint16 Count, quint64 Mask)
{
    TRawAsk ask;
    ask.RegTypeID = RegTypeID;
    ask.RegNo = RegNo;
    ask.AskType = AskType;
    ask.DoIfRegTypeIDsOK = DoIfRegTypeIDsOK;
    ask.Buffer = Buffer;
    // Pads a short buffer with zeros and cuts a long one, so the buffer has exactly Count words.
    ask.Buffer.resize(Count, 0);
    ask.Separated = Separated;
    ask.Count = Count;
    ask.Mask = Mask;
    // Judged by the register number alone; RegisterAsk() withdraws the mark where input registers
    // or user types are concerned.
    ask.LineRegister = RegNo == LineRegisters::Address || RegNo == LineRegisters::Baudrate ||
                       RegNo == LineRegisters::DataFormat;
    return ask;
}

namespace {
constexpr quint64 Mask48 = 0xFFFFFFFFFFFFULL;
}

quint64 ValueImage(const TRawValue& raw, TRegFormat format)
{
    // The masks below cut whatever lies above the value's width, such as the sign extension of a
    // negative number, so that it cannot spill into further registers.
    const quint64 v = raw.ToUInt64();
    switch (raw.Kind()) {
    case TRawKind::Signed16:
    case TRawKind::Unsigned16:
        return v & 0xFFFF;
    case TRawKind::Signed32:
    case TRawKind::Unsigned32:
        return v & 0xFFFFFFFF;
    case TRawKind::Signed64:
        return format == rfSigned48 ? v & Mask48 : v;
    case TRawKind::Unsigned64: {
        if (format == rfUnsigned48)
            return v & Mask48;
        if (format != rfU2x1000_U1_U1 && format != rfU1x1000_U1_U1)
            return v;
        // Splits a decimal-packed number into its parts: 12034005 gives q = 12 and r = 34005, then
        // 34 and 5, so the image is 0x0000000C00220005.
        quint64 q = v / 1000000;
        const quint64 r = v - q * 1000000;
        // This format has one register for the top part, the other one two.
        if (format == rfU1x1000_U1_U1)
            q &= 0xFFFF;
        return (q << 32) | ((r / 1000) << 16) | (r % 1000);
    }
    case TRawKind::Empty:
    case TRawKind::Stream:
        break;
    }
    return 0;
}

TRawValue RawFromImage(quint64 image, TRegFormat format)
{
    switch (format) {
    case rfUndefined:
    case rfSigned16:
        return TRawValue::Make(TRawKind::Signed16, image);
    case rfList:
    case rfUnsigned16:
    case rfCheckList:
        return TRawValue::Make(TRawKind::Unsigned16, image);
    case rfSigned32:
        return TRawValue::Make(TRawKind::Signed32, image);
    case rfUnsigned32:
    case rfFloat32:
        return TRawValue::Make(TRawKind::Unsigned32, image);
    case rfSigned48: // sign-extended from bit 47
        // The left shift moves bit 47 to the sign position and the signed right shift copies it
        // down, so 0xFFFFFFFFFFFF becomes -1.
        return TRawValue::Make(TRawKind::Signed64, quint64(qint64(image << 16) >> 16));
    case rfUnsigned48:
        return TRawValue::Make(TRawKind::Unsigned64, image & Mask48);
    case rfSigned64:
        return TRawValue::Make(TRawKind::Signed64, image);
    case rfUnsigned64:
    case rfFloat64:
        return TRawValue::Make(TRawKind::Unsigned64, image);
    case rfU2x1000_U1_U1:
        // The reverse of the packing in ValueImage(): the parts 12, 34 and 5 give 12034005 again.
        return TRawValue::Make(TRawKind::Unsigned64,
                               (image >> 32) * 1000000 + ((image >> 16) & 0xFFFF) * 1000 + (image & 0xFFFF));
    case rfU1x1000_U1_U1:
        return TRawValue::Make(TRawKind::Unsigned64,
                               ((image >> 32) & 0xFFFF) * 1000000 + ((image >> 16) & 0xFFFF) * 1000 + (image & 0xFFFF));
    case rfStream:
        break;
    }
    return TRawValue();
}

TBuffer BufferFromImage(quint64 image, quint16 count)
{
    TBuffer buffer(count, 0);
    for (int k = 0; k < count; ++k) {
        const int word = count - 1 - k;
        // With count 2, image 0x12345678 becomes 0x1234, 0x5678. Words beyond the fourth are zero
        // without a shift, since shifting a 64-bit value by 64 or more is undefined.
        buffer[k] = word < 4 ? quint16(image >> (16 * word)) : 0;
    }
    return buffer;
}

quint64 ImageFromBuffer(const TBuffer& buffer, quint16 count)
{
    quint64 image = 0;
    // For a count of 6 this starts at index 2, as only four words fit the image. A buffer shorter
    // than count ends the loop early.
    for (int k = std::max(0, count - 4); k < count && k < int(buffer.size()); ++k)
        image = (image << 16) | buffer[k];
    return image;
}

TBuffer RegisterWords(const TRegister& reg, const TRawValue& raw)
{
    TBuffer words = BufferFromImage(ValueImage(raw, reg.GetRegFormat()), reg.RegCount);
    ApplyWordOrder(words, reg.WordOrder);
    return words;
}

TRawValue RegisterValue(const TRegister& reg, const TBuffer& words)
{
    TBuffer ordered(words.begin(), words.begin() + std::min<size_t>(words.size(), reg.RegCount));
    ApplyWordOrder(ordered, reg.WordOrder);
    return RawFromImage(ImageFromBuffer(ordered, quint16(ordered.size())), reg.GetRegFormat());
}

TRawAsk RegisterAsk(const TRegister& reg, const TRawValue& value)
{
    TRawAsk ask = MakeRawAsk(reg.RegTypeID, reg.RegNo, atTriggerControl, {},
                             RegisterWords(reg, value), reg.Separated, reg.RegCount, reg.Mask);
    ask.Input = reg.Input;
    ask.Bit = reg.Bit;
    const TDevice* device = reg.Device();
    ask.LineRegister = ask.LineRegister && !reg.Input && !reg.Bit && !(device && device->IsUserType());
    return ask;
}

namespace {
bool isReading(TDevOperation op)
{
    return op == doReadSelected || op == doReadAll;
}

bool isWriting(TDevOperation op)
{
    return op == doWriteSelected || op == doWriteAll;
}

bool takesPart(TDevOperation op, const TRegister& r, const TRawValue& value)
{
    if (!r.Exists || (r.IsHidden() && r.IsExcludeWhenHidden()))
        return false;
    if (isWriting(op) && (r.IsReadOnly() || value.IsEmpty()))
        return false;
    if (isReading(op)) {
        // Without settings, read-only registers are shown and therefore read.
        const bool showReadOnly = AppSettings() ? AppSettings()->ShowReadOnlyRegs.load() : true;
        if ((!showReadOnly && !r.IsIncludeReadOnly()) || r.IsWriteOnly())
            return false;
    }
    // Applies to the selected operations only; the others take unchanged registers as well.
    if ((op == doReadSelected || op == doWriteSelected) && !r.Changed())
        return false;
    return true;
}

// A request that must begin a block of its own, or after which a new block must begin.
bool alone(const TRawAsk& a)
{
    return a.LineRegister || a.Mask != 0;
}
} // namespace

TRawAsks SetRegsToRaw(TDevOperation operation, const TRegisters& InRegs, bool CurrentValue)
{
    TRawAsks asks;
    for (int i = 0; i < InRegs.Count(); ++i) {
        const TRegister& r = InRegs.Items(i);
        const TRawValue& value = CurrentValue ? r.CurrentRawValue() : r.DeviceRawValue();
        if (!takesPart(operation, r, value))
            continue;
        asks.push_back(RegisterAsk(r, value));
    }
    return asks;
}

void GetRegsFromRaw(TDevOperation operation, const TRawAsks& InRawAsks, TRegisters& OutRegs, bool CurrentValue)
{
    for (const TRawAsk& ask : InRawAsks) {
        TRegister* r = OutRegs.FindRegisterByRegTypeID(ask.RegTypeID);
        if (!r || ((operation == doReadSelected || operation == doWriteSelected) && !r->Changed()))
            continue;
        // Status is stored for failed requests too, while the value is replaced only after
        // mbsDone. A leftover exception code is cleared when the new status is not an exception.
        r->LastOpStatus = ask.Status;
        r->LastOpException = ask.Status == mbsException ? ask.Exception : 0;
        if (ask.Status != mbsDone)
            continue;
        const TRawValue value = RegisterValue(*r, ask.Buffer);
        if (value.IsEmpty())
            continue;
        if (CurrentValue)
            r->SetCurrentRawValue(value);
        else
            r->SetDeviceRawValue(value);
    }
}

TRawAsks MergeRawAsks(const TRawAsks& input, int blockSize)
{
    const int B = blockSize <= 0 ? 16 : std::min(blockSize, 127);
    TRawAsks merged;
    bool startNew = true;
    for (size_t i = 0; i < input.size(); ++i) {
        const TRawAsk& ask = input[i];
        if (!startNew && merged.back().Count + ask.Count <= B) {
            TRawAsk& last = merged.back();
            last.Count = quint16(last.Count + ask.Count);
            last.Buffer.insert(last.Buffer.end(), ask.Buffer.begin(), ask.Buffer.begin() + std::min<size_t>(ask.Count, ask.Buffer.size()));
            last.Buffer.resize(last.Count, 0);
            last.InputTo = i + 1;
        } else {
            TRawAsk copy = ask;
            copy.Status = -1;
            copy.Buffer.resize(copy.Count, 0);
            copy.InputFrom = i;
            copy.InputTo = i + 1;
            merged.push_back(copy);
        }
        startNew = alone(ask);
        if (i + 1 < input.size()) {
            const TRawAsk& next = input[i + 1];
            startNew = startNew || next.RegNo != ask.RegNo + ask.Count || alone(next) ||
                       next.Separated || next.Input != ask.Input || next.Bit != ask.Bit;
        }
    }
    return merged;
}

TRawAsks MergeReadAsks(const TRawAsks& input, int blockSize)
{
    const int B = blockSize <= 0 ? 16 : std::min(blockSize, 127);
    TRawAsks merged;
    for (size_t i = 0; i < input.size(); ++i) {
        const TRawAsk& ask = input[i];
        if (!merged.empty()) {
            TRawAsk& last = merged.back();
            const int end = last.RegNo + last.Count;
            const int newEnd = std::max(end, ask.RegNo + ask.Count);
            // Within or right after the block: no register read that nobody asked for.
            if (!ask.Separated && ask.Input == last.Input && ask.Bit == last.Bit && ask.RegNo >= last.RegNo &&
                ask.RegNo <= end && newEnd - last.RegNo <= B) {
                last.Count = quint16(newEnd - last.RegNo);
                last.Buffer.resize(last.Count, 0);
                last.InputTo = i + 1;
                continue;
            }
        }
        TRawAsk block = ask;
        block.Status = -1;
        block.Mask = 0; // the bits are kept when the block is split
        block.Buffer.assign(block.Count, 0);
        block.InputFrom = i;
        block.InputTo = i + 1;
        merged.push_back(block);
    }
    return merged;
}

void SplitRawAsks(const TRawAsks& merged, TRawAsks& input)
{
    for (const TRawAsk& block : merged)
        for (size_t i = block.InputFrom; i < block.InputTo && i < input.size(); ++i) {
            TRawAsk& ask = input[i];
            if (block.Status == mbsDone || block.Status == mbsAnswerCorrect) {
                const int offset = ask.RegNo - block.RegNo;
                ask.Buffer.assign(ask.Count, 0);
                for (int k = 0; k < ask.Count && offset + k < int(block.Buffer.size()); ++k) {
                    ask.Buffer[k] = block.Buffer[offset + k];
                    // As the master keeps a masked read's bits: the last four registers carry
                    // the mask's words, most significant first.
                    if (const int word = ask.Count - 1 - k; ask.Mask != 0 && block.Mask == 0 && word < 4)
                        ask.Buffer[k] &= quint16(ask.Mask >> (16 * word));
                }
                ask.Status = block.Status;
            } else if (block.Status == mbsAddressTaken) {
                ask.Status = mbsAddressTaken;
            }
        }
}
