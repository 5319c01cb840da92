/*
 * Carries out the script operators on Variant values. BinaryOperation tries cheap paths for plain
 * numbers first, then handles comparisons, Null, Booleans and strings, and converts whatever is
 * left to numbers for integer or real arithmetic. The order of these tests decides the meaning of
 * mixed operands, so it must be kept. CompareValues supplies the ordering behind the comparison
 * operators, and UnaryOperation shares the overflow handling of the binary ones. Failures are
 * thrown as EScriptError.
 */
#include "core/script/operators.h"
#include "core/script/error.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <optional>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TValue", text);
}

[[noreturn]] void fail(TScriptErrorCode code, const char* text)
{
    throw EScriptError(code, tr(text));
}

// Real results pass through here so that neither NaN nor infinity reaches a script as a value.
// Both are reported with the Overflow code, with different messages.
TValue checkedReal(double v)
{
    if (std::isnan(v))
        fail(TScriptErrorCode::Overflow, "Invalid floating point operation");
    if (std::isinf(v))
        fail(TScriptErrorCode::Overflow, "Floating point overflow");
    return TValue(v);
}

// 32-bit operands give a 32-bit result while it fits, a 64-bit one when it does not; 64-bit
// results that overflow become reals, as a Variant widens rather than wraps.
TValue widen(bool wide, qint64 v)
{
    return wide ? TValue(v) : TValue::FromInt(v);
}

// Handles Add, Sub and Mul only; anything else would be multiplied. wide tells whether an operand
// was 64-bit, in which case the result stays 64-bit even when small.
TValue integerArithmetic(TBinaryOp op, qint64 a, qint64 b, bool wide)
{
    qint64 r = 0;
    bool overflow = false;
    switch (op) {
    case TBinaryOp::Add:
        overflow = __builtin_add_overflow(a, b, &r);
        break;
    case TBinaryOp::Sub:
        overflow = __builtin_sub_overflow(a, b, &r);
        break;
    default:
        overflow = __builtin_mul_overflow(a, b, &r);
        break;
    }
    if (!overflow)
        return widen(wide, r);
    // Reached only when 64 bits overflow, so the result is recomputed in floating point and loses
    // exactness in the low digits.
    const double x = double(a), y = double(b);
    return checkedReal(op == TBinaryOp::Add ? x + y : op == TBinaryOp::Sub ? x - y : x * y);
}

TValue realArithmetic(TBinaryOp op, double x, double y)
{
    switch (op) {
    case TBinaryOp::Add:
        return checkedReal(x + y);
    case TBinaryOp::Sub:
        return checkedReal(x - y);
    case TBinaryOp::Mul:
        return checkedReal(x * y);
    default:
        // Tested before dividing, since x / 0 would otherwise yield infinity or NaN and be
        // reported as an overflow or an invalid operation.
        if (y == 0)
            fail(TScriptErrorCode::DivisionByZero, "Floating point division by zero");
        return checkedReal(x / y);
    }
}

