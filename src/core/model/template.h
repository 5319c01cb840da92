#pragma once
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class TDevice;
class TRegister;

// Configuration templates: text files holding the current values of a device's registers.
class TTemplate
{
    Q_DECLARE_TR_FUNCTIONS(TTemplate)
public:
    static QString DefaultExtension() { return QStringLiteral("qtf"); }
    // "<device name>_yymmdd_hhnnss.qtf" with addDate, else "<device name>.qtf".
    static QString DefaultFileName(const TDevice& device, bool addDate, const QDateTime& now);

    // Which values a template keeps: the current ones (edits included) or those last read from
    // the device.
    enum TValues { tvCurrent, tvDevice };
    // The template text of the device's values (CR LF line ends). The registers are listed by
    // ID and keep their own order.
    static QString Build(TDevice& device, const QDateTime& now, TValues values = tvCurrent);
    // Writes the text in the system's encoding; a failed write leaves an existing file as it
    // was. Returns an error text, empty on success.
    static QString Save(const QString& path, const QString& text);

    enum TLoadResult { lrLoaded, lrWrongDevice, lrNoValues };
    // Sets the current values of the registers named by the text; nothing reaches the device.
    // A marker naming another device type changes nothing, nor does a text without a single value
    // line (any other text file). An invalid hexadecimal number throws EConvertError and changes
    // nothing either.
    static TLoadResult Apply(TDevice& device, const QString& text);
    // The registers whose values the text gives, as Apply would set them; throws as Apply does.
    static std::vector<TRegister*> Named(TDevice& device, const QString& text);
    // The MBID of the device type the text's marker names; none without a marker.
    static std::optional<qint64> DeviceMBID(const QString& text);
    // The description of the device type that the marker's line gives; empty without one.
    static QString DeviceDescription(const QString& text);
    // The name of the user's own device type a template was saved from; empty for the shipped
    // catalogue's types.
    static QString UserType(const QString& text);
    // Reads a template file in the system's encoding; throws std::runtime_error with the cause.
    static QString Read(const QString& path);

    // A number as templates write it: hexadecimal with "0x", binary with "0b", else decimal.
    static qint64 Number(const QString& text);
    static QString NoValuesText() { return tr("The file holds no register values: it is no template."); }
    static QString WrongDeviceText() { return tr("The selected file doesn't match into the current device!"); }
};
