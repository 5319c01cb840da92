#pragma once
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>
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
struct TNullValue
{
    bool operator==(const TNullValue&) const = default;
};

// A script value with the conversions of a Delphi Variant. Arrays have value semantics: copies
// share the elements until one of them is changed.
class TValue
{
public:
    TValue() = default;
    TValue(bool v) : FData(v) {}
    TValue(qint32 v) : FData(v) {}
    TValue(qint64 v) : FData(v) {}
    TValue(double v) : FData(v) {}
    TValue(QString v) : FData(std::move(v)) {}
    TValue(std::shared_ptr<TVarArray> v) : FData(std::move(v)) {}
    static TValue Null() { return TValue(TNullValue{}); }
    // The smallest integer kind that holds the value.
    static TValue FromInt(qint64 v);
    // An array with lower bound Low and Count empty elements.
    static TValue NewArray(qint32 low, qint64 count);

    TVarKind Kind() const { return TVarKind(FData.index()); }
    bool IsEmpty() const { return Kind() == TVarKind::Empty; }
    bool IsNull() const { return Kind() == TVarKind::Null; }
    bool IsString() const { return Kind() == TVarKind::String; }
    bool IsArray() const { return Kind() == TVarKind::Array; }
    bool IsInteger() const { return Kind() == TVarKind::Integer || Kind() == TVarKind::Int64; }

    bool AsBool() const { return std::get<bool>(FData); }
    qint32 AsInt32() const { return std::get<qint32>(FData); }
    qint64 AsInt64() const { return std::get<qint64>(FData); }
    double AsDouble() const { return std::get<double>(FData); }
    const QString& AsString() const { return std::get<QString>(FData); }
    const TVarArray& AsArray() const { return *std::get<std::shared_ptr<TVarArray>>(FData); }
    // The array's elements for change, copied first when another value shares them.
    TVarArray& MutableArray();

    // Conversions as a Variant makes them; each throws EScriptError (type mismatch, overflow)
    // where a Variant raises. Reals become integers rounded half to even.
    bool ToBool() const;
    qint32 ToInt32() const;
    qint64 ToInt64() const;
    double ToDouble() const;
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
    explicit TValue(TNullValue v) : FData(v) {}
    std::variant<std::monostate, TNullValue, bool, qint32, qint64, double, QString,
                 std::shared_ptr<TVarArray>>
        FData;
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
