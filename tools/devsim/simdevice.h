#pragma once
// One simulated Modbus RTU slave: its registers, identification and the faults it shows.
#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

using SimBytes = std::vector<uint8_t>;

// Misbehaviour on the line, applied to every answer of the device.
struct SimFaults
{
    bool Silent = false;
    int DelayMs = 0;            // answer this late
    bool CrcError = false;      // answer with a damaged CRC
    int NoiseBytes = 0;         // bytes of noise before the answer
    bool WrongAddress = false;  // answer as the next address
    int SplitGapMs = 0;         // pause this long in the middle of the answer
    bool CloseMidFrame = false; // send half an answer, then the port vanishes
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

struct SimDeviceConfig
{
    uint8_t Address = 1;
    uint16_t Mbid = 0;
    uint32_t Baud = 9600;
    int MaxRegs = 127;
    std::map<uint16_t, uint16_t> Registers;
    std::set<uint16_t> ReadOnly;
    bool RefuseReadOnlyWrites = false; // exception 8 for a write to a read-only register
    bool SwitchBaudAtOnce = false;     // a new speed applies before the answer (none is heard)
    SimIdent Ident;
    SimFaults Faults;
};

class SimDevice
{
public:
    static constexpr uint16_t RegAddress = 32, RegMbid = 33, RegBaud = 34;

    explicit SimDevice(SimDeviceConfig config);

    // The answer to one complete request heard at lineBaud, or none (not addressed to the
    // device, another speed, or a speed switch that silences it).
    std::optional<SimBytes> Serve(const SimBytes& request, uint32_t lineBaud);

    uint8_t Address() const { return FConfig.Address; }
    // Moves the device as if it were plugged in at that address (register 32 follows).
    void SetAddress(uint8_t address)
    {
        FConfig.Address = address;
        FConfig.Registers[RegAddress] = address;
    }
    uint32_t Baud() const { return FConfig.Baud; }
    std::optional<uint16_t> Register(uint16_t address) const;
    SimFaults& Faults() { return FConfig.Faults; }

private:
    SimBytes ReadRegisters(const SimBytes& q);
    SimBytes WriteRegisters(const SimBytes& q, std::optional<uint32_t>& newBaud,
                            std::optional<uint8_t>& newAddress);
    SimBytes ReportSlaveId() const;
    SimBytes Exception(uint8_t function, uint8_t code) const;

    SimDeviceConfig FConfig;
};

// The 14 rates of a device's baud-rate register, by the value it holds.
extern const uint32_t SimBaudrates[14];

// The bytes with their CRC appended.
SimBytes SimFramed(SimBytes frame);
