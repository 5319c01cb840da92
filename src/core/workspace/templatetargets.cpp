/*
 * Matches a template's text against the devices of every port by type number and user type, both
 * of which must agree.
 */
#include "core/workspace/templatetargets.h"
#include "core/modbus/comports.h"
#include "core/model/device.h"
#include "core/model/template.h"

std::vector<TTemplateTarget> TemplateTargets(TComPorts& ports, const QString& text)
{
    std::vector<TTemplateTarget> targets;
    const std::optional<qint64> mbid = TTemplate::DeviceMBID(text);
    if (!mbid)
        return targets;
    const QString userType = TTemplate::UserType(text);
    for (int p = 0; p < ports.Count(); ++p) {
        TDevices& devices = ports.Items(p).Devices();
        for (int i = 0; i < devices.Count(); ++i) {
            // The shared pointer goes into the result, so a target keeps its device alive even
            // after the list drops it.
            const std::shared_ptr<TDevice> d = devices.Shared(i);
            if (d->FMBID == *mbid && d->FUserType == userType)
                targets.push_back({ports.Items(p).Number, d});
        }
    }
    return targets;
}
