#pragma once
#include "core/script/value.h"

#include <optional>
#include <span>

// A routine of the interpreter's library. Args holds the evaluated arguments; RefArg names the
// one argument (if any) that is a variable, whose changed value the evaluator stores back.
struct TBuiltin
{
    const char* Name;
    int MinArgs;
    int MaxArgs;
    int RefArg;
    TValue (*Fn)(std::span<TValue> args);
};

// By lower-case name; null when there is none.
const TBuiltin* FindBuiltin(const QString& name);
// True, False, Null, Unassigned, Pi, MaxInt and the varXXX type codes, by lower-case name.
std::optional<TValue> FindConstant(const QString& name);

// Delphi's Format and FormatFloat; throw EScriptError (ConvertError) on a bad format.
QString FormatText(const QString& format, std::span<const TValue> args);
QString FormatFloatText(const QString& format, double value);
