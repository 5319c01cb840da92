/*
 * Walks the tree of a parsed script unit and runs it directly, statement by statement. Call enters
 * a routine through invoke and RunMain enters the main block; from there exec and eval call each
 * other down the tree. Variables live in FGlobals and in the frame FLocals points to, which invoke
 * swaps for the length of a call. Break, continue and exit travel upwards as TFlow return values,
 * while script errors travel as EScriptError exceptions. References handed out by evalRef point
 * into those variables, so they must be used before any more script code runs.
 */
#include "core/script/evaluator.h"
#include "core/script/builtins.h"
#include "core/script/error.h"

#include <QCoreApplication>
#include <limits>
#include <memory>
#include <optional>

namespace {
// The free functions here and the class share the translation context TEvaluator. Qt uses the
// source text as the key, so rewording a message detaches it from its translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("TEvaluator", text);
}

// Sizes the argument array in callBuiltin; a builtin that takes more arguments needs this raised
// first.
constexpr int MaxBuiltinArgs = 4;

[[noreturn]] void outOfBounds()
{
    // Thrown without a line, as the index helpers do not know where they were called from; exec
    // adds the line of the statement.
    throw EScriptError(TScriptErrorCode::IndexOutOfBounds,
                       tr("Variant or safe array index out of bounds"));
}

// Out of line, so that reading a variable stays small enough to inline.
[[noreturn, gnu::cold, gnu::noinline]] void unknownIdentifier(const TUnknownExpr& e)
{
    throw EScriptError(TScriptErrorCode::UnknownIdentifier,
                       tr("Unknown identifier '%1'").arg(e.Name), e.Line);
}

[[noreturn]] void notIndexable()
{
    throw EScriptError(TScriptErrorCode::TypeMismatch, tr("Variant is not an array"));
}

// A constant, a variable or an element of one with a constant or variable index: reading it
// runs none of the script's code, so nothing can change a value read before it.
bool runsNoCode(const TExpr& e)
{
    // Nested indexes such as A[B[1]] or A[1][2] do not count as plain, which only costs a copy in
    // eval.
    const auto plain = [](const TExpr& x) {
        return x.Kind == TExprKind::Const || x.Kind == TExprKind::Local ||
               x.Kind == TExprKind::Global;
    };
    if (e.Kind == TExprKind::Index) {
        const auto& ie = static_cast<const TIndexExpr&>(e);
        return plain(*ie.Index) && plain(*ie.Base);
    }
    return plain(e);
}

// Turns a script index into a position in Items. With bounds 5 to 9, index 7 gives 2, while 4 and
// 10 throw. The check comes before the subtraction, so the result is never negative.
size_t arrayOffset(const TVarArray& a, const TValue& index)
{
    const qint64 i = index.ToInt64();
    if (i < a.Low || i > a.High())
        outOfBounds();
    return size_t(i - a.Low);
}

// Strings index from 1.
qsizetype charOffset(const QString& s, const TValue& index)
{
    // For 'abc', index 1 gives 0 and 3 gives 2; 0 and 4 throw. An empty string rejects every
    // index.
    const qint64 i = index.ToInt64();
    if (i < 1 || i > s.size())
        outOfBounds();
    return qsizetype(i - 1);
}

// Returns the element by value, so the result outlives a temporary base. Indexing a string gives a
// string of one character.
TValue indexValue(const TValue& base, const TValue& index)
{
    if (base.IsArray())
        return base.AsArray().Items[arrayOffset(base.AsArray(), index)];
    if (base.IsString())
        return TValue(QString(base.AsString()[charOffset(base.AsString(), index)]));
    notIndexable();
}

// Only arrays qualify: a character of a string is no TValue that a reference could name, so
// writePath replaces characters itself.
TValue& mutableElement(TValue& base, const TValue& index)
{
    if (!base.IsArray())
        notIndexable();
    TVarArray& a = base.MutableArray();
    return a.Items[arrayOffset(a, index)];
}
} // namespace

