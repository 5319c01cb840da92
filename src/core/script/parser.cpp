#include "script/parser.h"
#include "script/builtins.h"
#include "script/error.h"
#include "script/lexer.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("TScriptParser", text);
}

template <class T, class... A> std::unique_ptr<T> make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

struct TSymbol
{
    enum TKind { Local, Global, Const } Kind;
    int Slot = -1;
    TVarDecl Decl;
    TValue Value;
};
using TScope = QHash<QString, TSymbol>;

const QHash<QString, TTypeDecl>& typeNames()
{
    static const QHash<QString, TTypeDecl> table{
        {QStringLiteral("variant"), TTypeDecl::Variant},   {QStringLiteral("olevariant"), TTypeDecl::Variant},
        {QStringLiteral("integer"), TTypeDecl::Integer},   {QStringLiteral("longint"), TTypeDecl::Integer},
        {QStringLiteral("int64"), TTypeDecl::Int64},       {QStringLiteral("cardinal"), TTypeDecl::Cardinal},
        {QStringLiteral("longword"), TTypeDecl::Cardinal}, {QStringLiteral("word"), TTypeDecl::Word},
        {QStringLiteral("byte"), TTypeDecl::Byte},         {QStringLiteral("smallint"), TTypeDecl::SmallInt},
        {QStringLiteral("shortint"), TTypeDecl::ShortInt}, {QStringLiteral("boolean"), TTypeDecl::Boolean},
        {QStringLiteral("double"), TTypeDecl::Double},     {QStringLiteral("real"), TTypeDecl::Double},
        {QStringLiteral("single"), TTypeDecl::Double},     {QStringLiteral("extended"), TTypeDecl::Double},
        {QStringLiteral("currency"), TTypeDecl::Double},   {QStringLiteral("string"), TTypeDecl::String},
        {QStringLiteral("char"), TTypeDecl::String},       {QStringLiteral("ansistring"), TTypeDecl::String},
        {QStringLiteral("widestring"), TTypeDecl::String},
    };
    return table;
}

// The binary operators by precedence level, lowest first; the interpreter's own order, which
// puts 'and' below the multiplying operators and splits the comparisons in two.
struct TLevelOp
{
    TToken Token;
    TBinaryOp Op;
};
const std::vector<std::vector<TLevelOp>> levels{
    {{TToken::LessEqual, TBinaryOp::LessEqual}, {TToken::GreaterEqual, TBinaryOp::GreaterEqual}},
    {{TToken::Equal, TBinaryOp::Equal}, {TToken::NotEqual, TBinaryOp::NotEqual},
     {TToken::Less, TBinaryOp::Less}, {TToken::Greater, TBinaryOp::Greater}, {TToken::Xor, TBinaryOp::Xor}},
    {{TToken::Plus, TBinaryOp::Add}, {TToken::Minus, TBinaryOp::Sub}, {TToken::Or, TBinaryOp::Or}},
    {{TToken::And, TBinaryOp::And}},
    {{TToken::Star, TBinaryOp::Mul}, {TToken::Slash, TBinaryOp::Divide}, {TToken::Div, TBinaryOp::IntDiv},
     {TToken::Mod, TBinaryOp::Mod}, {TToken::Shl, TBinaryOp::Shl}, {TToken::Shr, TBinaryOp::Shr}},
};

bool isLvalue(const TExpr& e)
{
    switch (e.Kind) {
    case TExprKind::Local:
    case TExprKind::Global:
    case TExprKind::Unknown:
        return true;
    case TExprKind::Index:
        return isLvalue(*static_cast<const TIndexExpr&>(e).Base);
    default:
        return false;
    }
}

class TParser
{
public:
    explicit TParser(const QString& text) : FText(text), FUnit(make<TUnitTree>()) {}

