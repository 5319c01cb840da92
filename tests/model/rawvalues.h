#pragma once
#include "core/model/rawvalue.h"

// A register's 16-bit unsigned raw value.
inline TRawValue u16(quint64 v)
{
    return TRawValue::Make(TRawKind::Unsigned16, v);
}
