#pragma once
// Listening to a serial line that another master drives, for the traffic pane and quillon-cli
// listen: the listening worker started on a free port and stopped again. What it hears goes to
// the capture.
#include "core/workspace/workspacetool.h"

#include <QPointer>

class TComPortItem;
class TListenThr;

class TListenTool : public TWorkspaceTool
{
    Q_OBJECT
public:
    using TWorkspaceTool::TWorkspaceTool;
    ~TListenTool() override;

    // Starts listening; false, with the user told why, when a worker holds the port.
    bool Start(TComPortItem& port);
    // Asks the listening to end; Ended follows.
    void Stop();
    // The COM number listened to; -1 when none.
    int Listening() const { return FListening; }

signals:
    void Started(int comNumber);
    // After the worker's end handler. failure: why it ended before it was asked to (the port
    // failed), for the user; empty otherwise.
    void Ended(const QString& failure);

private:
    QPointer<TListenThr> FWorker;
    int FListening = -1;
};
