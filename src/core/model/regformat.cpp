/*
 * Maps register formats to their names and to the kind of raw value that carries them, and turns a
 * number back into a format. A number outside the enum ends in a fallback: its digits, rfUndefined
 * or Empty.
 */
#include "core/model/regformat.h"

namespace {
// Indexed by the format's number, so the order must follow the enum.
const char* const names[RegFormatCount] = {
    "rfUndefined", "rfList",       "rfSigned16",   "rfUnsigned16", "rfSigned32",
    "rfUnsigned32", "rfSigned48",  "rfUnsigned48", "rfSigned64",   "rfUnsigned64",
    "rfStream",    "rfCheckList", "rfU2x1000_U1_U1", "rfU1x1000_U1_U1",
    "rfFloat32",   "rfFloat64"};
}

QString RegFormatName(TRegFormat format)
{
    return format < RegFormatCount ? QString::fromLatin1(names[format]) : QString::number(int(format));
}

TRegFormat RegFormatFromOrdinal(qint64 ordinal)
{
    // The range is checked before the cast, as the enum holds 8 bits: 258 would otherwise become
    // 2, rfSigned16.
    return ordinal >= 0 && ordinal < RegFormatCount ? TRegFormat(ordinal) : rfUndefined;
}

TRawKind ReadKindOf(TRegFormat format)
{
    switch (format) {
    case rfUndefined:
    case rfSigned16:
        return TRawKind::Signed16;
    case rfList:
    case rfUnsigned16:
    case rfCheckList:
        return TRawKind::Unsigned16;
    case rfSigned32:
        return TRawKind::Signed32;
    case rfUnsigned32:
    case rfFloat32:
        return TRawKind::Unsigned32;
    // The 48-bit formats share the 64-bit kinds.
    case rfSigned48:
    case rfSigned64:
        return TRawKind::Signed64;
    case rfUnsigned48:
    case rfUnsigned64:
    case rfU2x1000_U1_U1:
    case rfU1x1000_U1_U1:
    case rfFloat64:
        return TRawKind::Unsigned64;
    case rfStream:
        break;
    }
    return TRawKind::Empty;
}

TRawKind WriteKindOf(TRegFormat format)
{
    return format == rfUndefined ? TRawKind::Unsigned16 : ReadKindOf(format);
}
