// Field references and embedded expressions of catalogue texts.
#include "core/catalogue/calcexpressions.h"
#include "core/catalogue/catalogueerror.h"

#include <gtest/gtest.h>

namespace {
const TCatalogueRow row{
    {QStringLiteral("RNo"), QStringLiteral("100")},
    {QStringLiteral("Name"), QStringLiteral("Channel {#RNo - 99}")},
    {QStringLiteral("Sum"), QStringLiteral("{1+1}")},
    {QStringLiteral("Text"), QStringLiteral("{'a' + 'b'} and {#rno div 3}, {Chr(123)}")},
    {QStringLiteral("Chained"), QStringLiteral("#Sum/#Name")},
    {QStringLiteral("ReadCode"), QStringLiteral("R[0] * #RNo")},
    {QStringLiteral("Lines"), QStringLiteral("{1\n+1}")},
    {QStringLiteral("Comment"), QStringLiteral("R[0] { scale }")},
    {QStringLiteral("CharCode"), QStringLiteral("'a'#13")},
    {QStringLiteral("Empty"), QStringLiteral("")},
    {QStringLiteral("Null"), QString()},
    {QStringLiteral("Missing"), QStringLiteral("#NoSuchColumn")},
    {QStringLiteral("Self"), QStringLiteral("x#Self")},
    {QStringLiteral("Braces"), QStringLiteral("{'{' + '1}'}")},
    // An expression whose value is itself in braces.
    {QStringLiteral("Loop"),
     QStringLiteral("{Format('%1:sFormat(%0:s, [Chr(39) + %0:s + Chr(39), Chr(123), "
                    "Chr(125)])%2:s', [Chr(39) + '%1:sFormat(%0:s, [Chr(39) + %0:s + Chr(39), "
                    "Chr(123), Chr(125)])%2:s' + Chr(39), Chr(123), Chr(125)])}")},
};

std::string calc(const char* field)
{
    return CalcExpressions(QString::fromLatin1(field), row).toStdString();
}

std::string errorOf(const char* field)
{
    try {
        calc(field);
    } catch (const ECatalogueError& e) {
        return e.what();
    }
    return "no error";
}
} // namespace

TEST(CalcExpressions, ReferencesThenExpressions)
{
    EXPECT_EQ(calc("Name"), "Channel 1");
    EXPECT_EQ(calc("Sum"), "2");
    EXPECT_EQ(calc("Text"), "ab and 33, {");
    EXPECT_EQ(calc("Chained"), "2/Channel 1");
    EXPECT_EQ(calc("ReadCode"), "R[0] * 100");
    EXPECT_EQ(calc("Lines"), "{1\n+1}"); // braces on different lines hold no expression
    EXPECT_EQ(calc("empty"), "");
    EXPECT_EQ(calc("Null"), "");
}

TEST(CalcExpressions, ErrorsEndTheLoading)
{
    EXPECT_THROW(calc("Missing"), ECatalogueError);
    EXPECT_THROW(calc("Comment"),
                 ECatalogueError); // a brace comment is evaluated and is no expression
    EXPECT_THROW(calc("NoSuchField"), ECatalogueError);
    EXPECT_THROW(calc("CharCode"), ECatalogueError); // "#13" is a reference too, to a column "13"
    // A reference loop stops at the limit, and so does an expression that yields itself.
    EXPECT_NE(errorOf("Self").find("replacements do not end"), std::string::npos)
        << errorOf("Self");
    EXPECT_NE(errorOf("Loop").find("replacements do not end"), std::string::npos)
        << errorOf("Loop");
    EXPECT_THROW(calc("Braces"), ECatalogueError); // the expression ends at the first closing brace
}
