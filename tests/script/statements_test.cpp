// Statements, declarations, units with routines, errors and the limits on runaway scripts.
#include "scripttest.h"

namespace {
// Compiles the unit anew for each call, so unit variables never carry over from one call to the
// next. A compile error comes back as a failed result, so callers check compile and run errors in
// the same way with expectError.
TScriptResult callUnit(const char* source, const char* routine, std::vector<TValue> args = {},
                       const TScriptLimits& limits = {})
{
    TScriptError error;
    const auto program = TScriptProgram::Compile(QString::fromUtf8(source), &error);
    if (!program)
        return TScriptResult{false, TValue(), error};
    return program->Call(QString::fromLatin1(routine), args, limits);
}

// The trace adds the script's source to a failure, since the line reported inside expectValue is
// the same for every row.
void runPrograms(std::initializer_list<TScriptCase> cases)
{
    for (const TScriptCase& c : cases) {
        SCOPED_TRACE(c.Source);
        expectValue(RunScriptProgram(QString::fromUtf8(c.Source)), c.Kind, c.Text);
    }
}

void runProgramErrors(std::initializer_list<TScriptErrorCase> cases)
{
    for (const TScriptErrorCase& c : cases) {
        SCOPED_TRACE(c.Source);
        expectError(RunScriptProgram(QString::fromUtf8(c.Source)), c.Code);
    }
}
} // namespace

// A program that never assigns Result gives the kind Empty. That is how the rows for a loop from 5
// to 1 and for a case without a matching label show that no branch ran.
TEST(ScriptStatements, EveryStatementKind)
{
    using K = TVarKind;
    // The row with Odd adds 2 + 4 + 6 = 12, as Continue skips odd values and 8 breaks the loop
    // before it is added. The while row goes 1, 3, 9, 27, 81, 243. In the repeat row Continue at 2
    // goes on to the until test, which is false, so the loop runs on to 4. In the nested try row N
    // becomes 1, finally adds 10 and passes the exception on, and except adds 100, which makes
    // 111.
    runPrograms({
        {"begin if 1 > 2 then Result := 'a' else if 2 > 1 then Result := 'b' else Result := 'c' "
         "end",
         K::String, "b"},
        {"var I, S: Integer; begin S := 0; for I := 1 to 10 do S := S + I; Result := S end",
         K::Integer, "55"},
        {"var I: Integer; S: String; begin for I := 3 downto 1 do S := S + IntToStr(I); Result := "
         "S end",
         K::String, "321"},
        {"var I: Integer; begin for I := 5 to 1 do Result := 'ran' end", K::Empty, ""},
        {"var I, S: Integer; begin S := 0; for I := 1 to 10 do begin if Odd(I) then Continue; if I "
         "> 6 then Break; "
         "S := S + I end; Result := S end",
         K::Integer, "12"},
        {"var N: Integer; begin N := 1; while N < 100 do N := N * 3; Result := N end", K::Integer,
         "243"},
        {"var N: Integer; begin N := 0; repeat N := N + 1; if N = 2 then Continue; until N >= 4; "
         "Result := N end",
         K::Integer, "4"},
        {"var N: Integer; begin N := 0; repeat N := N + 1; if N = 3 then Break until False; Result "
         ":= N end",
         K::Integer, "3"},
        {"var X: Integer; begin X := 4; case X of 1, 2: Result := 'low'; 3..5: Result := 'mid'; "
         "else Result := 'high' end end",
         K::String, "mid"},
        {"begin case 'b' of 'a': Result := 1; 'b', 'c': Result := 2 end end", K::Integer, "2"},
        {"begin case 9 of 1: Result := 1; else Result := 0; Result := Result + 5; end end",
         K::Integer, "5"},
        {"begin case 9 of 1: Result := 1 end end", K::Empty, ""},
        {"begin begin begin Result := 'nested' end end end", K::String, "nested"},
        {"begin try Result := 1 div 0 except Result := 'caught' end end", K::String, "caught"},
        {"var N: Integer; begin N := 0; try try N := 1; raise Exception.Create('x') finally N := N "
         "+ 10 end except "
         "N := N + 100 end; Result := N end",
         K::Integer, "111"},
        {"begin try raise Exception.Create('boom') except Result := 'handled' end end", K::String,
         "handled"},
        {"const Base = 10; Name = 'n' + 'm'; begin Result := Name + IntToStr(Base * 2) end",
         K::String, "nm20"},
        {"begin ; ; Result := 1; ; end.", K::Integer, "1"},
        {"{ brace } (* paren *) // line\nbegin Result := 1 { inside } end", K::Integer, "1"},
        {"BEGIN RESULT := 3; END", K::Integer, "3"},
    });
}

