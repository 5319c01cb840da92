#pragma once
// The tree a script unit is parsed into. Variables are resolved to slots of a frame (the
// routine's locals) or of the globals; built-ins are bound to their entries. The tree is
// immutable after parsing and may be evaluated by several threads at once.
#include "core/script/operators.h"
#include "core/script/value.h"

#include <QHash>
#include <memory>
#include <vector>

struct TBuiltin;

// Declared types; a typed variable converts what is assigned to it.
enum class TTypeDecl : quint8
{
    Variant,
    Integer,
    Int64,
    Cardinal,
    Word,
    Byte,
    SmallInt,
    ShortInt,
    Boolean,
    Double,
    String,
};

struct TVarDecl
{
    TTypeDecl Type = TTypeDecl::Variant;
    bool IsArray = false; // array[Low..Low+Count-1] of Type
    qint32 Low = 0;
    qint64 Count = 0;
};

enum class TExprKind : quint8
{
    Const,
    Local,
    Global,
    Index,
    Unary,
    Binary,
    Call,
    Builtin,
    ArrayOf,
    Unknown
};

struct TExpr
{
    TExpr(TExprKind kind, int line) : Kind(kind), Line(line) {}
    virtual ~TExpr() = default;
    TExprKind Kind;
    int Line;
    int Depth = 1; // height of the subtree, bounded so that evaluation cannot exhaust the stack
};
using TExprPtr = std::unique_ptr<TExpr>;
using TExprList = std::vector<TExprPtr>;

struct TConstExpr : TExpr
{
    TConstExpr(TValue value, int line) : TExpr(TExprKind::Const, line), Value(std::move(value)) {}
    TValue Value;
};

// Local or Global by its kind.
struct TVarExpr : TExpr
{
    TVarExpr(TExprKind kind, int slot, TVarDecl decl, int line)
        : TExpr(kind, line), Slot(slot), Decl(decl)
    {
    }
    int Slot;
    TVarDecl Decl;
};

struct TIndexExpr : TExpr
{
    TIndexExpr(TExprPtr base, TExprPtr index, int line)
        : TExpr(TExprKind::Index, line), Base(std::move(base)), Index(std::move(index))
    {
    }
    TExprPtr Base, Index;
};

struct TUnaryExpr : TExpr
{
    TUnaryExpr(TUnaryOp op, TExprPtr operand, int line)
        : TExpr(TExprKind::Unary, line), Op(op), Operand(std::move(operand))
    {
    }
    TUnaryOp Op;
    TExprPtr Operand;
};

struct TBinaryExpr : TExpr
{
    TBinaryExpr(TBinaryOp op, TExprPtr left, TExprPtr right, int line)
        : TExpr(TExprKind::Binary, line), Op(op), Left(std::move(left)), Right(std::move(right))
    {
    }
    TBinaryOp Op;
    TExprPtr Left, Right;
};

// A call of one of the unit's routines (Call) or of a built-in (Builtin).
struct TCallExpr : TExpr
{
    TCallExpr(TExprKind kind, int line) : TExpr(kind, line) {}
    int Routine = -1;
    const TBuiltin* Builtin = nullptr;
    TExprList Args;
};

// '[' a, b, ... ']': a variant array with lower bound 0.
struct TArrayExpr : TExpr
{
    explicit TArrayExpr(int line) : TExpr(TExprKind::ArrayOf, line) {}
    TExprList Items;
};

// A name nothing declares; an error only when it is evaluated, as branches never taken may
// hold names the script does not have.
struct TUnknownExpr : TExpr
{
    TUnknownExpr(QString name, int line) : TExpr(TExprKind::Unknown, line), Name(std::move(name)) {}
    QString Name;
};

enum class TStmtKind : quint8
{
    Empty,
    Assign,
    Call,
    Block,
    If,
    Case,
    For,
    While,
    Repeat,
    Break,
    Continue,
    Exit,
    TryExcept,
    TryFinally,
    Raise,
    SetLocals,
};

