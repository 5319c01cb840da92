#pragma once
#include "core/script/value.h"

// The operators of the script language on Variant values. Each throws EScriptError where a
// Delphi Variant operation raises (type mismatch, division by zero, overflow).
enum class TBinaryOp : quint8
{
    Add,
    Sub,
    Mul,
    Divide,
    IntDiv,
    Mod,
    Shl,
    Shr,
    And,
    Or,
    Xor,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
};
enum class TUnaryOp : quint8
{
    Neg,
    Plus,
    Not
};

// The operators IntegerOperation works out.
constexpr bool IntegerFast(TBinaryOp op)
{
    return op <= TBinaryOp::Mul || op >= TBinaryOp::Equal;
}
// Two 32-bit integers: most of what register scripts compute, worked out inline without
// conversions; their sums, differences and products always fit in 64 bits. Only for the
// operators of IntegerFast.
[[gnu::always_inline]] inline TValue IntegerOperation(TBinaryOp op, qint64 x, qint64 y)
{
    // Tests rather than a jump table: each is a well predicted conditional branch.
    if (op == TBinaryOp::Add)
        return TValue::FromInt(x + y);
    if (op == TBinaryOp::Sub)
        return TValue::FromInt(x - y);
    if (op == TBinaryOp::Mul)
        return TValue::FromInt(x * y);
    if (op == TBinaryOp::Equal)
        return TValue(x == y);
    if (op == TBinaryOp::NotEqual)
        return TValue(x != y);
    if (op == TBinaryOp::Less)
        return TValue(x < y);
    if (op == TBinaryOp::Greater)
        return TValue(x > y);
    if (op == TBinaryOp::LessEqual)
        return TValue(x <= y);
    return TValue(x >= y);
}

TValue BinaryOperation(TBinaryOp op, const TValue& left, const TValue& right);
TValue UnaryOperation(TUnaryOp op, const TValue& operand);
// -1, 0 or 1. Null sorts before everything else and equals only Null.
int CompareValues(const TValue& left, const TValue& right);
