// The library a script sees: the parts of Delphi's System, SysUtils, Math and Variants units
// that make sense without files, windows or the operating system.
#include "core/script/builtins.h"
#include "core/script/error.h"
#include "core/script/operators.h"

#include <QCoreApplication>
#include <QHash>
#include <cmath>
#include <numbers>

namespace {
using TArgs = std::span<TValue>;

// All messages here share one translation context, which the translation files must use under the
// same name.
QString tr(const char* text)
{
    return QCoreApplication::translate("TScriptBuiltins", text);
}

[[noreturn]] void fail(TScriptErrorCode code, const QString& message)
{
    throw EScriptError(code, message);
}

// Turns the floating point results that C++ passes on silently into script errors: Sqrt(-1) gives
// NaN and fails as invalid, while Ln(0) gives minus infinity and fails as overflow.
TValue real(double v)
{
    if (std::isnan(v))
        fail(TScriptErrorCode::Overflow, tr("Invalid floating point operation"));
    if (std::isinf(v))
        fail(TScriptErrorCode::Overflow, tr("Floating point overflow"));
    return TValue(v);
}

// A real that must become an integer: Trunc, Floor, Ceil.
TValue integral(double v)
{
    // The upper bound is exclusive because 2^63 is a double but no qint64, while -2^63 is both.
    // Casting a value outside the range would be undefined. Writing the test negated also catches
    // NaN, for which every comparison is false.
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        fail(TScriptErrorCode::Overflow, tr("Integer overflow"));
    return TValue::FromInt(qint64(v));
}

const TVarArray& arrayArg(const TValue& v)
{
    if (!v.IsArray())
        fail(TScriptErrorCode::TypeMismatch, tr("Variant is not an array"));
    return v.AsArray();
}

// Delphi's UpperCase, LowerCase and UpCase change ASCII letters only.
QString asciiCase(QString s, bool upper)
{
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        // The two ASCII cases lie 32 apart ('a' is 97, 'A' is 65); a letter such as "é" passes
        // through unchanged.
        if (upper && u >= 'a' && u <= 'z')
            c = QChar(char16_t(u - 32));
        else if (!upper && u >= 'A' && u <= 'Z')
            c = QChar(char16_t(u + 32));
    }
    return s;
}

// Rejects Null before the conversion and returns the number in its own kind, so that callers can
// keep integers apart from doubles.
TValue numberArg(const TValue& v)
{
    if (v.IsNull())
        fail(TScriptErrorCode::TypeMismatch,
             tr("Could not convert variant of type (Null) into type (Double)"));
    return v.ToNumber();
}

TValue fAbs(TArgs a)
{
    const TValue n = numberArg(a[0]);
    if (n.Kind() == TVarKind::Double)
        return TValue(std::fabs(n.AsDouble()));
    // The negation goes through the script's own operator because the lowest 32-bit integer has no
    // positive counterpart of that size; a plain minus on it would overflow.
    return n.ToInt64() < 0 ? UnaryOperation(TUnaryOp::Neg, n) : n;
}

TValue fRound(TArgs a)
{
    const TValue n = numberArg(a[0]);
    // An integer is handed back untouched: a detour through double would lose digits beyond 2^53.
    return n.IsInteger() ? n : TValue::FromInt(RoundHalfEven(n.AsDouble()));
}

TValue fTrunc(TArgs a)
{
    const TValue n = numberArg(a[0]);
    return n.IsInteger() ? n : integral(std::trunc(n.AsDouble()));
}

TValue fFrac(TArgs a)
{
    const double x = a[0].ToDouble();
    // The fraction keeps the sign of the argument: -2.75 gives -2.75 - (-2) = -0.75.
    return TValue(x - std::trunc(x));
}

