#include "core/app/appsettings.h"
#include "core/app/objectdocument.h"
#include "core/base/eventlog.h"
#include "core/base/integertext.h"
#include "core/platform/registry.h"
#include "core/platform/versioninfo.h"

namespace {
TAppSettings* theSettings = nullptr;
}

TAppSettings* AppSettings()
{
    return theSettings;
}

// Stores the pointer alone: an object installed earlier is not deleted here, so its owner still
// has to do that.
void SetAppSettings(TAppSettings* settings)
{
    theSettings = settings;
}

// Appended to "IgnoreHWSerNum" to form the registry value names, for example
// IgnoreHWSerNum04036001. Adding and deleting walk this same list, so the names match.
const QStringList TAppSettings::USBIdentifiers{
    QStringLiteral("04036001"), QStringLiteral("0403EE68"), QStringLiteral("0403EE69")};
const QString TAppSettings::UsbFlagsKey =
    QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\UsbFlags");

TAppSettings::TAppSettings(const TDeviceCatalogue& catalogue)
    : AppVer(FileVersionText()), FStore(std::make_unique<TMainDBMgr>()), FCOMPortsDB(&catalogue),
      FCOMPorts(&catalogue)
{
}

TAppSettings::~TAppSettings()
{
    DeleteIgnoreHWSerNumbers();
}

