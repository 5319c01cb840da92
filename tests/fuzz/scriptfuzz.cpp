/*
 * Takes one input through the script engine twice: as it stands, then wrapped by CalcUnitText as a
 * register script. Each pass parses the text, runs the main part if there is one and calls every
 * defined routine with made-up arguments. Only EScriptError is caught, so another exception leaves
 * FuzzScript.
 */
#include "scriptfuzz.h"
#include "core/script/calcscript.h"
#include "core/script/evaluator.h"
#include "core/script/parser.h"

namespace {
// Small limits keep each input fast, so the fuzzer explores more of them.
const TScriptLimits limits{20000, 40, 256 * 1024};

void runText(const QString& text)
{
    std::unique_ptr<TUnitTree> tree;
    try {
        tree = ParseUnit(text);
    } catch (const EScriptError&) {
        return;
    }
    if (tree->Main) {
        try {
            TEvaluator(*tree, limits).RunMain().ToQVariant();
        } catch (const EScriptError&) {
        }
    }
    TValue r = TValue::NewArray(0, 3);
    r.MutableArray().Items = {TValue(qint32(7)), TValue(QStringLiteral("ab")), TValue(2.5)};
    for (const TRoutine& routine : tree->Routines) {
        if (!routine.Defined)
            continue;
        // One argument for each ByRef entry, all starting as the same mixed array.
        std::vector<TValue> args(routine.ByRef.size(), r);
        try {
            TEvaluator(*tree, limits).Call(routine, args);
        } catch (const EScriptError&) {
        }
    }
}
} // namespace

void FuzzScript(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    runText(text);
    TScriptIdent ident;
    // The length's parity picks the flag: 3 bytes set it, 4 clear it.
    ident.IsRep = size % 2 == 1;
    runText(CalcUnitText(text, ident));
}
