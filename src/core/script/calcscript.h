#pragma once
#include "core/script/error.h"

#include <QList>
#include <QVariant>
#include <optional>

// The identification values a register script sees as variables. Without identification only
// IsRep (false) is set and the others stay unassigned.
struct TScriptIdent
{
    bool IsRep = false;
    int FVer = 0, FVerB = 0, HRev = 0, IType = 0, ITypeEx = 0, OType = 0, OTypeEx = 0, RelN = 0,
        ChanN = 0;

    // FVer from the two BCD version bytes: the hex digits of the major byte followed by two of
    // the minor byte, read as a decimal number; 0 when that is no decimal number
    // (0x01, 0x23 give 123).
    static int VersionFromBCD(quint8 majorBCD, quint8 minorBCD);

    bool operator==(const TScriptIdent&) const = default;
};

// A source register's value as the script's R sees it: nullopt when the device has no such
// register (R[k] stays unassigned), an invalid QVariant when it was never read (R[k] is 0).
using TScriptSource = std::optional<QVariant>;

// The complete unit text a register script runs in: the text made a statement when it is an
// expression, the identification prelude after every 'begin', the variable declarations, and
// the frame of a unit with the function Calc(R).
QString CalcUnitText(const QString& script, const TScriptIdent& ident);

// Compiles a register script as it would run; the error names the line of the script itself.
std::optional<TScriptError> CheckCalcScript(const QString& script, const TScriptIdent& ident);

struct TCalcResult
{
    QVariant Value;                    // the input unchanged when the script fails
    std::optional<TScriptError> Error; // why it failed
};

// Runs a register script: Calc(R) with R[0] the input and R[1..n] the sources. An empty script
// returns the input; so does a script that fails to compile or run.
TCalcResult RunCalcScript(const QString& script, const QVariant& input,
                          const QList<TScriptSource>& sources, const TScriptIdent& ident);
