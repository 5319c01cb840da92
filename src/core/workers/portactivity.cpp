#include "core/workers/portactivity.h"
#include "core/workers/modbusthr.h"

TPortActivity::TPortActivity(TMBThreads& workers, QObject* parent)
    : QObject(parent), FWorkers(workers)
{
    connect(&FWorkers, &TMBThreads::PortBusy, this, &TPortActivity::BusyPort);
    connect(&FWorkers, &TMBThreads::PortFreed, this, &TPortActivity::FreedPort);
}

bool TPortActivity::IsPortBusy(int comNumber) const
{
    // Asks the registry, so this can be false while FBusy still holds the port.
    return FWorkers.FindThreadByComNumber(comNumber) != nullptr;
}

void TPortActivity::BusyPort(int comNumber)
{
    FBusy.insert(comNumber);
    emit PortBusy(comNumber);
}

void TPortActivity::FreedPort(int comNumber)
{
    // An end handler may have started the port's next worker already.
    if (FWorkers.FindThreadByComNumber(comNumber))
        return;
    FBusy.remove(comNumber);
    emit PortFreed(comNumber);
}