    // unit := 'unit' ident ';' { section } 'end' '.'
    // program := [ 'program' ident ';' ] { section } block ( '.' | ';' )
    std::unique_ptr<TUnitTree> Run()
    {
        FTokens = Tokenize(FText);
        declareRoutines();
        if (accept(TToken::Unit)) {
            FUnit->Name = token().Spelling;
            identifier();
            expect(TToken::Semicolon);
            while (parseSection()) {
            }
            expect(TToken::End);
            expect(TToken::Dot);
        } else {
            if (accept(TToken::Program)) {
                identifier();
                expect(TToken::Semicolon);
            }
            FUnit->MainResult = FUnit->GlobalCount++;
            FGlobals.insert(QStringLiteral("result"), TSymbol{TSymbol::Global, FUnit->MainResult, {}, {}});
            while (parseSection()) {
            }
            FUnit->Main = parseBlock();
            if (!accept(TToken::Dot))
                accept(TToken::Semicolon);
        }
        expect(TToken::Eof);
        checkCalls();
        return std::move(FUnit);
    }

    // The unit's name once its heading is parsed, for error messages.
    QString UnitName() const { return FUnit ? FUnit->Name : QString(); }

private:
    const TLexeme& token(size_t ahead = 0) const
    {
        return FTokens[std::min(FPos + ahead, FTokens.size() - 1)];
    }
    TToken kind() const { return token().Kind; }
    int line() const { return token().Line; }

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

    [[noreturn]] void expected(const QString& what) const
    {
        const TLexeme& t = token();
        const QString found = t.Kind == TToken::Identifier ? QLatin1Char('\'') + t.Spelling + QLatin1Char('\'')
                                                            : TokenName(t.Kind);
        error(TScriptErrorCode::Syntax, tr("%1 expected but %2 found").arg(what, found), t.Line);
    }

    [[noreturn]] static void error(TScriptErrorCode code, const QString& message, int line)
    {
        throw EScriptError(code, message, line);
    }

    QString identifier()
    {
        if (kind() != TToken::Identifier)
            expected(tr("Identifier"));
        return FTokens[FPos++].Text;
    }

    // Routines may call routines defined further down, so all names are known before parsing.
    void declareRoutines()
    {
        for (size_t i = 0; i + 1 < FTokens.size(); ++i) {
            if ((FTokens[i].Kind == TToken::Function || FTokens[i].Kind == TToken::Procedure) &&
                FTokens[i + 1].Kind == TToken::Identifier && !FUnit->RoutineIndex.contains(FTokens[i + 1].Text)) {
                FUnit->RoutineIndex.insert(FTokens[i + 1].Text, int(FUnit->Routines.size()));
                FUnit->Routines.emplace_back();
            }
        }
    }

    // A guard against input nested so deeply that the recursion would exhaust the stack.
    struct TNestingGuard
    {
        TNestingGuard(TParser& p) : FParser(p)
        {
            if (++p.FNesting > MaxNesting)
                error(TScriptErrorCode::Syntax, tr("Nesting too deep"), p.line());
        }
        ~TNestingGuard() { --FParser.FNesting; }
        TParser& FParser;
    };

    // section := 'interface' | 'implementation' | 'uses' ident { ',' ident } ';' | constSection | varSection | routine
    bool parseSection()
    {
        switch (kind()) {
        case TToken::Interface:
        case TToken::Implementation:
            FInterface = kind() == TToken::Interface;
            ++FPos;
            return true;
        case TToken::Uses:
            ++FPos;
            do
                identifier();
            while (accept(TToken::Comma));
            expect(TToken::Semicolon);
            return true;
        case TToken::Const:
            parseConstSection();
            return true;
        case TToken::Var:
            parseVarSection();
            return true;
        case TToken::Function:
        case TToken::Procedure:
            parseRoutine();
            return true;
        default:
            return false;
        }
    }

    TScope& scope() { return FRoutine ? FLocals : FGlobals; }

    void declare(const QString& name, TSymbol symbol, int ln)
    {
        if (scope().contains(name))
            error(TScriptErrorCode::Syntax, tr("Identifier redeclared: '%1'").arg(name), ln);
        scope().insert(name, std::move(symbol));
    }

    void declareVariable(const QString& name, const TVarDecl& decl, int ln)
    {
        const int slot = FRoutine ? FRoutine->SlotCount++ : FUnit->GlobalCount++;
        declare(name, TSymbol{FRoutine ? TSymbol::Local : TSymbol::Global, slot, decl, {}}, ln);
        if (decl.IsArray)
            (FRoutine ? FRoutine->Arrays : FUnit->GlobalArrays).push_back(TSlotInit{slot, decl});
    }

