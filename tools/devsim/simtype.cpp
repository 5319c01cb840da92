/*
 * Builds the configuration of a simulated device from a catalogue type's name and judges whether
 * register values lie within the type's limits. SimDeviceOfType searches the user's catalogue
 * first and the shipped one second, then simFill turns the type's registers into start values,
 * read-only sets and SimLimit entries. SimWithinLimits later takes one such entry with a register
 * map and reassembles the value from its words. The two halves must agree on word order, decimals
 * and the width of at most four registers.
 */
#include "simtype.h"
#include "core/base/sqlite.h"
#include "core/catalogue/typesdbmgr.h"
#include "core/catalogue/usercatalogue.h"
#include "core/model/device.h"
#include "core/workers/rawask.h"

#include <QFileInfo>

#include <bit>
#include <cmath>
#include <stdexcept>

namespace {
// Formats not listed count as unsigned. That includes rfUndefined and rfStream, for which simFill
// stores no limits anyway.
SimLimit::TKind simKindOf(TRegFormat format)
{
    switch (format) {
    case rfFloat32:
        return SimLimit::Float32;
    case rfFloat64:
        return SimLimit::Float64;
    case rfSigned16:
    case rfSigned32:
    case rfSigned48:
    case rfSigned64:
        return SimLimit::Signed;
    default:
        return SimLimit::Unsigned;
    }
}

// The type's registers into the device: values at their defaults, limits where the catalogue
// gives numbers for a whole-register value.
void simFill(TDevice& type, SimDeviceConfig& d)
{
    // Several catalogue entries may share an address. try_emplace keeps the value of the first
    // one, while a read-only entry marks the address whichever comes first.
    for (int i = 0; i < type.Regs().Count(); ++i) {
        TRegister& r = type.Regs().Items(i);
        if (r.RegCount == 0)
            continue;
        if (r.Bit) {
            (r.Input ? d.Discretes : d.Coils).try_emplace(r.RegNo, false);
            if (!r.Input && r.IsReadOnly())
                d.ReadOnlyCoils.insert(r.RegNo);
            continue;
        }
        SimLimit l;
        l.Address = r.RegNo;
        l.Count = r.RegCount;
        l.WordOrder = r.WordOrder;
        l.Kind = simKindOf(r.RegFormat);
        // Only a negative Point means decimals: -2 gives 2, and 0 or more gives 0.
        l.Decimals = r.Point < 0 ? -r.Point : 0;
        // Limits hold only for plain numbers over whole registers. A mask covers part of a
        // register, and the code fields mean a limit or value that is not a fixed number. Four
        // registers are the most that fit the 64 bits SimWithinLimits works with.
        const bool limited = r.Mask == 0 && r.MinValueCode.isEmpty() && r.MaxValueCode.isEmpty() &&
                             r.ReadCode.isEmpty() && r.WriteCode.isEmpty() && r.PointCode.isEmpty() &&
                             r.RegFormat != rfUndefined && r.RegFormat != rfStream && r.RegCount <= 4;
        l.Min = limited ? r.MinValue : 0;
        l.Max = limited ? r.MaxValue : 0;
        // The value a device of the type holds before anyone set it, in the register's order.
        const TBuffer words = limited ? RegisterWords(r, r.DefaultRawValue()) : TBuffer(r.RegCount, 0);
        auto& into = r.Input ? d.Inputs : d.Registers;
        // The run stops at the end of the address space instead of wrapping to 0.
        for (uint16_t k = 0; k < r.RegCount && r.RegNo + k <= 0xFFFF; ++k) {
            into.try_emplace(uint16_t(r.RegNo + k), words[k]);
            if (!r.Input && r.IsReadOnly())
                d.ReadOnly.insert(uint16_t(r.RegNo + k));
        }
        // Input registers cannot be written by a master, so they need no limits.
        if (limited && !r.Input)
            d.Limits.push_back(l);
    }
    d.RefuseReadOnlyWrites = true;
}

[[noreturn]] void simFail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}
} // namespace

