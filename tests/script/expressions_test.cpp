// Expressions: the interpreter's operator precedence, Variant conversions and the library.
#include "scripttest.h"

#include <QLocale>

namespace {
// Each source becomes the right side of an assignment to Result, and both the kind and the text of
// the outcome must match. SCOPED_TRACE names the source, and the fatal assertion in expectValue
// ends just that helper call, so a failing row does not hide the rows after it.
void runExpressions(std::initializer_list<TScriptCase> cases)
{
    for (const TScriptCase& c : cases) {
        SCOPED_TRACE(c.Source);
        expectValue(RunScriptProgram(expressionProgram(c.Source)), c.Kind, c.Text);
    }
}

// Each source must stop the program with exactly this code; one that yields a value instead fails,
// and the value is shown.
void runExpressionErrors(std::initializer_list<TScriptErrorCase> cases)
{
    for (const TScriptErrorCase& c : cases) {
        SCOPED_TRACE(c.Source);
        expectError(RunScriptProgram(expressionProgram(c.Source)), c.Code);
    }
}
} // namespace

// '/' gives a Double even for 6 / 3, while 'div' cuts towards zero (-7 div 2 is -3) and 'mod'
// keeps the sign of its left side. A shift stays within 32 bits, so 1 shl 31 is the lowest
// Integer, but a sum or negation past that range widens to Int64.
TEST(ScriptExpressions, OperatorsAndPrecedence)
{
    using K = TVarKind;
    // Null carries through a sum, where Unassigned counts as 0, yet Null compares as equal to
    // itself and below 0. '10' > 9 holds because the text is compared as a number; as text, '1'
    // would come before '9'.
    runExpressions({
        {"1 + 2 * 3", K::Integer, "7"},
        {"-2 * 3 + 10", K::Integer, "4"},
        {"7 / 2", K::Double, "3.5"},
        {"6 / 3", K::Double, "2"},
        {"7 div 2", K::Integer, "3"},
        {"-7 div 2", K::Integer, "-3"},
        {"-7 mod 2", K::Integer, "-1"},
        {"1 shl 4", K::Integer, "16"},
        {"1 shl 31", K::Integer, "-2147483648"},
        {"$80000000 shr 31", K::Integer, "1"},
        {"$FFFFFFFF", K::Integer, "-1"},
        {"$1FFFFFFFF", K::Int64, "8589934591"},
        {"6 and 3", K::Integer, "2"},
        {"6 or 3", K::Integer, "7"},
        {"6 xor 3", K::Integer, "5"},
        {"not 0", K::Integer, "-1"},
        {"not True", K::Boolean, "False"},
        {"True and not False", K::Boolean, "True"},
        // 'and' binds tighter than '+': 1 + (1 and 1), where Delphi gives (1 + 1) and 1 = 0.
        {"1 + 1 and 1", K::Integer, "2"},
        // '<=' and '>=' bind looser than '=': 2 >= (1 = 1), and True is -1 as a number.
        {"2 >= 1 = 1", K::Boolean, "True"},
        // '=' and 'xor' share a level, left to right.
        {"1 = 1 xor True", K::Boolean, "False"},
        {"(1 + 1) and 1", K::Integer, "0"},
        {"2147483647 + 1", K::Int64, "2147483648"},
        {"-(-2147483647 - 1)", K::Int64, "2147483648"},
        {"'b' > 'a'", K::Boolean, "True"},
        {"'10' > 9", K::Boolean, "True"},
        {"Null = Null", K::Boolean, "True"},
        {"Null < 0", K::Boolean, "True"},
        {"Null + 1", K::Null, ""},
        {"Unassigned + 1", K::Integer, "1"},
    });
    // A result beyond the range of a Double is an error, not an infinity. After "(1 + " comes the
    // ';' of the wrapping program, so the parser meets it where an operand is due.
    runExpressionErrors({
        {"1 / 0", TScriptErrorCode::DivisionByZero},
        {"1 div 0", TScriptErrorCode::DivisionByZero},
        {"5 mod 0", TScriptErrorCode::DivisionByZero},
        {"1e308 * 10", TScriptErrorCode::Overflow},
        {"(1 + ", TScriptErrorCode::Syntax},
        {"1 +* 2", TScriptErrorCode::Syntax},
    });
}

// Round and IntToStr send halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Trunc just
// drops the fraction, so -2.7 gives -2.
TEST(ScriptExpressions, VariantConversions)
{
    using K = TVarKind;
    // With '+', text that reads as a number is added to a number, but two texts are joined.
    // FloatToStr keeps 15 significant digits, as 1/3 shows, and changes to an exponent for the
    // very large and very small values here.
    runExpressions({
        {"'3' + 4", K::Integer, "7"},
        {"'2.5' * 2", K::Double, "5"},
        {"'ab' + 'cd'", K::String, "abcd"},
        {"'x' + Unassigned", K::String, "x"},
        {"True + 1", K::Integer, "0"},
        {"Round(2.5)", K::Integer, "2"},
        {"Round(3.5)", K::Integer, "4"},
        {"Round(-2.5)", K::Integer, "-2"},
        {"Trunc(-2.7)", K::Integer, "-2"},
        {"IntToStr(2.5)", K::String, "2"},
        {"IntToStr(3.5)", K::String, "4"},
        {"Frac(2.75)", K::Double, "0.75"},
        {"VarType(1)", K::Integer, "3"},
        {"VarType(1.5)", K::Integer, "5"},
        {"VarType('s')", K::Integer, "258"},
        {"VarType(Unassigned)", K::Integer, "0"},
        {"VarIsNull(Null)", K::Boolean, "True"},
        {"VarIsEmpty(Unassigned)", K::Boolean, "True"},
        {"FloatToStr(0.1)", K::String, "0.1"},
        {"FloatToStr(1e20)", K::String, "1E20"},
        {"FloatToStr(0.00001)", K::String, "1E-5"},
        {"FloatToStr(1/3)", K::String, "0.333333333333333"},
    });
    // Text that is no number is refused rather than counted as 0, and an array has no numeric
    // value even with a single element.
    runExpressionErrors({
        {"'abc' + 4", TScriptErrorCode::TypeMismatch},
        {"'' * 2", TScriptErrorCode::TypeMismatch},
        {"[1] + 1", TScriptErrorCode::TypeMismatch},
    });
}

