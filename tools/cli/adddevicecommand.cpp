// quillon-cli add-device: a device placed on a line by hand, kept with the line's devices.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "clibus.h"
#include "commands.h"
#include "core/modbus/comports.h"
#include "core/workspace/adddevice.h"

#include <QCoreApplication>
#include <QTextStream>

// Checks the command line step by step, then adds one device to a port's list from a typed address
// and type name instead of from a bus search. Each check returns at once, so nothing is added
// until the type, the port, its workers and the address have passed. Arguments left out, an
// unknown type or a port not found give exit code 2.
int CmdAddDevice(TAppSettings& settings, const CliArgs& args)
{
    const QString portName = args.value(QStringLiteral("port"));
    const auto address = IntegerFromText(args.value(QStringLiteral("addr")));
    const QString typeName = args.value(QStringLiteral("type"));
    // !address tests the optional and not the number, so a typed 0 is not taken for a missing
    // address.
    if (portName.isEmpty() || !address || typeName.trimmed().isEmpty())
        return fail(QCoreApplication::translate(
                        "cli", "give the line, the address and the type with --port COMn --addr "
                               "ADDRESS --type NAME."),
                    2);
    const std::optional<TDeviceTypeKey> type = AddableTypeNamed(typeName);
    if (!type)
        return fail(QCoreApplication::translate(
                        "cli", "there is no device type \"%1\" with registers; \"quillon-cli "
                               "catalogue types\" lists them.")
                        .arg(typeName),
                    2);
    TComPortItem* port = findPort(settings, portName);
    if (!port)
        return 2;
    // The port's device list is about to change, so a port with a worker is refused first.
    if (TMBThreads::Instance().FindThreadByComNumber(port->Number))
        return fail(QCoreApplication::translate("cli", "%1 is busy.").arg(port->Name()));
    // A negative index means the address is free. With --replace an occupied one goes on to
    // AddDeviceByHand; nothing is removed here.
    const int existing = port->Devices().DeviceIndexByAddr(int(*address));
    if (existing >= 0 && !args.isSet(QStringLiteral("replace")))
        return fail(QCoreApplication::translate(
                        "cli", "%1 already has %2 at address %3; --replace puts the new device "
                               "in its place.")
                        .arg(port->Name(), port->Devices().Items(existing).Name())
                        .arg(*address));
    QString error;
    const TDevice* device = AddDeviceByHand(*port, int(*address), *type, &error);
    if (!device)
        return fail(error);
    QTextStream(stdout) << QCoreApplication::translate("cli", "%1 added at address %2 of %3.")
                               .arg(device->Name())
                               .arg(device->FAddress)
                               .arg(port->Name())
                        << '\n';
    return 0;
}