// Operands are mostly constants, locals and elements of R: read in place without entering a
// function. Everything else goes to evalRefOther.
inline const TValue& TEvaluator::evalRef(const TExpr& e, TValue& temp)
{
    if (e.Kind == TExprKind::Const)
        return static_cast<const TConstExpr&>(e).Value;
    if (e.Kind == TExprKind::Local)
        return FLocals[static_cast<const TVarExpr&>(e).Slot];
    if (e.Kind == TExprKind::Index) {
        const auto& ie = static_cast<const TIndexExpr&>(e);
        if (ie.Index->Kind == TExprKind::Const && ie.Base->Kind == TExprKind::Local) {
            const TValue& base = FLocals[static_cast<const TVarExpr&>(*ie.Base).Slot];
            // A string base falls through to evalRefOther, because its character has to be built
            // in temp.
            if (base.IsArray())
                return base.AsArray().Items[arrayOffset(
                    base.AsArray(), static_cast<const TConstExpr&>(*ie.Index).Value)];
        }
    }
    return evalRefOther(e, temp);
}

TEvaluator::TEvaluator(const TUnitTree& unit, const TScriptLimits& limits)
    : FUnit(unit), FLimits(limits), FGlobals(size_t(unit.GlobalCount))
{
    // Marks the point from which invoke measures stack use. An evaluator is therefore meant to be
    // created close to where it is run, on the same thread.
    FStackTop = quintptr(__builtin_frame_address(0));
    // Array variables get their elements before any script code can index them. Globals and the
    // step count last as long as the evaluator, so a second Call sees what the first one left.
    for (const TSlotInit& init : unit.GlobalArrays)
        FGlobals[size_t(init.Slot)] = TValue::NewArray(init.Decl.Low, init.Decl.Count);
}

TValue TEvaluator::Call(const TRoutine& routine, std::span<TValue> args)
{
    // ByRef has one entry for each parameter, var or not, so its size is the parameter count. The
    // error names the routine's own line, as no script statement made the call.
    if (args.size() != routine.ByRef.size())
        throw EScriptError(TScriptErrorCode::ArgumentCount,
                           tr("Wrong number of arguments for '%1'").arg(routine.Name),
                           routine.Line);
    return invoke(routine, nullptr, args);
}

// The main block runs without a frame: FLocals stays null, so its variables must all be globals.
// The returned flow is ignored, so an exit simply ends the program and the result slot is still
// read.
TValue TEvaluator::RunMain()
{
    exec(*FUnit.Main);
    return FGlobals[size_t(FUnit.MainResult)];
}

void TEvaluator::stepLimit()
{
    throw EScriptError(TScriptErrorCode::StepLimit,
                       tr("Step limit exceeded: the script runs too long"));
}