// The declared type decides what a store does to the value, while a Variant keeps the kind it is
// given. A variable that was never assigned reads as Empty, even when declared as Integer.
TEST(ScriptStatements, TypedVariablesConvertOnAssignment)
{
    using K = TVarKind;
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Byte and Word keep the
    // low bits: 300 - 256 = 44, 70000 - 65536 = 4464, and -1 becomes 65535. Both read back with
    // the kind Integer.
    runPrograms({
        {"var I: Integer; begin I := 2.5; Result := I end", K::Integer, "2"},
        {"var I: Integer; begin I := 3.5; Result := I end", K::Integer, "4"},
        {"var I: Integer; begin I := '12'; Result := I + 1 end", K::Integer, "13"},
        {"var B: Byte; begin B := 300; Result := B end", K::Integer, "44"},
        {"var W: Word; begin W := 70000; Result := W end", K::Integer, "4464"},
        {"var W: Word; begin W := -1; Result := W end", K::Integer, "65535"},
        {"var S: String; begin S := 12; Result := S + '3' end", K::String, "123"},
        {"var D: Double; begin D := 1; Result := D end", K::Double, "1"},
        {"var F: Boolean; begin F := 1; Result := F end", K::Boolean, "True"},
        {"var V: Variant; begin V := 2.5; Result := V end", K::Double, "2.5"},
        {"var I: Integer; begin Result := I end", K::Empty, ""},
        // A run of constant stores keeps its order.
        {"var A, B: Variant; C: Word; begin A := 1; B := 'x'; C := 70000; A := 3; "
         "Result := IntToStr(A) + B + IntToStr(C) end",
         K::String, "3x4464"},
    });
    // Integer does not wrap as Byte and Word do: 3000000000 is above 2147483647 and ends in
    // Overflow. In the second row the bad store stands between two good ones, so a run of constant
    // stores must still report it.
    runProgramErrors({
        {"var I: Integer; begin I := 'x' end", TScriptErrorCode::TypeMismatch},
        {"var A: Variant; I: Integer; begin A := 1; I := 'x'; A := 2 end",
         TScriptErrorCode::TypeMismatch},
        {"var I: Integer; begin I := 3000000000 end", TScriptErrorCode::Overflow},
    });
}

