#pragma once
#include "core/model/devinforecords.h"
#include "core/model/registers.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TComPortItem;
class TDeviceCatalogue;
class TDevices;
class TReportSlave;
class THiRegsDevInfo;

// "$00C8": the MBID as the catalogue keys it and the port lists write it.
QString MBIDKey(quint16 mbid);

// What names a device's type: the MBID of a shipped type, or the name of a type of the user's
// catalogue (whose devices are added by hand and tell no MBID of ours).
struct TDeviceTypeKey
{
    quint16 MBID = 0;
    QString UserType;

    bool operator==(const TDeviceTypeKey&) const = default;
    // "$00C8", or "user:" and the percent-encoded name (a name may hold any character).
    QString Text() const;
    static std::optional<TDeviceTypeKey> FromText(const QString& text);
};

// A special function of a device type: its kind and five parameters.
struct TDevFunction
{
    int ID = -1;
    std::array<QString, 5> Params;
};
using TDevFunctions = std::vector<TDevFunction>;

// A register whose existence is probed, and the register types that depend on it.
struct TCheckReg
{
    int CheckRegNo = 0;
    TRegsArray DepRegsTypeID;
};
struct TCheckRegs
{
    bool Tested = false;
    std::vector<TCheckReg> List;
};

// A device type as the catalogue describes it.
class TDeviceType
{
public:
    virtual ~TDeviceType() = default;
    virtual quint16 GetMaxRegsInBlock() const { return FMaxRegsInBlock; }
    virtual QString GetName() const { return FName; }

    int GetDevFunctionIndexByID(int AnID) const;
    QString Name() const { return GetName(); }
    quint16 MaxRegsInBlock() const { return GetMaxRegsInBlock(); }
    // The name used for related products: the type name without "*" unless the catalogue gives one.
    QString NetInfo() const;
    bool IsUserType() const { return !FUserType.isEmpty(); }

    int FID = 0;
    // The name of a type from the user's catalogue, by which such a device is found again; empty
    // for the shipped catalogue's types, which the MBID names.
    QString FUserType;
    quint16 FMBID = 0;
    quint16 FMBIDMask = 0;
    QString FName;
    QString FNetInfo;
    QString FDesc;
    QString FFromFirm;
    quint16 FMaxRegsInBlock = 0;
    TDevFunctions DevFunctions;
    TCheckRegs CheckRegs;
};

// A device at one address of one port.
class TDevice : public TDeviceType
{
    Q_DECLARE_TR_FUNCTIONS(TDevice)
public:
    explicit TDevice(TDevices* AParent);
    ~TDevice() override;

    static QString UnknownName();

    QString GetName() const override;
    quint16 GetMaxRegsInBlock() const override;
    // Known from detection, but its registers are not in memory.
    bool DetectedOnly() const;
    int ComNumber() const;

    // The name the user gave the device, kept with its line; empty when none.
    QString UserName() const;
    // The register that holds the number of the device's measuring point, when its type has one.
    TRegister* TagRegister() const;
    // That register's value as last read; empty when the type has none or it was not read.
    QString TagNumber() const;
    // What tells the device apart from others of its type: "“Pump 3”, tag 12", and with
    // withSerial ", S/N 0021P0003"; empty when it has none of them.
    QString Marks(bool withSerial = false) const;
    // "UMX-200 (“Pump 3”, tag 12)": the type's name and those marks, when it has any.
    QString NameAndMarks(bool withSerial = false) const;

    TRegisters& Regs() { return *FRegs; }
    const TRegisters& Regs() const { return *FRegs; }
    TDevices* Parent() const { return FParent; }

    const TReportSlave* ReportSlave() const { return FReportSlave.get(); }
    const THiRegsDevInfo* DevInfo() const { return FDevInfo.get(); }
    void SetReportSlave(std::unique_ptr<TReportSlave> value);
    void SetDevInfo(std::unique_ptr<THiRegsDevInfo> value);

    QString SoftVer() const;
    double SoftVerNum() const;
    QString SerialNumber() const;
    quint16 SerialNumberHi() const;
    quint16 SerialNumberLo() const;
    // Both halves, high first, as the device's bootloader and firmware images tell it.
    quint32 SerialNumberBCD() const { return quint32(SerialNumberHi()) << 16 | SerialNumberLo(); }

    // Lets both identification records go: the next identification reads them anew.
    void ForgetIdentification();

    // The baud rate the baud-rate register (address 34) names, from its current or device value;
    // 0 when it has no such register or list text.
    quint32 GetBaudrateFromRegValue(bool FromCurrentValue) const;
    // The rate a list text of the baud-rate register names ("9 600 baud"); 0 when none.
    static quint32 BaudrateFromText(const QString& text);

    // A value the device did not take from the last write, with the status of the attempt.
    struct TUnwrittenValue
    {
        int RegTypeID;
        TRawValue Edit;
        int Status;
    };

