/*
 * Turns script text into a parsed tree that can be shared and runs it on demand. Compile looks the
 * text up in the cache and parses it only on a miss. Call and RunMain both go through run, which
 * builds a new evaluator over the tree and turns a thrown EScriptError into a failed result, so
 * callers test Ok instead of catching script errors.
 */
#include "core/script/scriptprogram.h"
#include "core/script/boundedcache.h"
#include "core/script/parser.h"

namespace {
// Recently compiled texts with their program or their compile error. Register scripts are
// evaluated for every shown value, so a text is compiled once and then found here.
struct TCompiled
{
    std::shared_ptr<const TScriptProgram> Program;
    TScriptError Error;
};
// Large enough for every text of a large device type (names and descriptions computed per
// register, register scripts): a pass over more texts than it holds evicts each before its reuse.
TBoundedCache<QString, TCompiled, 4096> cache;
} // namespace

TScriptProgram::TScriptProgram(std::unique_ptr<const TUnitTree> tree) : FTree(std::move(tree)) {}

TScriptProgram::~TScriptProgram() = default;

std::shared_ptr<const TScriptProgram> TScriptProgram::Compile(const QString& text,
                                                              TScriptError* error)
{
    std::optional<TCompiled> cached = cache.Find(text);
    if (!cached) {
        // The entry starts with no program, and a parse failure fills only its error. Failures are
        // stored too, so a faulty text evaluated repeatedly is not parsed again while its entry
        // lasts.
        cached.emplace();
        try {
            cached->Program = std::make_shared<TScriptProgram>(ParseUnit(text));
        } catch (const EScriptError& e) {
            cached->Error = e.Error;
        }
        cache.Insert(text, *cached);
    }
    const TCompiled& entry = *cached;
    // The caller's error is written only on failure; after a success it keeps whatever it held
    // before.
    if (!entry.Program && error)
        *error = entry.Error;
    return entry.Program;
}

template <class F> TScriptResult TScriptProgram::run(const TScriptLimits& limits, F body) const
{
    TScriptResult result;
    try {
        TEvaluator evaluator(*FTree, limits);
        result.Value = body(evaluator);
        // Set only after body returns, so a throw leaves Ok false and Value empty.
        result.Ok = true;
    } catch (const EScriptError& e) {
        result.Error = e.Error;
        result.Error.Unit = FTree->Name;
    }
    return result;
}

int TScriptProgram::FindRoutine(const QString& name) const
{
    // The index is keyed by lower-case names, so a name already in lower case is found without
    // building a converted copy; "Foo" misses here and is found as "foo".
    int index = FTree->RoutineIndex.value(name, -1);
    if (index < 0)
        index = FTree->RoutineIndex.value(name.toLower(), -1);
    // A routine can be indexed without being defined, and such a one counts as absent.
    return index >= 0 && FTree->Routines[size_t(index)].Defined ? index : -1;
}

TScriptResult TScriptProgram::Call(const QString& name, std::span<TValue> args,
                                   const TScriptLimits& limits) const
{
    const int index = FindRoutine(name);
    if (index < 0) {
        TScriptResult result;
        result.Error = TScriptError{
            TScriptErrorCode::NoFunction, 0, FTree->Name,
            QCoreApplication::translate("TScriptProgram", "Unknown routine '%1'").arg(name)};
        return result;
    }
    return Call(index, args, limits);
}

TScriptResult TScriptProgram::Call(int routine, std::span<TValue> args,
                                   const TScriptLimits& limits) const
{
    // The index is not range-checked here: it must come from FindRoutine on this same program.
    return run(limits,
               [&](TEvaluator& e) { return e.Call(FTree->Routines[size_t(routine)], args); });
}

TScriptResult TScriptProgram::RunMain(const TScriptLimits& limits) const
{
    if (!FTree->Main) {
        TScriptResult result;
        result.Error = TScriptError{
            TScriptErrorCode::NoFunction, 0, FTree->Name,
            QCoreApplication::translate("TScriptProgram", "The unit has no main block")};
        return result;
    }
    return run(limits, [](TEvaluator& e) { return e.RunMain(); });
}

TScriptResult RunScriptProgram(const QString& text)
{
    TScriptResult result;
    const auto program = TScriptProgram::Compile(text, &result.Error);
    return program ? program->RunMain() : result;
}
