/*
 * Parses the declarations of a script and drives the whole parse from text to finished tree. Run
 * splits the text into tokens, collects the names of all routines, reads the sections and a
 * program's main block, and finally checks the calls it has set aside; each of these steps needs
 * the one before. Declarations go to the local or the global scope depending on whether FRoutine
 * is set, and variables are numbered with slots there, which the expression nodes refer to. Errors
 * leave as exceptions, and ParseUnit adds the unit's name to them.
 */
#include "core/script/builtins.h"
#include "core/script/parserimpl.h"

#include <limits>

namespace scriptparser {

namespace {
// Several names share one type, so the tree cannot tell them apart: "single", "currency" and
// "extended" are all handled as Double, and "char" as String. The keys are in lower case, to match
// the Text of an identifier token.
const QHash<QString, TTypeDecl>& typeNames()
{
    static const QHash<QString, TTypeDecl> table{
        {QStringLiteral("variant"), TTypeDecl::Variant},
        {QStringLiteral("olevariant"), TTypeDecl::Variant},
        {QStringLiteral("integer"), TTypeDecl::Integer},
        {QStringLiteral("longint"), TTypeDecl::Integer},
        {QStringLiteral("int64"), TTypeDecl::Int64},
        {QStringLiteral("cardinal"), TTypeDecl::Cardinal},
        {QStringLiteral("longword"), TTypeDecl::Cardinal},
        {QStringLiteral("word"), TTypeDecl::Word},
        {QStringLiteral("byte"), TTypeDecl::Byte},
        {QStringLiteral("smallint"), TTypeDecl::SmallInt},
        {QStringLiteral("shortint"), TTypeDecl::ShortInt},
        {QStringLiteral("boolean"), TTypeDecl::Boolean},
        {QStringLiteral("double"), TTypeDecl::Double},
        {QStringLiteral("real"), TTypeDecl::Double},
        {QStringLiteral("single"), TTypeDecl::Double},
        {QStringLiteral("extended"), TTypeDecl::Double},
        {QStringLiteral("currency"), TTypeDecl::Double},
        {QStringLiteral("string"), TTypeDecl::String},
        {QStringLiteral("char"), TTypeDecl::String},
        {QStringLiteral("ansistring"), TTypeDecl::String},
        {QStringLiteral("widestring"), TTypeDecl::String},
    };
    return table;
}
} // namespace

// unit := 'unit' ident ';' { section } 'end' '.'
// program := [ 'program' ident ';' ] { section } block ( '.' | ';' )
std::unique_ptr<TUnitTree> TScriptParser::Run()
{
    FTokens = Tokenize(FText);
    declareRoutines();
    if (accept(TToken::Unit)) {
        // The spelling is read before identifier() moves on, because that returns the Text used
        // for lookups and not the name as written.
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
        // The program's result takes its slot before the sections are read, so a global variable
        // called "result" is refused as redeclared.
        FUnit->MainResult = FUnit->GlobalCount++;
        FGlobals.insert(QStringLiteral("result"),
                        TSymbol{TSymbol::Global, FUnit->MainResult, {}, {}});
        while (parseSection()) {
        }
        FUnit->Main = parseBlock();
        // The closing dot or semicolon may also be missing; what matters is that nothing but the
        // end of the text follows.
        if (!accept(TToken::Dot))
            accept(TToken::Semicolon);
    }
    expect(TToken::Eof);
    // Must come after the last section and the main block, since a routine may be defined anywhere
    // below its first call.
    checkCalls();
    // The tree is handed over and FUnit is null from here on, so a parser can run only once.
    return std::move(FUnit);
}

// Routines may call routines defined further down, so all names are known before parsing.
void TScriptParser::declareRoutines()
{
    // Written as i + 1 < size, so that an empty list does not wrap around. The routines are
    // numbered by first appearance, and a header in the interface shares its entry with the body
    // further down. The vector does not grow after this loop, which is why parseRoutine may hold a
    // reference into it.
    for (size_t i = 0; i + 1 < FTokens.size(); ++i) {
        if ((FTokens[i].Kind == TToken::Function || FTokens[i].Kind == TToken::Procedure) &&
            FTokens[i + 1].Kind == TToken::Identifier &&
            !FUnit->RoutineIndex.contains(FTokens[i + 1].Text)) {
            FUnit->RoutineIndex.insert(FTokens[i + 1].Text, int(FUnit->Routines.size()));
            FUnit->Routines.emplace_back();
        }
    }
}

// section := 'interface' | 'implementation' | 'uses' ident { ',' ident } ';' | constSection |
// varSection | routine
bool TScriptParser::parseSection()
{
    // A token that starts no section is left in place and ends the caller's loop, so the caller
    // decides whether 'end' or 'begin' has to follow.
    switch (kind()) {
    case TToken::Interface:
    case TToken::Implementation:
        // Set from the token before it is consumed. A program without these words keeps the flag
        // false, so its routines must have bodies.
        FInterface = kind() == TToken::Interface;
        ++FPos;
        return true;
    case TToken::Uses:
        ++FPos;
        // The names of used units are checked for form and then dropped; nothing in the tree
        // refers to them.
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

void TScriptParser::declare(const QString& name, TSymbol symbol, int ln)
{
    // Looks at the current scope only, so a local may have the name of a global and hides it for
    // the rest of the routine.
    if (scope().contains(name))
        error(TScriptErrorCode::Syntax, tr("Identifier redeclared: '%1'").arg(name), ln);
    scope().insert(name, std::move(symbol));
}

void TScriptParser::declareVariable(const QString& name, const TVarDecl& decl, int ln)
{
    // Locals are numbered per routine and globals per unit, so the same slot number can occur in
    // both; the Kind of the symbol tells them apart.
    const int slot = FRoutine ? FRoutine->SlotCount++ : FUnit->GlobalCount++;
    declare(name, TSymbol{FRoutine ? TSymbol::Local : TSymbol::Global, slot, decl, {}}, ln);
    // Arrays are also listed in the tree with their slot and bounds, because the symbol tables do
    // not outlive the parser and FLocals is cleared after each routine.
    if (decl.IsArray)
        (FRoutine ? FRoutine->Arrays : FUnit->GlobalArrays).push_back(TSlotInit{slot, decl});
}

// constSection := 'const' ident [ ':' type ] '=' expression ';' { ident [ ':' type ] '=' expression
// ';' }
void TScriptParser::parseConstSection()
{
    expect(TToken::Const);
    // The section goes on as long as an identifier follows, so one 'const' can introduce several
    // constants.
    do {
        const int ln = line();
        const QString name = identifier();
        TTypeDecl type = TTypeDecl::Variant;
        if (accept(TToken::Colon))
            type = parseTypeName();
        expect(TToken::Equal);
        // Without a type the constant is declared as Variant. A conversion that fails here ends
        // the parse, unlike a failing assignment, which waits until it runs.
        TValue value = ConvertToType(constant(), type);
        // Declared after its value has been parsed, so a constant cannot refer to itself; the same
        // name inside the expression means an outer symbol.
        declare(name, TSymbol{TSymbol::Const, -1, {}, std::move(value)}, ln);
        expect(TToken::Semicolon);
    } while (kind() == TToken::Identifier);
}

// Accepts an expression if folding has reduced it to a single constant, so "4 * 1024" will do. An
// operation that could not be folded remains an operator node and is refused.
TValue TScriptParser::constant()
{
    const int ln = line();
    TExprPtr e = parseExpression();
    if (e->Kind != TExprKind::Const)
        error(TScriptErrorCode::Syntax, tr("Constant expression expected"), ln);
    return static_cast<TConstExpr&>(*e).Value;
}

// varSection := 'var' ident { ',' ident } ':' type ';' { ident { ',' ident } ':' type ';' }
void TScriptParser::parseVarSection()
{
    expect(TToken::Var);
    do {
        // One line is noted for the whole group, so a redeclaration is reported at the first name
        // even if the offending one stands further down.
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
TVarDecl TScriptParser::parseType()
{
    TVarDecl decl;
    if (accept(TToken::Array)) {
        const int ln = line();
        expect(TToken::LBracket);
        // The bounds are constant expressions and may use constants declared earlier, including
        // negative values.
        const qint64 low = constant().ToInt64();
        expect(TToken::DotDot);
        const qint64 high = constant().ToInt64();
        expect(TToken::RBracket);
        expect(TToken::Of);
        // The upper bound may lie one below the lower, which gives an empty array: [0..-1] has Low
        // 0 and Count 0, while [1..10] has Low 1 and Count 10.
        if (low < std::numeric_limits<qint32>::min() || low > std::numeric_limits<qint32>::max() ||
            high < low - 1 || high - low + 1 > MaxScriptArray)
            error(TScriptErrorCode::TooLarge, tr("Invalid array bounds"), ln);
        decl.IsArray = true;
        decl.Low = qint32(low);
        decl.Count = high - low + 1;
    }
    // For an array this is the type of its elements. It has to be a plain name, so an array of
    // arrays cannot be declared.
    decl.Type = parseTypeName();
    return decl;
}

// typeName := ident
TTypeDecl TScriptParser::parseTypeName()
{
    const int ln = line();
    const QString name = identifier();
    const auto found = typeNames().find(name);
    if (found == typeNames().end())
        error(TScriptErrorCode::Syntax, tr("Unknown type '%1'").arg(name), ln);
    return *found;
}

// routine := ( 'function' | 'procedure' ) ident [ '(' [ params { ';' params } ] ')' ] [ ':'
// typeName ] ';' { constSection | varSection } block ';'
void TScriptParser::parseRoutine()
{
    const int ln = line();
    const bool isFunction = kind() == TToken::Function;
    ++FPos;
    const QString spelling = token().Spelling;
    const QString name = identifier();
    TRoutine& routine = FUnit->Routines[size_t(FUnit->RoutineIndex.value(name))];
    // Defined is set along with a body, so a header followed by its body passes and a second body
    // does not.
    if (routine.Defined)
        error(TScriptErrorCode::Syntax, tr("Identifier redeclared: '%1'").arg(name), ln);
    TRoutine header;
    header.Name = spelling;
    header.Line = ln;
    header.IsFunction = isFunction;
    // From here until it is reset, declarations go to FLocals and slots are counted in the header.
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
        // Read before declareVariable raises SlotCount, so it is the slot that "result" is about
        // to get, right after the parameters.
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
    // Has to be reset before returning, because it points at the local header; it also switches
    // declarations back to the global scope.
    FRoutine = nullptr;
    FLocals.clear();
}

// params := [ 'var' | 'const' | 'out' ] ident { ',' ident } [ ':' typeName ]
void TScriptParser::parseParams(TRoutine& routine)
{
    const int ln = line();
    // 'out' is not a keyword of the lexer, so it is recognised by its text. It counts as by
    // reference like 'var', whereas 'const' is consumed and recorded as by value.
    const bool byRef = kind() == TToken::Var ||
                       (kind() == TToken::Identifier && token().Text == QLatin1String("out"));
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

// Calls may precede their routine's definition, so they are checked once all are parsed.
void TScriptParser::checkCalls()
{
    for (const TCallExpr* call : FCalls) {
        const TRoutine& r = FUnit->Routines[size_t(call->Routine)];
        // The name comes from the index here, because the entry of a routine without a body has an
        // empty Name.
        if (!r.Defined)
            error(TScriptErrorCode::Syntax,
                  tr("Routine '%1' has no body").arg(FUnit->RoutineIndex.key(call->Routine)),
                  call->Line);
        const int count = int(r.ByRef.size());
        // Must stay ahead of the loop below, which uses the position of a parameter as an index
        // into the arguments.
        checkArgs(*call, int(call->Args.size()), count, count, r.Name);
        for (size_t i = 0; i < r.ByRef.size(); ++i)
            if (r.ByRef[i])
                requireVariable(*call->Args[i]);
    }
}
} // namespace scriptparser

std::unique_ptr<TUnitTree> ParseUnit(const QString& text)
{
    // Lives outside the try block so that the handler can still ask for the unit's name. The
    // parser only refers to the text, which therefore has to stay alive until Run is done.
    scriptparser::TScriptParser parser(text);
    try {
        return parser.Run();
    } catch (EScriptError& e) {
        e.Error.Unit = parser.UnitName();
        // Passes on the same exception object, now with the unit filled in; for a bare program the
        // name is empty.
        throw;
    }
}