// Runs a routine on a new frame. The arguments come from the call's expressions, or from args
// when there is no call (the host calling the unit).
TValue TEvaluator::invoke(const TRoutine& routine, const TCallExpr* call, std::span<TValue> args)
{
    step();
    const quintptr here = quintptr(__builtin_frame_address(0));
    // Subtracting unsigned addresses the wrong way round would wrap to a huge number and look like
    // an exhausted stack, so a frame above the mark counts as 0.
    const quintptr used = here < FStackTop ? FStackTop - here : 0; // the stack grows downwards
    // FDepth counts the calls already active: with a limit of 200, the 200th nested call passes at
    // depth 199 and the next one throws. The byte limit catches deep expressions, which use
    // machine stack without adding calls.
    if (FDepth >= FLimits.CallDepth || used > FLimits.StackBytes)
        throw EScriptError(TScriptErrorCode::RecursionLimit, tr("Routine calls nested too deeply"));
    // Small frames live on the machine stack: most routines, Calc included, need no allocation.
    constexpr size_t inlineSlots = 16;
    const size_t slotCount = size_t(routine.SlotCount);
    // Raw bytes, so that only the slots the routine has are constructed; 16 slots still fit here
    // and 17 go to the heap.
    alignas(TValue) std::byte inlineFrame[inlineSlots * sizeof(TValue)];
    std::unique_ptr<TValue[]> heapFrame;
    TValue* frame = reinterpret_cast<TValue*>(inlineFrame);
    if (slotCount > inlineSlots) {
        heapFrame.reset(new TValue[slotCount]);
        frame = heapFrame.get();
    } else {
        std::uninitialized_value_construct_n(frame, slotCount);
    }
    // Destroys the slots also when an argument or the body throws. The count is 0 for a heap
    // frame, whose slots heapFrame destroys itself.
    struct TDestroy
    {
        TValue* Begin;
        size_t Count;
        ~TDestroy() { std::destroy_n(Begin, Count); }
    } destroyInline{frame, heapFrame ? 0 : slotCount};
    std::vector<TPath> paths; // var parameters
    // Arguments are evaluated from left to right while FLocals still points at the caller's frame,
    // since their expressions name the caller's variables.
    for (size_t i = 0; i < routine.ByRef.size(); ++i) {
        TValue arg;
        if (!call) {
            arg = std::move(args[i]);
        } else if (routine.ByRef[i]) {
            // The path is kept for the write-back, so the index expressions run only once. The
            // parameter itself works on a copy.
            paths.push_back(resolvePath(*call->Args[i]));
            arg = readPath(paths.back());
        } else {
            arg = eval(*call->Args[i]);
        }
        // Typed parameters are converted on entry, so a bad argument fails before the body starts.
        frame[i] = routine.ParamTypes[i] == TTypeDecl::Variant
                       ? std::move(arg)
                       : ConvertToType(std::move(arg), routine.ParamTypes[i]);
    }
    for (const TSlotInit& init : routine.Arrays)
        frame[size_t(init.Slot)] = TValue::NewArray(init.Decl.Low, init.Decl.Count);

    // The switch has to wait until the arguments are read and the slots are filled.
    TValue* callerLocals = FLocals;
    FLocals = frame;
    ++FDepth;
    // Restores the caller's frame and depth on an exception too; a caller that catches the error
    // goes on using its own locals.
    struct TRestore
    {
        TEvaluator& E;
        TValue* Locals;
        ~TRestore()
        {
            E.FLocals = Locals;
            --E.FDepth;
        }
    } restore{*this, callerLocals};
    // The flow is dropped here, so an exit ends this routine and does not reach the caller's
    // statements.
    exec(*routine.Body);

    if (!call) // the host's values come back, as the parameters hold them now
        for (size_t i = 0; i < args.size(); ++i)
            args[i] = std::move(frame[i]);
    // Var parameters are copied back only after a normal return; an error leaves the caller's
    // variables as they were. For P(A[i]) with i = 2, the value goes to A[2] even if the body sets
    // i to 5. When one variable is passed twice, the later parameter wins.
    for (size_t i = 0, p = 0; call && i < routine.ByRef.size(); ++i)
        if (routine.ByRef[i]) {
            FLocals = callerLocals; // the paths name the caller's variables
            writePath(paths[p++], ConvertToType(frame[i], TargetType(*call->Args[i])));
        }
    // A negative ResultSlot marks a routine without a result. Moving is fine, as the frame is
    // about to be destroyed.
    return routine.ResultSlot >= 0 ? std::move(frame[size_t(routine.ResultSlot)]) : TValue();
}

TValue TEvaluator::callRoutine(const TCallExpr& call)
{
    return invoke(FUnit.Routines[size_t(call.Routine)], &call, {});
}

// Evaluates the arguments in order, then hands them to the native function. A builtin has at most
// one reference argument, the one at RefArg, and changes it through its place in args.
TValue TEvaluator::callBuiltin(const TCallExpr& call)
{
    const TBuiltin& b = *call.Builtin;
    TValue args[MaxBuiltinArgs];
    const size_t n = call.Args.size();
    std::optional<TPath> path;
    for (size_t i = 0; i < n; ++i) {
        if (int(i) == b.RefArg) {
            path = resolvePath(*call.Args[i]);
            args[i] = readPath(*path);
        } else {
            args[i] = eval(*call.Args[i]);
        }
    }
    // Builtin calls use up steps as well, counted once their arguments are evaluated.
    step();
    TValue result = b.Fn(std::span<TValue>(args, n));
    // Converted to the variable's declared type before it is stored; if Fn throws, the variable
    // keeps its old value.
    if (path)
        writePath(*path, ConvertToType(args[b.RefArg], TargetType(*call.Args[size_t(b.RefArg)])));
    return result;
}

TEvaluator::TFlow TEvaluator::exec(const TStmt& s)
{
    try {
        return execStatement(s);
    } catch (EScriptError& e) {
        // Exec calls nest, so the innermost statement sees the error first and sets the line; the
        // outer ones find it set and leave it alone. A line given at the throw is kept too.
        if (e.Error.Line == 0)
            e.Error.Line = s.Line;
        throw;
    }
}