    // constSection := 'const' ident [ ':' type ] '=' expression ';' { ident [ ':' type ] '=' expression ';' }
    void parseConstSection()
    {
        expect(TToken::Const);
        do {
            const int ln = line();
            const QString name = identifier();
            TTypeDecl type = TTypeDecl::Variant;
            if (accept(TToken::Colon))
                type = parseTypeName();
            expect(TToken::Equal);
            TValue value = ConvertToType(constant(), type);
            declare(name, TSymbol{TSymbol::Const, -1, {}, std::move(value)}, ln);
            expect(TToken::Semicolon);
        } while (kind() == TToken::Identifier);
    }

    TValue constant()
    {
        const int ln = line();
        TExprPtr e = parseExpression();
        if (e->Kind != TExprKind::Const)
            error(TScriptErrorCode::Syntax, tr("Constant expression expected"), ln);
        return static_cast<TConstExpr&>(*e).Value;
    }

    // varSection := 'var' ident { ',' ident } ':' type ';' { ident { ',' ident } ':' type ';' }
    void parseVarSection()
    {
        expect(TToken::Var);
        do {
            const int ln = line();
            QStringList names{identifier()};
            while (accept(TToken::Comma))
                names << identifier();
            expect(TToken::Colon);
            const TVarDecl decl = parseType();
            for (const QString& name : names)
                declareVariable(name, decl, ln);
            expect(TToken::Semicolon);
        } while (kind() == TToken::Identifier);
    }

    // type := 'array' '[' constant '..' constant ']' 'of' typeName | typeName
    TVarDecl parseType()
    {
        TVarDecl decl;
        if (accept(TToken::Array)) {
            const int ln = line();
            expect(TToken::LBracket);
            const qint64 low = constant().ToInt64();
            expect(TToken::DotDot);
            const qint64 high = constant().ToInt64();
            expect(TToken::RBracket);
            expect(TToken::Of);
            if (low < std::numeric_limits<qint32>::min() || low > std::numeric_limits<qint32>::max() ||
                high < low - 1 || high - low + 1 > MaxScriptArray)
                error(TScriptErrorCode::TooLarge, tr("Invalid array bounds"), ln);
            decl.IsArray = true;
            decl.Low = qint32(low);
            decl.Count = high - low + 1;
        }
        decl.Type = parseTypeName();
        return decl;
    }

    // typeName := ident
    TTypeDecl parseTypeName()
    {
        const int ln = line();
        const QString name = identifier();
        const auto found = typeNames().find(name);
        if (found == typeNames().end())
            error(TScriptErrorCode::Syntax, tr("Unknown type '%1'").arg(name), ln);
        return *found;
    }

    // routine := ( 'function' | 'procedure' ) ident [ '(' [ params { ';' params } ] ')' ] [ ':' typeName ] ';' { constSection | varSection } block ';'
    void parseRoutine()
    {
        const int ln = line();
        const bool isFunction = kind() == TToken::Function;
        ++FPos;
        const QString spelling = token().Spelling;
        const QString name = identifier();
        TRoutine& routine = FUnit->Routines[size_t(FUnit->RoutineIndex.value(name))];
        if (routine.Defined)
            error(TScriptErrorCode::Syntax, tr("Identifier redeclared: '%1'").arg(name), ln);
        TRoutine header;
        header.Name = spelling;
        header.Line = ln;
        header.IsFunction = isFunction;
        FRoutine = &header;
        FLocals.clear();
        if (accept(TToken::LParen) && !accept(TToken::RParen)) {
            do
                parseParams(header);
            while (accept(TToken::Semicolon));
            expect(TToken::RParen);
        }
        if (isFunction) {
            expect(TToken::Colon);
            header.ResultType = parseTypeName();
            header.ResultSlot = header.SlotCount;
            declareVariable(QStringLiteral("result"), TVarDecl{header.ResultType, false, 0, 0}, ln);
        }
        expect(TToken::Semicolon);
        if (!FInterface) { // the interface part holds headers only
            while (kind() == TToken::Const || kind() == TToken::Var)
                kind() == TToken::Const ? parseConstSection() : parseVarSection();
            header.Body = parseBlock();
            expect(TToken::Semicolon);
            header.Defined = true;
            routine = std::move(header);
        }
        FRoutine = nullptr;
        FLocals.clear();
    }