TValue integerOperation(TBinaryOp op, const TValue& a, const TValue& b)
{
    // A real operand counts as 64-bit here, because its integer value may need more than 32 bits.
    const bool wide = a.Kind() == TVarKind::Int64 || b.Kind() == TVarKind::Int64 ||
                      a.Kind() == TVarKind::Double || b.Kind() == TVarKind::Double;
    const qint64 x = a.ToInt64(), y = b.ToInt64();
    const int bits = wide ? 64 : 32;
    switch (op) {
    case TBinaryOp::IntDiv:
    case TBinaryOp::Mod:
        if (y == 0)
            fail(TScriptErrorCode::DivisionByZero, "Division by zero");
        // The remainder is 0 for any x, and the quotient is worked out as x * -1, whose overflow
        // is detected. -2147483648 div -1 thus widens to 2147483648.
        if (y == -1) // x / -1 overflows for the smallest integer
            return op == TBinaryOp::Mod ? widen(wide, 0)
                                        : integerArithmetic(TBinaryOp::Mul, x, -1, wide);
        return widen(wide, op == TBinaryOp::IntDiv ? x / y : x % y);
    case TBinaryOp::Shl: {
        // The count wraps at the operand size, which also keeps the C++ shift defined: 1 shl 33 on
        // 32-bit operands shifts by 1 and gives 2.
        const int count = int(y & (bits - 1));
        if (wide)
            return TValue(qint64(quint64(x) << count));
        // Shifts do not widen; bits pushed out of 32 are lost, and 1 shl 31 is -2147483648.
        return TValue(qint32(quint32(x) << count));
    }
    case TBinaryOp::Shr: {
        const int count = int(y & (bits - 1));
        if (wide)
            return TValue(qint64(quint64(x) >> count));
        // The unsigned type makes the shift fill with zeros instead of the sign: -1 shr 28 is 15.
        return TValue(qint32(quint32(x) >> count));
    }
    case TBinaryOp::And:
        return widen(wide, x & y);
    case TBinaryOp::Or:
        return widen(wide, x | y);
    default:
        return widen(wide, x ^ y);
    }
}

// Depends on the comparisons being the last entries of TBinaryOp.
bool isComparison(TBinaryOp op)
{
    return op >= TBinaryOp::Equal;
}

bool isLogical(TBinaryOp op)
{
    return op == TBinaryOp::And || op == TBinaryOp::Or || op == TBinaryOp::Xor;
}

// An empty Variant passes as a string, so it can be compared or joined with one.
bool stringLike(const TValue& v)
{
    return v.IsString() || v.IsEmpty();
}

// The value itself when it is a number already, which spares a copy on the common path.
const TValue& numeric(const TValue& v, TValue& temp)
{
    if (v.IsInteger() || v.Kind() == TVarKind::Double)
        return v;
    temp = v.ToNumber();
    return temp;
}
} // namespace

int CompareValues(const TValue& left, const TValue& right)
{
    if (left.IsNull() || right.IsNull())
        return left.IsNull() == right.IsNull() ? 0 : (left.IsNull() ? -1 : 1);
    if (left.IsArray() || right.IsArray())
        fail(TScriptErrorCode::TypeMismatch, "Invalid variant operation");
    // Strings are compared by character code and with case, even if both look like numbers. A
    // string against a number goes on to the numeric comparison below.
    if (stringLike(left) && stringLike(right)) {
        const int c = left.ToStr().compare(right.ToStr());
        return (c > 0) - (c < 0);
    }
    if (left.Kind() == TVarKind::Boolean && right.Kind() == TVarKind::Boolean)
        return int(left.AsBool()) - int(right.AsBool());
    TValue ta, tb;
    const TValue& a = numeric(left, ta);
    const TValue& b = numeric(right, tb);
    // Integers are not compared as doubles, which cannot tell 9007199254740993 from
    // 9007199254740992.
    if (a.IsInteger() && b.IsInteger()) {
        const qint64 x = a.ToInt64(), y = b.ToInt64();
        return (x > y) - (x < y);
    }
    const double x = a.ToDouble(), y = b.ToDouble();
    return (x > y) - (x < y);
}