TEvaluator::TFlow TEvaluator::execBlock(const TStmtList& list)
{
    for (const TStmtPtr& s : list) {
        const TFlow flow = exec(*s);
        // Anything but Normal skips the rest of the block and is passed up for an enclosing
        // statement or routine to handle.
        if (flow != TFlow::Normal)
            return flow;
    }
    return TFlow::Normal;
}

bool TEvaluator::condition(const TExpr& e)
{
    const auto truth = [&e](const TValue& v) {
        // No other kind is read as a truth value: an Integer 1 as a condition is an error.
        if (v.Kind() != TVarKind::Boolean)
            throw EScriptError(TScriptErrorCode::TypeMismatch,
                               tr("Boolean expected but %1 found").arg(v.KindName()), e.Line);
        return v.AsBool();
    };
    // A comparison, the usual condition, is computed straight into its value.
    if (e.Kind == TExprKind::Binary)
        return truth(eval(e));
    TValue temp;
    return truth(evalRef(e, temp));
}

TEvaluator::TFlow TEvaluator::assign(const TAssignStmt& a)
{
    // A constant into a local: every line of a register script's prelude.
    if (a.Value->Kind == TExprKind::Const && a.Target->Kind == TExprKind::Local &&
        a.Type == TTypeDecl::Variant) {
        FLocals[static_cast<const TVarExpr&>(*a.Target).Slot] =
            static_cast<const TConstExpr&>(*a.Value).Value;
        return TFlow::Normal;
    }
    // An untyped local needs no conversion and no path, only the evaluated value.
    if (a.Target->Kind == TExprKind::Local && a.Type == TTypeDecl::Variant) {
        FLocals[static_cast<const TVarExpr&>(*a.Target).Slot] = eval(*a.Value);
        return TFlow::Normal;
    }
    // The value is evaluated before the target's indexes: in A[F] := G, G runs first and then F. A
    // value that fails to convert leaves the target untouched.
    store(*a.Target,
          a.Type == TTypeDecl::Variant ? eval(*a.Value) : ConvertToType(eval(*a.Value), a.Type));
    return TFlow::Normal;
}

TEvaluator::TFlow TEvaluator::execStatement(const TStmt& s)
{
    if (s.Kind == TStmtKind::Assign) // the commonest, ahead of the jump table as in eval
        return assign(static_cast<const TAssignStmt&>(s));
    switch (s.Kind) {
    case TStmtKind::Empty:
        return TFlow::Normal;
    case TStmtKind::Assign:
        return assign(static_cast<const TAssignStmt&>(s));
    case TStmtKind::Call:
        // Evaluated for its effects; a function's result is discarded.
        eval(*static_cast<const TCallStmt&>(s).Call);
        return TFlow::Normal;
    case TStmtKind::Block:
        return execBlock(static_cast<const TBlockStmt&>(s).Body);
    case TStmtKind::If: {
        const auto& c = static_cast<const TCondStmt&>(s);
        if (condition(*c.Cond))
            return exec(*c.Body);
        return c.Else ? exec(*c.Else) : TFlow::Normal;
    }
    case TStmtKind::While: {
        const auto& c = static_cast<const TCondStmt&>(s);
        // The condition is tested before each pass, so a loop that is false at once uses no step.
        // A continue from the body needs no case of its own, as it goes straight on to step.
        while (condition(*c.Cond)) {
            const TFlow flow = exec(*c.Body);
            if (flow == TFlow::Break)
                break;
            if (flow == TFlow::Exit)
                return flow;
            step();
        }
        return TFlow::Normal;
    }
    case TStmtKind::Repeat: {
        const auto& c = static_cast<const TCondStmt&>(s);
        // The body runs at least once and a true condition ends the loop. After a continue the
        // condition is still tested.
        for (;;) {
            const TFlow flow = exec(*c.Body);
            if (flow == TFlow::Break)
                break;
            if (flow == TFlow::Exit)
                return flow;
            if (condition(*c.Cond))
                break;
            step();
        }
        return TFlow::Normal;
    }
    case TStmtKind::For:
        return execFor(static_cast<const TForStmt&>(s));
    case TStmtKind::Case:
        return execCase(static_cast<const TCaseStmt&>(s));
    case TStmtKind::Break:
        return TFlow::Break;
    case TStmtKind::Continue:
        return TFlow::Continue;
    case TStmtKind::Exit: {
        const auto& x = static_cast<const TExitStmt&>(s);
        // An exit with a value stores it first, through an ordinary assignment, so it is converted
        // and checked like any other.
        if (x.Assign)
            exec(*x.Assign);
        return TFlow::Exit;
    }
    case TStmtKind::TryExcept:
    case TStmtKind::TryFinally:
        return execTry(static_cast<const TTryStmt&>(s));
    case TStmtKind::Raise:
        raise(static_cast<const TRaiseStmt&>(s));
    case TStmtKind::SetLocals:
        // Stores ready values straight into local slots, with no evaluation and no conversion.
        for (const auto& [slot, value] : static_cast<const TSetLocalsStmt&>(s).Stores)
            FLocals[slot] = value;
        return TFlow::Normal;
    }
    return TFlow::Normal;
}

