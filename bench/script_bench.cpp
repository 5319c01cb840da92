// Register scripts through the whole RunCalcScript path: with the compiled-unit cache, with a
// compilation on every call (what an interpreter without a cache costs), and the same work in
// Lua 5.4 for comparison. Each runs 100,000 evaluations.
#include "core/script/calcscript.h"
#include "core/script/parser.h"
#include "core/script/scriptprogram.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {
constexpr int Runs = 100000;

const QString expression = QStringLiteral("R[0] * 10 / 3 + R[1]");
const QString branchy =
    QStringLiteral(" if R[0] > 100 then Result := R[0] div 2 else Result := R[0] * 2;\r\n"
                   " for I := 1 to 4 do Result := Result + R[1];");

const char* luaExpression = "function Calc(R) return R[0] * 10 / 3 + R[1] end";
const char* luaBranchy = "function Calc(R)\n"
                         "  local result\n"
                         "  if R[0] > 100 then result = R[0] // 2 else result = R[0] * 2 end\n"
                         "  for i = 1, 4 do result = result + R[1] end\n"
                         "  return result\n"
                         "end";

TScriptIdent ident()
{
    TScriptIdent id;
    id.IsRep = true;
    id.FVer = 123;
    return id;
}

void cached(benchmark::State& state, const QString& script)
{
    const TScriptIdent id = ident();
    const QList<TScriptSource> sources{QVariant(5)};
    int input = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunCalcScript(script, ++input % 200, sources, id));
}

// The same steps as RunCalcScript, but parsing the unit text every time instead of caching it.
void compiledEveryCall(benchmark::State& state, const QString& script)
{
    const TScriptIdent id = ident();
    int input = 0;
    for (auto _ : state) {
        TScriptProgram program(ParseUnit(CalcUnitText(script, id)));
        TValue r = TValue::NewArray(0, 2);
        r.MutableArray().Items = {TValue(qint32(++input % 200)), TValue(qint32(5))};
        benchmark::DoNotOptimize(
            program.Call(QStringLiteral("Calc"), std::span<TValue>(&r, 1)).Value.ToQVariant());
    }
}

// Lua: the function compiled once; each call builds R = {[0] = input, [1] = 5} and calls it.
void lua(benchmark::State& state, const char* source)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, source) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    int input = 0;
    for (auto _ : state) {
        lua_getglobal(L, "Calc");
        lua_createtable(L, 1, 1);
        lua_pushinteger(L, ++input % 200);
        lua_rawseti(L, -2, 0);
        lua_pushinteger(L, 5);
        lua_rawseti(L, -2, 1);
        if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}
} // namespace

BENCHMARK_CAPTURE(cached, expression, expression)->Iterations(Runs)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(compiledEveryCall, expression, expression)
    ->Iterations(Runs)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(lua, expression, luaExpression)->Iterations(Runs)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(cached, branchy, branchy)->Iterations(Runs)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(compiledEveryCall, branchy, branchy)
    ->Iterations(Runs)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(lua, branchy, luaBranchy)->Iterations(Runs)->Unit(benchmark::kNanosecond);
