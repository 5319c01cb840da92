#include "clipage.h"
#include "clibus.h"
#include "cliprogress.h"
#include "core/app/appsettings.h"
#include "core/model/device.h"
#include "core/workers/modbusthr.h"

#include <QCoreApplication>

TCliPage::TCliPage(TDevice& device, bool yes)
    : FPorts(TMBThreads::Instance()), FQuestions(yes), FTool(*AppSettings(), FPorts, FQuestions)
{
    FTool.SetProgressPlaces(QCoreApplication::instance(), QCoreApplication::instance());
    FTool.ShowDevice(lineDevice(device), false);
}

void TCliPage::Wait()
{
    TCliProgress progress;
    InstallProgressView(&progress);
    runEventsUntil([this] { return !FTool.Working(); });
    InstallProgressView(nullptr);
}
