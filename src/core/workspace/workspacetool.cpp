/*
 * Passes a tool's question about a busy port to FPorts.
 */
#include "core/workspace/workspacetool.h"
#include "core/workers/portactivity.h"

bool TWorkspaceTool::IsPortBusy(int comNumber) const
{
    return FPorts.IsPortBusy(comNumber);
}
