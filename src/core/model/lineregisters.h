#pragma once
// The holding registers through which a device takes its place on the line. The device types
// of the catalogue describe them (their lists name the rates and formats); the program finds
// them at these addresses, and the simulator's devices keep them there.
#include <cstdint>

namespace LineRegisters {
constexpr uint16_t Address = 32;
constexpr uint16_t Identifier = 33;
constexpr uint16_t Baudrate = 34;
constexpr uint16_t DataFormat = 47; // list texts 8N1, 8N2, 8E1, 8O1
} // namespace LineRegisters