TValue fInt(TArgs a)
{
    // The result stays a real, so unlike Trunc this needs no integer range check.
    return TValue(std::trunc(a[0].ToDouble()));
}
TValue fSqr(TArgs a)
{
    const TValue n = numberArg(a[0]);
    // Multiplying through the script operator leaves the result's kind and the handling of large
    // integers the same as for n * n in a script.
    return BinaryOperation(TBinaryOp::Mul, n, n);
}
TValue fSqrt(TArgs a)
{
    return real(std::sqrt(a[0].ToDouble()));
}
TValue fExp(TArgs a)
{
    // A large argument such as 1000 exceeds the range of a double and ends as an overflow error in
    // real().
    return real(std::exp(a[0].ToDouble()));
}
TValue fLn(TArgs a)
{
    return real(std::log(a[0].ToDouble()));
}
TValue fLog10(TArgs a)
{
    return real(std::log10(a[0].ToDouble()));
}
TValue fSin(TArgs a)
{
    return real(std::sin(a[0].ToDouble()));
}
TValue fCos(TArgs a)
{
    return real(std::cos(a[0].ToDouble()));
}
TValue fArcTan(TArgs a)
{
    return real(std::atan(a[0].ToDouble()));
}
TValue fPower(TArgs a)
{
    // A negative base with a fractional exponent gives NaN, and zero with a negative exponent
    // gives infinity; real() turns both into errors.
    return real(std::pow(a[0].ToDouble(), a[1].ToDouble()));
}
TValue fFloor(TArgs a)
{
    // Rounds towards minus infinity, so -2.5 gives -3 where Trunc gives -2.
    return integral(std::floor(a[0].ToDouble()));
}
TValue fCeil(TArgs a)
{
    return integral(std::ceil(a[0].ToDouble()));
}

// Compares the numbers in their own kinds and converts only afterwards. Two integers give back one
// of them unchanged; a mixed pair gives a double, so Max(3, 2.5) is the real 3. On a tie the first
// argument is taken.
TValue extreme(TArgs a, bool max)
{
    const TValue x = numberArg(a[0]), y = numberArg(a[1]);
    const bool takeY = max ? CompareValues(y, x) > 0 : CompareValues(y, x) < 0;
    if (x.IsInteger() && y.IsInteger())
        return takeY ? y : x;
    return TValue(takeY ? y.ToDouble() : x.ToDouble());
}
TValue fMax(TArgs a)
{
    return extreme(a, true);
}
TValue fMin(TArgs a)
{
    return extreme(a, false);
}

TValue fOdd(TArgs a)
{
    // Testing the lowest bit works for negative numbers too: -3 has it set, whereas -3 % 2 would
    // be -1 and not 1.
    return TValue((a[0].ToInt64() & 1) != 0);
}
TValue fHi(TArgs a)
{
    // Takes bits 8 to 15 only: $12345 gives $23, and whatever lies above is dropped.
    return TValue(qint32((a[0].ToInt64() >> 8) & 0xFF));
}
TValue fLo(TArgs a)
{
    return TValue(qint32(a[0].ToInt64() & 0xFF));
}

// Serves Inc and Dec, with a step of 1 when none is given. The new value is left in a[0], which
// the evaluator stores back because the table marks argument 0 as the variable; the call itself
// yields an empty value.
TValue incDec(TArgs a, TBinaryOp op)
{
    a[0] = BinaryOperation(op, a[0], a.size() > 1 ? a[1] : TValue(qint32(1)));
    return TValue();
}
TValue fInc(TArgs a)
{
    return incDec(a, TBinaryOp::Add);
}
TValue fDec(TArgs a)
{
    return incDec(a, TBinaryOp::Sub);
}

TValue fChr(TArgs a)
{
    const qint64 code = a[0].ToInt64();
    // The range is checked before narrowing to 16 bits, where 65536 would otherwise wrap round to
    // character 0.
    if (code < 0 || code > 0xFFFF)
        fail(TScriptErrorCode::Overflow, tr("Range check error"));
    return TValue(QString(QChar(char16_t(code))));
}

TValue fOrd(TArgs a)
{
    if (a[0].IsString()) {
        // An empty string has no first character to read, so this test must come before the index
        // below. Of a longer string only the first UTF-16 unit counts.
        if (a[0].AsString().isEmpty())
            fail(TScriptErrorCode::TypeMismatch, tr("Ord of an empty string"));
        return TValue(qint32(a[0].AsString()[0].unicode()));
    }
    if (a[0].Kind() == TVarKind::Boolean)
        return TValue(qint32(a[0].AsBool() ? 1 : 0));
    return TValue::FromInt(a[0].ToInt64());
}

TValue fLength(TArgs a)
{
    if (a[0].IsArray())
        return TValue(qint32(a[0].AsArray().Items.size()));
    // Anything but an array is measured as the text it converts to.
    return TValue(qint32(a[0].ToStr().size()));
}

TValue fHigh(TArgs a)
{
    if (a[0].IsArray())
        return TValue::FromInt(a[0].AsArray().High());
    // Strings count from 1, so the last position equals the length.
    return TValue(qint32(a[0].ToStr().size()));
}

