#pragma once
#include "core/specialfunctions/bootlib.h"
#include "core/workers/modbusthr.h"

#include <QCoreApplication>
#include <memory>

class TDevice;

// Updates the firmware of one device: sends it into its bootloader over Modbus, connects to the
// bootloader through the loader library its type names and programs every page.
class TMBUpdFirmwareThr : public TModbusThr
{
    Q_OBJECT
public:
    // Codes of Result() besides the loader's: the update did not start (no library or image for
    // the device, or nobody restarted it), has not ended yet, found the loader library busy with
    // another update, found another device's bootloader than the restarted device's, found an
    // image larger than the device's flash, was cancelled, or found an image meant for other
    // serial numbers.
    static constexpr int NotStarted = -1;
    static constexpr int Running = -2;
    static constexpr int LoaderBusy = -3;
    static constexpr int OtherDevice = -4;
    static constexpr int ImageTooLarge = -5;
    static constexpr int Cancelled = -6;
    static constexpr int SerialOutOfRange = -7;

    // Why an update cannot run on the line, for the user; empty when it can. The loader library
    // opens a serial port itself and switches its speed for the loader, which a network line
    // cannot do.
    static QString UnavailableOn(const TComPortItem& port);

    // Built on the GUI thread: takes what it needs from the device there.
    TMBUpdFirmwareThr(TDevice* ADevice, std::optional<TProgressAppear> AProgAppear,
                      QObject* AProgParent);
    ~TMBUpdFirmwareThr() override;

    TDevice* Device() const { return FDevice; }
    QString LibraryPath() const { return FBootLib->LibraryPath(); }
    bool SetLibraryPath(const QString& path) { return FBootLib->SetLibraryPath(path); }
    bool Slowdown() const { return FBootLib->ComPortSlowdown; }
    void SetSlowdown(bool value) { FBootLib->ComPortSlowdown = value; }
    QByteArray FirmwareID() const { return FFirmwareID; }
    // 0 when the device was programmed; the loader's code when that failed.
    int Result() const { return FResult.load(); }
    // How long the bootloader is waited for: the setting FirmwareConnectTimeout when it is made.
    void SetConnectTimeoutMs(int ms) { FConnectTimeoutMs = ms; }
    // How long the unlock and the restart request wait for the device's answer: 500 ms when it is
    // made. A restarting device may never answer, so this is also the wait before its bootloader
    // is looked for.
    void SetRequestTimeoutMs(int ms) { ComPortCp().Timeout = ms; }

    // The loader library a device type names for its firmware update; empty when it has none.
    static QString LibraryNameOf(const TDevice& device);

protected:
    void Execute() override;

private:
    int Update();
    bool RestartDevice();
    // Connects to the bootloader within the connect window: true when it answered.
    bool ConnectBootloader();
    int Program();
    // The image fits the flash of the device whose bootloader answered; says why not otherwise.
    bool ImageFits(const TDevInfoR& devInfo);
    // Tells the user what a cancelled update left behind.
    void ShowCancelled(int pagesProgrammed, int pages);
    // The bootloader that answered is the restarted device's: its name and serial number match.
    bool IsOwnBootloader(const TDevInfoR& devInfo) const;
    // The device's serial number as its bootloader tells it: the two BCD halves, high first.
    quint32 SerialNumber() const { return quint32(FSerialHi) << 16 | FSerialLo; }
    // Shows an error on the GUI thread.
    void ShowError(const QString& text);

    TDevice* FDevice;
    quint16 FMBAddr;
    QByteArray FFirmwareID;
    quint16 FSerialHi = 0, FSerialLo = 0;
    QString FuCType;
    std::unique_ptr<TBootLib> FBootLib;
    std::atomic<int> FResult{Running};
    int FConnectTimeoutMs;
};
