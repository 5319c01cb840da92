// quillon-cli reset and unit-symbol: the special functions that write to a device.
#include "core/app/appsettings.h"
#include "clibus.h"
#include "commands.h"
#include "core/model/device.h"
#include "core/specialfunctions/resetdevice.h"
#include "core/specialfunctions/unitsymbol.h"

#include <QCoreApplication>

namespace {
// Runs a special function's worker; its result is printed, an error on standard error.
int runSpecial(TMBDeviceThr* worker, TSpecialResult (*take)(TMBDeviceThr&))
{
    // The callback fills this local by reference while runWorkers waits, so it must outlive the
    // worker's end. The take function is passed in because each special function has its own way
    // to get the result from its worker.
    TSpecialResult result;
    worker->SetOnTerminate(
        [&result, take](TModbusThr* w) { result = take(*static_cast<TMBDeviceThr*>(w)); });
    runWorkers({worker});
    if (!result.Done)
        return fail(result.Text);
    out() << result.Text << '\n';
    return 0;
}

// The picture number of an input given by its position in the list (from 1) or its name.
int pictureNumber(const QStringList& inputs, const QString& input)
{
    // A whole number is treated as a position and not looked up as a name: with three inputs "2"
    // gives 2, while "4" gives 0.
    bool isNumber = false;
    const int number = input.toInt(&isNumber);
    if (isNumber)
        return number >= 1 && number <= inputs.size() ? number : 0;
    const auto found = std::find_if(inputs.begin(), inputs.end(), [&](const QString& name) {
        return name.compare(input, Qt::CaseInsensitive) == 0;
    });
    // Positions count from 1, which leaves 0 free to mean that no input matched; a name found at
    // index 0 gives 1.
    return found == inputs.end() ? 0 : int(found - inputs.begin()) + 1;
}

QString numberedList(const QStringList& inputs)
{
    // Gives text such as "1 A, 2 B", so that an error message shows both forms that pictureNumber
    // accepts.
    QStringList numbered;
    for (int i = 0; i < inputs.size(); ++i)
        numbered << QStringLiteral("%1 %2").arg(i + 1).arg(inputs[i]);
    return numbered.join(QStringLiteral(", "));
}
} // namespace

// Everything that can refuse the reset comes before the question to the user, and the backup comes
// after it, right before the worker starts. A refusal at any step returns without creating the
// reset worker.
int CmdReset(const Target& target, const CliArgs& args)
{
    const bool confirmed = args.isSet(QStringLiteral("yes"));
    TDevice& device = *target.device;
    if (device.GetDevFunctionIndexByID(ResetFunctionID) < 0)
        return fail(
            QCoreApplication::translate("cli", "the device type %1 offers no factory reset.").arg(device.Name()));
    // Identification has to come before the firmware check and before the question, since both use
    // details of the device such as its version and serial number.
    if (!identify(device))
        return fail(QCoreApplication::translate("cli", "the device did not identify itself."));
    const QString param = ResetFunctionParam(device);
    if (!ResetAllowedForVersion(device))
        return fail(
            QStringLiteral(
                "the device runs firmware %1; restoring its factory settings needs %2 or later.")
                .arg(device.SoftVer().isEmpty() ? QCoreApplication::translate("cli", "of unknown version")
                                                : device.SoftVer(),
                     param));
    QString error;
    // The query is prepared before the user is asked, so a device for which it cannot be built
    // leads to an error and not to a pointless question.
    const std::optional<TRawAsks> asks = PrepareResetQuery(device, ResetAccessCode(param), &error);
    if (!asks)
        return fail(error);
    if (!confirmed) {
        out() << QCoreApplication::translate("cli", "In a moment, the settings of the device will be restored to its default values.\n"
                 "It's recommended to disconnect all actuators from the device!\n"
                 "This resets also its communication settings (address, baud rate, ...): it may "
                 "have to be "
                 "detected again.\n")
              << QCoreApplication::translate("cli", "The device: %1 at address %2 (serial number %3).")
                     .arg(device.Name())
                     .arg(device.FAddress)
                     .arg(device.SerialNumber().isEmpty() ? QCoreApplication::translate("cli", "unknown")
                                                          : device.SerialNumber())
              << '\n';
        if (!askYes(QCoreApplication::translate("cli",
                        "Do you really want to restore selected device to its factory settigs?"),
                    out()))
            return 1;
    }
    // The registers are read first so that the backup is made after a fresh reading. When no
    // backup can be kept, the reset is not started, even with --yes.
    readDevice(device);
    if (!keepBackup(device, QCoreApplication::translate("cli", "a factory reset")))
        return 1;
    return runSpecial(CreateResetWorker(&device, *asks, QCoreApplication::instance()),
                      TakeResetResult);
}

// Checks what it can without the device first: the arguments, the device type, the BMP file and
// its size. Then it identifies the device, finds the input in that device's list and starts the
// writer.
int CmdUnitSymbol(const Target& target, const CliArgs& args)
{
    const QString input = args.value(QStringLiteral("input"));
    if (input.isEmpty() || args.arguments.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the input with --input N and one BMP file."), 2);
    TDevice& device = *target.device;
    if (device.GetDevFunctionIndexByID(PhUnitFunctionID) < 0)
        return fail(
            QCoreApplication::translate("cli", "the device type %1 offers no unit symbols.").arg(device.Name()));
    const QString file = args.arguments.first();
    QString why;
    const std::optional<TBitmap> bitmap = ReadBmpFile(file, &why);
    if (!bitmap)
        return fail(QCoreApplication::translate("cli", "%1 is no readable BMP picture: %2.").arg(file, why));
    // The picture must match the symbol's size exactly; nothing is scaled or cropped here.
    if (bitmap->Width != TUnitPicture::Width || bitmap->Height != TUnitPicture::Height)
        return fail(QCoreApplication::translate("cli", "%1 has %2 x %3 pixels; a unit symbol has %4 x %5.")
                        .arg(file)
                        .arg(bitmap->Width)
                        .arg(bitmap->Height)
                        .arg(TUnitPicture::Width)
                        .arg(TUnitPicture::Height));
    if (!identify(device))
        return fail(QCoreApplication::translate("cli", "the device did not identify itself."));
    // The names are asked for after identify, as the list is taken from the device object.
    const QStringList inputs = PhUnitInputNames(device);
    const int picture = pictureNumber(inputs, input);
    if (picture == 0)
        return fail(QCoreApplication::translate("cli", "the device offers no input %1; its inputs: %2.")
                        .arg(input, numberedList(inputs)));
    // No line break follows, so the result printed by runSpecial completes this line. The flush
    // makes the text visible while the write is still running. The index is in range because 0 was
    // turned away above.
    out() << QCoreApplication::translate("cli", "Input %1 %2: ").arg(picture).arg(inputs[picture - 1]) << Qt::flush;
    return runSpecial(CreatePhUnitWriter(&device, picture, TUnitPicture::FromBitmap(*bitmap),
                                         QCoreApplication::instance()),
                      TakePhUnitWriteResult);
}
