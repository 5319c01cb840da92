#pragma once
// The texts of the raw register view: a register range as the device gives it, each register as
// unsigned, signed and hexadecimal 16-bit value, and the value of a wider reading (f32, u32, ...)
// that starts there, in each of the four word and byte orders, with the readings that look
// plausible marked. The register map file of a range.
#include "core/catalogue/registermapcsv.h"
#include "core/model/wordorder.h"
#include "core/workers/rawreadthr.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

enum TRawColumn
{
    rcAddress,
    rcAddressHex,
    rcModicon, // the address as data sheets print it: 40001, 30001, 00001, 10001
    rcUnsigned,
    rcSigned,
    rcHex,
    // The reading that starts at the register, in each order (rcABCD + TWordOrder).
    rcABCD,
    rcCDAB,
    rcBADC,
    rcDCBA,
    rcNote,
    RawColumnCount
};

// The wider readings the view offers: u32, s32, f32, u64, s64, f64.
bool IsRawReading(TMapFormat format);

// The column's title ("f32 CDAB" for reading f32).
QString RawColumnTitle(int column, TMapFormat reading = TMapFormat::F32);
// Short names for machine-readable output ("u16", "cdab", "note").
QString RawColumnKey(int column);

// A row's texts in column order, from the register's word and the words that follow it without
// a gap (as many as there are): a reading's cells stay empty without enough words. Without a word
// of its own the value cells stay empty; the note is the caller's.
QStringList RawWordTexts(quint16 address, std::optional<quint16> word, const std::vector<quint16>& following,
                         TMapFormat reading = TMapFormat::F32, bool input = false, bool bit = false);
// The row of regs[row]: a missing register shows "—" in its value cells and says so in its note,
// a failed one gives the error there. Bits have no wider reading. input and bit name the kind
// of the range (input registers; coils, or with input discrete inputs) for the Modicon address.
QStringList RawRowTexts(const std::vector<TRawRegister>& regs, size_t row, TMapFormat reading = TMapFormat::F32,
                        bool bit = false, bool input = false);
// The same for a register alone (no wider reading).
QStringList RawRowTexts(const TRawRegister& reg);
// A float32 for the view: shortest text that reads back as the same float, "NaN", "inf", "-inf".
QString RawFloatText(float value);

// The reading's bits from its words, in the order, as the value's own (highest byte first).
quint64 RawReadingBits(std::vector<quint16> words, TWordOrder order);
// A reading that could be a device's value by itself: a float finite and 0 or of a magnitude
// from 1e-6 to 1e9, an integer of at most 1e9 either way.
bool RawReadingLooksPlausible(TMapFormat reading, quint64 bits);
// Per row and order: the reading there looks plausible and so does one beside it in the same
// order (the readings a reading's width before and after), or it has none beside it. A device
// keeps one order, so a lone plausible value among implausible neighbours is likely chance.
std::vector<std::array<bool, WordOrderCount>> RawPlausibleReadings(const std::vector<TRawRegister>& regs,
                                                                   TMapFormat reading);

// A register value as the user types it: decimal 0..65535, negative down to -32768 (the signed
// 16-bit value), or 0x hexadecimal up to 0xFFFF. None when it is no such value.
std::optional<quint16> RawValueFromText(const QString& text);

// The start of a register map of the range, as CSV (address,kind,name,format,unit,decimals,
// access,min,max,values,description), each row named by its address and writable when it is a
// holding register: one u16 row per register read, or, with a reading and an order, a row of
// that format and order for each reading of consecutive registers read, from the first one on;
// a bit row per coil or discrete input (bit).
QByteArray RawRegisterMapCsv(const std::vector<TRawRegister>& regs, bool input, bool bit = false,
                             std::optional<std::pair<TMapFormat, TWordOrder>> reading = std::nullopt);