    // params := [ 'var' | 'const' | 'out' ] ident { ',' ident } [ ':' typeName ]
    void parseParams(TRoutine& routine)
    {
        const int ln = line();
        const bool byRef = kind() == TToken::Var || (kind() == TToken::Identifier && token().Text == QLatin1String("out"));
        if (byRef || kind() == TToken::Const)
            ++FPos;
        QStringList names{identifier()};
        while (accept(TToken::Comma))
            names << identifier();
        const TTypeDecl type = accept(TToken::Colon) ? parseTypeName() : TTypeDecl::Variant;
        for (const QString& name : names) {
            routine.ByRef.push_back(byRef);
            routine.ParamTypes.push_back(type);
            declareVariable(name, TVarDecl{type, false, 0, 0}, ln);
        }
    }

    // block := 'begin' statement { ';' statement } 'end'
    TStmtPtr parseBlock()
    {
        auto block = make<TBlockStmt>(line());
        expect(TToken::Begin);
        parseStatementList(block->Body);
        expect(TToken::End);
        return block;
    }

    void parseStatementList(TStmtList& list)
    {
        do {
            TStmtPtr s = parseStatement();
            if (s->Kind != TStmtKind::Empty)
                list.push_back(std::move(s));
        } while (accept(TToken::Semicolon));
    }

