#pragma once
// --trace FILE and --stats of the bus commands: the capture point is switched on for the
// command, its frames go to the trace file as they come, and the statistics are printed at the
// end.
#include "core/capture/busstatistics.h"
#include "core/capture/tracefile.h"

#include <QTimer>

class CliArgs;

class TCliCapture
{
public:
    // Nothing is captured when the command was given neither option.
    explicit TCliCapture(const CliArgs& args);
    ~TCliCapture();
    TCliCapture(const TCliCapture&) = delete;
    TCliCapture& operator=(const TCliCapture&) = delete;

    // False, the reason printed, when the trace file cannot be made.
    bool Start();
    // Writes what is left, closes the file and prints the statistics; returns code, or 1 when
    // the trace file could not be written in full and code was 0.
    int Finish(int code);

private:
    void Drain();

    QString FTracePath;
    bool FStats = false;
    bool FOn = false;
    quint64 FSeen = 0;
    TTraceFile FTrace;
    TBusStatistics FStatistics;
    QTimer FTimer;
};
