/*
 * Turns an expression into a small program, and checks the result of a run against an expected
 * kind and text or an error code, so that tests can be plain tables of cases.
 */
#pragma once
#include "core/script/scriptprogram.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// One program and what it must give: a value of a kind, shown as text, or an error.
struct TScriptCase
{
    const char* Source;
    TVarKind Kind;
    const char* Text;
};

struct TScriptErrorCase
{
    const char* Source;
    TScriptErrorCode Code;
};

inline QString expressionProgram(const char* expression)
{
    // Just the template's own %1 is replaced, so a '%d' inside the expression survives.
    return QStringLiteral("begin Result := %1; end").arg(QString::fromUtf8(expression));
}

inline void expectValue(const TScriptResult& r, TVarKind kind, const char* text)
{
    ASSERT_TRUE(r.Ok) << r.Error.Text().toStdString();
    // Compared as int, so a mismatch prints readable numbers.
    EXPECT_EQ(int(r.Value.Kind()), int(kind)) << "kind " << r.Value.KindName().toStdString();
    EXPECT_EQ(r.Value.ToStr().toStdString(), text);
}

inline void expectError(const TScriptResult& r, TScriptErrorCode code)
{
    ASSERT_FALSE(r.Ok) << "value " << r.Value.ToStr().toStdString();
    EXPECT_EQ(int(r.Error.Code), int(code)) << r.Error.Text().toStdString();
}
