#pragma once
// The register values a frame carries, named as the device's type names them:
// "Baud rate = 9600; Parity = even".
#include "core/capture/framedecode.h"

class TDevice;

// The registers of the device that lie whole within span, with the values they have in values
// (span.Start first), in display form; empty when none does. Bit fields and streams are left
// out: a frame alone does not tell how the device merges them.
QString NamedValues(TDevice& Device, const TRegisterSpan& Span, const QVector<quint16>& Values);