// Declared arrays use their own bounds, Variant arrays count from 0 and strings from 1. The rows
// mix the three so that an index base taken from the wrong kind shows up.
TEST(ScriptStatements, ArraysAndStringIndexing)
{
    using K = TVarKind;
    runPrograms({
        {"var A: array[1..3] of Integer; begin A[1] := 5; A[3] := 2.5; "
         "Result := IntToStr(A[1] + A[3]) + IntToStr(Low(A)) + IntToStr(High(A)) + "
         "IntToStr(Length(A)) end",
         K::String, "7133"},
        {"var A: array[0..1] of Byte; begin A[0] := 256 + 7; Result := A[0] end", K::Integer, "7"},
        {"var V: Variant; begin V := VarArrayOf([1, 'two', 3.5]); Result := V[1] + "
         "IntToStr(Length(V)) + "
         "IntToStr(High(V)) + IntToStr(VarArrayHighBound(V, 1)) end",
         K::String, "two322"},
        {"var V, W: Variant; begin V := [1, 2]; W := V; W[0] := 9; Result := V[0] * 10 + W[0] end",
         K::Integer, "19"},
        {"var V: Variant; begin V := [[1, 2], [3, 4]]; V[1][0] := 7; Result := V[1][0] + V[1, 1] "
         "end",
         K::Integer, "11"},
        {"var S: String; begin S := 'abc'; S[2] := 'X'; Result := S + S[3] end", K::String, "aXcc"},
        // A variable given an element of its own array: the array goes, the element stays.
        {"var V: Variant; begin V := ['only', 2]; V := V[0]; Result := V end", K::String, "only"},
        {"var V: Variant; begin V := [[5, 6], 2]; V := V[0]; Result := V[1] end", K::Integer, "6"},
        {"var V: Variant; begin V := [1, 2, 3]; Result := V[1.5] end", K::Integer, "3"},
        {"var S: String; begin S := 'abcdef'; Delete(S, 2, 2); Insert('XY', S, 1); Result := S end",
         K::String, "XYadef"},
        {"var I: Integer; A: array[0..2] of Integer; begin I := 1; Inc(I); Inc(A[I], 5); Dec(I, "
         "3); "
         "Result := IntToStr(I) + IntToStr(A[2]) end",
         K::String, "-15"},
    });
    // Bounds hold for reads and writes alike: [1, 2, 3] ends at index 2, and 'abc' takes 1 to 3,
    // so 0 and 4 both fail. An index on a plain number is a matter of type, not of bounds. The
    // last array has 100001 elements and is refused for its declaration alone, as the body is
    // empty.
    runProgramErrors({
        {"var A: array[1..3] of Integer; begin A[4] := 1 end", TScriptErrorCode::IndexOutOfBounds},
        {"var A: array[1..3] of Integer; begin Result := A[0] end",
         TScriptErrorCode::IndexOutOfBounds},
        {"var V: Variant; begin V := [1, 2, 3]; Result := V[3] end",
         TScriptErrorCode::IndexOutOfBounds},
        {"var V: Variant; begin V := [1]; Result := V[-1] end", TScriptErrorCode::IndexOutOfBounds},
        {"var S: String; begin S := 'abc'; Result := S[4] end", TScriptErrorCode::IndexOutOfBounds},
        {"var S: String; begin S := 'abc'; Result := S[0] end", TScriptErrorCode::IndexOutOfBounds},
        {"var X: Integer; begin X := 5; Result := X[1] end", TScriptErrorCode::TypeMismatch},
        {"var A: array[0..100000] of Integer; begin end", TScriptErrorCode::TooLarge},
    });
}

TEST(ScriptStatements, ConditionsRequireABoolean)
{
    // A condition takes no conversion, unlike a store: 1 assigned to a Boolean variable gives
    // True, but 1 as a condition is a TypeMismatch. The text 'True' and Null are refused in the
    // same way.
    runProgramErrors({
        {"begin if 1 then Result := 1 end", TScriptErrorCode::TypeMismatch},
        {"begin while 'True' do Break end", TScriptErrorCode::TypeMismatch},
        {"begin repeat until 0 end", TScriptErrorCode::TypeMismatch},
        {"begin if Null then Result := 1 end", TScriptErrorCode::TypeMismatch},
    });
}

