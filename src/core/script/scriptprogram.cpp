#include "script/scriptprogram.h"
#include "script/parser.h"

#include <QHash>
#include <QMutex>
#include <list>

namespace {
// Recently compiled texts with their program or their compile error. Register scripts are
// evaluated for every shown value, so a text is compiled once and then found here.
class TProgramCache
{
public:
    struct TEntry
    {
        std::shared_ptr<const TScriptProgram> Program;
        TScriptError Error;
    };

    TEntry Get(const QString& text)
    {
        {
            QMutexLocker lock(&FMutex);
            const auto found = FEntries.find(text);
            if (found != FEntries.end()) {
                FOrder.splice(FOrder.begin(), FOrder, found->Position);
                return found->Entry;
            }
        }
        TEntry entry;
        try {
            entry.Program = std::make_shared<TScriptProgram>(ParseUnit(text));
        } catch (const EScriptError& e) {
            entry.Error = e.Error;
        }
        QMutexLocker lock(&FMutex);
        if (!FEntries.contains(text)) {
            FOrder.push_front(text);
            FEntries.insert(text, TSlot{entry, FOrder.begin()});
            if (FOrder.size() > Capacity) {
                FEntries.remove(FOrder.back());
                FOrder.pop_back();
            }
        }
        return entry;
    }

private:
    static constexpr size_t Capacity = 512;
    struct TSlot
    {
        TEntry Entry;
        std::list<QString>::iterator Position;
    };
    QMutex FMutex;
    QHash<QString, TSlot> FEntries;
    std::list<QString> FOrder; // most recently used first
};

TProgramCache& cache()
{
    static TProgramCache instance;
    return instance;
}
} // namespace

TScriptProgram::TScriptProgram(std::unique_ptr<const TUnitTree> tree) : FTree(std::move(tree)) {}

TScriptProgram::~TScriptProgram() = default;

std::shared_ptr<const TScriptProgram> TScriptProgram::Compile(const QString& text, TScriptError* error)
{
    TProgramCache::TEntry entry = cache().Get(text);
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
        result.Ok = true;
    } catch (const EScriptError& e) {
        result.Error = e.Error;
        result.Error.Unit = FTree->Name;
    }
    return result;
}

TScriptResult TScriptProgram::Call(const QString& name, std::span<TValue> args, const TScriptLimits& limits) const
{
    const int index = FTree->RoutineIndex.value(name.toLower(), -1);
    if (index < 0 || !FTree->Routines[size_t(index)].Defined) {
        TScriptResult result;
        result.Error = TScriptError{TScriptErrorCode::NoFunction, 0, FTree->Name,
                                    QCoreApplication::translate("TScriptProgram", "Unknown routine '%1'").arg(name)};
        return result;
    }
    return run(limits, [&](TEvaluator& e) { return e.Call(FTree->Routines[size_t(index)], args); });
}

TScriptResult TScriptProgram::RunMain(const TScriptLimits& limits) const
{
    if (!FTree->Main) {
        TScriptResult result;
        result.Error = TScriptError{TScriptErrorCode::NoFunction, 0, FTree->Name,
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