struct TStmt
{
    TStmt(TStmtKind kind, int line) : Kind(kind), Line(line) {}
    virtual ~TStmt() = default;
    TStmtKind Kind;
    int Line;
};
using TStmtPtr = std::unique_ptr<TStmt>;
using TStmtList = std::vector<TStmtPtr>;

struct TAssignStmt : TStmt
{
    explicit TAssignStmt(int line) : TStmt(TStmtKind::Assign, line) {}
    TExprPtr Target; // a variable, or an index chain on a variable
    TExprPtr Value;
    TTypeDecl Type = TTypeDecl::Variant; // what the target converts the value to
};

// A run of constants assigned to untyped locals, stored in one step: every register script
// starts with one, the identification values.
struct TSetLocalsStmt : TStmt
{
    explicit TSetLocalsStmt(int line) : TStmt(TStmtKind::SetLocals, line) {}
    std::vector<std::pair<int, TValue>> Stores; // slot and value
};

struct TCallStmt : TStmt
{
    TCallStmt(TExprPtr call, int line) : TStmt(TStmtKind::Call, line), Call(std::move(call)) {}
    TExprPtr Call;
};

struct TBlockStmt : TStmt
{
    explicit TBlockStmt(int line) : TStmt(TStmtKind::Block, line) {}
    TStmtList Body;
};

// If, While, and Repeat (Body holds one block then).
struct TCondStmt : TStmt
{
    TCondStmt(TStmtKind kind, int line) : TStmt(kind, line) {}
    TExprPtr Cond;
    TStmtPtr Body, Else;
};

struct TCaseStmt : TStmt
{
    explicit TCaseStmt(int line) : TStmt(TStmtKind::Case, line) {}
    struct TLabel
    {
        TExprPtr Low, High; // High is null for a single value
    };
    struct TBranch
    {
        std::vector<TLabel> Labels;
        TStmtPtr Body;
    };
    TExprPtr Selector;
    std::vector<TBranch> Branches;
    TStmtPtr Else; // null without an else part
};

struct TForStmt : TStmt
{
    explicit TForStmt(int line) : TStmt(TStmtKind::For, line) {}
    TExprPtr Var; // a TVarExpr
    TExprPtr From, To;
    bool Down = false;
    TStmtPtr Body;
};

// Exit, whose optional value is an assignment to Result run before leaving.
struct TExitStmt : TStmt
{
    explicit TExitStmt(int line) : TStmt(TStmtKind::Exit, line) {}
    TStmtPtr Assign;
};

// Raise with its optional message; without one it raises the exception being handled again.
struct TRaiseStmt : TStmt
{
    explicit TRaiseStmt(int line) : TStmt(TStmtKind::Raise, line) {}
    TExprPtr Message;
};

struct TTryStmt : TStmt
{
    TTryStmt(TStmtKind kind, int line) : TStmt(kind, line) {}
    TStmtPtr Body, Handler; // Handler: the except or the finally part
};

struct TSlotInit
{
    int Slot;
    TVarDecl Decl; // only arrays need a value at the start of a frame
};

struct TRoutine
{
    QString Name;
    int Line = 0;
    bool Defined = false;
    bool IsFunction = false;
    std::vector<bool> ByRef; // one per parameter: var parameters write back to the caller
    std::vector<TTypeDecl> ParamTypes;
    int ResultSlot = -1;
    TTypeDecl ResultType = TTypeDecl::Variant;
    int SlotCount = 0;
    std::vector<TSlotInit> Arrays;
    TStmtPtr Body;
};

struct TUnitTree
{
    QString Name; // empty for a bare program
    std::vector<TRoutine> Routines;
    QHash<QString, int> RoutineIndex; // by lower-case name
    int GlobalCount = 0;
    std::vector<TSlotInit> GlobalArrays;
    TStmtPtr Main;       // the main block of a bare program
    int MainResult = -1; // global slot of a bare program's Result
};

// Converts a value as assigning it to a variable of the type does.
TValue ConvertToType(TValue value, TTypeDecl type);
// What a store into the target converts to: a variable's type, or an array variable's element
// type for one of its elements.
TTypeDecl TargetType(const TExpr& target);