TValue BinaryOperation(TBinaryOp op, const TValue& left, const TValue& right)
{
    if (left.Kind() == TVarKind::Integer && right.Kind() == TVarKind::Integer) {
        const qint64 x = left.AsInt32(), y = right.AsInt32();
        if (IntegerFast(op))
            return IntegerOperation(op, x, y);
        // div and mod of two integers; a zero or -1 divisor takes the general path.
        if ((op == TBinaryOp::IntDiv || op == TBinaryOp::Mod) && y != 0 && y != -1)
            return TValue::FromInt(op == TBinaryOp::IntDiv ? x / y : x % y);
    }
    // Integers and reals mixed, or a division: real arithmetic, with nothing to convert.
    const auto plainNumber = [](const TValue& v) {
        return v.Kind() == TVarKind::Integer || v.Kind() == TVarKind::Double;
    };
    // Depends on Add, Sub, Mul and Divide being the first four operators. Division of two integers
    // belongs here too, so 7 / 2 is 3.5.
    if (op <= TBinaryOp::Divide && plainNumber(left) && plainNumber(right) &&
        (op == TBinaryOp::Divide || left.Kind() == TVarKind::Double ||
         right.Kind() == TVarKind::Double))
        return realArithmetic(op, left.ToDouble(), right.ToDouble());
    // Must come before the Null test below: comparing with Null gives a Boolean, whereas the other
    // operators give Null.
    if (isComparison(op)) {
        const int c = CompareValues(left, right);
        switch (op) {
        case TBinaryOp::Equal:
            return TValue(c == 0);
        case TBinaryOp::NotEqual:
            return TValue(c != 0);
        case TBinaryOp::Less:
            return TValue(c < 0);
        case TBinaryOp::Greater:
            return TValue(c > 0);
        case TBinaryOp::LessEqual:
            return TValue(c <= 0);
        default:
            return TValue(c >= 0);
        }
    }
    if (left.IsNull() || right.IsNull())
        return TValue::Null();
    // Needs two Booleans. With any other mix, And, Or and Xor work bitwise on the numeric values.
    if (isLogical(op) && left.Kind() == TVarKind::Boolean && right.Kind() == TVarKind::Boolean) {
        const bool x = left.AsBool(), y = right.AsBool();
        return TValue(op == TBinaryOp::And ? (x && y) : op == TBinaryOp::Or ? (x || y) : (x != y));
    }
    // Joins only when at least one side is really a string. '1' + '2' is '12', but '1' + 2 is
    // converted to numbers and two empty values are added as numbers.
    if (op == TBinaryOp::Add && stringLike(left) && stringLike(right) &&
        (left.IsString() || right.IsString())) {
        // Checked before joining, so that an oversized string is not built first.
        CheckStringSize(left.ToStr().size() + right.ToStr().size());
        return TValue(left.ToStr() + right.ToStr());
    }
    TValue ta, tb;
    const TValue& a = numeric(left, ta);
    const TValue& b = numeric(right, tb);
    switch (op) {
    case TBinaryOp::Add:
    case TBinaryOp::Sub:
    case TBinaryOp::Mul:
        if (a.IsInteger() && b.IsInteger())
            return integerArithmetic(op, a.ToInt64(), b.ToInt64(),
                                     a.Kind() == TVarKind::Int64 || b.Kind() == TVarKind::Int64);
        return realArithmetic(op, a.ToDouble(), b.ToDouble());
    case TBinaryOp::Divide:
        return realArithmetic(op, a.ToDouble(), b.ToDouble());
    // The integer and bit operators end up here; real operands are converted to 64-bit integers.
    default:
        return integerOperation(op, a, b);
    }
}

TValue UnaryOperation(TUnaryOp op, const TValue& operand)
{
    if (operand.IsNull())
        return operand;
    if (op == TUnaryOp::Not && operand.Kind() == TVarKind::Boolean)
        return TValue(!operand.AsBool());
    const TValue n = operand.ToNumber();
    switch (op) {
    case TUnaryOp::Plus:
        return n;
    case TUnaryOp::Neg:
        if (n.Kind() == TVarKind::Double)
            return TValue(-n.AsDouble());
        // Negating as 0 - n reuses the overflow handling: -2147483648 becomes the 64-bit
        // 2147483648, and the smallest 64-bit integer becomes a real.
        return integerArithmetic(TBinaryOp::Sub, 0, n.ToInt64(), n.Kind() == TVarKind::Int64);
    default:
        // The complement keeps 32 bits for an Integer; a 64-bit or real operand gives a 64-bit
        // result.
        if (n.Kind() == TVarKind::Integer)
            return TValue(qint32(~n.AsInt32()));
        return TValue(qint64(~n.ToInt64()));
    }
}
