#pragma once
// The texts of the raw register view: a register range as the device gives it, each register as
// unsigned, signed and hexadecimal 16-bit value, and the 32-bit value it starts together with
// the next register in both word orders. The register map file of a range.
#include "core/workers/rawreadthr.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum TRawColumn
{
    rcAddress,
    rcAddressHex,
    rcUnsigned,
    rcSigned,
    rcHex,
    rcU32, // highest word first (big-endian)
    rcS32,
    rcF32,
    rcU32Ws, // lowest word first (word-swapped)
    rcS32Ws,
    rcF32Ws,
    rcNote,
    RawColumnCount
};

// The column's title ("u32 (hi-lo)").
QString RawColumnTitle(int column);
// Short names for machine-readable output ("u32", "u32ws", "note").
QString RawColumnKey(int column);

// A row's texts in column order, from the register's word and the next register's (none when
// it is missing or there is none): the 32-bit cells stay empty without the next word. Without
// a word of its own the value cells stay empty; the note is the caller's.
QStringList RawWordTexts(quint16 address, std::optional<quint16> word, std::optional<quint16> next);
// The row of a register read: a missing register shows "—" in its value cells and says so in
// its note, a failed one gives the error there; next is the register that follows in the range.
QStringList RawRowTexts(const TRawRegister& reg, const TRawRegister* next);
// A float32 for the view: shortest text that reads back as the same float, "NaN", "inf", "-inf".
QString RawFloatText(float value);

// A register value as the user types it: decimal 0..65535, negative down to -32768 (the signed
// 16-bit value), or 0x hexadecimal up to 0xFFFF. None when it is no such value.
std::optional<quint16> RawValueFromText(const QString& text);

// The start of a register map of the range, as CSV (address,kind,name,format,unit,decimals,
// access,min,max,values,description): one u16 row per register read, named by its address,
// writable when it is a holding register; a bit row per coil or discrete input (bit).
QByteArray RawRegisterMapCsv(const std::vector<TRawRegister>& regs, bool input, bool bit = false);
