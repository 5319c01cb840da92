// The register side of the catalogue scripts: each script kind is one call of RunCalcScript.
#include "core/model/convert.h"
#include "core/model/device.h"
#include "core/model/registers.h"
#include "core/model/devinforecords.h"
#include "core/script/calcscript.h"

QVariant TRegister::RunCalcScript(const QString& script, const QVariant& input) const
{
    // Without a script the input comes straight back, and neither the device nor the source
    // registers are looked at.
    if (script.isEmpty())
        return input;
    TScriptIdent ident;
    QList<TScriptSource> sources;
    const TDevice* device = Device();
    if (device) {
        const TReportSlave* report = device->ReportSlave();
        const THiRegsDevInfo* info = device->DevInfo();
        // Either record is enough to set IsRep; the fields of a missing one keep the defaults of
        // TScriptIdent.
        ident.IsRep = report || info;
        if (report) {
            const TReportSlaveIDR& r = report->ReportR;
            ident.FVer = TScriptIdent::VersionFromBCD(r.SoftVerMajorBCD, r.SoftVerMinorBCD2);
            ident.FVerB = r.SoftVerBuild;
            ident.HRev = r.HardwareRev;
            ident.IType = r.InputType;
            ident.ITypeEx = r.InputTypeExt;
            ident.OType = r.OutputType;
            ident.OTypeEx = r.OutputTypeExt;
            ident.RelN = r.RelaysCount;
        }
        if (info)
            ident.ChanN = info->DevInfoR.Channels;
    }
    // Sources go in by position. A register that is not found still adds an empty source, so the
    // later ones keep their places. The current values are passed, so an edit not yet written
    // already affects the result.
    for (qint32 type : SrcRegsTypeID) {
        const TRegister* source = FParent ? FParent->FindRegisterByRegTypeID(type) : nullptr;
        sources << (source ? TScriptSource(source->CurrentRawValue().ToVariant()) : TScriptSource());
    }
    // The leading :: picks the free function; without it the name would mean this method.
    return ::RunCalcScript(script, input, sources, ident).Value;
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
    // The script's input is the present Point, so a repeated call starts from the previous result.
    if (!PointCode.isEmpty())
        Point = int(VariantToInt64(RunCalcScript(PointCode, QVariant(qint32(Point)))));
}

bool TRegister::IsHidden() const
{
    // With no HideCode the input false comes back: the register is shown.
    return VariantToBool(RunCalcScript(HideCode, QVariant(false)));
}

TRegFormat TRegister::GetRegFormat() const
{
    if (RegFormat != rfUndefined)
        return RegFormat;
    // With no script the ordinal is 0, which is rfUndefined.
    return RegFormatFromOrdinal(VariantToInt64(RunCalcScript(RegFormatCode, QVariant(0))));
}
