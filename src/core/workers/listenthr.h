#pragma once
// A worker that listens to a serial line that another master drives: it sends nothing and hands
// every frame it hears to the capture point, until it is asked to stop. The line counts as busy
// meanwhile, so that the program does not talk over the other master.
#include "core/workers/modbusthr.h"

class TListenThr : public TModbusThr
{
    Q_OBJECT
public:
    explicit TListenThr(TComPortItem* AComPort);
    // Why listening ended before it was asked to stop (the port could not be opened or failed);
    // empty otherwise. For the end handler.
    QString Failure() const { return FFailure; }

protected:
    void Execute() override;

private:
    QString FFailure;
};
