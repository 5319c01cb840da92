// The register side of the catalogue scripts: each script kind is one call of RunCalcScript.
#include "model/convert.h"
#include "model/registers.h"

QVariant TRegister::RunCalcScript(const QString& script, const QVariant& input) const
{
    if (script.isEmpty())
        return input;
    // The interpreter joins here in the next step; a script that cannot run gives its input back.
    return input;
}

QVariant TRegister::ValInterpreterFromRaw(const QVariant& ARawValue) const
{
    return RunCalcScript(ReadCode, ARawValue);
}

QVariant TRegister::ValInterpreterToRaw(const QVariant& AnInterpretedValue) const
{
    return RunCalcScript(WriteCode, AnInterpretedValue);
}

void TRegister::UpdatePointFromCode()
{
    if (!PointCode.isEmpty())
        Point = int(VariantToInt64(RunCalcScript(PointCode, QVariant(qint32(Point)))));
}

bool TRegister::IsHidden() const
{
    return VariantToBool(RunCalcScript(HideCode, QVariant(false)));
}

TRegFormat TRegister::GetRegFormat() const
{
    if (RegFormat != rfUndefined)
        return RegFormat;
    return RegFormatFromOrdinal(VariantToInt64(RunCalcScript(RegFormatCode, QVariant(0))));
}
