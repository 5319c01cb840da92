// Register scripts: the unit text a script runs in, and running it with the input and sources.
#include "core/script/calcscript.h"

#include <thread>
#include <gtest/gtest.h>

namespace {
QVariant run(const QString& script, const QVariant& input, const QList<TScriptSource>& sources = {},
             const TScriptIdent& ident = {})
{
    return RunCalcScript(script, input, sources, ident).Value;
}

TScriptIdent identified()
{
    TScriptIdent id;
    id.IsRep = true;
    id.FVer = TScriptIdent::VersionFromBCD(0x01, 0x23);
    id.FVerB = 7;
    id.HRev = 2;
    id.IType = 3;
    id.ITypeEx = 4;
    id.OType = 5;
    id.OTypeEx = 6;
    id.RelN = 8;
    id.ChanN = 9;
    return id;
}
} // namespace

TEST(CalcScript, ExpressionBecomesAUnitWithPreludeAndDeclarations)
{
    EXPECT_EQ(CalcUnitText(QStringLiteral("R[0] * 2 + R[1]"), TScriptIdent{}),
              QStringLiteral("unit CalcValue;\r\n\r\nfunction Calc(R:Variant):Variant;\r\n"
                             "var\r\nI,J: Integer;\r\nIsRep: Boolean;\r\nFVer: Word;\r\nFVerB: "
                             "Word;\r\nHRev: Byte;\r\n"
                             "IType: Byte;\r\nITypeEx: Byte;\r\nOType: Byte;\r\nOTypeEx: "
                             "Byte;\r\nRelN: Byte;\r\nChanN: Word;\r\n"
                             "begin\r\nResult := R[0];\r\nIsRep := False;\r\nResult := R[0] * 2 + "
                             "R[1];\r\nend;\r\nend."));
}

TEST(CalcScript, OwnBlocksAndVarSectionsGetPreludeAndDeclarationsInserted)
{
    const QString unit = CalcUnitText(
        QStringLiteral(" var X: Integer;\n begin X := 1;\n  begin Result := X; end;\nend;"),
        identified());
    const QString prelude = QStringLiteral(
        "\r\nResult := R[0];\r\nIsRep := True;\r\nFVer := 123;\r\nFVerB := 7;\r\nHRev := 2;"
        "\r\nIType := 3;\r\nITypeEx := 4;\r\nOType := 5;\r\nOTypeEx := 6;\r\nRelN := 8;"
        "\r\nChanN := 9;\r\n");
    EXPECT_EQ(
        unit,
        QStringLiteral(
            "unit CalcValue;\r\n\r\nfunction Calc(R:Variant):Variant;\r\n var \r\nI,J: Integer;\r\n"
            "IsRep: Boolean;\r\nFVer: Word;\r\nFVerB: Word;\r\nHRev: Byte;\r\nIType: Byte;\r\n"
            "ITypeEx: Byte;\r\nOType: Byte;\r\nOTypeEx: Byte;\r\nRelN: Byte;\r\nChanN: Word;\r\n"
            "X: Integer;\n begin ") +
            prelude + QStringLiteral("X := 1;\n  begin ") + prelude +
            QStringLiteral("Result := X; end;\nend;\r\nend."));
}

