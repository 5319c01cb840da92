#pragma once
// What the master's status codes, a network line's codes and the devices' exception codes mean,
// for the user.
#include <QString>

// "[05h] Timeout exceed" with IncludeErrorNo, else the text alone.
QString MBStatusToText(int MBStatus, bool IncludeErrorNo);
// "02h - Illegal register address".
QString MBExceptionCodeToText(int MBExceptionCode);
// What a network line's MB_LINE_* code means; empty for MB_LINE_OK.
QString MBLineErrorText(int LineError);
// Nobody answers at the address: silence on the line, or a gateway that says its path or its
// target did not answer (exceptions 0Ah and 0Bh).
bool NoDeviceAnswered(int MBStatus, int MBExceptionCode);
