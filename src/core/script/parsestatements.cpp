/*
 * Parses statements, with parseStatement choosing a method by the first token and the methods
 * calling back into it for their bodies. Lists of statements go through parseStatementList, which
 * deals with semicolons, drops empty statements and merges neighbouring constant assignments to
 * locals. Closing words such as 'end' or 'until' are left to the method that opened the construct,
 * and that is where a stray token gets reported. The expressions inside come from parseExpression
 * and parseDesignator.
 */
#include "core/script/parserimpl.h"

namespace scriptparser {

// block := 'begin' statement { ';' statement } 'end'
TStmtPtr TScriptParser::parseBlock()
{
    auto block = make<TBlockStmt>(line());
    expect(TToken::Begin);
    parseStatementList(block->Body);
    expect(TToken::End);
    return block;
}

namespace {
// The slot and value of "local := constant" with nothing to convert; null for other statements.
const TAssignStmt* constantToLocal(const TStmt& s)
{
    if (s.Kind != TStmtKind::Assign)
        return nullptr;
    const auto& a = static_cast<const TAssignStmt&>(s);
    // Type is Variant either because the target has no other type or because convertConstant has
    // already done the conversion. An assignment whose conversion failed keeps its type and so
    // stays out of the merged stores.
    return a.Value->Kind == TExprKind::Const && a.Target->Kind == TExprKind::Local &&
                   a.Type == TTypeDecl::Variant
               ? &a
               : nullptr;
}

// The casts rely on constantToLocal having accepted the statement before.
void addStore(TSetLocalsStmt& run, const TAssignStmt& a)
{
    run.Stores.emplace_back(static_cast<const TVarExpr&>(*a.Target).Slot,
                            static_cast<const TConstExpr&>(*a.Value).Value);
}
} // namespace

void TScriptParser::parseStatementList(TStmtList& list)
{
    do {
        TStmtPtr s = parseStatement();
        // In a do-while loop, continue goes on to the condition, so the semicolon after a dropped
        // or merged statement is still consumed.
        if (s->Kind == TStmtKind::Empty)
            continue;
        // Consecutive constant stores cannot fail, so one statement may do them all.
        const TAssignStmt* store = constantToLocal(*s);
        // For "a := 1; b := 2; c := 3" the first is added as an ordinary assignment, the second
        // replaces it with a run of two stores, and the third is appended to that run here. The
        // stores keep their order, so if a slot occurs twice the later value comes last.
        if (store && !list.empty() && list.back()->Kind == TStmtKind::SetLocals) {
            addStore(static_cast<TSetLocalsStmt&>(*list.back()), *store);
            continue;
        }
        if (store && !list.empty() && constantToLocal(*list.back())) {
            // The run takes the line of its first assignment. Both stores are copied before
            // list.back() is replaced, since that destroys the old statement.
            auto run = make<TSetLocalsStmt>(list.back()->Line);
            addStore(*run, *constantToLocal(*list.back()));
            addStore(*run, *store);
            list.back() = std::move(run);
            continue;
        }
        list.push_back(std::move(s));
    } while (accept(TToken::Semicolon));
}

// statement := [ block | if | case | for | while | repeat | try | raise | 'break' | 'continue' |
// exit | simpleStatement ]
TStmtPtr TScriptParser::parseStatement()
{
    // Covers statements nested in each other, such as blocks in blocks, with the same counter that
    // parseFactor uses.
    TNestingGuard guard(*this);
    const int ln = line();
    switch (kind()) {
    case TToken::Begin:
        return parseBlock();
    case TToken::If:
        return parseIf();
    case TToken::Case:
        return parseCase();
    case TToken::For:
        return parseFor();
    case TToken::While:
        return parseWhile();
    case TToken::Repeat:
        return parseRepeat();
    case TToken::Try:
        return parseTry();
    case TToken::Raise:
        return parseRaise();
    case TToken::Exit:
        return parseExit();
    case TToken::Break:
    case TToken::Continue: {
        if (FLoops == 0)
            error(TScriptErrorCode::Syntax, tr("%1 outside a loop").arg(TokenName(kind())), ln);
        const bool isBreak = kind() == TToken::Break;
        ++FPos;
        return make<TStmt>(isBreak ? TStmtKind::Break : TStmtKind::Continue, ln);
    }
    case TToken::Identifier:
        return parseSimpleStatement();
    default:
        // Consumes nothing. That permits a semicolon before 'end' and an empty branch, and a token
        // that cannot start a statement is left for the caller to refuse.
        return make<TStmt>(TStmtKind::Empty, ln);
    }
}

// if := 'if' expression 'then' statement [ 'else' statement ]
TStmtPtr TScriptParser::parseIf()
{
    auto s = make<TCondStmt>(TStmtKind::If, line());
    expect(TToken::If);
    s->Cond = parseExpression();
    expect(TToken::Then);
    s->Body = parseStatement();
    // A nested 'if' is parsed completely before this line is reached, so in "if a then if b then x
    // else y" the 'else' belongs to the inner one.
    if (accept(TToken::Else))
        s->Else = parseStatement();
    return s;
}

// case := 'case' expression 'of' branch { ';' branch } [ ';' ] [ 'else' statement { ';' statement }
// ] 'end' branch := label { ',' label } ':' statement;  label := expression [ '..' expression ]
TStmtPtr TScriptParser::parseCase()
{
    auto s = make<TCaseStmt>(line());
    expect(TToken::Case);
    s->Selector = parseExpression();
    expect(TToken::Of);
    // Checked before each branch, so a semicolon after the last one is allowed, as is a case
    // without branches.
    while (kind() != TToken::Else && kind() != TToken::End) {
        TCaseStmt::TBranch branch;
        do {
            // High stays null for a single value and is set for a range such as 1..5. Labels are
            // full expressions and need not be constant.
            TCaseStmt::TLabel label{parseExpression(), nullptr};
            if (accept(TToken::DotDot))
                label.High = parseExpression();
            branch.Labels.push_back(std::move(label));
        } while (accept(TToken::Comma));
        expect(TToken::Colon);
        branch.Body = parseStatement();
        s->Branches.push_back(std::move(branch));
        if (!accept(TToken::Semicolon))
            break;
    }
    // If the last branch ends in an 'if' without a semicolon, that 'if' has already taken the
    // 'else'; with the semicolon the 'else' arrives here.
    if (kind() == TToken::Else) {
        auto otherwise = make<TBlockStmt>(line());
        ++FPos;
        parseStatementList(otherwise->Body);
        s->Else = std::move(otherwise);
    }
    expect(TToken::End);
    return s;
}

// for := 'for' ident ':=' expression ( 'to' | 'downto' ) expression 'do' statement
TStmtPtr TScriptParser::parseFor()
{
    auto s = make<TForStmt>(line());
    expect(TToken::For);
    const int ln = line();
    s->Var = parseDesignator();
    // Elements, calls and unknown names are refused as loop variables. The kind has to be tested
    // first, because the cast is valid only for the two kinds of variable.
    if ((s->Var->Kind != TExprKind::Local && s->Var->Kind != TExprKind::Global) ||
        static_cast<TVarExpr&>(*s->Var).Decl.IsArray)
        error(TScriptErrorCode::Syntax, tr("Variable expected"), ln);
    expect(TToken::Assign);
    s->From = parseExpression();
    // Noted before the word is consumed, as the direction cannot be told from the tokens
    // afterwards.
    s->Down = kind() == TToken::Downto;
    if (!accept(TToken::To) && !accept(TToken::Downto))
        expected(TokenName(TToken::To));
    s->To = parseExpression();
    expect(TToken::Do);
    s->Body = parseLoopBody();
    return s;
}

// Counts the loop just while its body is parsed, so that 'break' and 'continue' are accepted there
// and refused again after it.
TStmtPtr TScriptParser::parseLoopBody()
{
    ++FLoops;
    TStmtPtr body = parseStatement();
    --FLoops;
    return body;
}

// while := 'while' expression 'do' statement
TStmtPtr TScriptParser::parseWhile()
{
    auto s = make<TCondStmt>(TStmtKind::While, line());
    expect(TToken::While);
    s->Cond = parseExpression();
    expect(TToken::Do);
    s->Body = parseLoopBody();
    return s;
}

// repeat := 'repeat' statement { ';' statement } 'until' expression
TStmtPtr TScriptParser::parseRepeat()
{
    auto s = make<TCondStmt>(TStmtKind::Repeat, line());
    expect(TToken::Repeat);
    auto body = make<TBlockStmt>(s->Line);
    // The body is a list up to 'until' rather than one statement, so parseLoopBody does not fit
    // and the loop is counted here.
    ++FLoops;
    parseStatementList(body->Body);
    --FLoops;
    s->Body = std::move(body);
    expect(TToken::Until);
    s->Cond = parseExpression();
    return s;
}

// try := 'try' statement { ';' statement } ( 'except' | 'finally' ) statement { ';' statement }
// 'end'
TStmtPtr TScriptParser::parseTry()
{
    const int ln = line();
    expect(TToken::Try);
    auto body = make<TBlockStmt>(ln);
    parseStatementList(body->Body);
    // Has to be remembered before accept moves on. One 'try' takes either 'except' or 'finally';
    // having both requires nesting two of them.
    const bool except = kind() == TToken::Except;
    if (!accept(TToken::Except) && !accept(TToken::Finally))
        expected(TokenName(TToken::Except));
    auto handler = make<TBlockStmt>(line());
    parseStatementList(handler->Body);
    expect(TToken::End);
    auto s = make<TTryStmt>(except ? TStmtKind::TryExcept : TStmtKind::TryFinally, ln);
    s->Body = std::move(body);
    s->Handler = std::move(handler);
    return s;
}

// raise := 'raise' [ expression ]
TStmtPtr TScriptParser::parseRaise()
{
    auto s = make<TRaiseStmt>(line());
    expect(TToken::Raise);
    // These tokens can follow a complete statement, so a bare 'raise' is recognised by them and
    // gets no message. In "raise Exception.Create('x')" parseDesignator reduces the expression to
    // the message 'x'.
    if (kind() != TToken::Semicolon && kind() != TToken::End && kind() != TToken::Else &&
        kind() != TToken::Until && kind() != TToken::Except && kind() != TToken::Finally)
        s->Message = parseExpression();
    return s;
}

// exit := 'exit' [ '(' expression ')' ]
TStmtPtr TScriptParser::parseExit()
{
    auto s = make<TExitStmt>(line());
    expect(TToken::Exit);
    if (accept(TToken::LParen)) {
        // The value travels as an ordinary assignment to "result" inside the exit statement. In a
        // function this finds the local result, in the main block of a program the global one.
        auto assign = make<TAssignStmt>(s->Line);
        assign->Target = resolve(QStringLiteral("result"), s->Line);
        if (!isLvalue(*assign->Target))
            error(TScriptErrorCode::Syntax, tr("Exit with a value outside a function"), s->Line);
        assign->Type = TargetType(*assign->Target);
        assign->Value = parseExpression();
        expect(TToken::RParen);
        s->Assign = std::move(assign);
    }
    return s;
}

// A constant is converted to the target's type once here rather than on every run; when
// the conversion fails, the failure waits for the statement to run.
void TScriptParser::convertConstant(TAssignStmt& s)
{
    if (s.Value->Kind != TExprKind::Const || s.Type == TTypeDecl::Variant)
        return;
    auto& value = static_cast<TConstExpr&>(*s.Value).Value;
    try {
        value = ConvertToType(value, s.Type);
        // Variant marks that nothing is left to convert, which also lets constantToLocal accept
        // the statement. If the conversion throws, this line is skipped, and value and type stay
        // as they were.
        s.Type = TTypeDecl::Variant;
    } catch (const EScriptError&) {
    }
}

// simpleStatement := designator [ ':=' expression ]
TStmtPtr TScriptParser::parseSimpleStatement()
{
    const int ln = line();
    TExprPtr target;
    // Assigning to a function's own name sets its result.
    if (FRoutine && FRoutine->IsFunction && token().Text == FRoutine->Name.toLower() &&
        token(1).Kind == TToken::Assign) {
        // Looking one token ahead separates "f := 1", which sets the result, from "f" or "f(1)",
        // which calls the function again. Without this branch the name would resolve to a call and
        // could not be assigned to.
        ++FPos;
        target = resolve(QStringLiteral("result"), ln);
    } else {
        target = parseDesignator();
    }
    if (accept(TToken::Assign)) {
        if (!isLvalue(*target))
            error(TScriptErrorCode::Syntax, tr("Left side cannot be assigned to"), ln);
        auto s = make<TAssignStmt>(ln);
        // Read before the target is moved into the statement. convertConstant needs both the type
        // and the value, so it comes last.
        s->Type = TargetType(*target);
        s->Target = std::move(target);
        s->Value = parseExpression();
        convertConstant(*s);
        return s;
    }
    // Without ':=' a statement has to be a call, or an unknown name that may fail when it runs. A
    // lone variable or constant does nothing, so the missing ':=' is reported.
    if (target->Kind != TExprKind::Call && target->Kind != TExprKind::Builtin &&
        target->Kind != TExprKind::Unknown)
        expected(TokenName(TToken::Assign));
    return make<TCallStmt>(std::move(target), ln);
}
} // namespace scriptparser
