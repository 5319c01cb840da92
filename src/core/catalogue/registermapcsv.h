#pragma once
// Register maps of other makers' devices as CSV files: read into checked rows (no database
// involved), and written back. A row's limits are raw values in the row's decimal scale, as the
// catalogue keeps them.
#include "core/model/wordorder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

// A refused map: the file's line (1 = the header; 0 when the fault is not a line's) and why.
class ERegisterMapError : public std::runtime_error
{
public:
    ERegisterMapError(int line, const QString& reason);
    int Line() const { return FLine; }
    QString Reason() const { return FReason; }

private:
    int FLine;
    QString FReason;
};

// The value formats of a map, in their CSV spelling's order: u16 s16 u32 s32 u64 s64 f32 f64,
// and bit, the one format of coils and discrete inputs.
enum class TMapFormat { U16, S16, U32, S32, U64, S64, F32, F64, Bit };

// 16-bit registers a value of the format spans.
int MapFormatRegisters(TMapFormat format);
bool MapFormatIsFloat(TMapFormat format);
// The raw range of the format: what a register without limits takes (floats: all of qint64).
std::pair<qint64, qint64> MapFormatRange(TMapFormat format);

struct TRegisterMapItem
{
    qint64 Value = 0; // the 16-bit pattern on the wire (an s16 list's -1 is 65535)
    QString Text;
};

struct TRegisterMapRow
{
    int Line = 0; // where the row starts in the file
    quint16 Address = 0;
    bool Input = false; // an input register, or with Bit a discrete input
    bool Bit = false;   // a coil or a discrete input
    QString Name;
    TMapFormat Format = TMapFormat::U16;
    TWordOrder WordOrder = woABCD;
    QString Unit;
    int Decimals = 0;
    bool ReadOnly = false;
    qint64 Min = 0, Max = 0; // raw: the value shown times 10^Decimals
    // A value list (u16 and s16 only); a bit's names its two states, 0 and 1.
    std::vector<TRegisterMapItem> Values;
    QString Description;
};

struct TRegisterMap
{
    std::vector<TRegisterMapRow> Rows;
};

// The greatest number of decimal places a row may have.
constexpr int MaxMapDecimals = 9;

// Reads and checks a whole file (UTF-8, an optional BOM, comma or semicolon separated as the
// header shows, CRLF or LF, fields quoted with double quotes). Throws ERegisterMapError for the
// first fault; a map without registers is refused.
TRegisterMap ParseRegisterMap(const QByteArray& data);

// The map as CSV: the header, a row per register, comma-separated, fields quoted where needed,
// UTF-8 with CRLF line ends. Empty cells for natural limits and default settings.
QByteArray WriteRegisterMap(const TRegisterMap& map);

// Why a text the catalogue would change when showing it cannot be stored as it is (its braced
// expressions, "#column" references, "\n" escapes and "@RD1"-style tokens); empty when it is
// safe. withReferences: the text also goes through the expressions (register names and
// descriptions), not only through the token expansion.
QString CatalogueTextProblem(const QString& text, bool withReferences);
