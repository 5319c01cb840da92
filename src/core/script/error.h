#pragma once
#include <QCoreApplication>
#include <QString>
#include <stdexcept>

// What went wrong in a script; the code lets tools and tests tell errors apart without parsing
// the message.
enum class TScriptErrorCode
{
    Syntax,            // the text does not follow the grammar
    UnknownIdentifier, // a name that is neither declared nor built in
    TypeMismatch,      // a value that cannot take part in an operation or conversion
    ConvertError,      // a text that a conversion routine rejects (StrToInt, Format, ...)
    IndexOutOfBounds,  // an array or string index outside its bounds
    DivisionByZero,
    Overflow,       // integer or floating point overflow, invalid floating point operation
    ArgumentCount,  // a routine called with the wrong number of arguments
    Raised,         // the script's own raise
    StepLimit,      // the step budget ran out: a runaway loop or recursion
    RecursionLimit, // routine calls nested too deeply
    TooLarge,       // a string or array beyond the interpreter's size limits
    NoFunction,     // the unit has no routine of the requested name
};

struct TScriptError
{
    Q_DECLARE_TR_FUNCTIONS(TScriptError)
public:
    TScriptErrorCode Code = TScriptErrorCode::Syntax;
    int Line = 0;
    QString Unit;
    QString Message;

    // "Error in unit 'CalcValue' on line 3 : ..."; without a unit name "Error on line 3 : ...".
    QString Text() const;
};

// Carries a script error through the interpreter; never leaves it.
class EScriptError : public std::exception
{
public:
    EScriptError(TScriptErrorCode code, QString message, int line = 0)
        : Error{code, line, QString(), std::move(message)}
    {
    }
    const char* what() const noexcept override { return "script error"; }

    // Errors that a script's own try ... except must not catch, or a runaway script could keep
    // itself alive.
    bool Fatal() const
    {
        return Error.Code == TScriptErrorCode::StepLimit ||
               Error.Code == TScriptErrorCode::RecursionLimit;
    }

    TScriptError Error;
};
