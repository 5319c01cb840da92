/*
 * Holds the recursive descent parser as one class whose methods are spread over three source
 * files. They share a list of tokens with a cursor, two scopes, the tree under construction and
 * some counters for nesting and loops. The small helpers here are what the methods move the cursor
 * with: accept tries a token, expect demands one, and identifier returns a name. Errors are
 * thrown, so no method has to report failure to its caller.
 */
#pragma once
// The parser's state, shared by the files that parse declarations, statements and expressions.
#include "core/script/error.h"
#include "core/script/lexer.h"
#include "core/script/parser.h"

#include <QCoreApplication>

namespace scriptparser {
inline QString tr(const char* text)
{
    return QCoreApplication::translate("TScriptParser", text);
}

template <class T, class... A> std::unique_ptr<T> make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

// What a declared name stands for: a variable uses Slot and Decl, a constant uses Value and keeps
// the slot at -1.
struct TSymbol
{
    enum TKind
    {
        Local,
        Global,
        Const
    } Kind;
    int Slot = -1;
    TVarDecl Decl;
    TValue Value;
};
using TScope = QHash<QString, TSymbol>;

// A variable, an element of one, or an unknown name (whose use fails when it runs).
bool isLvalue(const TExpr& e);

class TScriptParser
{
public:
    // Keeps a reference to the text, so a temporary string must not be passed if the parser is to
    // outlive the statement.
    explicit TScriptParser(const QString& text) : FText(text), FUnit(make<TUnitTree>()) {}

    std::unique_ptr<TUnitTree> Run();
    // The unit's name once its heading is parsed, for error messages.
    QString UnitName() const { return FUnit ? FUnit->Name : QString(); }

private:
    // The index is held at the last token, so looking ahead near the end repeats that token: with
    // 10 tokens and FPos at 9, token(1) is still token 9. There must be at least one token.
    const TLexeme& token(size_t ahead = 0) const
    {
        return FTokens[std::min(FPos + ahead, FTokens.size() - 1)];
    }

    TToken kind() const { return token().Kind; }
    int line() const { return token().Line; }

    // Moves on only when the token matches, so several accepts can be tried in a row in one
    // condition.
    bool accept(TToken t)
    {
        if (kind() != t)
            return false;
        ++FPos;
        return true;
    }

    void expect(TToken t)
    {
        if (!accept(t))
            expected(TokenName(t));
    }

    // Identifiers are quoted as the user wrote them; other tokens are described by the name of
    // their kind.
    [[noreturn]] void expected(const QString& what) const
    {
        const TLexeme& t = token();
        const QString found = t.Kind == TToken::Identifier
                                  ? QLatin1Char('\'') + t.Spelling + QLatin1Char('\'')
                                  : TokenName(t.Kind);
        error(TScriptErrorCode::Syntax, tr("%1 expected but %2 found").arg(what, found), t.Line);
    }

    [[noreturn]] static void error(TScriptErrorCode code, const QString& message, int line)
    {
        throw EScriptError(code, message, line);
    }

    // Returns the Text used for lookups. A caller that needs the original spelling has to read it
    // from token() beforehand.
    QString identifier()
    {
        if (kind() != TToken::Identifier)
            expected(tr("Identifier"));
        return FTokens[FPos++].Text;
    }

    // A guard against input nested so deeply that the recursion would exhaust the stack.
    struct TNestingGuard
    {
        TNestingGuard(TScriptParser& p) : FParser(p)
        {
            // The count covers nested statements and nested factors together: 200 may be open at
            // once, and the next one fails.
            if (++p.FNesting > MaxNesting)
                error(TScriptErrorCode::Syntax, tr("Nesting too deep"), p.line());
        }
        // Giving the level back in the destructor covers each return in the guarded methods.
        ~TNestingGuard() { --FParser.FNesting; }
        TScriptParser& FParser;
    };

    // Declarations: parser.cpp
    void declareRoutines();
    bool parseSection();
    // Decides where declarations go, so FRoutine must be set before the parameters are read.
    TScope& scope() { return FRoutine ? FLocals : FGlobals; }
    void declare(const QString& name, TSymbol symbol, int ln);
    void declareVariable(const QString& name, const TVarDecl& decl, int ln);
    void parseConstSection();
    TValue constant();
    void parseVarSection();
    TVarDecl parseType();
    TTypeDecl parseTypeName();
    void parseRoutine();
    void parseParams(TRoutine& routine);
    void checkCalls();

    // Statements: parsestatements.cpp
    TStmtPtr parseBlock();
    void parseStatementList(TStmtList& list);
    TStmtPtr parseStatement();
    TStmtPtr parseIf();
    TStmtPtr parseCase();
    TStmtPtr parseFor();
    TStmtPtr parseLoopBody();
    TStmtPtr parseWhile();
    TStmtPtr parseRepeat();
    TStmtPtr parseTry();
    TStmtPtr parseRaise();
    TStmtPtr parseExit();
    static void convertConstant(TAssignStmt& s);
    TStmtPtr parseSimpleStatement();

    // Expressions: parseexpressions.cpp
    TExprPtr parseDesignator();
    TExprList parseArgs();
    TExprPtr resolve(const QString& name, int ln);
    void checkArgs(const TCallExpr& call, int count, int minimum, int maximum, const QString& name);
    void requireVariable(const TExpr& arg);
    void checkBuiltinCall(const TCallExpr& call);
    static void checkDepth(int depth, int ln);
    TExprPtr parseExpression() { return parseLevel(0); }
    TExprPtr parseLevel(size_t level);
    TExprPtr makeBinary(TBinaryOp op, TExprPtr left, TExprPtr right, int ln);
    TExprPtr parseFactor();
    TExprPtr parsePrimary();

    const QString& FText;
    std::vector<TLexeme> FTokens;
    size_t FPos = 0;
    std::unique_ptr<TUnitTree> FUnit;
    TScope FGlobals, FLocals;
    // The routine being parsed, or null outside of one. It points at a local variable of
    // parseRoutine and is not owned.
    TRoutine* FRoutine = nullptr;
    bool FInterface = false;
    // Raised and lowered by TNestingGuard alone, so that it always matches the guards in use.
    int FNesting = 0;
    // The number of loops around the current statement. A flag would not do, because the end of an
    // inner loop must leave the outer one open.
    int FLoops = 0;
    // Calls to script routines in the order they were parsed, not owned, waiting for checkCalls.
    std::vector<TCallExpr*> FCalls;
};

} // namespace scriptparser