    // statement := [ block | if | case | for | while | repeat | try | raise | 'break' | 'continue' | exit | simpleStatement ]
    TStmtPtr parseStatement()
    {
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
            return make<TStmt>(TStmtKind::Empty, ln);
        }
    }

    // if := 'if' expression 'then' statement [ 'else' statement ]
    TStmtPtr parseIf()
    {
        auto s = make<TCondStmt>(TStmtKind::If, line());
        expect(TToken::If);
        s->Cond = parseExpression();
        expect(TToken::Then);
        s->Body = parseStatement();
        if (accept(TToken::Else))
            s->Else = parseStatement();
        return s;
    }

    // case := 'case' expression 'of' branch { ';' branch } [ ';' ] [ 'else' statement { ';' statement } ] 'end'
    // branch := label { ',' label } ':' statement;  label := expression [ '..' expression ]
    TStmtPtr parseCase()
    {
        auto s = make<TCaseStmt>(line());
        expect(TToken::Case);
        s->Selector = parseExpression();
        expect(TToken::Of);
        while (kind() != TToken::Else && kind() != TToken::End) {
            TCaseStmt::TBranch branch;
            do {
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
    TStmtPtr parseFor()
    {
        auto s = make<TForStmt>(line());
        expect(TToken::For);
        const int ln = line();
        s->Var = parseDesignator();
        if ((s->Var->Kind != TExprKind::Local && s->Var->Kind != TExprKind::Global) ||
            static_cast<TVarExpr&>(*s->Var).Decl.IsArray)
            error(TScriptErrorCode::Syntax, tr("Variable expected"), ln);
        expect(TToken::Assign);
        s->From = parseExpression();
        s->Down = kind() == TToken::Downto;
        if (!accept(TToken::To) && !accept(TToken::Downto))
            expected(TokenName(TToken::To));
        s->To = parseExpression();
        expect(TToken::Do);
        s->Body = parseLoopBody();
        return s;
    }

    TStmtPtr parseLoopBody()
    {
        ++FLoops;
        TStmtPtr body = parseStatement();
        --FLoops;
        return body;
    }

    // while := 'while' expression 'do' statement
    TStmtPtr parseWhile()
    {
        auto s = make<TCondStmt>(TStmtKind::While, line());
        expect(TToken::While);
        s->Cond = parseExpression();
        expect(TToken::Do);
        s->Body = parseLoopBody();
        return s;
    }

    // repeat := 'repeat' statement { ';' statement } 'until' expression
    TStmtPtr parseRepeat()
    {
        auto s = make<TCondStmt>(TStmtKind::Repeat, line());
        expect(TToken::Repeat);
        auto body = make<TBlockStmt>(s->Line);
        ++FLoops;
        parseStatementList(body->Body);
        --FLoops;
        s->Body = std::move(body);
        expect(TToken::Until);
        s->Cond = parseExpression();
        return s;
    }

    // try := 'try' statement { ';' statement } ( 'except' | 'finally' ) statement { ';' statement } 'end'
    TStmtPtr parseTry()
    {
        const int ln = line();
        expect(TToken::Try);
        auto body = make<TBlockStmt>(ln);
        parseStatementList(body->Body);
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
    TStmtPtr parseRaise()
    {
        auto s = make<TRaiseStmt>(line());
        expect(TToken::Raise);
        if (kind() != TToken::Semicolon && kind() != TToken::End && kind() != TToken::Else &&
            kind() != TToken::Until && kind() != TToken::Except && kind() != TToken::Finally)
            s->Message = parseExpression();
        return s;
    }

    // exit := 'exit' [ '(' expression ')' ]
    TStmtPtr parseExit()
    {
        auto s = make<TExitStmt>(line());
        expect(TToken::Exit);
        if (accept(TToken::LParen)) {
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
    static void convertConstant(TAssignStmt& s)
    {
        if (s.Value->Kind != TExprKind::Const || s.Type == TTypeDecl::Variant)
            return;
        auto& value = static_cast<TConstExpr&>(*s.Value).Value;
        try {
            value = ConvertToType(value, s.Type);
            s.Type = TTypeDecl::Variant;
        } catch (const EScriptError&) {
        }
    }

    // simpleStatement := designator [ ':=' expression ]
    TStmtPtr parseSimpleStatement()
    {
        const int ln = line();
        TExprPtr target;
        // Assigning to a function's own name sets its result.
        if (FRoutine && FRoutine->IsFunction && token().Text == FRoutine->Name.toLower() &&
            token(1).Kind == TToken::Assign) {
            ++FPos;
            target = resolve(QStringLiteral("result"), ln);
        } else {
            target = parseDesignator();
        }
        if (accept(TToken::Assign)) {
            if (!isLvalue(*target))
                error(TScriptErrorCode::Syntax, tr("Left side cannot be assigned to"), ln);
            auto s = make<TAssignStmt>(ln);
            s->Type = TargetType(*target);
            s->Target = std::move(target);
            s->Value = parseExpression();
            convertConstant(*s);
            return s;
        }
        if (target->Kind != TExprKind::Call && target->Kind != TExprKind::Builtin &&
            target->Kind != TExprKind::Unknown)
            expected(TokenName(TToken::Assign));
        return make<TCallStmt>(std::move(target), ln);
    }

    // designator := ident [ '(' [ expression { ',' expression } ] ')' ] { '[' expression { ',' expression } ']' }
    TExprPtr parseDesignator()
    {
        const int ln = line();
        const QString name = identifier();
        TExprPtr e;
        if (name == QLatin1String("exception") && accept(TToken::Dot)) {
            // Exception.Create(Message) stands for its message: the one thing a script can raise.
            if (identifier() != QLatin1String("create"))
                error(TScriptErrorCode::Syntax, tr("'Create' expected"), ln);
            TExprList args = parseArgs();
            if (args.size() != 1)
                error(TScriptErrorCode::ArgumentCount, tr("Exception.Create takes one message"), ln);
            e = std::move(args.front());
        } else {
            e = resolve(name, ln);
            if (e->Kind == TExprKind::Call || e->Kind == TExprKind::Builtin) {
                auto& call = static_cast<TCallExpr&>(*e);
                call.Args = parseArgs();
                for (const TExprPtr& arg : call.Args)
                    call.Depth = std::max(call.Depth, arg->Depth + 1);
                checkDepth(call.Depth, ln);
                if (call.Builtin)
                    checkBuiltinCall(call);
            } else if (e->Kind == TExprKind::Unknown) {
                parseArgs();
            }
        }
        while (accept(TToken::LBracket)) {
            do {
                const int il = line();
                TExprPtr index = parseExpression();
                const int depth = std::max(e->Depth, index->Depth) + 1;
                checkDepth(depth, il);
                e = make<TIndexExpr>(std::move(e), std::move(index), il);
                e->Depth = depth;
            } while (accept(TToken::Comma));
            expect(TToken::RBracket);
        }
        return e;
    }

    TExprList parseArgs()
    {
        TExprList args;
        if (accept(TToken::LParen) && !accept(TToken::RParen)) {
            do
                args.push_back(parseExpression());
            while (accept(TToken::Comma));
            expect(TToken::RParen);
        }
        return args;
    }

    TExprPtr resolve(const QString& name, int ln)
    {
        const TSymbol* symbol = nullptr;
        if (FRoutine && FLocals.contains(name))
            symbol = &*FLocals.find(name);
        else if (FGlobals.contains(name))
            symbol = &*FGlobals.find(name);
        if (symbol && symbol->Kind == TSymbol::Const)
            return make<TConstExpr>(symbol->Value, ln);
        if (symbol)
            return make<TVarExpr>(symbol->Kind == TSymbol::Local ? TExprKind::Local : TExprKind::Global,
                                  symbol->Slot, symbol->Decl, ln);
        if (FUnit->RoutineIndex.contains(name)) {
            auto call = make<TCallExpr>(TExprKind::Call, ln);
            call->Routine = FUnit->RoutineIndex.value(name);
            FCalls.push_back(call.get());
            return call;
        }
        if (const TBuiltin* builtin = FindBuiltin(name)) {
            auto call = make<TCallExpr>(TExprKind::Builtin, ln);
            call->Builtin = builtin;
            return call;
        }
        if (std::optional<TValue> value = FindConstant(name))
            return make<TConstExpr>(std::move(*value), ln);
        return make<TUnknownExpr>(name, ln);
    }

    void checkArgs(const TCallExpr& call, int count, int minimum, int maximum, const QString& name)
    {
        if (count < minimum)
            error(TScriptErrorCode::ArgumentCount, tr("Not enough actual parameters for '%1'").arg(name), call.Line);
        if (maximum >= 0 && count > maximum)
            error(TScriptErrorCode::ArgumentCount, tr("Too many actual parameters for '%1'").arg(name), call.Line);
    }

    void requireVariable(const TExpr& arg)
    {
        if (!isLvalue(arg))
            error(TScriptErrorCode::Syntax, tr("Variable required"), arg.Line);
    }

    void checkBuiltinCall(const TCallExpr& call)
    {
        const TBuiltin& b = *call.Builtin;
        checkArgs(call, int(call.Args.size()), b.MinArgs, b.MaxArgs, QLatin1String(b.Name));
        if (b.RefArg >= 0)
            requireVariable(*call.Args[size_t(b.RefArg)]);
    }

    // Calls may precede their routine's definition, so they are checked once all are parsed.
    void checkCalls()
    {
        for (const TCallExpr* call : FCalls) {
            const TRoutine& r = FUnit->Routines[size_t(call->Routine)];
            if (!r.Defined)
                error(TScriptErrorCode::Syntax, tr("Routine '%1' has no body").arg(FUnit->RoutineIndex.key(call->Routine)),
                      call->Line);
            const int count = int(r.ByRef.size());
            checkArgs(*call, int(call->Args.size()), count, count, r.Name);
            for (size_t i = 0; i < r.ByRef.size(); ++i)
                if (r.ByRef[i])
                    requireVariable(*call->Args[i]);
        }
    }

    static void checkDepth(int depth, int ln)
    {
        if (depth > MaxNesting)
            error(TScriptErrorCode::Syntax, tr("Expression too complex"), ln);
    }

    TExprPtr parseExpression() { return parseLevel(0); }

    // expression := comparison { ( '<=' | '>=' ) comparison }
    // comparison := sum { ( '=' | '<>' | '<' | '>' | 'xor' ) sum }
    // sum := conjunction { ( '+' | '-' | 'or' ) conjunction }
    // conjunction := term { 'and' term }
    // term := factor { ( '*' | '/' | 'div' | 'mod' | 'shl' | 'shr' ) factor }
    TExprPtr parseLevel(size_t level)
    {
        if (level == levels.size())
            return parseFactor();
        TExprPtr left = parseLevel(level + 1);
        for (;;) {
            const auto& ops = levels[level];
            const auto op = std::find_if(ops.begin(), ops.end(), [&](const TLevelOp& o) { return o.Token == kind(); });
            if (op == ops.end())
                return left;
            const int ln = line();
            ++FPos;
            left = makeBinary(op->Op, std::move(left), parseLevel(level + 1), ln);
        }
    }

    // Operators on constants are worked out here, unless they fail: then the failure waits
    // for the statement to run, as it would without the folding.
    TExprPtr makeBinary(TBinaryOp op, TExprPtr left, TExprPtr right, int ln)
    {
        if (left->Kind == TExprKind::Const && right->Kind == TExprKind::Const) {
            try {
                return make<TConstExpr>(BinaryOperation(op, static_cast<TConstExpr&>(*left).Value,
                                                        static_cast<TConstExpr&>(*right).Value), ln);
            } catch (const EScriptError&) {
            }
        }
        const int depth = std::max(left->Depth, right->Depth) + 1;
        checkDepth(depth, ln);
        auto e = make<TBinaryExpr>(op, std::move(left), std::move(right), ln);
        e->Depth = depth;
        return e;
    }

    // factor := ( 'not' | '-' | '+' ) factor | primary
    TExprPtr parseFactor()
    {
        TNestingGuard guard(*this);
        const int ln = line();
        const TToken t = kind();
        if (t == TToken::Not || t == TToken::Minus || t == TToken::Plus) {
            ++FPos;
            const TUnaryOp op = t == TToken::Not ? TUnaryOp::Not : t == TToken::Minus ? TUnaryOp::Neg : TUnaryOp::Plus;
            TExprPtr operand = parseFactor();
            if (operand->Kind == TExprKind::Const) {
                try {
                    return make<TConstExpr>(UnaryOperation(op, static_cast<TConstExpr&>(*operand).Value), ln);
                } catch (const EScriptError&) {
                }
            }
            auto e = make<TUnaryExpr>(op, std::move(operand), ln);
            e->Depth = e->Operand->Depth + 1;
            return e;
        }
        return parsePrimary();
    }

    // primary := integer | real | string | '(' expression ')' | '[' [ expression { ',' expression } ] ']' | designator
    TExprPtr parsePrimary()
    {
        const TLexeme& t = token();
        switch (t.Kind) {
        case TToken::Integer:
            ++FPos;
            return make<TConstExpr>(TValue::FromInt(t.Integer), t.Line);
        case TToken::Real:
            ++FPos;
            return make<TConstExpr>(TValue(t.Real), t.Line);
        case TToken::String:
            ++FPos;
            return make<TConstExpr>(TValue(t.Text), t.Line);
        case TToken::LParen: {
            ++FPos;
            TExprPtr e = parseExpression();
            expect(TToken::RParen);
            return e;
        }
        case TToken::LBracket: {
            ++FPos;
            auto array = make<TArrayExpr>(t.Line);
            if (!accept(TToken::RBracket)) {
                do {
                    array->Items.push_back(parseExpression());
                    array->Depth = std::max(array->Depth, array->Items.back()->Depth + 1);
                } while (accept(TToken::Comma));
                expect(TToken::RBracket);
            }
            checkDepth(array->Depth, t.Line);
            return array;
        }
        case TToken::Identifier:
            return parseDesignator();
        default:
            expected(tr("Expression"));
        }
    }

    const QString& FText;
    std::vector<TLexeme> FTokens;
    size_t FPos = 0;
    std::unique_ptr<TUnitTree> FUnit;
    TScope FGlobals, FLocals;
    TRoutine* FRoutine = nullptr;
    bool FInterface = false;
    int FNesting = 0;
    int FLoops = 0;
    std::vector<TCallExpr*> FCalls;
};
} // namespace

std::unique_ptr<TUnitTree> ParseUnit(const QString& text)
{
    TParser parser(text);
    try {
        return parser.Run();
    } catch (EScriptError& e) {
        e.Error.Unit = parser.UnitName();
        throw;
    }
}