TValue fLow(TArgs a)
{
    if (a[0].IsArray())
        return TValue(a[0].AsArray().Low);
    return TValue(qint32(a[0].IsString() ? 1 : 0));
}

// Position and count as Delphi clamps them: a start below 1 counts from 1, a negative count is 0.
void clampRange(qsizetype size, qint64 index, qint64 count, qsizetype& from, qsizetype& n)
{
    // Turns the 1-based index into an offset within the text, then limits the count to what
    // remains after it, so `from` must be set first. With size 5, index 4 and count 10, from is 3
    // and n is 2.
    from = qsizetype(std::clamp<qint64>(index - 1, 0, size));
    n = qsizetype(std::clamp<qint64>(count, 0, size - from));
}

TValue fCopy(TArgs a)
{
    const QString s = a[0].ToStr();
    qsizetype from, n;
    // Without a third argument the whole length is asked for, and the clamping cuts it down to the
    // rest of the text.
    clampRange(s.size(), a[1].ToInt64(), a.size() > 2 ? a[2].ToInt64() : s.size(), from, n);
    return TValue(s.mid(from, n));
}

TValue fDelete(TArgs a)
{
    QString s = a[0].ToStr();
    const qint64 index = a[1].ToInt64();
    // Unlike Copy, a start outside the text deletes nothing. Without this test, clampRange would
    // move index 0 to the first character and delete from there.
    if (index >= 1 && index <= s.size()) {
        qsizetype from, n;
        clampRange(s.size(), index, a[2].ToInt64(), from, n);
        s.remove(from, n);
    }
    a[0] = TValue(s);
    return TValue();
}

TValue fInsert(TArgs a)
{
    const QString sub = a[0].ToStr();
    QString s = a[1].ToStr();
    // The size is checked before the insertion, so that a text over the limit is not built first.
    CheckStringSize(s.size() + sub.size());
    // An index below 1 inserts at the front and one past the end appends: for a text of 3
    // characters, index 10 becomes offset 3.
    s.insert(qsizetype(std::clamp<qint64>(a[2].ToInt64() - 1, 0, s.size())), sub);
    // The variable is the second argument here, which is why the table gives Insert a RefArg of 1.
    a[1] = TValue(s);
    return TValue();
}

TValue fPos(TArgs a)
{
    const QString sub = a[0].ToStr();
    // indexOf returns -1 when nothing is found, so adding 1 gives both the 1-based position and
    // the 0 for "not found". An empty search text is handled apart because indexOf would find it
    // at offset 0.
    return TValue(qint32(sub.isEmpty() ? 0 : a[1].ToStr().indexOf(sub) + 1));
}

TValue fUpCase(TArgs a)
{
    // Changes the whole text, not just a single character.
    return TValue(asciiCase(a[0].ToStr(), true));
}
TValue fUpperCase(TArgs a)
{
    return TValue(asciiCase(a[0].ToStr(), true));
}
TValue fLowerCase(TArgs a)
{
    return TValue(asciiCase(a[0].ToStr(), false));
}

TValue fTrim(TArgs a)
{
    const QString s = a[0].ToStr();
    qsizetype from = 0, to = s.size();
    // Every character up to the space is cut, control characters included, but a no-break space
    // (U+00A0) stays. In a blank text this loop runs to the end, the next one stops at once and
    // the result is empty.
    while (from < to && s[from].unicode() <= ' ')
        ++from;
    while (to > from && s[to - 1].unicode() <= ' ')
        --to;
    return TValue(s.mid(from, to - from));
}

TValue fVarArrayOf(TArgs a)
{
    // An argument that is already an array is the result as it stands; a single value is wrapped
    // into an array of one element with low bound 0.
    if (a[0].IsArray())
        return a[0];
    TValue array = TValue::NewArray(0, 1);
    array.MutableArray().Items[0] = a[0];
    return array;
}

TValue bound(TArgs a, bool high)
{
    const TVarArray& array = arrayArg(a[0]);
    // Arrays have one dimension here, so 1 is the only dimension a script may ask for.
    if (a[1].ToInt64() != 1)
        fail(TScriptErrorCode::IndexOutOfBounds, tr("Variant or safe array index out of bounds"));
    return high ? TValue::FromInt(array.High()) : TValue(array.Low);
}
TValue fVarArrayHighBound(TArgs a)
{
    return bound(a, true);
}
TValue fVarArrayLowBound(TArgs a)
{
    return bound(a, false);
}
TValue fVarIsEmpty(TArgs a)
{
    return TValue(a[0].IsEmpty());
}
TValue fVarIsNull(TArgs a)
{
    return TValue(a[0].IsNull());
}
TValue fVarToStr(TArgs a)
{
    return TValue(a[0].ToStr());
}
TValue fVarType(TArgs a)
{
    return TValue(qint32(a[0].VarType()));
}

