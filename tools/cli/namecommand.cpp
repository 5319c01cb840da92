// quillon-cli name: the name a device is told apart by, kept with its line.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "clibus.h"
#include "commands.h"
#include "core/modbus/comports.h"
#include "core/model/device.h"

#include <QCoreApplication>

// Gives a device of a line its name, or takes the name away, and prints the outcome. The line is
// found first, then the device by its address on that line, and the name is set through the line's
// port item. The name is then read back from the device for the message, so the answer tells what
// the device holds.
int CmdName(TAppSettings& settings, const CliArgs& args)
{
    const QString portName = args.value(QStringLiteral("port"));
    const auto address = IntegerFromText(args.value(QStringLiteral("addr")));
    // An empty NAME is still one argument in the list, so "" passes here and clears the name.
    if (portName.isEmpty() || !address || args.arguments.isEmpty())
        return fail(QCoreApplication::translate(
                        "cli", "give the line, the address and the name with --port COMn --addr "
                               "ADDRESS NAME (\"\" takes the name away)."),
                    2);
    TComPortItem* port = findPort(settings, portName);
    if (!port)
        return 2;
    const int index = port->Devices().DeviceIndexByAddr(int(*address));
    if (index < 0)
        return fail(QCoreApplication::translate("cli", "no device is known at address %1 of %2.")
                        .arg(*address)
                        .arg(port->Name()));
    const TDevice& device = port->Devices().Items(index);
    port->SetDeviceName(device.FAddress, args.arguments.first());
    const QString name = device.UserName();
    // The last arg() fills port and name in one pass, so a "%4" inside the port's name stays text.
    out() << (name.isEmpty()
                  ? QCoreApplication::translate("cli", "%1 at address %2 of %3 has no name now.")
                        .arg(device.Name())
                        .arg(device.FAddress)
                        .arg(port->Name())
                  : QCoreApplication::translate("cli", "%1 at address %2 of %3 is called “%4”.")
                        .arg(device.Name())
                        .arg(device.FAddress)
                        .arg(port->Name(), name))
          << '\n';
    return 0;
}
