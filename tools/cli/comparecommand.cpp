// quillon-cli compare: a device's settings against a template file, another device or its
// type's defaults.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "clibus.h"
#include "commands.h"
#include "core/model/comparison.h"
#include "core/model/device.h"
#include "core/model/template.h"

#include <QCoreApplication>

int CmdCompare(const Target& t, const CliArgs& args)
{
    const bool defaults = args.isSet(QStringLiteral("defaults"));
    const bool withOther = args.isSet(QStringLiteral("other"));
    // Exactly one source must be named. The three conditions are added as 0 or 1: none gives 0, a
    // FILE together with --defaults gives 2, and both end as a usage error with exit code 2.
    if (int(defaults) + int(withOther) + int(!args.arguments.isEmpty()) != 1)
        return fail(QCoreApplication::translate(
                        "cli", "compare with one of: a template FILE, --other ADDRESS or --defaults."),
                    2);
    TDevice* other = nullptr;
    if (withOther) {
        // Text that is no integer becomes index -1, the same as an address without a known device,
        // so one message covers both. The other device is looked for on the same port only.
        const auto address = IntegerFromText(args.value(QStringLiteral("other")));
        const int index = address ? t.port->Devices().DeviceIndexByAddr(int(*address)) : -1;
        if (index < 0)
            return fail(QCoreApplication::translate("cli", "--other: no device is known at address "
                                                           "\"%1\" on %2.")
                            .arg(args.value(QStringLiteral("other")), t.port->Name()),
                        2);
        other = &t.port->Devices().Items(index);
    }
    // The template file is read before the device, so a bad path costs no reading of registers.
    QString text;
    if (!args.arguments.isEmpty())
        text = TTemplate::Read(args.arguments.first()); // a file that cannot be read ends here

    readDevice(*t.device);
    std::optional<TDifferences> found;
    QString otherName;
    if (other) {
        readDevice(*other);
        found = TComparison::WithDevice(*t.device, *other);
        otherName = QCoreApplication::translate("cli", "device %1").arg(other->FAddress);
    } else if (defaults) {
        found = TComparison::WithDefaults(*t.device);
        otherName = QCoreApplication::translate("cli", "defaults");
    } else {
        found = TComparison::WithTemplate(*t.device, text);
        otherName = QCoreApplication::translate("cli", "template");
    }
    // No result means that the two sides cannot be compared at all; an empty list means that they
    // match.
    if (!found)
        return fail(other ? QCoreApplication::translate("cli", "the two devices are of different types.")
                          : TTemplate::WrongDeviceText(),
                    1);
    // A mask is shown only when it is not zero: register 0x0010 with mask 0x0001 prints as
    // 0x0010:0x0001.
    for (const TRegisterDifference& d : *found)
        out() << QStringLiteral("0x%1%2  %3  %4: %5  %6: %7")
                     .arg(hexText(d.RegNo, 4),
                          d.Mask ? QStringLiteral(":0x") + hexText(d.Mask, 4) : QString(),
                          d.Name.leftJustified(28),
                          QCoreApplication::translate("cli", "device"), d.Value, otherName,
                          d.OtherValue)
              << '\n';
    if (found->empty())
        out() << QCoreApplication::translate("cli", "No settings differ.") << '\n';
    // Differences give 1, as a failed comparison does, so a script can take 0 as a full match.
    return found->empty() ? 0 : 1;
}
