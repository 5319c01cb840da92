#pragma once
// One simulated Modbus RTU slave: its registers, identification and the faults it shows, its
// service block and unit-symbol pictures, and its bootloader.
#include "core/base/deviceconventions.h"
#include "core/model/wordorder.h"
#include "simboot.h"

#include <QByteArray>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

// Misbehaviour on the line, applied to every answer of the device.
struct SimFaults
{
    bool Silent = false;
    int DelayMs = 0;            // answer this late
    int IdentDelayMs = 0;       // ... and this much later still to its identification requests
    bool CrcError = false;      // answer with a damaged CRC
    int NoiseBytes = 0;         // bytes of noise before the answer
    bool WrongAddress = false;  // answer as the next address
    int SplitGapMs = 0;         // pause this long in the middle of the answer
    bool CloseMidFrame = false; // send half an answer, then the port vanishes
    int IgnoreNext = 0;         // neither serve nor answer this many of the next requests
    int IgnoreAfter = 0;        // ... once this many requests more have been served
    // A request to the device heard at its speed in another character format is answered in
    // the device's own format, which reaches the master as bytes that make no valid frame.
    bool OtherFormatNoise = false;
    // Writes to the speed and format registers are taken and kept, but the device goes on at its
    // old setting, as one that applies them only when it is switched on again.
    bool LineSettingAtPowerUp = false;
    // Requests that touch one of these registers go unanswered, as a device that hangs on them.
    std::set<uint16_t> SilentRegisters;
};

// What the device tells about itself in the registers 0xFFF0... and in Report Slave ID.
struct SimIdent
{
    uint16_t SerialHi = 0x0012, SerialLo = 0x3456; // BCD halves
    uint16_t ModbusIdBcd = 0;
    uint8_t SoftMajor = 0x01, SoftMinor = 0x23; // BCD
    uint16_t SoftBuild = 456;
    uint16_t Channels = 1, DataMemory = 0;
    QByteArray Manufacturer = "QUILL", DeviceName = "SIM-1", BootloaderStr = "BOOT";
    uint8_t BootMajor = 0x01, BootMinor = 0x00, BootFlag1 = 0, BootFlag2 = 0;
    uint8_t DevId = 'Q', State = 0xFF, StructVer = 1, HardwareRev = 1;
    uint8_t InputType = 0, OutputType = 0, Relays = 0, InputTypeExt = 0, OutputTypeExt = 0;
};

// The words the device expects before it takes a service command.
struct SimServiceCodes
{
    uint16_t ResetCode = ServiceCodes::ResetAccessCode;
    uint16_t ResetPattern = ServiceCodes::ResetCheckPattern;
    uint16_t RestartCode = ServiceCodes::RestartAccessCode;
    uint16_t RestartPattern = ServiceCodes::RestartCheckPattern;
};

// A measured value that moves: the register holds From, then Step more every EveryMs since the
// device started, wrapping back to From past To (within From..To when To is given, else through
// 16 bits). A step of To - From with To given makes a square wave.
struct SimRamp
{
    uint16_t Register = 0;
    uint16_t From = 0;
    int Step = 1;
    int EveryMs = 100;
    std::optional<uint16_t> To;
};

// The limits of a holding register's value, as the device type gives them: a write that leaves
// the value outside them is refused (exception 3). Min and Max count the value shown times
// 10^Decimals, as the catalogue does.
struct SimLimit
{
    enum TKind
    {
        Unsigned,
        Signed,
        Float32,
        Float64
    };
    uint16_t Address = 0;
    uint16_t Count = 1; // registers of the value
    TWordOrder WordOrder = woABCD;
    TKind Kind = Unsigned;
    int Decimals = 0;
    int64_t Min = 0, Max = 0;
};

// The line's counters a device keeps for Diagnostics (function 8); each wraps at 16 bits.
struct SimDiagCounters
{
    uint16_t BusMessages = 0;   // frames heard on the line at the device's speed and format
    uint16_t BusCrcErrors = 0;  // frames heard with a damaged CRC
    uint16_t Exceptions = 0;    // exception answers the device sent
    uint16_t SlaveMessages = 0; // frames to its address, broadcasts included
    uint16_t NoResponse = 0;    // of them, those it left unanswered
};

