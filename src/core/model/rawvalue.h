#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>

// The kind of integer a raw register value holds; it follows the register's format.
enum class TRawKind : quint8 { Empty, Signed16, Unsigned16, Signed32, Unsigned32, Signed64, Unsigned64, Stream };

// A register's raw value: empty (no value), an integer of one of the six kinds, or the bytes of a
// stream register. Integers are kept truncated to their kind.
class TRawValue
{
public:
    TRawValue() = default;
    // The low bits of the value that fit the kind, sign-extended for signed kinds.
    static TRawValue Make(TRawKind kind, quint64 bits);
    static TRawValue MakeStream(const QByteArray& bytes);
    // From a script or template value: an integer QVariant keeps its kind (int, uint, qint64,
    // quint64); anything else is empty.
    static TRawValue FromVariant(const QVariant& value);

    bool IsEmpty() const { return FKind == TRawKind::Empty; }
    bool IsInteger() const { return FKind != TRawKind::Empty && FKind != TRawKind::Stream; }
    bool IsSigned() const;
    TRawKind Kind() const { return FKind; }

    qint64 ToInt64() const;   // the integer; 0 when empty or a stream
    quint64 ToUInt64() const; // its 64 bits as unsigned
    double ToDouble() const;
    QByteArray Stream() const { return FStream; }
    // Decimal text, with a minus sign for negative signed values; the bytes of a stream; empty.
    QString ToString() const;
    // The value as a variant of its kind (qint16 and quint16 widen to int, 32 bits to int/uint);
    // empty gives an invalid QVariant.
    QVariant ToVariant() const;

    // Equal when both are empty, or both hold the same number (whatever the kinds), or the same
    // stream bytes.
    bool operator==(const TRawValue& other) const;
    bool operator!=(const TRawValue& other) const { return !(*this == other); }

private:
    TRawKind FKind = TRawKind::Empty;
    quint64 FBits = 0; // sign-extended for signed kinds
    QByteArray FStream;
};