TEST(ScriptStatements, UnitWithRoutinesRecursionAndVarParameters)
{
    // IsEven calls IsOdd before it is declared, without a forward declaration. IsOdd sets its
    // result through its own name, and Fact leaves early with Exit and a value. Swap must change
    // the caller's variables, and single array elements as well, through its var parameters.
    const char* unit = R"(unit Tools;
interface
uses SysUtils, Math;
implementation
var Calls: Integer;
const Limit = 3;

function IsEven(N: Integer): Boolean;
begin
  Calls := Calls + 1;
  if N = 0 then Result := True else Result := IsOdd(N - 1);
end;

function IsOdd(N: Integer): Boolean;
begin
  if N = 0 then IsOdd := False else IsOdd := IsEven(N - 1);
end;

function Fact(N: Integer): Int64;
begin
  if N <= 1 then Exit(1);
  Result := N * Fact(N - 1);
end;

procedure Swap(var A, B: Variant);
var T: Variant;
begin
  T := A; A := B; B := T;
end;

function Run(X: Variant): Variant;
var P, Q: Variant; Arr: array[0..1] of Variant;
begin
  P := 'p'; Q := 'q'; Swap(P, Q);
  Arr[0] := 1; Arr[1] := 2; Swap(Arr[0], Arr[1]);
  Result := VarArrayOf([IsEven(X), Calls, Fact(20), P + Q, Arr[0] * 10 + Arr[1], Limit]);
end;

end.)";
    std::vector<TValue> args{TValue(qint32(7))};
    // The unit declares Run with a capital, so this call also shows that routine names are matched
    // without regard to case.
    const TScriptResult r = callUnit(unit, "run", args);
    ASSERT_TRUE(r.Ok) << r.Error.Text().toStdString();
    ASSERT_TRUE(r.Value.IsArray());
    const std::vector<TValue>& items = r.Value.AsArray().Items;
    // The list is evaluated from left to right. Calls is read after IsEven(X) has finished, so the
    // second item holds the final count and not an unset variable.
    EXPECT_FALSE(items[0].AsBool());
    EXPECT_EQ(items[1].ToInt64(), 4); // IsEven ran for 7, 5, 3 and 1
    // 20! is far beyond 32 bits but still fits in Int64. Comparing the text shows every digit.
    EXPECT_EQ(items[2].ToStr(), QStringLiteral("2432902008176640000"));
    EXPECT_EQ(items[3].ToStr(), QStringLiteral("qp"));
    // The elements 1 and 2 have changed places, so this is 2 * 10 + 1.
    EXPECT_EQ(items[4].ToInt64(), 21);
    EXPECT_EQ(items[5].ToInt64(), 3);

    // This unit compiled and ran above, so both errors come from the call: one name does not
    // exist, and Fact exists but gets none of its one argument.
    expectError(callUnit(unit, "Missing"), TScriptErrorCode::NoFunction);
    expectError(callUnit(unit, "Fact"), TScriptErrorCode::ArgumentCount);
}

TEST(ScriptStatements, AndOrEvaluateBothOperands)
{
    // The left operands False and True already settle both parts of the condition. Touch still
    // runs for each, so Count is 2 by the time the branch reads it; with short-circuit evaluation
    // neither call would happen.
    const char* unit = R"(unit U;
var Count: Integer;
function Touch(B: Boolean): Boolean; begin Count := Count + 1; Result := B; end;
function Run: Variant;
begin
  if (False and Touch(True)) or (True or Touch(False)) then Result := Count;
end;
end.)";
    expectValue(callUnit(unit, "Run"), TVarKind::Integer, "2");
}

