#pragma once
#include "core/workspace/workspacetool.h"

#include <QPointer>
#include <QStringList>

class TMBDiagnosticsThr;

// The work behind "Line health" in a device's details: asks the device for its echo and line
// counters (diagnostics, function 8) with a worker on its line, and keeps the answer of the
// device asked last.
class TDiagnosticsTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    using TWorkspaceTool::TWorkspaceTool;
    ~TDiagnosticsTool() override;

    // Asks the device at the address of the line; false, with the reason as a status message,
    // when the line is unknown or busy, or a question runs.
    bool Ask(int comNumber, int address);
    bool Running() const { return !FWorker.isNull(); }
    // What the device said when it was asked last (see TDiagnostics::ResultLines); empty when it
    // was not, or another device was asked since.
    QStringList Lines(int comNumber, int address) const;

signals:
    void RunningChanged(bool running);
    // The device's answer is in Lines.
    void Answered(int comNumber, int address);

private:
    void Ended(TMBDiagnosticsThr& worker);

    int FComNumber = 0;
    int FAddress = 0;
    QStringList FLines;
    QPointer<TMBDiagnosticsThr> FWorker;
};
