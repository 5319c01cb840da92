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

TValue BinaryOperation(TBinaryOp op, const TValue& left, const TValue& right);
TValue UnaryOperation(TUnaryOp op, const TValue& operand);
// -1, 0 or 1. Null sorts before everything else and equals only Null.
int CompareValues(const TValue& left, const TValue& right);