TEST(ScriptExpressions, StringsAndTextRoutines)
{
    using K = TVarKind;
    // Positions in Copy and Pos count from 1; a start of 0 or a count past the end is cut to the
    // text. The width in IntToHex is a minimum, so -1 still shows eight digits. The format
    // routines round halves away from zero, unlike Round: 0.125 gives 0.13. Hi and Lo split $1234
    // into 18 and 52, hence 18 * 1000 + 52 = 18052.
    runExpressions({
        {"'it''s'", K::String, "it's"},
        {"Length('a'#13#10'b')", K::Integer, "4"},
        {"#$41#66", K::String, "AB"},
        {"Copy('abcdef', 2, 3)", K::String, "bcd"},
        {"Copy('abc', 0, 99)", K::String, "abc"},
        {"Pos('cd', 'abcdef')", K::Integer, "3"},
        {"Pos('x', 'abc')", K::Integer, "0"},
        {"UpperCase('abc') + LowerCase('DE')", K::String, "ABCde"},
        {"UpCase('q')", K::String, "Q"},
        {"Trim('  x y ')", K::String, "x y"},
        {"Chr(65) + IntToStr(Ord('a'))", K::String, "A97"},
        {"IntToHex(255, 4)", K::String, "00FF"},
        {"IntToHex(-1, 2)", K::String, "FFFFFFFF"},
        {"StrToInt('$1F') + StrToInt(' -12 ')", K::Integer, "19"},
        {"StrToIntDef('x', 7)", K::Integer, "7"},
        {"StrToFloat('2.5') * 2", K::Double, "5"},
        {"Format('%d-%s|%5.1f|%-3d|%x', [5, 'x', 2.25, 7, 255])", K::String, "5-x|  2.3|7  |FF"},
        {"Format('%.3d%%', [7])", K::String, "007%"},
        {"FormatFloat('0.00', 3.14159)", K::String, "3.14"},
        {"FormatFloat('0.00', 0.125)", K::String, "0.13"},
        {"FormatFloat('#,##0.0#', 1234567.891)", K::String, "1,234,567.89"},
        {"FormatFloat('0.###', 2.5)", K::String, "2.5"},
        {"FormatFloat('000', -7)", K::String, "-007"},
        {"FormatFloat('0.0E+00', 12345)", K::String, "1.2E+04"},
        {"FormatFloat('\"U=\"0.0\" V\"', 1.25)", K::String, "U=1.3 V"},
        {"Hi($1234) * 1000 + Lo($1234)", K::Integer, "18052"},
        {"Odd(3) and not Odd(4)", K::Boolean, "True"},
        {"Max(3, 7.5) + Min(2, 1)", K::Double, "8.5"},
        {"Power(2, 10)", K::Double, "1024"},
        {"Floor(-1.5) + Ceil(1.2)", K::Integer, "0"},
        {"Sqr(5) + Abs(-3)", K::Integer, "28"},
        {"Sqrt(16) + Log10(100)", K::Double, "6"},
    });
    // Bad text, an argument of the wrong kind and too few arguments for a format all count as
    // conversion errors. A value outside a function's domain, such as Sqrt(-1), is reported as
    // Overflow, while a missing argument of the routine itself has its own code.
    runExpressionErrors({
        {"StrToInt('12x')", TScriptErrorCode::ConvertError},
        {"StrToFloat('abc')", TScriptErrorCode::ConvertError},
        {"Format('%d', ['x'])", TScriptErrorCode::ConvertError},
        {"Format('%d %d', [1])", TScriptErrorCode::ConvertError},
        // A format that ends inside a conversion (Qt asserts on the read past its end).
        {"Format('%-', [])", TScriptErrorCode::ConvertError},
        {"Format('%0:', [1])", TScriptErrorCode::ConvertError},
        {"Format('%5.', [1])", TScriptErrorCode::ConvertError},
        {"Sqrt(-1)", TScriptErrorCode::Overflow},
        {"Chr(70000)", TScriptErrorCode::Overflow},
        {"Copy('a')", TScriptErrorCode::ArgumentCount},
        {"'unterminated", TScriptErrorCode::Syntax},
    });
}

TEST(ScriptExpressions, RealsUseTheLocaleDecimalSeparator)
{
    // The default locale belongs to the whole process. This copy holds the one in force before the
    // change.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const TScriptResult text =
        RunScriptProgram(expressionProgram("FloatToStr(2.5) + '|' + Format('%.1f', [0.5])"));
    // The comma must work on the way in as well: '1,5' has to be read as 1.5 for the product to be
    // 3.
    const TScriptResult number = RunScriptProgram(expressionProgram("'1,5' * 2"));
    // Restored before any assertion, because a failing ASSERT_TRUE leaves the test at once and
    // later tests would then run with decimal commas.
    QLocale::setDefault(saved);
    expectValue(text, TVarKind::String, "2,5|0,5");
    ASSERT_TRUE(number.Ok);
    EXPECT_EQ(number.Value.ToDouble(), 3.0);
}
