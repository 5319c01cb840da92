#pragma once
// What our device types agree on with the program, in one place: the registers through which a
// device takes its place on the line, its identification block, its service block and the
// unit-symbol transfer, the exception codes the program tells apart, and the catalogue's editor
// kinds. The core, the window and the simulator all name them from here.
#include <cstdint>

// The holding registers through which a device takes its place on the line. The device types
// of the catalogue describe them (their lists name the rates and formats); the program finds
// them at these addresses, and the simulator's devices keep them there.
namespace LineRegisters {
constexpr uint16_t Address = 32;
constexpr uint16_t Identifier = 33;
constexpr uint16_t Baudrate = 34;
constexpr uint16_t DataFormat = 47; // list texts 8N1, 8N2, 8E1, 8O1
} // namespace LineRegisters

// The identification block: serial number, Modbus id, firmware version and build, channels and
// data memory from its first register on, then what the bootloader fills in.
namespace IdentificationRegisters {
constexpr uint16_t First = 0xFFF0;
constexpr uint16_t Count = 14;
constexpr uint16_t SerialNumber = First, SerialCount = 3; // serial number halves, Modbus id
constexpr uint16_t Firmware = First + 3, FirmwareCount = 2;
constexpr uint16_t Rest = First + 5, RestCount = 9;
} // namespace IdentificationRegisters

// The words that unlock a device's service block (holding registers 0xFFFD to 0xFFFF). The
// device firmware expects them; the program keeps them as settings with these defaults, and the
// simulator's devices expect the same unless a scenario says otherwise.
namespace ServiceCodes {
constexpr uint16_t RestartAccessCode = 0x7B0C;
constexpr uint16_t RestartCheckPattern = 0xB007;
constexpr uint16_t ResetAccessCode = 0x5E7D; // when the catalogue names none
constexpr uint16_t ResetCheckPattern = 0xFAC7;

// The third word of a service write.
constexpr uint16_t Unlock = 0x8000;
constexpr uint16_t Restart = 0x0200;
constexpr uint16_t FactoryReset = 0x0500;

constexpr uint16_t BlockStart = 0xFFFD;
constexpr uint16_t BlockCount = 3;
} // namespace ServiceCodes

// A unit symbol goes to the device part by part: the part and input are selected, its columns
// written, and the store command ends the transfer.
namespace UnitSymbolRegisters {
constexpr uint16_t Select = 0xA000;
constexpr uint16_t Columns = 0xA001;
constexpr uint16_t StoreCommand = 0xEFFE;
} // namespace UnitSymbolRegisters

// Modbus exception codes the program treats apart, the standard ones and our devices' own.
namespace ExceptionCodes {
constexpr int IllegalFunction = 0x01;
constexpr int IllegalAddress = 0x02;
constexpr int IllegalValue = 0x03;
constexpr int NoWritePermission = 0x08;
constexpr int GatewayPathUnavailable = 0x0A;
constexpr int GatewayTargetFailed = 0x0B; // the gateway heard nothing from the device
constexpr int BelowRange = 0x60;
constexpr int AboveRange = 0xA0;
} // namespace ExceptionCodes

// The editor kinds of the catalogue's Editor column.
enum TEdValueType : int
{
    evtNone = 0,
    evtCategory = 1, // none either: kinds up to here have no editor
    evtString = 2,
    evtPickString = 3,
    evtMemo = 4,
    evtFloat = 5,
    evtNumber = 6,
    evtValueList = 7,
    evtValueListStr = 8,
    evtDate = 9,
    evtTime = 10,
    evtDateTime = 11,
    evtHexView = 12, // shown in hexadecimal, never edited
    evtCheckboxList = 13,
    evtCheckbox = 14, // one check box: a coil
};