TEST(ScriptStatements, ErrorsNameTheLineAndWhatWasExpected)
{
    const TScriptResult r = callUnit(
        "unit Bad;\nfunction F: Variant;\nbegin\n  Result := 1\n  Result := 2;\nend;\nend.", "F");
    expectError(r, TScriptErrorCode::Syntax);
    EXPECT_EQ(r.Error.Line, 5);
    EXPECT_EQ(r.Error.Text(),
              QStringLiteral("Error in unit 'Bad' on line 5 : 'end' expected but 'Result' found"));

    const TScriptResult run = callUnit("unit U;\nfunction F: Variant;\nbegin\n  Result := 1;\n  "
                                       "Result := Result div 0;\nend;\nend.",
                                       "F");
    expectError(run, TScriptErrorCode::DivisionByZero);
    EXPECT_EQ(run.Error.Line, 5);

    // The message is an expression that is evaluated before the exception is raised. Error.Message
    // holds the bare text, without the unit and line that Text() puts in front in the case above.
    const TScriptResult raised =
        RunScriptProgram(QStringLiteral("begin\nraise Exception.Create('Bad ' + 'value')\nend"));
    expectError(raised, TScriptErrorCode::Raised);
    EXPECT_EQ(raised.Error.Message, QStringLiteral("Bad value"));
    EXPECT_EQ(raised.Error.Line, 2);

    // Unknown names have a code of their own, while an unknown type, a name declared twice, Break
    // outside a loop, a try without except or finally, and a literal as a target are all Syntax. A
    // bare raise ends in Raised, both inside an except block and with no exception to pass on.
    runProgramErrors({
        {"begin Result := Foo end", TScriptErrorCode::UnknownIdentifier},
        {"begin Foo(1) end", TScriptErrorCode::UnknownIdentifier},
        {"begin Break end", TScriptErrorCode::Syntax},
        {"var X: Widget; begin end", TScriptErrorCode::Syntax},
        {"var X, X: Integer; begin end", TScriptErrorCode::Syntax},
        {"begin 1 := 2 end", TScriptErrorCode::Syntax},
        {"begin Result := 1", TScriptErrorCode::Syntax},
        {"begin try Result := 1 end end", TScriptErrorCode::Syntax},
        {"begin Inc(5) end", TScriptErrorCode::Syntax},
        {"begin raise end", TScriptErrorCode::Raised},
        {"begin try raise Exception.Create('a') except raise end end", TScriptErrorCode::Raised},
    });
    // Names in branches that never run are no error, as the original interpreter only looks
    // them up when it gets there.
    runPrograms({{"begin if False then Foo := Bar(1); Result := 2 end", TVarKind::Integer, "2"}});
}

TEST(ScriptStatements, LimitsEndRunawayScripts)
{
    // In the third row the inner loop hits the limit inside a try. If except could catch
    // StepLimit, the outer loop would start it again for ever. The last row doubles its string on
    // each pass, so the limit on size must end it before the steps run out.
    runProgramErrors({
        {"begin while True do ; end", TScriptErrorCode::StepLimit},
        {"begin repeat until False end", TScriptErrorCode::StepLimit},
        {"begin while True do try while True do ; except end end", TScriptErrorCode::StepLimit},
        {"var S: String; begin S := 'ab'; while True do S := S + S end",
         TScriptErrorCode::TooLarge},
    });
    // Each call makes another with N + 1 and nothing ends the chain, so only the recursion limit
    // can stop it.
    const char* recursive =
        "unit R; function F(N: Integer): Integer; begin Result := F(N + 1) end; end.";
    expectError(callUnit(recursive, "F", {TValue(qint32(0))}), TScriptErrorCode::RecursionLimit);

    const char* loop = "unit L; function F: Integer; var I: Integer; begin for I := 1 to 1000 do "
                       "Result := I end; end.";
    // The first limit counts steps. 1000 passes fit into 1001 of them, so a pass with its one
    // assignment costs no more than a single step. With 500 the same loop is cut off part way.
    expectValue(callUnit(loop, "F", {}, TScriptLimits{1001, 10, 1 << 20}), TVarKind::Integer,
                "1000");
    expectError(callUnit(loop, "F", {}, TScriptLimits{500, 10, 1 << 20}),
                TScriptErrorCode::StepLimit);

    // Deep nesting is refused by the parser instead of exhausting the stack.
    const QString deep = QStringLiteral("begin Result := %1 1 %2 end")
                             .arg(QString(5000, QLatin1Char('(')), QString(5000, QLatin1Char(')')));
    expectError(RunScriptProgram(deep), TScriptErrorCode::Syntax);
    // A chain of additions has no parentheses, but its length is limited too. 5000 terms are
    // refused as Syntax, before the unknown R could be looked up.
    QString chain = QStringLiteral("begin Result := 0");
    for (int i = 0; i < 5000; ++i)
        chain += QStringLiteral(" + R");
    expectError(RunScriptProgram(chain + QStringLiteral(" end")), TScriptErrorCode::Syntax);
}