struct SimDeviceConfig
{
    uint8_t Address = 1;
    uint16_t Mbid = 0;
    uint32_t Baud = 9600;
    int Format = 0; // the character format, 0..3 as QTTY_8N1, 8N2, 8E1, 8O1
    int MaxRegs = 127;
    std::map<uint16_t, uint16_t> Registers;
    std::map<uint16_t, uint16_t> Inputs; // input registers (function 4), read only
    std::map<uint16_t, bool> Coils;      // functions 1, 5 and 15
    std::map<uint16_t, bool> Discretes;  // discrete inputs (function 2), read only
    std::set<uint16_t> ReadOnly;
    std::set<uint16_t> ReadOnlyCoils; // writes are dropped, or refused with exception 8
    // Function 16 is refused with exception 1, as by devices that write one register at a time
    // (function 6).
    bool RefuseMultipleWrites = false;
    std::vector<SimRamp> Ramps;
    bool RefuseReadOnlyWrites = false; // exception 8 for a write to a read-only register
    std::vector<SimLimit> Limits;
    // Another maker's device: none of our identification, line or service registers, no
    // Report Slave ID.
    bool Foreign = false;
    // Read Device Identification (function 43/14) objects by id (0 vendor, 1 product code,
    // 2 revision, ...); none: exception 1.
    std::map<uint8_t, std::string> DeviceId;
    // Diagnostics (function 8): the echo, clearing the counters and the counters 11 to 15;
    // without it, exception 1.
    bool Diagnostics = true;
    bool SwitchBaudAtOnce = false;     // a new speed applies before the answer (none is heard)
    int RestartMs = 0; // the restart command is not answered and the bootloader comes this late
    // The special functions the device has; a catalogue's device type lists them.
    bool HasFactoryReset = true; // else every reset unlock is refused
    bool HasUnitSymbols = true;  // else the symbol registers are absent
    bool RefuseReset = false;    // the reset command is refused after a good unlock
    int RefuseSymbolPart = 0;    // the columns of this part (1..3) are refused
    SimIdent Ident;
    SimFaults Faults;
    SimServiceCodes Service;
    SimBootConfig Boot; // serial and version come from Ident when the bootloader starts
};

// The exception codes a simulated device answers with.
enum : uint8_t
{
    EX_FUNCTION = 1,
    EX_ADDRESS = 2,
    EX_VALUE = 3,
    EX_FAILURE = 4,
    EX_NO_WRITE = 8
};

class SimDevice
{
public:
    static constexpr uint16_t RegAddress = LineRegisters::Address, RegMbid = LineRegisters::Identifier,
                              RegBaud = LineRegisters::Baudrate, RegFormat = LineRegisters::DataFormat;

    explicit SimDevice(SimDeviceConfig config);

    // The answer to one complete request heard at lineBaud in lineFormat, or none (not
    // addressed to the device, another speed or format, or a switch that silences it). A line
    // at SimAnySpeed reaches the device whatever its speed and format.
    std::optional<SimBytes> Serve(const SimBytes& request, uint32_t lineBaud, int lineFormat = 0);

    uint8_t Address() const { return FConfig.Address; }
    // Moves the device as if it were plugged in at that address (register 32 follows).
    void SetAddress(uint8_t address)
    {
        FConfig.Address = address;
        FConfig.Registers[RegAddress] = address;
    }
    uint32_t Baud() const { return FConfig.Baud; }
    int Format() const { return FConfig.Format; }
    std::optional<uint16_t> Register(uint16_t address) const;
    // A value that changed by itself (a measurement).
    void SetRegister(uint16_t address, uint16_t value) { FConfig.Registers[address] = value; }
    std::optional<bool> Coil(uint16_t address) const;
    SimFaults& Faults() { return FConfig.Faults; }
    const SimDiagCounters& Counters() const { return FCounters; }
    // A frame heard whose CRC is wrong: counted by a device at the line's speed and format.
    void HeardCrcError(uint32_t lineBaud, int lineFormat);
    const SimIdent& Ident() const { return FConfig.Ident; }

