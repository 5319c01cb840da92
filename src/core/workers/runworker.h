#pragma once
#include <vector>

class TModbusThr;

// Starts the worker and runs the calling thread's event loop until the worker has ended, run its
// end handler and deleted itself. For the command line and tests; the window keeps its own loop.
// False when timeoutMs ran out first (the worker is then asked to stop and waited for).
bool RunToEnd(TModbusThr* worker, int timeoutMs);
// The same for workers running side by side (one per port).
bool RunToEnd(const std::vector<TModbusThr*>& workers, int timeoutMs);
