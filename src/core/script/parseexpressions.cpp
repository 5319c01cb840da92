/*
 * Turns the tokens of one expression into a tree of nodes by recursive descent. parseLevel climbs
 * the operator table from the loosest level to the tightest and ends in parseFactor, which handles
 * unary operators and hands the rest to parsePrimary and parseDesignator; those come back to
 * parseExpression for brackets, arguments and indexes. Operators whose operands are constant are
 * folded on the way up, and the constant sections and array bounds depend on that. Nodes carry a
 * Depth that is compared with MaxNesting, because a long chain of operators deepens the tree
 * without deepening the recursion. Names are looked up while parsing, so a variable or constant
 * has to be declared before its use.
 */
#include "core/script/builtins.h"
#include "core/script/parserimpl.h"

#include <algorithm>

namespace scriptparser {

namespace {
// The binary operators by precedence level, lowest first; the interpreter's own order, which
// puts 'and' below the multiplying operators and splits the comparisons in two.
struct TLevelOp
{
    TToken Token;
    TBinaryOp Op;
};
// The index of a row is its level in parseLevel, so the order of the rows is the precedence
// itself. With these rows "a = b <= c" groups as "(a = b) <= c", and "a + b and c" as "a + (b and
// c)".
const std::vector<std::vector<TLevelOp>> levels{
    {{TToken::LessEqual, TBinaryOp::LessEqual}, {TToken::GreaterEqual, TBinaryOp::GreaterEqual}},
    {{TToken::Equal, TBinaryOp::Equal},
     {TToken::NotEqual, TBinaryOp::NotEqual},
     {TToken::Less, TBinaryOp::Less},
     {TToken::Greater, TBinaryOp::Greater},
     {TToken::Xor, TBinaryOp::Xor}},
    {{TToken::Plus, TBinaryOp::Add}, {TToken::Minus, TBinaryOp::Sub}, {TToken::Or, TBinaryOp::Or}},
    {{TToken::And, TBinaryOp::And}},
    {{TToken::Star, TBinaryOp::Mul},
     {TToken::Slash, TBinaryOp::Divide},
     {TToken::Div, TBinaryOp::IntDiv},
     {TToken::Mod, TBinaryOp::Mod},
     {TToken::Shl, TBinaryOp::Shl},
     {TToken::Shr, TBinaryOp::Shr}},
};
} // namespace

// An element can be assigned to when the thing it is taken from can, so the check walks down the
// Base links: a[1][2] leads to a, while an element of a call's result ends at the call and is
// refused.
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

// designator := ident [ '(' [ expression { ',' expression } ] ')' ] { '[' expression { ','
// expression } ']' }
TExprPtr TScriptParser::parseDesignator()
{
    const int ln = line();
    const QString name = identifier();
    TExprPtr e;
    // The name is tested before accept, so a dot after another name is not consumed. Without a
    // dot, "exception" is looked up like an ordinary name.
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
            // The depth of a call is one more than that of its deepest argument, so nested calls
            // such as f(g(h(x))) count towards the limit as operators do.
            for (const TExprPtr& arg : call.Args)
                call.Depth = std::max(call.Depth, arg->Depth + 1);
            checkDepth(call.Depth, ln);
            // Builtin is set for built-in functions alone. A call to a script routine is checked
            // by checkCalls at the end, as its parameters may not be known yet.
            if (call.Builtin)
                checkBuiltinCall(call);
        } else if (e->Kind == TExprKind::Unknown) {
            parseArgs();
        }
    }
    while (accept(TToken::LBracket)) {
        // Each index wraps the expression built so far, so a[1, 2] and a[1][2] give the same tree:
        // the element 2 of the element 1 of a.
        do {
            const int il = line();
            TExprPtr index = parseExpression();
            // Taken before the next node is made, because both pointers are moved into it and are
            // null afterwards.
            const int depth = std::max(e->Depth, index->Depth) + 1;
            checkDepth(depth, il);
            e = make<TIndexExpr>(std::move(e), std::move(index), il);
            e->Depth = depth;
        } while (accept(TToken::Comma));
        expect(TToken::RBracket);
    }
    return e;
}

TExprList TScriptParser::parseArgs()
{
    TExprList args;
    // Both "f" and "f()" give an empty list: the first accept fails without consuming anything, or
    // the second eats the closing parenthesis. Past an opening parenthesis with something in it,
    // at least one expression is required.
    if (accept(TToken::LParen) && !accept(TToken::RParen)) {
        do
            args.push_back(parseExpression());
        while (accept(TToken::Comma));
        expect(TToken::RParen);
    }
    return args;
}

