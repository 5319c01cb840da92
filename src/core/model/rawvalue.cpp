/*
 * Holds a register value as a kind plus either 64 bits or a byte array. Integers get their bits in
 * Make alone, which cuts them to the kind's width and extends them; the conversions and the
 * comparison rely on this and read FBits without masking. FromVariant goes through Make as well.
 */
#include "core/model/rawvalue.h"

TRawValue TRawValue::Make(TRawKind kind, quint64 bits)
{
    TRawValue v;
    v.FKind = kind;
    switch (kind) {
    case TRawKind::Signed16:
        // The inner cast drops the upper bits and the next one copies the sign: 0xFFFF becomes -1
        // with all 64 bits set, while Unsigned16 keeps 65535.
        v.FBits = quint64(qint64(qint16(bits)));
        break;
    case TRawKind::Unsigned16:
        v.FBits = quint16(bits);
        break;
    case TRawKind::Signed32:
        v.FBits = quint64(qint64(qint32(bits)));
        break;
    case TRawKind::Unsigned32:
        v.FBits = quint32(bits);
        break;
    case TRawKind::Signed64:
    case TRawKind::Unsigned64:
        v.FBits = bits;
        break;
    case TRawKind::Empty:
    case TRawKind::Stream:
        // A fresh value is returned because v already carries the kind asked for.
        return TRawValue();
    }
    return v;
}

TRawValue TRawValue::MakeStream(const QByteArray& bytes)
{
    // A stream of no bytes is still a stream, so IsEmpty is false for it.
    TRawValue v;
    v.FKind = TRawKind::Stream;
    v.FStream = bytes;
    return v;
}

TRawValue TRawValue::FromVariant(const QVariant& value)
{
    // The stored type decides and nothing is converted: a string "5", a bool or a double gives an
    // empty value.
    switch (value.typeId()) {
    case QMetaType::Short:
        return Make(TRawKind::Signed16, quint64(value.toLongLong()));
    case QMetaType::UShort:
        return Make(TRawKind::Unsigned16, value.toULongLong());
    case QMetaType::Int:
        return Make(TRawKind::Signed32, quint64(value.toLongLong()));
    case QMetaType::UInt:
        return Make(TRawKind::Unsigned32, value.toULongLong());
    case QMetaType::LongLong:
        return Make(TRawKind::Signed64, quint64(value.toLongLong()));
    case QMetaType::ULongLong:
        return Make(TRawKind::Unsigned64, value.toULongLong());
    default:
        return TRawValue();
    }
}

bool TRawValue::IsSigned() const
{
    return FKind == TRawKind::Signed16 || FKind == TRawKind::Signed32 || FKind == TRawKind::Signed64;
}

qint64 TRawValue::ToInt64() const
{
    return IsInteger() ? qint64(FBits) : 0;
}

quint64 TRawValue::ToUInt64() const
{
    return IsInteger() ? FBits : 0;
}

double TRawValue::ToDouble() const
{
    // A double holds integers exactly up to 2^53; larger ones may be rounded.
    return IsSigned() ? double(qint64(FBits)) : double(ToUInt64());
}

QString TRawValue::ToString() const
{
    if (FKind == TRawKind::Stream)
        return QString::fromLatin1(FStream);
    if (!IsInteger())
        return QString();
    return IsSigned() ? QString::number(qint64(FBits)) : QString::number(FBits);
}

QVariant TRawValue::ToVariant() const
{
    switch (FKind) {
    case TRawKind::Signed16:
    case TRawKind::Unsigned16:
    case TRawKind::Signed32:
        // Unsigned16 fits an int as well. Back through FromVariant a 16-bit kind returns as
        // Signed32, yet still compares equal.
        return QVariant(int(qint64(FBits)));
    case TRawKind::Unsigned32:
        return QVariant(uint(FBits));
    case TRawKind::Signed64:
        return QVariant(qint64(FBits));
    case TRawKind::Unsigned64:
        return QVariant(quint64(FBits));
    case TRawKind::Stream:
        return QVariant(FStream);
    case TRawKind::Empty:
        break;
    }
    return QVariant();
}

bool TRawValue::operator==(const TRawValue& other) const
{
    // Empty values have zero bits, so without this test an empty value would equal the integer 0.
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() && other.IsEmpty();
    if (FKind == TRawKind::Stream || other.FKind == TRawKind::Stream)
        return FKind == other.FKind && FStream == other.FStream;
    // A negative signed value never equals an unsigned one with the same bits.
    const bool negative = IsSigned() && qint64(FBits) < 0;
    // Signed16 -1 and the largest Unsigned64 have the same bits, and only the sign tells them
    // apart; Signed16 5 and Unsigned32 5 are equal.
    const bool otherNegative = other.IsSigned() && qint64(other.FBits) < 0;
    return negative == otherNegative && FBits == other.FBits;
}
