#include "workspace/workspacetool.h"
#include "workers/portactivity.h"

bool TWorkspaceTool::IsPortBusy(int comNumber) const
{
    return FPorts.IsPortBusy(comNumber);
}
