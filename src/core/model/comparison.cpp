#include "core/model/comparison.h"
#include <stdexcept>
#include "core/model/device.h"
#include "core/model/regtexts.h"
#include "core/base/deviceconventions.h"
#include "core/model/template.h"

#include <functional>

namespace {
// A device's address is its own place on the line, not a setting that devices share.
bool isSetting(const TRegister& r)
{
    return r.Exists && !r.IsReadOnly() && !r.IsHidden() && r.RegNo != LineRegisters::Address;
}

// The registers whose value from other differs from the device's; other gives none for a
// register it says nothing about.
TDifferences differences(TDevice& device, const std::function<std::optional<TRawValue>(TRegister&)>& other)
{
    TDifferences list;
    for (int i = 0; i < device.Regs().Count(); ++i) {
        TRegister& r = device.Regs().Items(i);
        if (!isSetting(r))
            continue;
        const std::optional<TRawValue> theirs = other(r);
        if (!theirs || theirs->IsEmpty() || *theirs == r.DeviceRawValue())
            continue;
        list.push_back({r.Name, r.RegNo, r.Mask, r.RawToStr(r.DeviceRawValue(), true),
                        r.RawToStr(*theirs, true), RegisterAddressText(r)});
    }
    return list;
}
} // namespace

std::optional<TDifferences> TComparison::WithTemplate(TDevice& device, const QString& text)
{
    // The template's values go into the current values for the time of the comparison.
    std::vector<TRawValue> kept;
    for (int i = 0; i < device.Regs().Count(); ++i) {
        TRegister& r = device.Regs().Items(i);
        kept.push_back(r.CurrentRawValue());
        r.SetCurrentRawValue(TRawValue());
    }
    const auto restore = [&] {
        for (int i = 0; i < device.Regs().Count(); ++i)
            device.Regs().Items(i).SetCurrentRawValue(kept[size_t(i)]);
    };
    try {
        switch (TTemplate::Apply(device, text)) {
        case TTemplate::lrWrongDevice:
            restore();
            return std::nullopt;
        case TTemplate::lrNoValues:
            // Any text file would otherwise "differ in nothing".
            throw std::runtime_error(TTemplate::NoValuesText().toStdString());
        case TTemplate::lrLoaded:
            break;
        }
    } catch (...) {
        restore();
        throw;
    }
    TDifferences list = differences(device, [](TRegister& r) { return r.CurrentRawValue(); });
    restore();
    return list;
}

std::optional<TDifferences> TComparison::WithDevice(TDevice& device, TDevice& other)
{
    if (device.FMBID != other.FMBID || device.FUserType != other.FUserType)
        return std::nullopt;
    return differences(device, [&](TRegister& r) -> std::optional<TRawValue> {
        const TRegister* o = other.Regs().FindRegisterByRegTypeID(r.RegTypeID);
        if (!o || !o->Exists)
            return std::nullopt;
        return o->DeviceRawValue();
    });
}

TDifferences TComparison::WithDefaults(TDevice& device)
{
    return differences(device, [](TRegister& r) {
        const bool numeric = r.MinValueCode.trimmed().isEmpty() && r.RegCount == 1;
        return TRawValue::Make(TRawKind::Signed64, quint64(numeric ? r.MinValue : 0));
    });
}
