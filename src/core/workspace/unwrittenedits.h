#pragma once
// Values the user edited that have not gone to their device: they would be lost with the
// program, so closing it asks first.
#include <vector>

class TComPorts;
class TDevice;

// The devices of the lines with an edited register that the device does not hold.
std::vector<TDevice*> DevicesWithUnwrittenEdits(TComPorts& ports);
