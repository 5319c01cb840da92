#pragma once
#include "core/model/rawvalue.h"

enum TRegFormat : quint8 {
    rfUndefined,
    rfList,
    rfSigned16,
    rfUnsigned16,
    rfSigned32,
    rfUnsigned32,
    rfSigned48,
    rfUnsigned48,
    rfSigned64,
    rfUnsigned64,
    rfStream,
    rfCheckList,
    rfU2x1000_U1_U1,
    rfU1x1000_U1_U1,
    // IEEE 754 numbers of other makers' devices; the raw value holds their bits (unsigned 32
    // and 64 bits), so templates and comparisons treat them as any other value.
    rfFloat32,
    rfFloat64,
};
constexpr int RegFormatCount = rfFloat64 + 1;

constexpr bool IsFloatFormat(TRegFormat format)
{
    return format == rfFloat32 || format == rfFloat64;
}

// "rfSigned16", ...
QString RegFormatName(TRegFormat format);
// A format ordinal from the catalogue or a script; ordinals beyond the last are rfUndefined.
TRegFormat RegFormatFromOrdinal(qint64 ordinal);

// The kind of raw value a format carries as read from the bus (rfUndefined reads as signed).
TRawKind ReadKindOf(TRegFormat format);
// The kind of raw value a typed value is turned into (rfUndefined writes as unsigned);
// Empty for rfStream.
TRawKind WriteKindOf(TRegFormat format);