TValue fIntToStr(TArgs a)
{
    return TValue(QString::number(a[0].ToInt64()));
}

TValue fIntToHex(TArgs a)
{
    const TValue n = numberArg(a[0]);
    const qint64 v = n.ToInt64();
    // A 32-bit value shows its 32-bit two's complement, as IntToHex(Integer) does.
    const QString digits = n.Kind() == TVarKind::Integer ? QString::number(quint32(v), 16)
                                                         : QString::number(quint64(v), 16);
    const qint64 width = a.size() > 1 ? a[1].ToInt64() : 0;
    // The width is cut to one above the limit before the cast: an excessive width still fails the
    // check, yet always fits in qsizetype.
    CheckStringSize(qsizetype(std::min<qint64>(width, MaxScriptString + 1)));
    // Padding only lengthens: 255 gives "00FF" for width 4 and "FF" for width 1. A negative width
    // counts as 0.
    return TValue(
        digits.toUpper().rightJustified(qsizetype(std::max<qint64>(width, 0)), QLatin1Char('0')));
}

// Gives nothing for text that is not a whole number and for one outside 32 bits, such as
// "3000000000"; StrToInt makes that an error, StrToIntDef falls back to its default.
std::optional<qint32> integerFromText(const QString& s)
{
    const TValue n = NumberFromText(s);
    if (!n.IsInteger() || n.ToInt64() < std::numeric_limits<qint32>::min() ||
        n.ToInt64() > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n.ToInt64());
}

TValue fStrToInt(TArgs a)
{
    const QString s = a[0].ToStr();
    const std::optional<qint32> v = integerFromText(s);
    if (!v)
        fail(TScriptErrorCode::ConvertError, tr("'%1' is not a valid integer value").arg(s));
    return TValue(*v);
}

TValue fStrToIntDef(TArgs a)
{
    const std::optional<qint32> v = integerFromText(a[0].ToStr());
    // The default is converted only when the text fails, so an unsuitable default goes unnoticed
    // as long as the text is valid.
    return v ? TValue(*v) : TValue(a[1].ToInt32());
}

TValue fStrToFloat(TArgs a)
{
    const QString s = a[0].ToStr();
    const TValue n = NumberFromText(s);
    // An empty value is how NumberFromText reports text it cannot read. Whole numbers are accepted
    // as well and become doubles below.
    if (n.IsEmpty())
        fail(TScriptErrorCode::ConvertError, tr("'%1' is not a valid floating point value").arg(s));
    return TValue(n.ToDouble());
}

TValue fFloatToStr(TArgs a)
{
    return TValue(FloatToText(a[0].ToDouble()));
}
TValue fFormatFloat(TArgs a)
{
    return TValue(FormatFloatText(a[0].ToStr(), a[1].ToDouble()));
}

TValue fFormat(TArgs a)
{
    if (a[1].IsArray())
        return TValue(FormatText(a[0].ToStr(), a[1].AsArray().Items));
    // A single value that is not an array is passed as a list of one, viewed in place without a
    // copy.
    return TValue(FormatText(a[0].ToStr(), std::span<const TValue>(&a[1], 1)));
}

