/*
 * Collects devices holding edits that could still be written: changed, present on the device,
 * writable and not empty.
 */
#include "core/workspace/unwrittenedits.h"
#include "core/modbus/comports.h"
#include "core/model/device.h"

std::vector<TDevice*> DevicesWithUnwrittenEdits(TComPorts& ports)
{
    std::vector<TDevice*> edited;
    for (int p = 0; p < ports.Count(); ++p) {
        TDevices& devices = ports.Items(p).Devices();
        for (int d = 0; d < devices.Count(); ++d) {
            TDevice& device = devices.Items(d);
            for (int i = 0; i < device.Regs().Count(); ++i) {
                const TRegister& r = device.Regs().Items(i);
                if (r.Changed() && r.Exists && !r.IsReadOnly() && !r.CurrentRawValue().IsEmpty()) {
                    edited.push_back(&device);
                    // One such register is enough; stopping here lists each device once however
                    // many edits it has.
                    break;
                }
            }
        }
    }
    return edited;
}