TEvaluator::TFlow TEvaluator::execFor(const TForStmt& s)
{
    // Both bounds are evaluated once, before the first pass; changing their variables in the body
    // does not alter the range.
    const qint64 from = eval(*s.From).ToInt64();
    const qint64 to = eval(*s.To).ToInt64();
    const TTypeDecl type = TargetType(*s.Var);
    // An Integer counter whose bounds fit it needs no conversion on each step.
    const auto fits = [](qint64 v) {
        return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    };
    // A bound outside the 32-bit range, or another counter type, sends each value through
    // ConvertToType, which then decides what the counter holds.
    const bool plainCounter = type == TTypeDecl::Integer && fits(from) && fits(to);
    // An empty range skips the body and leaves the counter variable alone: 5 to 3 does nothing,
    // while 5 downto 3 visits 5, 4 and 3.
    if (s.Down ? from < to : from > to)
        return TFlow::Normal;
    // The counter stays where it is: a routine the body calls restores the frame it changes.
    TValue& counter = root(*s.Var);
    // The position is kept in i, apart from the script's variable, which is overwritten on each
    // pass. An assignment to the counter in the body therefore does not change the number of
    // passes.
    for (qint64 i = from;; s.Down ? --i : ++i) {
        counter = plainCounter ? TValue(qint32(i)) : ConvertToType(TValue::FromInt(i), type);
        const TFlow flow = exec(*s.Body);
        if (flow == TFlow::Break || i == to)
            break;
        if (flow == TFlow::Exit)
            return flow;
        step();
    }
    return TFlow::Normal;
}

TEvaluator::TFlow TEvaluator::execCase(const TCaseStmt& s)
{
    // Evaluated once and kept as a copy, since label expressions are evaluated after it.
    const TValue selector = eval(*s.Selector);
    for (const TCaseStmt::TBranch& branch : s.Branches) {
        for (const TCaseStmt::TLabel& label : branch.Labels) {
            // A range includes both ends: 3..5 matches 3, 4 and 5. Labels are tried in order and
            // evaluated only until one matches, so with overlapping labels the first branch wins.
            const bool match = label.High ? CompareValues(selector, eval(*label.Low)) >= 0 &&
                                                CompareValues(selector, eval(*label.High)) <= 0
                                          : CompareValues(selector, eval(*label.Low)) == 0;
            if (match)
                return exec(*branch.Body);
        }
    }
    return s.Else ? exec(*s.Else) : TFlow::Normal;
}

TEvaluator::TFlow TEvaluator::execTry(const TTryStmt& s)
{
    if (s.Kind == TStmtKind::TryFinally) {
        TFlow flow;
        try {
            flow = exec(*s.Body);
        } catch (...) {
            // The handler runs for every error, the fatal ones included, and the error then goes
            // on whatever flow the handler returns. An error thrown by the handler takes its
            // place.
            exec(*s.Handler);
            throw;
        }
        const TFlow handlerFlow = exec(*s.Handler);
        // A break, continue or exit in the handler overrides the one from the body; otherwise the
        // body's flow stands.
        return handlerFlow != TFlow::Normal ? handlerFlow : flow;
    }
    std::optional<EScriptError> caught;
    try {
        return exec(*s.Body);
    } catch (const EScriptError& e) {
        if (e.Fatal())
            throw;
        // Copied out so that the handler runs after the C++ catch block has been left.
        caught = e;
    }
    FHandling.push_back(*caught);
    // Removes the entry also when the handler throws, so FHandling matches the handlers that are
    // running. With nested handlers the innermost is last.
    struct TPop
    {
        std::vector<EScriptError>& List;
        ~TPop() { List.pop_back(); }
    } pop{FHandling};
    return exec(*s.Handler);
}

