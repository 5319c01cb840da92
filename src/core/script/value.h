#pragma once
#include <QString>
#include <QVariant>
#include <bit>
#include <limits>
#include <memory>
#include <vector>

// The kinds a script value can hold, in the order of the variant below.
enum class TVarKind : quint8
{
    Empty,
    Null,
    Boolean,
    Integer,
    Int64,
    Double,
    String,
    Array
};

struct TVarArray;

// A script value with the conversions of a Delphi Variant. Arrays have value semantics: copies
// share the elements until one of them is changed. A tagged union rather than std::variant:
// scripts copy numbers all the time, and a number's copy here is two plain moves.
class TValue
{
public:
    TValue() : FKind(TVarKind::Empty), FRaw{} {}
    // A number is written as whole words, the way a copy reads it: a word read back from two
    // smaller writes (a zero, then the number over part of it) stalls the processor.
    TValue(bool v) : FKind(TVarKind::Boolean), FRaw{{quint64(v), 0, 0}} {}
    TValue(qint32 v) : FKind(TVarKind::Integer), FRaw{{quint64(quint32(v)), 0, 0}} {}
    TValue(qint64 v) : FKind(TVarKind::Int64), FRaw{{quint64(v), 0, 0}} {}
    TValue(double v) : FKind(TVarKind::Double), FRaw{{std::bit_cast<quint64>(v), 0, 0}} {}
    TValue(QString v) : FKind(TVarKind::String) { new (&FString) QString(std::move(v)); }
    TValue(std::shared_ptr<TVarArray> v) : FKind(TVarKind::Array)
    {
        new (&FArray) std::shared_ptr<TVarArray>(std::move(v));
    }
    TValue(const TValue& other) : FKind(other.FKind) { copyFrom(other); }
    TValue(TValue&& other) noexcept : FKind(other.FKind) { moveFrom(other); }
    TValue& operator=(const TValue& other)
    {
        if (!owns() && !other.owns()) {
            FKind = other.FKind;
            FRaw = other.FRaw;
        } else if (this != &other) {
            TValue copy(other); // other may live inside the array this value releases
            *this = std::move(copy);
        }
        return *this;
    }
    TValue& operator=(TValue&& other) noexcept
    {
        if (!owns() && !other.owns()) { // numbers: what scripts store all the time
            FKind = other.FKind;
            FRaw = other.FRaw;
            other.FKind = TVarKind::Empty;
            return *this;
        }
        if (this == &other)
            return *this;
        if (owns()) {
            TValue taken(std::move(other)); // other may live inside what this value releases
            release();
            FKind = taken.FKind;
            moveFrom(taken);
        } else {
            FKind = other.FKind;
            moveFrom(other);
        }
        return *this;
    }
    ~TValue() { release(); }

    static TValue Null()
    {
        TValue v;
        v.FKind = TVarKind::Null;
        return v;
    }
    // The smallest integer kind that holds the value.
    static TValue FromInt(qint64 v)
    {
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return TValue(qint32(v));
        return TValue(v);
    }
    // An array with lower bound Low and Count empty elements.
    static TValue NewArray(qint32 low, qint64 count);

    TVarKind Kind() const { return FKind; }
    bool IsEmpty() const { return Kind() == TVarKind::Empty; }
    bool IsNull() const { return Kind() == TVarKind::Null; }
    bool IsString() const { return Kind() == TVarKind::String; }
    bool IsArray() const { return Kind() == TVarKind::Array; }
    bool IsInteger() const { return Kind() == TVarKind::Integer || Kind() == TVarKind::Int64; }

    bool AsBool() const { return FBool; }
    qint32 AsInt32() const { return FInt32; }
    qint64 AsInt64() const { return FInt64; }
    double AsDouble() const { return FDouble; }
    const QString& AsString() const { return FString; }
    const TVarArray& AsArray() const { return *FArray; }
    // The array's elements for change, copied first when another value shares them.
    TVarArray& MutableArray();

    // Conversions as a Variant makes them; each throws EScriptError (type mismatch, overflow)
    // where a Variant raises. Reals become integers rounded half to even.
    bool ToBool() const;
    qint32 ToInt32() const;
    qint64 ToInt64() const
    {
        if (FKind == TVarKind::Integer)
            return FInt32;
        return FKind == TVarKind::Int64 ? FInt64 : otherToInt64();
    }
    double ToDouble() const
    {
        if (FKind == TVarKind::Double)
            return FDouble;
        return FKind == TVarKind::Integer ? FInt32 : otherToDouble();
    }
    QString ToStr() const;
    // The number a value stands for in arithmetic: Empty is 0, True is -1, a numeric string its
    // number. Null stays Null.
    TValue ToNumber() const;

    // Delphi's VarType code (varInteger, varDouble, ...).
    int VarType() const;
    // "Integer", "Double", "String", ...: the kind's name for people.
    QString KindName() const;

    QVariant ToQVariant() const;
    static TValue FromQVariant(const QVariant& v);

private:
    qint64 otherToInt64() const;
    double otherToDouble() const;
    bool owns() const { return FKind >= TVarKind::String; }
    void copyFrom(const TValue& other)
    {
        if (FKind == TVarKind::String)
            new (&FString) QString(other.FString);
        else if (FKind == TVarKind::Array)
            new (&FArray) std::shared_ptr<TVarArray>(other.FArray);
        else
            FRaw = other.FRaw;
    }
    // Takes other's content, FKind already set; other becomes Empty.
    void moveFrom(TValue& other) noexcept
    {
        if (FKind == TVarKind::String) {
            new (&FString) QString(std::move(other.FString));
            other.FString.~QString();
        } else if (FKind == TVarKind::Array) {
            new (&FArray) std::shared_ptr<TVarArray>(std::move(other.FArray));
            other.FArray.~shared_ptr();
        } else {
            FRaw = other.FRaw;
        }
        other.FKind = TVarKind::Empty;
    }
    void release() noexcept
    {
        if (FKind == TVarKind::String)
            FString.~QString();
        else if (FKind == TVarKind::Array)
            FArray.~shared_ptr();
        FKind = TVarKind::Empty;
    }

    TVarKind FKind;
    // The bytes of every member, copied as a whole for the kinds without an owner.
    struct TRaw
    {
        quint64 Words[3];
    };
    static_assert(sizeof(TRaw) >= sizeof(QString) && sizeof(TRaw) >= sizeof(std::shared_ptr<int>));
    union {
        TRaw FRaw;
        bool FBool;
        qint32 FInt32;
        qint64 FInt64;
        double FDouble;
        QString FString;
        std::shared_ptr<TVarArray> FArray;
    };
};

struct TVarArray
{
    qint32 Low = 0;
    std::vector<TValue> Items;
    qint64 High() const { return qint64(Low) + qint64(Items.size()) - 1; }
};

// Limits that keep one script from eating the machine's memory.
constexpr qsizetype MaxScriptString = 65536;
constexpr qint64 MaxScriptArray = 65536;

// Throws when a string would grow beyond MaxScriptString.
void CheckStringSize(qsizetype size);
// A real as Delphi's FloatToStr writes it: up to 15 significant digits, exponent form "1E20"
// for very large or small magnitudes, the locale's decimal separator.
QString FloatToText(double v);
// A number in a text: decimal or "$" hexadecimal integers, reals with the locale's decimal
// separator or a full stop; surrounding blanks allowed. Empty value when it is no number.
TValue NumberFromText(const QString& text);
// Round half to even, as the Variant conversions and Round do; throws on overflow.
qint64 RoundHalfEven(double v);