// Each row gives the name, the least and most arguments, the index of the argument to store back
// (-1 for none) and the function. The functions index their arguments unchecked up to the minimum
// and test a.size() for optional ones, so the counts must match the code, and RefArg must match
// the slot the function writes.
const TBuiltin builtins[] = {
    {"Abs", 1, 1, -1, fAbs},
    {"Round", 1, 1, -1, fRound},
    {"Trunc", 1, 1, -1, fTrunc},
    {"Frac", 1, 1, -1, fFrac},
    {"Int", 1, 1, -1, fInt},
    {"Sqr", 1, 1, -1, fSqr},
    {"Sqrt", 1, 1, -1, fSqrt},
    {"Exp", 1, 1, -1, fExp},
    {"Ln", 1, 1, -1, fLn},
    {"Sin", 1, 1, -1, fSin},
    {"Cos", 1, 1, -1, fCos},
    {"ArcTan", 1, 1, -1, fArcTan},
    {"Chr", 1, 1, -1, fChr},
    {"Ord", 1, 1, -1, fOrd},
    {"Length", 1, 1, -1, fLength},
    {"Copy", 2, 3, -1, fCopy},
    {"Pos", 2, 2, -1, fPos},
    {"Delete", 3, 3, 0, fDelete},
    {"Insert", 3, 3, 1, fInsert},
    {"High", 1, 1, -1, fHigh},
    {"Low", 1, 1, -1, fLow},
    {"UpCase", 1, 1, -1, fUpCase},
    {"Odd", 1, 1, -1, fOdd},
    {"Inc", 1, 2, 0, fInc},
    {"Dec", 1, 2, 0, fDec},
    {"Hi", 1, 1, -1, fHi},
    {"Lo", 1, 1, -1, fLo},
    {"VarArrayOf", 1, 1, -1, fVarArrayOf},
    {"VarArrayHighBound", 2, 2, -1, fVarArrayHighBound},
    {"VarArrayLowBound", 2, 2, -1, fVarArrayLowBound},
    {"VarIsEmpty", 1, 1, -1, fVarIsEmpty},
    {"VarIsNull", 1, 1, -1, fVarIsNull},
    {"VarToStr", 1, 1, -1, fVarToStr},
    {"VarType", 1, 1, -1, fVarType},
    {"IntToStr", 1, 1, -1, fIntToStr},
    {"IntToHex", 1, 2, -1, fIntToHex},
    {"StrToInt", 1, 1, -1, fStrToInt},
    {"StrToIntDef", 2, 2, -1, fStrToIntDef},
    {"StrToFloat", 1, 1, -1, fStrToFloat},
    {"FloatToStr", 1, 1, -1, fFloatToStr},
    {"FormatFloat", 2, 2, -1, fFormatFloat},
    {"Format", 2, 2, -1, fFormat},
    {"UpperCase", 1, 1, -1, fUpperCase},
    {"LowerCase", 1, 1, -1, fLowerCase},
    {"Trim", 1, 1, -1, fTrim},
    {"Power", 2, 2, -1, fPower},
    {"Floor", 1, 1, -1, fFloor},
    {"Ceil", 1, 1, -1, fCeil},
    {"Log10", 1, 1, -1, fLog10},
    {"Max", 2, 2, -1, fMax},
    {"Min", 2, 2, -1, fMin},
};
} // namespace

const TBuiltin* FindBuiltin(const QString& name)
{
    // Built on the first call and only read afterwards. The pointers stay valid because they lead
    // into the static array above.
    static const QHash<QString, const TBuiltin*> table = [] {
        QHash<QString, const TBuiltin*> t;
        for (const TBuiltin& b : builtins)
            t.insert(QString::fromLatin1(b.Name).toLower(), &b);
        return t;
    }();
    // The name must already be in lower case, like the keys; an unknown one gives a null pointer.
    return table.value(name);
}

std::optional<TValue> FindConstant(const QString& name)
{
    // "unassigned" maps to an empty TValue, which differs from the nullopt returned for an unknown
    // name, so callers must test the optional and not the value in it.
    static const QHash<QString, TValue> table{
        {QStringLiteral("true"), TValue(true)},
        {QStringLiteral("false"), TValue(false)},
        {QStringLiteral("null"), TValue::Null()},
        {QStringLiteral("unassigned"), TValue()},
        {QStringLiteral("pi"), TValue(std::numbers::pi)},
        {QStringLiteral("maxint"), TValue(qint32(2147483647))},
        {QStringLiteral("varempty"), TValue(qint32(0))},
        {QStringLiteral("varnull"), TValue(qint32(1))},
        {QStringLiteral("varinteger"), TValue(qint32(3))},
        {QStringLiteral("vardouble"), TValue(qint32(5))},
        {QStringLiteral("varboolean"), TValue(qint32(11))},
        {QStringLiteral("varvariant"), TValue(qint32(12))},
        {QStringLiteral("varint64"), TValue(qint32(20))},
        {QStringLiteral("varstring"), TValue(qint32(256))},
        {QStringLiteral("varustring"), TValue(qint32(258))},
        {QStringLiteral("vararray"), TValue(qint32(0x2000))},
    };
    const auto found = table.find(name);
    if (found == table.end())
        return std::nullopt;
    return *found;
}
