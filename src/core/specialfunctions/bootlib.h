#pragma once
// The binding of a firmware loader library (libbootpack.so or any library with the same six
// exports), loaded by file name from the program folder's Firmwares/ folder.
#include "bootpack.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TBootLib
{
public:
    TBootLib();
    ~TBootLib(); // unbinds
    TBootLib(const TBootLib&) = delete;
    TBootLib& operator=(const TBootLib&) = delete;

    // The file in Firmwares/ for a catalogue's library name. A name ending in ".dll" that is not
    // there is looked for as "lib<name>.so", so catalogues written for Windows work here.
    static QString FirmwareFile(const QString& libraryName);

    QString LibraryPath() const { return FLibraryPath; }
    // Binds the file (expanded to a full path); an empty path unbinds. False when the file is
    // missing, cannot be loaded or lacks one of the six exports; nothing is bound then.
    bool SetLibraryPath(const QString& path);
    bool Bound() const;

    void SetComPortParams(quint8 ANum, quint32 ABaudrate, bool ASlowdown);
    // When connected, disconnects first. 5 without a port number or baud rate, without calling the
    // library; else the library's result.
    quint16 Connect(quint8 AComNum, quint32 ABaudrate, bool ASlowdown);
    quint16 Connect(); // with the stored port values
    // Unbound, or while another binding programs with the library, nothing is called and the
    // result is 0.
    quint16 Disconnect();
    // Loads the built-in image for the device name and takes its program info into ProgInfoR
    // and its page map into PageMap. False for an empty name: the library would offer its
    // default image for a device that never told its name.
    bool GetProgInfo(const QByteArray& AFirmwareIDString);
    // Unbound, both answer 12: no bootloader is connected.
    quint16 GetDevInfo(TDevInfoR& DevInfo);
    quint16 UpdatePage(quint16 PageNum);
    // Pages 0 to LastPageToProgram in order; beforePage (may be empty) is asked before each page
    // and stops the upload with 9 when it says no. The first non-zero page result ends it too.
    quint16 UploadFirmware(const QString& uCType, quint16 devicePages,
                           const std::function<bool(quint16 page, quint16 last)>& beforePage);

    static quint16 uCToMaxPageIdx(const QString& uCType);
    // The pages of a device's flash as its bootloader's version tells: 512 up to version 1.x.
    static quint16 PageCountOf(const TDevInfoR& devInfo);
    // The last page programmed on a device with that many pages: never one of its last four,
    // which hold the bootloader, and never beyond what the microcontroller type allows.
    static quint16 LastPageToProgram(const QString& uCType, quint16 devicePages);
    // The highest page of the loaded image that holds data; -1 when none does.
    int LastImagePage() const;
    static quint8 BaudrateToMaxSpeed(quint32 ABaudrate, bool ASlowdown);
    static quint32 MaxSpeedToBaudrate(quint8 AMaxSpeed);

    bool Connected() const { return FConnected; }
    quint8 ComPortNum = 0;
    quint32 ComPortBaudrate = 0;
    bool ComPortSlowdown = false;
    quint8 ComPortMaxSpeed() const { return BaudrateToMaxSpeed(ComPortBaudrate, ComPortSlowdown); }
    TProgInfoR ProgInfoR{};
    std::array<quint8, SXL_PAGES> PageMap{}; // nonzero for the image's pages that hold data

    // Marks the bound library as programming a device until the binding disconnects or goes.
    // The library keeps one port and one image for the whole process, so only one binding may
    // program with it at a time: false when another one does (or nothing is bound). Meanwhile
    // other bindings of that library answer GetProgInfo from what earlier lookups found instead
    // of loading an image, which would replace the one being programmed.
    bool ReserveForProgramming();

private:
    struct TFunctions;
    void Unbind();
    void Release();
    // Another binding of the same library programs with it; call with the registry locked.
    bool ReservedByOther() const;

    std::unique_ptr<TFunctions> FLib;
    QString FLibraryPath;
    QString FLibraryFile; // the file itself, links resolved: bindings of one file share its state
    bool FConnected = false;
    bool FReserved = false;
};

// Texts of a program info: "1.02 (b.3)" when its version fields are filled, else empty.
QString ProgInfoVersionText(const TProgInfoR& info);
// The version text as a number, 1.023 for "1.02 (b.3)"; 0 when it is no number, -1 when empty.
double ProgInfoVersionNum(const TProgInfoR& info);
// The name, skipping 0xFF bytes, up to the first NUL or 40 characters.
QString ProgInfoNameText(const TProgInfoR& info);
// The image is meant for a device with this serial number: its range is unset (both ends 0),
// or holds it (an upper end of 0 leaves the range open upwards).
bool ProgInfoFitsSerial(const TProgInfoR& info, quint32 serial);
// What an image is, for the user before it is written: name, version and serial range.
QString ProgInfoDescription(const TProgInfoR& info);
// The two versions for the question before an update: "The device runs 1.23; the image holds
// 1.10, an older version." (newer, the same, or older).
QString ProgInfoVersusDevice(const TProgInfoR& info, const QString& deviceVersion,
                             double deviceVersionNum);
// A serial number as a bootloader or an image tells it (BCD halves, high first), as devices
// show it.
QString SerialNumberText(quint32 serial);
