// The device's protected service commands, its unit-symbol pictures and its bootloader.
#include "simdevice.h"

namespace {
constexpr int SymbolPartColumns = 8;
} // namespace

std::optional<SimBytes> SimDevice::SpecialWrite(const SimBytes& q)
{
    if (q.size() < 9 || q.size() != size_t(9 + q[6]) || q[6] != 2 * SimWord(q, 4))
        return std::nullopt; // malformed: the plain write path answers it
    const uint16_t start = SimWord(q, 2), count = SimWord(q, 4);
    if (start == ServiceCodes::BlockStart && count == ServiceCodes::BlockCount)
        return ServiceWrite(q, SimWord(q, 7), SimWord(q, 9), SimWord(q, 11));
    if (start >= UnitSymbolRegisters::Select && start + count <= UnitSymbolRegisters::Columns + SymbolPartColumns)
        return FConfig.HasUnitSymbols ? SymbolWrite(q, start, count) : Exception(q[1], EX_ADDRESS);
    return std::nullopt;
}

SimBytes SimDevice::ServiceWrite(const SimBytes& q, uint16_t code, uint16_t pattern,
                                 uint16_t command)
{
    const SimBytes done = SimFramed(SimBytes(q.begin(), q.begin() + 6));
    const SimServiceCodes& s = FConfig.Service;
    const Unlocked unlocked = FUnlocked;
    FUnlocked = Unlocked::None; // an unlock holds for the one write that follows it
    if (command == ServiceCodes::Unlock) {
        if (code == s.ResetCode && pattern == s.ResetPattern && FConfig.HasFactoryReset)
            FUnlocked = Unlocked::Reset;
        else if (code == s.RestartCode && pattern == s.RestartPattern)
            FUnlocked = Unlocked::Restart;
        return FUnlocked == Unlocked::None ? Exception(q[1], EX_VALUE) : done;
    }
    // Commands carry the serial number so that only the device meant obeys.
    const bool mine = code == FConfig.Ident.SerialHi && pattern == FConfig.Ident.SerialLo;
    if (mine && command == ServiceCodes::FactoryReset && unlocked == Unlocked::Reset) {
        if (FConfig.RefuseReset)
            return Exception(q[1], EX_FAILURE);
        FactoryReset();
        return done; // built before the reset: the answer still comes from the old address
    }
    if (mine && command == ServiceCodes::Restart && unlocked == Unlocked::Restart) {
        EnterBootloader();
        FRestartedAt =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(FConfig.RestartMs);
        return done;
    }
    return Exception(q[1], EX_VALUE);
}

SimBytes SimDevice::SymbolWrite(const SimBytes& q, uint16_t start, uint16_t count)
{
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t reg = uint16_t(start + i), value = SimWord(q, 7 + 2 * i);
        const int picture = FSymbolSelect >> 12, part = FSymbolSelect & 0x0FFF;
        const bool selected = FSymbolSelect != UnitSymbolRegisters::StoreCommand && picture >= 1 && part >= 1 && part <= 3;
        if (reg == UnitSymbolRegisters::Select) {
            if (value == UnitSymbolRegisters::StoreCommand) {
                ++FSymbolStores;
                if (selected)
                    FPictures[size_t(picture - 1)] = FPending[size_t(picture - 1)];
            }
            FSymbolSelect = value;
            continue;
        }
        if (!selected)
            return Exception(q[1], EX_VALUE); // columns without a picture part to go to
        if (part == FConfig.RefuseSymbolPart)
            return Exception(q[1], EX_FAILURE);
        FPending[size_t(picture - 1)][size_t((part - 1) * SymbolPartColumns + (reg - UnitSymbolRegisters::Columns))] =
            value;
    }
    return SimFramed(SimBytes(q.begin(), q.begin() + 6));
}

void SimDevice::FactoryReset()
{
    FConfig.Registers = FDefaults.Registers;
    FConfig.Address = FDefaults.Address;
    FConfig.Baud = FDefaults.Baud;
    // The firmware stays what it is: a reset restores settings, not the version.
    SetFirmwareVersion(FConfig.Ident.SoftMajor, FConfig.Ident.SoftMinor, FConfig.Ident.SoftBuild);
}

void SimDevice::SetFirmwareVersion(uint8_t major, uint8_t minor, uint16_t build)
{
    FConfig.Ident.SoftMajor = major;
    FConfig.Ident.SoftMinor = minor;
    FConfig.Ident.SoftBuild = build;
    FConfig.Registers[0xFFF3] = uint16_t(major << 8 | minor);
    FConfig.Registers[0xFFF4] = build;
}

void SimDevice::EnterBootloader()
{
    FInBoot = true;
    if (FBoot) {
        FBoot->Restart();
        return;
    }
    SimBootConfig boot = FConfig.Boot;
    const SimIdent& id = FConfig.Ident;
    boot.Serial = uint32_t(id.SerialHi) << 16 | id.SerialLo;
    boot.VerHi = id.BootMajor;
    boot.VerLo = id.BootMinor;
    FBoot.emplace(boot, id.SoftMajor, id.SoftMinor, id.SoftBuild);
}

SimBytes SimDevice::BootFeed(const SimBytes& bytes, uint32_t lineBaud, size_t& consumed)
{
    SimBytes answer = FBoot->Feed(bytes, lineBaud, consumed);
    if (FBoot->QuitSeen()) {
        // The firmware starts and reports the version its info page holds; an erased info page
        // reads as 1.00 build 1, as the loader reads it.
        const uint8_t* info = FBoot->Page(FBoot->InfoPage());
        if (info[0] == 0xFF)
            SetFirmwareVersion(1, 0, 1);
        else
            SetFirmwareVersion(info[1], info[0], uint16_t(info[2] | info[3] << 8));
        FInBoot = false;
    }
    return answer;
}