// The order of the lookups is the rule for hiding: a local hides a global, and both hide a
// routine, a built-in function and a predefined constant of the same name. Inside a routine its
// own name therefore gives a call, unless a local has taken the name.
TExprPtr TScriptParser::resolve(const QString& name, int ln)
{
    // Points into one of the hashes, so nothing may be declared between the lookup and the last
    // use of the symbol.
    const TSymbol* symbol = nullptr;
    if (FRoutine && FLocals.contains(name))
        symbol = &*FLocals.find(name);
    else if (FGlobals.contains(name))
        symbol = &*FGlobals.find(name);
    // The value itself goes into the tree, which lets expressions with named constants fold as
    // well: after "const a = 2", "a * 3" is an operation on two constants.
    if (symbol && symbol->Kind == TSymbol::Const)
        return make<TConstExpr>(symbol->Value, ln);
    if (symbol)
        return make<TVarExpr>(symbol->Kind == TSymbol::Local ? TExprKind::Local : TExprKind::Global,
                              symbol->Slot, symbol->Decl, ln);
    if (FUnit->RoutineIndex.contains(name)) {
        auto call = make<TCallExpr>(TExprKind::Call, ln);
        call->Routine = FUnit->RoutineIndex.value(name);
        // Kept for checkCalls, since the routine's parameters and body may come later in the text.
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
    // An unknown name is not an error here; the node keeps the name, and the failure comes when
    // the script reaches it.
    return make<TUnknownExpr>(name, ln);
}

// A negative maximum means there is no upper limit. Script routines pass the same number for
// minimum and maximum, so their calls must match exactly.
void TScriptParser::checkArgs(const TCallExpr& call, int count, int minimum, int maximum,
                              const QString& name)
{
    if (count < minimum)
        error(TScriptErrorCode::ArgumentCount,
              tr("Not enough actual parameters for '%1'").arg(name), call.Line);
    if (maximum >= 0 && count > maximum)
        error(TScriptErrorCode::ArgumentCount, tr("Too many actual parameters for '%1'").arg(name),
              call.Line);
}

void TScriptParser::requireVariable(const TExpr& arg)
{
    if (!isLvalue(arg))
        error(TScriptErrorCode::Syntax, tr("Variable required"), arg.Line);
}

void TScriptParser::checkBuiltinCall(const TCallExpr& call)
{
    const TBuiltin& b = *call.Builtin;
    checkArgs(call, int(call.Args.size()), b.MinArgs, b.MaxArgs, QLatin1String(b.Name));
    // A negative RefArg means that no argument has to be a variable. Otherwise it is used as an
    // index without a further test, so the count is checked first and a table entry must keep
    // RefArg below its MinArgs.
    if (b.RefArg >= 0)
        requireVariable(*call.Args[size_t(b.RefArg)]);
}

void TScriptParser::checkDepth(int depth, int ln)
{
    if (depth > MaxNesting)
        error(TScriptErrorCode::Syntax, tr("Expression too complex"), ln);
}

// expression := comparison { ( '<=' | '>=' ) comparison }
// comparison := sum { ( '=' | '<>' | '<' | '>' | 'xor' ) sum }
// sum := conjunction { ( '+' | '-' | 'or' ) conjunction }
// conjunction := term { 'and' term }
// term := factor { ( '*' | '/' | 'div' | 'mod' | 'shl' | 'shr' ) factor }
TExprPtr TScriptParser::parseLevel(size_t level)
{
    // Past the last row there are no binary operators left, only a factor. With five rows that is
    // level 5.
    if (level == levels.size())
        return parseFactor();
    TExprPtr left = parseLevel(level + 1);
    // The loop makes operators of one level group to the left: for "7 - 2 - 1", left is 7, then
    // the result of 7 - 2, and only then is 1 subtracted. Parsing the right side one level up
    // keeps it from taking the second minus for itself.
    for (;;) {
        const auto& ops = levels[level];
        const auto op = std::find_if(ops.begin(), ops.end(),
                                     [&](const TLevelOp& o) { return o.Token == kind(); });
        if (op == ops.end())
            return left;
        const int ln = line();
        ++FPos;
        left = makeBinary(op->Op, std::move(left), parseLevel(level + 1), ln);
    }
}

// Operators on constants are worked out here, unless they fail: then the failure waits
// for the statement to run, as it would without the folding.
TExprPtr TScriptParser::makeBinary(TBinaryOp op, TExprPtr left, TExprPtr right, int ln)
{
    // A successful fold yields a fresh constant without the depth of its operands, so a long sum
    // of constants stays one leaf. The pointers are not moved inside the try block, so after a
    // failure both operands are still there for the ordinary node.
    if (left->Kind == TExprKind::Const && right->Kind == TExprKind::Const) {
        try {
            return make<TConstExpr>(BinaryOperation(op, static_cast<TConstExpr&>(*left).Value,
                                                    static_cast<TConstExpr&>(*right).Value),
                                    ln);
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
TExprPtr TScriptParser::parseFactor()
{
    // Parentheses, arguments, indexes and repeated unary operators all recurse through here, so
    // one guard covers them. For "((x))" three guards are alive at the innermost point.
    TNestingGuard guard(*this);
    const int ln = line();
    const TToken t = kind();
    if (t == TToken::Not || t == TToken::Minus || t == TToken::Plus) {
        ++FPos;
        const TUnaryOp op = t == TToken::Not     ? TUnaryOp::Not
                            : t == TToken::Minus ? TUnaryOp::Neg
                                                 : TUnaryOp::Plus;
        // The operand is a factor, so a unary operator binds tighter than any binary one: "not a =
        // b" is read as "(not a) = b". Recursing into parseFactor also allows "not not a".
        TExprPtr operand = parseFactor();
        if (operand->Kind == TExprKind::Const) {
            try {
                return make<TConstExpr>(
                    UnaryOperation(op, static_cast<TConstExpr&>(*operand).Value), ln);
            } catch (const EScriptError&) {
            }
        }
        auto e = make<TUnaryExpr>(op, std::move(operand), ln);
        // Read through the new node, as operand was moved into it on the line before.
        e->Depth = e->Operand->Depth + 1;
        return e;
    }
    return parsePrimary();
}

// primary := integer | real | string | '(' expression ')' | '[' [ expression { ',' expression } ]
// ']' | designator
TExprPtr TScriptParser::parsePrimary()
{
    // The reference keeps naming the first token after FPos has moved on, so an array gets the
    // line of its opening bracket even when its items run over several lines.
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
        // Parentheses leave no node of their own; the grouping lies in the shape of the tree. So
        // "(1 + 2)" is still a constant to whatever encloses it.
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
} // namespace scriptparser
