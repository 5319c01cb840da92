#pragma once
// Diagnostics (function 8): the sub-functions a device's line health is asked with, and what
// they are called.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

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

// What one diagnostics request brought.
struct TDiagAnswer
{
    quint16 SubFunction = 0;
    int Status = -1;   // 4: Value holds the answer's data word (the echo, or a count)
    int Exception = 0; // the exception code with status 9
    quint16 Value = 0;
};

// A device's line health: the echo, then the counters it keeps, asked only once the echo came
// back.
struct TDiagnosticsResult
{
    TDiagAnswer Echo;
    std::vector<TDiagAnswer> Counters;
    bool Answered() const;
    // The device knows no function 8 (exception 1 to the echo).
    bool Unsupported() const;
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
    // The data the echo is asked with: both bytes unlike, so that a swap shows.
    static constexpr quint16 EchoData = 0xA537;
    // "Echo: answered", then "bus messages: 12" for each counter (or why it has none); a device
    // without diagnostics or one that did not answer says so in one line.
    static QStringList ResultLines(const TDiagnosticsResult& Result);
};