void TEvaluator::raise(const TRaiseStmt& s)
{
    if (s.Message)
        throw EScriptError(TScriptErrorCode::Raised, eval(*s.Message).ToStr(), s.Line);
    // A bare raise throws the innermost handled error again with its first code and line. It also
    // works in a routine called from the handler, as FHandling belongs to the evaluator.
    if (!FHandling.empty())
        throw FHandling.back();
    throw EScriptError(TScriptErrorCode::Raised, tr("Exception raised"), s.Line);
}

TValue TEvaluator::eval(const TExpr& e)
{
    // Tested ahead of the switch: a conditional branch on the commonest kind is better
    // predicted than the jump table alone.
    if (e.Kind == TExprKind::Binary) {
        // Both operands are evaluated, 'and' and 'or' included. The left one is copied when the
        // right one may run code: a routine it calls may change the variable the left one is in.
        const auto& b = static_cast<const TBinaryExpr&>(e);
        // Both temporaries must outlive the operation, because left and right may refer to them.
        TValue leftTemp, rightTemp;
        const TValue& left =
            runsNoCode(*b.Right) ? evalRef(*b.Left, leftTemp) : (leftTemp = eval(*b.Left));
        const TValue& right = evalRef(*b.Right, rightTemp);
        // Two Integers with an operator IntegerFast accepts skip the general BinaryOperation,
        // which handles the remaining kinds and operators.
        if (left.Kind() == TVarKind::Integer && right.Kind() == TVarKind::Integer &&
            IntegerFast(b.Op))
            return IntegerOperation(b.Op, left.AsInt32(), right.AsInt32());
        return BinaryOperation(b.Op, left, right);
    }
    switch (e.Kind) {
    case TExprKind::Const:
        return static_cast<const TConstExpr&>(e).Value;
    case TExprKind::Local:
    case TExprKind::Global:
    case TExprKind::Unknown:
        return root(e);
    case TExprKind::Index: {
        TValue temp;
        const TValue& v = evalRef(e, temp);
        // Returning temp by name lets it be moved out; a reference into a variable has to be
        // copied.
        if (&v == &temp)
            return temp;
        return v;
    }
    case TExprKind::Unary: {
        const auto& u = static_cast<const TUnaryExpr&>(e);
        TValue temp;
        return UnaryOperation(u.Op, evalRef(*u.Operand, temp));
    }
    case TExprKind::Binary: // handled above
        break;
    case TExprKind::Call:
        return callRoutine(static_cast<const TCallExpr&>(e));
    case TExprKind::Builtin:
        return callBuiltin(static_cast<const TCallExpr&>(e));
    case TExprKind::ArrayOf: {
        const auto& a = static_cast<const TArrayExpr&>(e);
        // Array constructors start at index 0: three items get the indexes 0 to 2.
        TValue array = TValue::NewArray(0, qint64(a.Items.size()));
        for (size_t i = 0; i < a.Items.size(); ++i) {
            // The item is evaluated in full before write access to the array is taken.
            TValue item = eval(*a.Items[i]);
            array.MutableArray().Items[i] = std::move(item);
        }
        return array;
    }
    }
    return TValue();
}

// Takes what the inline evalRef does not settle. It repeats the simple kinds, so it gives the
// right answer for any expression by itself.
const TValue& TEvaluator::evalRefOther(const TExpr& e, TValue& temp)
{
    switch (e.Kind) {
    case TExprKind::Const:
        return static_cast<const TConstExpr&>(e).Value;
    case TExprKind::Local:
        return FLocals[static_cast<const TVarExpr&>(e).Slot];
    case TExprKind::Global:
        return FGlobals[size_t(static_cast<const TVarExpr&>(e).Slot)];
    case TExprKind::Index: {
        // R[0] and its kin: an element of an array variable at a constant index, without a
        // temporary to set up.
        const auto& ie = static_cast<const TIndexExpr&>(e);
        if (ie.Index->Kind == TExprKind::Const &&
            (ie.Base->Kind == TExprKind::Local || ie.Base->Kind == TExprKind::Global)) {
            const TValue& base = root(*ie.Base);
            if (base.IsArray())
                return base.AsArray().Items[arrayOffset(
                    base.AsArray(), static_cast<const TConstExpr&>(*ie.Index).Value)];
        }
        return indexRef(ie, temp);
    }
    default:
        // The result has no home in a variable, so temp holds it and the reference is good only as
        // long as the caller's temp.
        temp = eval(e);
        return temp;
    }
}

