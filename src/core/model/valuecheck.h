#pragma once
#include "core/model/rawvalue.h"

#include <QString>

class TRegister;

// The raw value of a text typed for a register, checked against the register's limits. False
// with the reason when the text gives no value, or a number the register cannot hold or that
// lies outside its limits (a number too wide for the register would otherwise lose its high
// bits and pass as another).
bool ValueFromText(TRegister& reg, const QString& text, TRawValue* raw, QString* error);

// The same check for a raw value chosen from a list or a set of bits.
bool ValueWithinLimits(TRegister& reg, const TRawValue& raw, QString* error);
