#pragma once
// Diagnostics (function 8): the sub-functions a device's line health is asked with, and what
// they are called.
#include <QCoreApplication>
#include <QString>
#include <QVector>

enum TDiagSubFunction : quint16
{
    dsEcho = 0,           // the device sends the request's data back
    dsRestart = 1,        // restart communications
    dsDiagRegister = 2,   // the diagnostic register
    dsListenOnly = 4,     // force listen only mode
    dsClearCounters = 10, // clear counters and the diagnostic register
    dsBusMessages = 11,   // messages the device saw on the bus
    dsBusCrcErrors = 12,  // of them, with a CRC error
    dsBusExceptions = 13, // exceptions the device answered
    dsSlaveMessages = 14, // messages addressed to the device (broadcasts included)
    dsNoResponse = 15,    // messages it did not answer
    dsSlaveNak = 16,
    dsSlaveBusy = 17,
    dsCharOverruns = 18,
    dsClearOverrun = 20,
};

class TDiagnostics
{
    Q_DECLARE_TR_FUNCTIONS(TDiagnostics)
public:
    // The counters a line's health is told by, in the order they are shown.
    static const QVector<quint16>& LineCounters();
    // "bus messages", "echo"; empty for a sub-function without a name here.
    static QString SubFunctionText(int SubFunction);
    // Sub-functions whose answer carries a count.
    static bool IsCounter(int SubFunction);
};
