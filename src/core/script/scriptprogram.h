#pragma once
#include "core/script/error.h"
#include "core/script/evaluator.h"
#include "core/script/value.h"

#include <memory>
#include <span>

struct TUnitTree;

struct TScriptResult
{
    bool Ok = false;
    TValue Value;
    TScriptError Error; // when not Ok
};

// A compiled script: a unit with routines, or a bare program with a main block. Immutable, so
// one compiled text serves every thread; each run has its own frames.
class TScriptProgram
{
public:
    explicit TScriptProgram(std::unique_ptr<const TUnitTree> tree);
    ~TScriptProgram();

    // The compiled form of the text, taken from a bounded cache of recent texts when it was
    // compiled before; null with the error when the text does not compile.
    static std::shared_ptr<const TScriptProgram> Compile(const QString& text, TScriptError* error);

    // The index of the routine of that name (any case) for Call; -1 when there is none.
    int FindRoutine(const QString& name) const;
    // Runs the routine of that name (any case), or of that index, with the arguments, which
    // then hold the parameters' last values (see TEvaluator::Call).
    TScriptResult Call(const QString& name, std::span<TValue> args,
                       const TScriptLimits& limits = {}) const;
    TScriptResult Call(int routine, std::span<TValue> args, const TScriptLimits& limits = {}) const;
    // Runs a bare program's main block; the result is the value its Result holds at the end.
    TScriptResult RunMain(const TScriptLimits& limits = {}) const;

private:
    template <class F> TScriptResult run(const TScriptLimits& limits, F body) const;
    std::unique_ptr<const TUnitTree> FTree;
};

// Compiles (through the cache) and runs a bare program's main block.
TScriptResult RunScriptProgram(const QString& text);