const TValue& TEvaluator::indexRef(const TIndexExpr& ie, TValue& temp)
{
    // The index first: it may run code, after which nothing may run until the reference is
    // used. A constant index needs no copy, as nothing can change it.
    TValue indexTemp;
    const TValue& index = ie.Index->Kind == TExprKind::Const
                              ? static_cast<const TConstExpr&>(*ie.Index).Value
                              : (indexTemp = eval(*ie.Index));
    TValue baseTemp;
    const TValue& base = evalRef(*ie.Base, baseTemp);
    // An element of an array held in baseTemp would die with it on return, so that case, like a
    // string's character, is copied into temp below.
    if (base.IsArray() && &base != &baseTemp)
        return base.AsArray().Items[arrayOffset(base.AsArray(), index)];
    temp = indexValue(base, index);
    return temp;
}

// Gives the variable itself, for reading or writing. Callers may pass only a local, a global or an
// unknown name, as the last cast checks nothing.
TValue& TEvaluator::root(const TExpr& e)
{
    if (e.Kind == TExprKind::Local) [[likely]]
        return FLocals[static_cast<const TVarExpr&>(e).Slot];
    if (e.Kind == TExprKind::Global)
        return FGlobals[size_t(static_cast<const TVarExpr&>(e).Slot)];
    unknownIdentifier(static_cast<const TUnknownExpr&>(e));
}

// Walks from the outer index inwards to the variable: A[1][2] gives the indexes 2, 1 and the root
// A. All index code runs here, so reading and later writing the path run none.
TEvaluator::TPath TEvaluator::resolvePath(const TExpr& e)
{
    TPath path{&e, {}};
    while (path.Root->Kind == TExprKind::Index) {
        const auto& ie = static_cast<const TIndexExpr&>(*path.Root);
        path.Indexes.push_back(eval(*ie.Index));
        path.Root = ie.Base.get();
    }
    return path;
}

TValue TEvaluator::readPath(const TPath& path)
{
    const TValue* v = &root(*path.Root);
    TValue element;
    // Goes from the last index to the first, as the one next to the variable is stored last. Each
    // level is copied into element, so the variable stays unchanged.
    for (size_t k = path.Indexes.size(); k-- > 0;) {
        element = indexValue(*v, path.Indexes[k]);
        v = &element;
    }
    return *v;
}

void TEvaluator::writePath(const TPath& path, TValue value)
{
    TValue* v = &root(*path.Root);
    if (path.Indexes.empty()) {
        *v = std::move(value);
        return;
    }
    // Stops before index 0, the outermost, because that last step may name a character instead of
    // an array element. The levels above it must be arrays.
    for (size_t k = path.Indexes.size(); k-- > 1;)
        v = &mutableElement(*v, path.Indexes[k]);
    if (v->IsString()) {
        // For A[1][3] := 'x' with strings in A, the loop has reached A[1] and character 3 is
        // replaced here. The value must be exactly one character long, so the string keeps its
        // length.
        const QString c = value.ToStr();
        if (c.size() != 1)
            throw EScriptError(TScriptErrorCode::TypeMismatch, tr("A single character expected"));
        QString s = v->AsString();
        s[charOffset(s, path.Indexes[0])] = c[0];
        *v = TValue(std::move(s));
        return;
    }
    mutableElement(*v, path.Indexes[0]) = std::move(value);
}

void TEvaluator::store(const TExpr& target, TValue value)
{
    // A plain variable needs no path; an indexed target has its indexes evaluated now, after the
    // value.
    if (target.Kind == TExprKind::Local || target.Kind == TExprKind::Global)
        root(target) = std::move(value);
    else
        writePath(resolvePath(target), std::move(value));
}
