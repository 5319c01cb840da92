#pragma once
// The words that unlock a device's service block (holding registers 0xFFFD to 0xFFFF). The
// device firmware expects them; the program keeps them as settings with these defaults, and the
// simulator's devices expect the same unless a scenario says otherwise.
#include <cstdint>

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
