#include "clipage.h"
#include "clibus.h"
#include "cliprogress.h"
#include "core/model/device.h"
#include "core/workers/modbusthr.h"

#include <QCoreApplication>

TCliPage::TCliPage(const Target& target, bool yes)
    : FPorts(TMBThreads::Instance()), FQuestions(yes), FTool(*target.settings, FPorts, FQuestions)
{
    FTool.SetProgressPlaces(QCoreApplication::instance(), QCoreApplication::instance());
    const int index = target.port->Devices().DeviceIndexByAddr(target.device->FAddress);
    FTool.ShowDevice(target.port->Devices().Shared(index), false);
}

void TCliPage::Wait()
{
    TCliProgress progress;
    InstallProgressView(&progress);
    runEventsUntil([this] { return !FTool.Working(); });
    InstallProgressView(nullptr);
}
