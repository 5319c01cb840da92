#pragma once
#include <QString>

class TRegister;
class TRegisterType;

// The texts by which the window names a register.

// The bits of a mask as runs from the highest to the lowest: " bit 5", " bits 15…8,3…0"; empty
// for no mask.
QString MaskBitText(quint64 mask);
// The address in hexadecimal, the register count above 1 and the bits: "[1Ah]:2", "[20h] bits 7…4".
QString RegisterAddressText(const TRegisterType& reg);
// The register's limits as it shows its values: "Min. value: 0\nMax. value: 100", or "First value"
// and "Last value" for a register with a value list. Limits a script cannot give are left out.
QString RangeText(TRegister& reg);