TEST(CalcScript, RunsLikeARegisterScript)
{
    const struct
    {
        const char* Script;
        QVariant Input;
        QVariant Expected;
    } cases[] = {
        {"", 42, 42},
        {"R[0] / 10", 50, 5.0},
        {"R[0] div 10 + R[1]", 57, 5 + 3},
        {"Result := R[0] / 10", 50, 50},   // "Result" first counts as an expression and fails
        {" Result := R[0] / 10", 50, 5.0}, // after a blank it is a statement
        {"R[0] +", 17, 17},                // a syntax error gives the input back
        {"R[0] / 0", 17, 17},              // so does a run error
        {"if R[0] > 5 then\r\nResult := 'big'\r\nelse\r\nResult := 'small'", 9,
         QStringLiteral("big")},
        // The nested block starts again from R[0]: every 'begin' gets the prelude.
        {" begin Result := 100; begin Result := Result + 1; end; end;", 10, 11},
        {" var X: Integer; begin X := R[0] * 2; Result := X; end;", 21, 42},
        {" Result := 1; while True do ;", 5, 5},
        {"IsRep", 0, false},
        {"VarIsEmpty(FVer) and VarIsEmpty(ChanN)", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        EXPECT_EQ(run(QString::fromUtf8(c.Script), c.Input, {QVariant(3)}), c.Expected);
    }
    const TCalcResult failed = RunCalcScript(QStringLiteral("R[0] +"), 1, {}, {});
    ASSERT_TRUE(failed.Error);
    EXPECT_EQ(failed.Error->Text().toStdString(),
              "Error in unit 'CalcValue' on line 1 : Expression expected but ';' found");
}

TEST(CalcScript, IdentificationAndSources)
{
    EXPECT_EQ(run(QStringLiteral("IntToStr(FVer) + '/' + IntToStr(ChanN) + '/' + IntToStr(RelN)"),
                  0, {}, identified()),
              QStringLiteral("123/9/8"));
    // A missing source register leaves its entry unassigned; one never read gives 0.
    const QList<TScriptSource> sources{std::nullopt, QVariant(), QVariant(qint64(1) << 40)};
    EXPECT_EQ(run(QStringLiteral("VarIsEmpty(R[1])"), 0, sources), true);
    EXPECT_EQ(run(QStringLiteral("R[2] + 1"), 0, sources), 1);
    EXPECT_EQ(run(QStringLiteral("R[3] + R[0]"), 1, sources), (qint64(1) << 40) + 1);
    EXPECT_EQ(run(QStringLiteral("R[4]"), 1, sources), 1); // out of bounds: the input back
}

// Evaluations one after another on one thread: whatever a script did to R, the next one sees
// its own input and sources, as many as it was given.
TEST(CalcScript, EveryEvaluationSeesItsOwnR)
{
    const QList<TScriptSource> three{QVariant(3)};
    const struct
    {
        const char* Script;
        QVariant Input;
        QList<TScriptSource> Sources;
        QVariant Expected;
    } steps[] = {
        {" R[0] := 99; R[1] := 'x'; Result := R[1]", 5, three, QStringLiteral("x")},
        {"R[0] + R[1]", 5, three, 8},
        {" R := 'text'; Result := R", 1, three, QStringLiteral("text")},
        {"R[0] + R[1]", 1, three, 4},
        {" R := [7, 8, 9]; Result := R[2]", 1, {}, 9},
        {"R[1]", 4, {}, 4}, // one element again: out of bounds gives the input back
        {" R[0] := 50; R[1] := 'y'; Result := R[0] div 0", 1, three, 1},
        {"R[0] + R[1]", 6, three, 9},
        {"VarIsEmpty(R[1])", 0, {std::nullopt}, true},
        {"R[0] + R[1] + R[2]", 1, {QVariant(2), QVariant(4)}, 7},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Script);
        EXPECT_EQ(run(QString::fromUtf8(step.Script), step.Input, step.Sources), step.Expected);
    }
}

TEST(CalcScript, VersionFromBCD)
{
    EXPECT_EQ(TScriptIdent::VersionFromBCD(0x01, 0x23), 123);
    EXPECT_EQ(TScriptIdent::VersionFromBCD(0x00, 0x05), 5);
    EXPECT_EQ(TScriptIdent::VersionFromBCD(0x12, 0x34), 1234);
    EXPECT_EQ(TScriptIdent::VersionFromBCD(0x1A, 0x00), 0);
}

// Compiled units are shared; every thread runs with its own frames.
TEST(CalcScript, ThreadsShareCompiledScripts)
{
    const QString script = QStringLiteral(" for I := 1 to R[0] do Result := Result + I;");
    // Joined as the thread sanitizer sees it: a QThread's wait is out of its sight (Qt is not
    // built with it), and the cache's exit-time destructor would seem to race the threads.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 200; ++n)
                if (run(script, t + n) != (t + n) + (t + n) * (t + n + 1) / 2)
                    ++wrong;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(CalcScript, ErrorsNameTheLineOfTheScript)
{
    const struct
    {
        const char* script;
        int line;
    } cases[] = {
        {"R[0] +", 1},                                                      // an expression
        {"Result := 1;\r\nResult := ;", 2},                                 // statements
        {"var a: Integer;\r\nbegin\r\n  a := 1;\r\n  Result := (a;\r\nend;", 4}, // its own var and begin
        {"Result := 1;\r\nResult := 'a' - 1;", 2},                          // when it runs
        {"Result := 1;\nResult := 'a' - 1;", 2},                            // LF line ends
    };
    for (const auto& c : cases) {
        const TCalcResult result = RunCalcScript(QString::fromLatin1(c.script), 5, {}, identified());
        ASSERT_TRUE(result.Error.has_value()) << c.script;
        EXPECT_EQ(result.Error->Line, c.line) << c.script << ": " << result.Error->Text().toStdString();
        EXPECT_EQ(result.Value, QVariant(5));
        if (const auto checked = CheckCalcScript(QString::fromLatin1(c.script), identified())) {
            EXPECT_EQ(checked->Line, c.line) << c.script;
        }
    }
}