    // Restarts into the bootloader at once.
    void EnterBootloader();
    bool InBootloader() const { return FInBoot && !Restarting(); }
    // Requests to its address that the device heard while it restarted (and ignored).
    unsigned HeardWhileRestarting() const { return FHeardWhileRestarting; }
    // The bootloader once the device has started it (its pages stay after it quit), else nullptr.
    SimBootloader* Bootloader() { return FBoot ? &*FBoot : nullptr; }
    // Bytes heard while in the bootloader; after its quit request the device runs the firmware
    // it was given. consumed: the request bytes answered.
    SimBytes BootFeed(const SimBytes& bytes, uint32_t lineBaud, size_t& consumed);
    // The 24 column words of unit-symbol picture 1..16 as last stored: columns written go to a
    // picture only with the store command that follows them.
    const std::array<uint16_t, 24>& Picture(int number) const { return FPictures.at(number - 1); }
    // Store commands heard, taken or not.
    unsigned SymbolStores() const { return FSymbolStores; }

private:
    // Whether a frame at that speed and format reaches the device as it was sent.
    bool Hears(uint32_t lineBaud, int lineFormat) const;
    // The answer to a request heard, before the counters count it.
    std::optional<SimBytes> Answer(const SimBytes& q, uint32_t lineBaud, int lineFormat);
    SimBytes Diagnostics(const SimBytes& q);
    SimBytes ReadRegisters(const SimBytes& q);
    SimBytes ReadInputs(const SimBytes& q);
    SimBytes ReadBits(const SimBytes& q, const std::map<uint16_t, bool>& bits);
    SimBytes WriteCoils(const SimBytes& q);
    // Function 16, and the device's moves to a new address, speed or format after it.
    std::optional<SimBytes> WriteMultiple(const SimBytes& q);
    // The ramped registers at their value for now.
    void ApplyRamps();
    SimBytes WriteRegisters(const SimBytes& q, std::optional<uint32_t>& newBaud,
                            std::optional<int>& newFormat, std::optional<uint8_t>& newAddress);
    SimBytes ReportSlaveId() const;
    SimBytes DeviceIdentification(const SimBytes& q) const;
    SimBytes Exception(uint8_t function, uint8_t code) const;
    // Writes to the service block and the unit-symbol registers; none for other registers.
    std::optional<SimBytes> SpecialWrite(const SimBytes& q);
    SimBytes ServiceWrite(const SimBytes& q, uint16_t code, uint16_t pattern, uint16_t command);
    SimBytes SymbolWrite(const SimBytes& q, uint16_t start, uint16_t count);
    void FactoryReset();
    void SetFirmwareVersion(uint8_t major, uint8_t minor, uint16_t build);
    bool Restarting() const { return std::chrono::steady_clock::now() < FRestartedAt; }

    SimDeviceConfig FConfig;
    SimDeviceConfig FDefaults;
    enum class Unlocked
    {
        None,
        Reset,
        Restart
    } FUnlocked = Unlocked::None;
    std::optional<SimBootloader> FBoot;
    bool FInBoot = false;
    std::chrono::steady_clock::time_point FRestartedAt; // when a restart command's bootloader is up
    unsigned FHeardWhileRestarting = 0;
    std::chrono::steady_clock::time_point FStartedAt = std::chrono::steady_clock::now();
    using Picture24 = std::array<uint16_t, 24>;
    std::array<Picture24, 16> FPictures{};
    std::array<Picture24, 16> FPending{};
    uint16_t FSymbolSelect = 0;
    unsigned FSymbolStores = 0;
    SimDiagCounters FCounters;
};

// The speed of a line that has none, a network line: every device hears it.
inline constexpr uint32_t SimAnySpeed = 0xFFFFFFFF;

// The 14 rates of a device's baud-rate register, by the value it holds.
extern const uint32_t SimBaudrates[14];

// The 16-bit word at a position of a frame, high byte first.
inline uint16_t SimWord(const SimBytes& b, size_t at)
{
    return uint16_t(b[at] << 8 | b[at + 1]);
}

// The bytes with their CRC appended.
SimBytes SimFramed(SimBytes frame);
