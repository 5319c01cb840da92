#pragma once
#include <QString>
#include <memory>
#include <vector>

class TComPorts;
class TDevice;

struct TTemplateTarget
{
    int ComNumber = 0;
    std::shared_ptr<TDevice> Device;
};

// The known devices that a template can be loaded into: those of the type it names, line by
// line and by address. None for a text that names no type.
std::vector<TTemplateTarget> TemplateTargets(TComPorts& ports, const QString& text);
