#pragma once
#include "core/script/error.h"
#include "core/script/tree.h"

#include <span>

// Bounds on one evaluation; running past one is a script error (StepLimit or RecursionLimit).
struct TScriptLimits
{
    qint64 Steps = 1000000;         // loop iterations and routine calls
    int CallDepth = 200;            // nested calls of the script's routines
    size_t StackBytes = 512 * 1024; // machine stack a script's recursion may take
};

// Runs one evaluation of a parsed unit: its own globals and frames, the shared tree read only.
// Throws EScriptError.
class TEvaluator
{
public:
    TEvaluator(const TUnitTree& unit, const TScriptLimits& limits);

    // The arguments move into the routine's parameters, so that an array is passed without
    // touching its count of owners; when the routine returns they hold what its parameters
    // hold then, after an error they may be empty.
    TValue Call(const TRoutine& routine, std::span<TValue> args);
    // A bare program's main block; its value is the program's Result.
    TValue RunMain();

private:
    enum class TFlow
    {
        Normal,
        Break,
        Continue,
        Exit
    };
    // A variable, or an element of one, with the indexes already evaluated.
    struct TPath
    {
        const TExpr* Root;
        std::vector<TValue> Indexes; // outermost first
    };

    TValue invoke(const TRoutine& routine, const TCallExpr* call, std::span<TValue> args);
    TValue callRoutine(const TCallExpr& call);
    TValue callBuiltin(const TCallExpr& call);
    void step()
    {
        if (++FSteps > FLimits.Steps) [[unlikely]]
            stepLimit();
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void stepLimit();

    TFlow exec(const TStmt& s);
    TFlow execStatement(const TStmt& s);
    TFlow assign(const TAssignStmt& s);
    TFlow execBlock(const TStmtList& list);
    TFlow execFor(const TForStmt& s);
    TFlow execCase(const TCaseStmt& s);
    TFlow execTry(const TTryStmt& s);
    [[noreturn]] void raise(const TRaiseStmt& s);
    bool condition(const TExpr& e);

    TValue eval(const TExpr& e);
    // The value without a copy where it lives in a variable; otherwise evaluated into temp.
    const TValue& evalRef(const TExpr& e, TValue& temp);
    [[gnu::noinline]] const TValue& evalRefOther(const TExpr& e, TValue& temp);
    [[gnu::noinline]] const TValue& indexRef(const TIndexExpr& e, TValue& temp);
    TValue& root(const TExpr& e);
    TPath resolvePath(const TExpr& e);
    TValue readPath(const TPath& path);
    void writePath(const TPath& path, TValue value);
    void store(const TExpr& target, TValue value);

    const TUnitTree& FUnit;
    TScriptLimits FLimits;
    std::vector<TValue> FGlobals;
    TValue* FLocals = nullptr;
    qint64 FSteps = 0;
    int FDepth = 0;
    quintptr FStackTop = 0;
    std::vector<EScriptError> FHandling; // exceptions whose handlers run, for a bare raise
};
