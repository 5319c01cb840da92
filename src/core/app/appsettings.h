#pragma once
#include "core/base/dbname.h"
#include "core/app/maindbmgr.h"
#include "core/modbus/comports.h"
#include "core/base/deviceconventions.h"

#include <QCoreApplication>
#include <atomic>
#include <memory>

class TDeviceCatalogue;

// The application-wide settings. Only the GUI thread writes them; workers read the atomic ones
// while they run.
class TAppSettings : public TDBPersistent
{
    Q_DECLARE_TR_FUNCTIONS(TAppSettings)
public:
    // Sets the defaults and opens the settings store; throws EDatabaseError when main.db cannot
    // be opened. The port lists build their devices from catalogue, which outlives the settings.
    explicit TAppSettings(const TDeviceCatalogue& catalogue);
    // Deletes the USB registry values, whatever the option says.
    ~TAppSettings() override;

    // Loads every persisted property, rebuilds the live port list and copies the saved port
    // settings and devices onto it.
    void LoadSettings();
    // Makes the saved port list the live one and writes every persisted property. False when the
    // store could not be written (its previous rows stay).
    bool SaveSettings();

    bool PreventNewComPorts() const { return FPreventNewComPorts; }
    // Stores the value and writes (true) or deletes (false) the USB registry values.
    void SetPreventNewComPorts(bool value);
    // Failures are reported in the event log; the program carries on without the option.
    void AddIgnoreHWSerNumbers();
    void DeleteIgnoreHWSerNumbers();

    TComPorts& COMPortsDB() { return FCOMPortsDB; }
    TComPorts& COMPorts() { return FCOMPorts; }
    TMainDBMgr& Store() { return *FStore; }

    QList<TAtDBName> DBProperties() override;

    // USB vendor and product identifiers of the converters the option covers.
    static const QStringList USBIdentifiers;
    static const QString UsbFlagsKey;

    QString Lang = QStringLiteral("en");
    bool ShowEmptyComPorts = true;
    QString AppVer;
    QString LastGUIStyle;
    // The maker's web page, linked for devices the catalogue only partly supports; empty: no link.
    QString MakerWebPage;
    std::atomic<int> DetectAddrFrom{1};
    std::atomic<int> DetectAddrTo{253};
    bool AddDateToDefaultName = true;
    std::atomic<bool> QuickDevicesDetection{false};
    // The wait (ms) of accelerated detection at each address; QDDTimeoutAuto: the probe's and
    // its longest answer's time on the wire at the line's setting, plus QDDAnswerAllowance.
    static constexpr int QDDTimeoutAuto = 0;
    std::atomic<int> QDDTimeout{250};
    std::atomic<bool> ShowReadOnlyRegs{true};
    bool ShowRegNumbers = true;
    bool WriteChangedOnly = true;
    bool ReadAllAfterWriting = true;
    int RegsView = 1;
    // Scheme and host of the maker's web site for the related products; empty switches the
    // lookup off.
    QString RelatedProductsSite;
    // The words that unlock the devices' service block; firmware updates and factory resets read
    // them while they run.
    std::atomic<int> RestartAccessCode{ServiceCodes::RestartAccessCode};
    std::atomic<int> RestartCheckPattern{ServiceCodes::RestartCheckPattern};
    std::atomic<int> ResetAccessCode{
        ServiceCodes::ResetAccessCode}; // when the catalogue names none
    std::atomic<int> ResetCheckPattern{ServiceCodes::ResetCheckPattern};
    // How long (ms) a firmware update waits for the restarted device's bootloader to answer.
    std::atomic<int> FirmwareConnectTimeout{15000};
    // How long (ms) readdressing rests between two looks for a device at address 255.
    std::atomic<int> ReaddressPause{300};
    // How long (ms) a device may take to begin its answer; a sweep of the line settings waits
    // that much beyond each probe's time on the wire.
    std::atomic<int> SweepAnswerAllowance{30};
    // The same for accelerated detection with the automatic wait.
    std::atomic<int> QDDAnswerAllowance{30};
    // How many rounds the window's live values keep (plot, table, CSV export); older ones leave.
    int WatchHistoryRows = 100000;

private:
    std::unique_ptr<TMainDBMgr> FStore;
    bool FPreventNewComPorts = false;
    bool FRegistryProblemTold = false; // the registry refused the USB values, said once
    TComPorts FCOMPortsDB;
    TComPorts FCOMPorts;
};

// The one settings object of the process: start-up creates it and installs it here.
TAppSettings* AppSettings();
void SetAppSettings(TAppSettings* settings);