SimDeviceConfig SimDeviceOfType(const QString& typeName, const QString& typesDb,
                                const QString& userTypesDb)
{
    SimDeviceConfig d;
    try {
        TDevice type(nullptr);
        // The file is tested first, so a missing user catalogue just leads on to the shipped one.
        // A type found here hides a shipped type of the same name.
        if (!userTypesDb.isEmpty() && QFileInfo::exists(userTypesDb) &&
            TUserCatalogue(userTypesDb, QString()).InitDevice(type, typeName)) {
            // Another maker's device: none of our identification, line or service registers.
            d.Foreign = true;
            d.HasFactoryReset = d.HasUnitSymbols = false;
            // It names itself as such a device would: the simulator's make, the type's name.
            d.DeviceId = {{0, "Quillon devsim"}, {1, typeName.toStdString()}, {2, "1.0"}};
            simFill(type, d);
            return d;
        }
        if (!QFileInfo::exists(typesDb))
            simFail(QStringLiteral("no device type \"%1\" (no catalogue %2)").arg(typeName, typesDb));
        std::optional<quint16> mbid;
        TTypesDBMgr shipped(typesDb);
        // Supported types are searched before the merely detectable ones, and the first match is
        // kept, so a supported type wins when both lists have the name. Case does not matter.
        for (const bool supported : {true, false})
            for (const TDeviceSimpleInfo& t :
                 supported ? shipped.GetSupportedDevices(true) : shipped.GetDetectableDevices(true))
                if (!mbid && t.Name.compare(typeName, Qt::CaseInsensitive) == 0)
                    mbid = t.MBID;
        if (!mbid)
            simFail(QStringLiteral("no device type \"%1\" in %2%3")
                        .arg(typeName, typesDb,
                             userTypesDb.isEmpty() ? QString() : QStringLiteral(" or ") + userTypesDb));
        // The MBID must be set before InitDevice, which is given nothing else to find the type by.
        type.FMBID = *mbid;
        TTypesDBMgr(typesDb).InitDevice(type);
        d.Mbid = *mbid;
        d.HasFactoryReset = false;
        for (const TDevFunction& f : type.DevFunctions) {
            if (f.ID == 1) {
                d.HasFactoryReset = true;
                // A blank parameter keeps the default reset code. Otherwise the text is read as
                // hexadecimal.
                if (!f.Params.empty() && !f.Params[0].trimmed().isEmpty())
                    d.Service.ResetCode = uint16_t(f.Params[0].trimmed().toUInt(nullptr, 16));
            }
        }
        d.HasUnitSymbols = std::any_of(type.DevFunctions.begin(), type.DevFunctions.end(),
                                       [](const TDevFunction& f) { return f.ID == 2; });
        simFill(type, d);
    } catch (const std::runtime_error&) {
        // Messages from simFail pass unchanged; this handler has to stand before the general one,
        // which would put the type name in front a second time.
        throw;
    } catch (const std::exception& e) {
        simFail(QStringLiteral("device type \"%1\": %2").arg(typeName, QString::fromUtf8(e.what())));
    }
    return d;
}

// Registers missing from the map count as 0, so a partly filled value can still be judged.
bool SimWithinLimits(const SimLimit& l, const std::map<uint16_t, uint16_t>& registers)
{
    std::vector<uint16_t> words(l.Count, 0);
    for (uint16_t k = 0; k < l.Count; ++k) {
        const auto it = registers.find(uint16_t(l.Address + k));
        words[k] = it == registers.end() ? 0 : it->second;
    }
    // The words must stand most significant first for the loop below: 0x0001 and 0x86A0 join to
    // 0x000186A0, which is 100000.
    ApplyWordOrder(words, l.WordOrder);
    quint64 bits = 0;
    for (uint16_t w : words)
        bits = (bits << 16) | w;
    const int width = 16 * l.Count;
    switch (l.Kind) {
    case SimLimit::Float32:
    case SimLimit::Float64: {
        const double f = l.Kind == SimLimit::Float32 ? double(std::bit_cast<float>(quint32(bits)))
                                                     : std::bit_cast<double>(bits);
        // The limits count the value shown times 10^decimals; a NaN is no value at all.
        const double scaled = f * std::pow(10.0, l.Decimals);
        return !std::isnan(f) &&
               (FloatLimitsUnset(l.Min, l.Max) || (scaled >= double(l.Min) && scaled <= double(l.Max)));
    }
    case SimLimit::Signed: {
        // Fills the bits above the sign bit: one register holding 0xFFFB becomes -5. At 64 bits
        // the value is complete already, and a shift by the full width would be undefined.
        const qint64 v = width < 64 && (bits >> (width - 1)) & 1 ? qint64(bits | (~0ULL << width)) : qint64(bits);
        return v >= l.Min && v <= l.Max;
    }
    case SimLimit::Unsigned:
        break;
    }
    // The signs are tested before the casts, because a negative limit would turn into a huge
    // unsigned number. A negative maximum admits nothing, and a minimum of 0 or less sets no lower
    // bound.
    return l.Max >= 0 && bits <= quint64(l.Max) && (l.Min <= 0 || bits >= quint64(l.Min));
}