    int FAddress = 0;
    int FNewAddress = 0;
    // What the last write left unwritten: the read that follows keeps it as an edit.
    std::vector<TUnwrittenValue> FUnwritten;
    int FReportSlaveStatus = -1;
    int FDevInfoStatus = -1;
    // Another maker's device names itself through Read Device Identification, asked once; a
    // status of 9 with exception 1 means it does not offer it.
    TDeviceIdObjects FDeviceId;
    int FDeviceIdStatus = -1;
    // The object's text, empty when the device did not give it.
    QString DeviceIdObject(quint8 id) const
    {
        for (const auto& [k, v] : FDeviceId)
            if (k == id)
                return v;
        return {};
    }
    bool FWasRead = false;

private:
    friend class TDevices;
    TDevices* FParent;
    std::unique_ptr<TRegisters> FRegs;
    std::unique_ptr<TReportSlave> FReportSlave;
    std::unique_ptr<THiRegsDevInfo> FDevInfo;
};

// "“Pump 3”, tag 12, S/N 0021P0003" of those given; empty when none is.
QString DeviceMarks(const QString& name, const QString& tag, const QString& serial = {});

// The devices of a port in ascending address order.
//
// Devices are shared: the device tree and running commands may still hold a device after the list
// was replaced (a detection hands its new list over) or the device was replaced at its address.
// Such a device lives on until its last holder lets it go; the list clears its Parent pointer
// when it lets the device go, so a stray device no longer reaches a port.
class TDevices
{
public:
    TDevices() = default;
    // On a port: the item, its Number and the names the user gave its devices, which the devices
    // read as their ComNumber and UserName without knowing the item.
    TDevices(TComPortItem* AParent, const int* AComNumber, const std::map<int, QString>* ANames)
        : FParent(AParent), FComNumber(AComNumber), FNames(ANames)
    {
    }
    ~TDevices();
    TDevices(const TDevices&) = delete;
    TDevices& operator=(const TDevices&) = delete;

    TComPortItem* Parent() const { return FParent; }
    void SetParent(TComPortItem* AParent, const int* AComNumber, const std::map<int, QString>* ANames)
    {
        FParent = AParent;
        FComNumber = AComNumber;
        FNames = ANames;
    }
    // The port's number; -1 off a port.
    int ComNumber() const { return FParent && FComNumber ? *FComNumber : -1; }
    // The name the user gave the device at the address; empty off a port.
    QString NameAt(int AnAddr) const;
    int Count() const { return int(FItems.size()); }
    TDevice& Items(int Index) const { return *FItems.at(Index); }
    std::shared_ptr<TDevice> Shared(int Index) const { return FItems.at(Index); }

    int DeviceIndexByAddr(int AnAddr) const;
    // Index of the first device with a greater address; the count when there is none.
    int IndexToInsert(int AnAddr) const;
    // Creates the device at that address, fills it from the catalogue and places it, replacing a
    // device at that address. A catalogue error drops the device (logged) and gives nullptr. When
    // the catalogue cannot be read at all, the device is kept as an entry of the text (below)
    // without being shown, so that saving the list does not lose it.
    TDevice* AddInitialized(int AnAddr, quint16 AnMBID, const TDeviceCatalogue& Catalogue);
    TDevice* AddInitialized(int AnAddr, const TDeviceTypeKey& AType, const TDeviceCatalogue& Catalogue);
    void Delete(int Index);
    void Clear();
    // Moves every device of found into this list at its address, replacing a device there.
    void TakeFrom(TDevices& found);
    // Moves the devices of the user's own types from previous into this list where it has no
    // device at their address: a scan of the line never finds them, since they tell no MBID.
    void KeepUserTypesOf(TDevices& previous);

    // "1=$0102;17=$0A1F;20=user:Meter%20X": address and type key of every device in address
    // order, with those kept while the catalogue could not be read.
    QString DetectedDevicesText() const;
    // Clears the list and adds the devices of such a text from the catalogue. Throws EConvertError
    // for an entry that is no number (the devices before it stay).
    void SetDetectedDevicesText(const QString& text, const TDeviceCatalogue& Catalogue);
    // The entries of such a text by address (of entries sharing an address, the last as text
    // sorted), the way SetDetectedDevicesText adds them. Throws EConvertError for an entry that
    // is no number; entries gives those before it.
    static std::map<int, TDeviceTypeKey>
    ParseDetectedDevicesText(const QString& text, std::map<int, TDeviceTypeKey>* entries = nullptr);
    // The text of such entries.
    static QString DetectedDevicesText(const std::map<int, TDeviceTypeKey>& entries);
    // What other makers' devices said to Read Device Identification, kept with the line:
    // "9=4:0=Acme,1=IO-8;10=9" (address, status, then the objects, their texts percent-encoded).
    // A device that did not answer is left out, to be asked again.
    QString DeviceIdText() const;
    // Gives the devices at those addresses what such a text says; entries that are no such
    // text, or for no device of another maker, are passed over.
    void SetDeviceIdText(const QString& text);

private:
    TComPortItem* FParent = nullptr;
    const int* FComNumber = nullptr;
    const std::map<int, QString>* FNames = nullptr;
    std::vector<std::shared_ptr<TDevice>> FItems;
    std::map<int, TDeviceTypeKey> FUnreadable; // kept while the catalogue could not be read
};
