#pragma once
// A worker that holds its port until it is asked to stop.
#include "core/workers/modbusthr.h"

class BusyWorker : public TModbusThr
{
public:
    explicit BusyWorker(TComPortItem* port) : TModbusThr("TBusyWorker", port, std::nullopt, nullptr) {}

protected:
    void Execute() override
    {
        while (!Terminated())
            msleep(2);
    }
};
