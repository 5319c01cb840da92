#include "core/specialfunctions/resetdevice.h"
#include "core/model/device.h"
#include "core/specialfunctions/servicesettings.h"

#include <QCoreApplication>

namespace {
QString Tr(const char* text)
{
    return QCoreApplication::translate("TSF_ResetDevice", text);
}

TRawAsk ServiceAsk(quint16 a, quint16 b, quint16 command)
{
    // The first two words depend on the command: access code and check pattern for the unlock, the
    // halves of the serial number for the reset. The command is the last word.
    return MakeRawAsk(-1, ServiceCodes::BlockStart, atTriggerControl, {}, {a, b, command}, true,
                      ServiceCodes::BlockCount, 0);
}
} // namespace

QString ResetFunctionParam(const TDeviceType& type)
{
    const int index = type.GetDevFunctionIndexByID(ResetFunctionID);
    return index < 0 ? QString() : type.DevFunctions[size_t(index)].Params[0].trimmed();
}

quint16 ResetAccessCode(const QString& param)
{
    if (param.isEmpty())
        return ServiceSetting(&TAppSettings::ResetAccessCode, ServiceCodes::ResetAccessCode);
    bool ok = false;
    // "1F4" gives 500; "12345" parses but exceeds 0xFFFF, so it gives 0 instead of being cut to
    // its low 16 bits.
    const uint code = param.toUInt(&ok, 16);
    return ok && code <= 0xFFFF ? quint16(code) : 0;
}

bool ResetAllowedForVersion(const TDevice& device)
{
    const QString param = ResetFunctionParam(device);
    if (param.isEmpty())
        return true;
    bool ok = false;
    // Here the parameter is read as a decimal number, so "1.20" means 1.2. Text that is no number
    // sets the limit to 0.
    double lowest = param.toDouble(&ok); // "." is the separator whatever the locale
    if (!ok)
        lowest = 0;
    // The small margin lets a version equal to the limit pass when the two doubles differ by
    // rounding.
    return device.SoftVerNum() >= lowest - 0.000001;
}

std::optional<TRawAsks> PrepareResetQuery(const TDevice& device, quint16 accessCode, QString* error)
{
    // Either source of identification will do; with neither there is no serial number to put into
    // the reset.
    if (!device.DevInfo() && !device.ReportSlave()) {
        if (error)
            *error = Tr("Cannot prepare the reset query because can not be recognized the serial "
                        "number of the device!");
        return std::nullopt;
    }
    return TRawAsks{
        ServiceAsk(
            accessCode,
            ServiceSetting(&TAppSettings::ResetCheckPattern, ServiceCodes::ResetCheckPattern),
            ServiceCodes::Unlock),
        ServiceAsk(device.SerialNumberHi(), device.SerialNumberLo(), ServiceCodes::FactoryReset)};
}

TMBDeviceThr* CreateResetWorker(TDevice* device, TRawAsks asks, QObject* progParent)
{
    return CreateSpecialWorker(device, doWriteAll, std::move(asks), progParent);
}

TSpecialResult TakeResetResult(TMBDeviceThr& worker)
{
    const int address = worker.MBAddr();
    const TRawAsks& asks = worker.RawAsks;
    // TakeResetResult indexes both requests below, so any other count ends here.
    if (asks.size() != 2)
        return LogSpecialResult(worker, {false, Tr("No reset was prepared for the device at "
                                                   "address %1.")
                                                    .arg(address)});
    // The reset's answer is what counts: a device that took it was unlocked, whatever became of
    // the unlock's answer.
    const TRawAsk &unlock = asks[0], &reset = asks[1];
    if (reset.Status == mbsDone)
        return LogSpecialResult(
            worker, {true, Tr("The device at address %1 has restored its factory settings. It may "
                              "have to be detected again.")
                               .arg(address)});
    // A refusal is certain; a reset without an answer may still have been taken.
    QString text;
    // The unlock is looked at first, since a reset that failed after a failed unlock is best
    // explained by the unlock.
    if (unlock.Status != mbsDone)
        text = Tr("The device at address %1 did not unlock its factory reset (%2); its settings "
                  "were not restored.")
                   .arg(address)
                   .arg(SpecialAskStatusText(unlock));
    else if (reset.Status == mbsException)
        text = Tr("The device at address %1 refused the factory reset (%2); its settings were not "
                  "restored.")
                   .arg(address)
                   .arg(SpecialAskStatusText(reset));
    else
        text = Tr("The device at address %1 did not confirm the factory reset (%2); its settings "
                  "may not have been restored.")
                   .arg(address)
                   .arg(SpecialAskStatusText(reset));
    return LogSpecialResult(worker, {false, text});
}