QList<TAtDBName> TAppSettings::DBProperties()
{
    return {
        DBField(QStringLiteral("LastGUIStyle"), LastGUIStyle),
        DBField(QStringLiteral("MakerWebPage"), MakerWebPage),
        DBField(QStringLiteral("DetectAddrFrom"), DetectAddrFrom),
        DBField(QStringLiteral("DetectAddrTo"), DetectAddrTo),
        DBField(QStringLiteral("AddDateToDefaultName"), AddDateToDefaultName),
        DBField(QStringLiteral("ShowReadOnlyRegs"), ShowReadOnlyRegs),
        DBField(QStringLiteral("ShowRegNumbers"), ShowRegNumbers),
        DBField(QStringLiteral("QuickDevicesDetection"), QuickDevicesDetection),
        DBField(QStringLiteral("WriteChangedOnly"), WriteChangedOnly),
        DBField(QStringLiteral("ReadAllAfterWriting"), ReadAllAfterWriting),
        // "auto" or a number, so that the file says what it means; an older program reads
        // "auto" as 0, which it takes as the port's own timeout.
        {QStringLiteral("QDDTimeout"),
         TPropertyKind::String,
         [this] {
             const int ms = QDDTimeout.load();
             return QVariant(ms == QDDTimeoutAuto ? QStringLiteral("auto") : QString::number(ms));
         },
         [this](const QVariant& v) {
             const QString text = v.toString().trimmed();
             if (text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
                 QDDTimeout = QDDTimeoutAuto;
             else if (const auto ms = IntegerFromText(text))
                 QDDTimeout = *ms; // any other word keeps the wait as it is
         },
         {}},
        {QStringLiteral("PreventNewComPorts"),
         TPropertyKind::Boolean,
         [this] { return QVariant(FPreventNewComPorts); },
         [this](const QVariant& v) { SetPreventNewComPorts(v.toBool()); },
         {}},
        DBField(QStringLiteral("RegsView"), RegsView),
        DBField(QStringLiteral("AppVer"), AppVer),
        DBField(QStringLiteral("RelatedProductsSite"), RelatedProductsSite),
        DBField(QStringLiteral("RestartAccessCode"), RestartAccessCode),
        DBField(QStringLiteral("RestartCheckPattern"), RestartCheckPattern),
        DBField(QStringLiteral("ResetAccessCode"), ResetAccessCode),
        DBField(QStringLiteral("ResetCheckPattern"), ResetCheckPattern),
        DBField(QStringLiteral("FirmwareConnectTimeout"), FirmwareConnectTimeout),
        DBField(QStringLiteral("ReaddressPause"), ReaddressPause),
        DBField(QStringLiteral("SweepAnswerAllowance"), SweepAnswerAllowance),
        DBField(QStringLiteral("QDDAnswerAllowance"), QDDAnswerAllowance),
        DBField(QStringLiteral("WatchHistoryRows"), WatchHistoryRows),
        {QStringLiteral("COMPortsDB"), TPropertyKind::Object,
         [this] { return QVariant(WriteObjectDocument(FCOMPortsDB)); },
         [this](const QVariant& v) {
             if (!ReadObjectDocument(v.toString(), FCOMPortsDB))
                 SendToEventsLog(nullptr,
                                 tr("The saved COM port settings could not be read; "
                                    "the ports start with their defaults."),
                                 elcError);
         },
         [](const QString& loaded, const QString& ours, const QString& stored) {
             return MergeObjectDocuments(loaded, ours, stored);
         }},
        // Apart from the serial ports: a program that knows only those is not disturbed.
        {QStringLiteral("NetworkLinesDB"), TPropertyKind::Object,
         [this] { return QVariant(WriteObjectDocument(FCOMPortsDB, TLineKind::Network)); },
         [this](const QVariant& v) {
             if (!ReadObjectDocument(v.toString(), FCOMPortsDB, TLineKind::Network))
                 SendToEventsLog(nullptr,
                                 tr("The saved network lines could not be read; the program "
                                    "starts without them."),
                                 elcError);
         },
         [](const QString& loaded, const QString& ours, const QString& stored) {
             return MergeObjectDocuments(loaded, ours, stored, TLineKind::Network);
         }},
    };
}

void TAppSettings::LoadSettings()
{
    FStore->LoadSettings(*this);
    FCOMPorts.UpdateList(100, 1);
    FCOMPorts.AssignSettings(FCOMPortsDB, false, true);
    FCOMPorts.AssignNetworkLines(FCOMPortsDB, true);
    // A port not plugged in now keeps its devices for when it is.
    FCOMPorts.KeepAbsent(FCOMPortsDB);
}

bool TAppSettings::SaveSettings()
{
    FCOMPortsDB.AssignSettings(FCOMPorts, true, true);
    FCOMPortsDB.AddAbsentOf(FCOMPorts);
    return FStore->SaveSettings(*this);
}

// Loading a stored option comes through here as well, so a stored true writes the registry values
// again that the destructor deleted at the last exit.
void TAppSettings::SetPreventNewComPorts(bool value)
{
    FPreventNewComPorts = value;
    if (value)
        AddIgnoreHWSerNumbers();
    else
        DeleteIgnoreHWSerNumbers();
}

void TAppSettings::AddIgnoreHWSerNumbers()
{
    TRegistryKey key(UsbFlagsKey, true);
    bool written = key.IsOpen();
    QString why = key.LastError();
    for (const QString& id : USBIdentifiers) {
        written = key.WriteBinary(QStringLiteral("IgnoreHWSerNum") + id, QByteArray(1, '\x01')) &&
                  written;
        if (why.isEmpty())
            why = key.LastError();
    }
    written = key.DeleteValue(QStringLiteral("GlobalDisableSerNumGen")) && written;
    // Said once a run: the option is kept in the settings all the same, and the program runs on.
    if (!written && !FRegistryProblemTold) {
        FRegistryProblemTold = true;
        SendToEventsLog(nullptr,
                        tr("The option that keeps COM port numbers for USB converters had no "
                           "effect: it could not be written to %1 (%2).")
                            .arg(key.StoreName(), why.isEmpty() ? key.LastError() : why),
                        elcError);
    }
}

// Results are ignored, so unlike adding, a failed deletion leaves no entry in the event log. The
// destructor calls this whatever the option says.
void TAppSettings::DeleteIgnoreHWSerNumbers()
{
    TRegistryKey key(UsbFlagsKey, true);
    for (const QString& id : USBIdentifiers)
        key.DeleteValue(QStringLiteral("IgnoreHWSerNum") + id);
    key.DeleteValue(QStringLiteral("GlobalDisableSerNumGen"));
}
