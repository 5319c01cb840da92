#pragma once
// The two ways a device identifies itself: the Report Slave ID answer and the device-information
// registers 0xFFF0..., as raw records and as decoded read-only objects.
#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// A serial number as devices show it, from its two BCD halves: 0012P3456.
QString FormatSerial(uint16_t hi, uint16_t lo);

#pragma pack(push, 1)
// The Report Slave ID answer, byte count first. The master has already put SoftVerBuild,
// SerialNrHiBCD and SerialNrLoBCD (sent most significant byte first) into host order.
struct TReportSlaveIDR
{
    uint8_t Length;
    uint8_t DevID;
    uint8_t State;
    uint16_t MBIDBCD;
    uint8_t StructVer;
    uint8_t MaxRegsCount;
    uint8_t SoftVerMajorBCD;
    uint8_t SoftVerMinorBCD2;
    uint16_t SoftVerBuild;
    char ManufacturerName[6];
    char DeviceName[8];
    uint16_t SerialNrHiBCD;
    uint16_t SerialNrLoBCD;
    char BootloadStr[6];
    uint8_t Zero1;
    uint8_t BootVerMajorBCD;
    uint8_t BootVerMinorBCD2;
    uint8_t BootFlag1;
    uint8_t BootFlag2;
    uint8_t Zero2;
    uint8_t HardwareRev;
    uint8_t InputType;
    uint8_t OutputType;
    uint8_t RelaysCount;
    uint8_t InputTypeExt;
    uint8_t OutputTypeExt;
    uint8_t Zero5;
    uint8_t Zero6;
};

// The registers 0xFFF0 to 0xFFF6, host order.
struct THiRegsDevInfoR
{
    uint16_t SerialHi_BCD;
    uint16_t SerialLo_BCD;
    uint16_t ModbusID_BCD;
    uint8_t SoftVerMinor_BCD2;
    uint8_t SoftVerMajor_BCD;
    uint16_t SoftVerBuild;
    uint16_t Channels;
    uint16_t DataMemory;
};
#pragma pack(pop)

static_assert(sizeof(TReportSlaveIDR) == 49);
static_assert(sizeof(THiRegsDevInfoR) == 14);

class TReportSlave
{
    Q_DECLARE_TR_FUNCTIONS(TReportSlave)
public:
    explicit TReportSlave(const TReportSlaveIDR& AReportSlaveIDR) : ReportR(AReportSlaveIDR) {}

    const TReportSlaveIDR ReportR;

    bool IsWorking() const { return ReportR.State == 0xFF; }
    uint8_t SoftVerMajor() const { return ReportR.SoftVerMajorBCD; }
    uint8_t SoftVerMinor2() const { return ReportR.SoftVerMinorBCD2; }
    uint16_t SoftVerBuild() const { return ReportR.SoftVerBuild; }
    QString SoftVer() const;   // 1.23 (b.456)
    double SoftVerNum() const; // 1.23456; 0 when the version is no number
    QString ManufacturerName() const;
    QString DeviceName() const;
    QString BootloaderStr() const;
    uint8_t BootloaderVerMajor() const { return ReportR.BootVerMajorBCD; }
    uint8_t BootloaderVerMinor2() const { return ReportR.BootVerMinorBCD2; }
    QString BootloaderVer() const;
    double BootloaderVerNum() const;
    QString SerialNumber() const; // 0012P3456
    QString InputsDescr() const;
    QString OutputsDescr() const;
    // The maker's board variants per input and output code are not known to us: always empty.
    QString InputsBoards() const { return QString(); }
    QString OutputsBoards() const { return QString(); }
};

class THiRegsDevInfo
{
public:
    explicit THiRegsDevInfo(const THiRegsDevInfoR& AHiRegsDevInfo) : DevInfoR(AHiRegsDevInfo) {}

    const THiRegsDevInfoR DevInfoR;

    uint8_t SoftVerMajor() const { return DevInfoR.SoftVerMajor_BCD; }
    uint8_t SoftVerMinor2() const { return DevInfoR.SoftVerMinor_BCD2; }
    uint16_t SoftVerBuild() const { return DevInfoR.SoftVerBuild; }
    QString SoftVer() const;      // empty when version and build are all 0
    double SoftVerNum() const;    // -1 when SoftVer is empty
    QString SerialNumber() const; // empty when both halves are 0
};

// Read Device Identification objects by id (0 vendor name, 1 product code, 2 revision, ...), as
// the device gave them.
using TDeviceIdObjects = std::vector<std::pair<quint8, QString>>;

class TDeviceIdTexts
{
    Q_DECLARE_TR_FUNCTIONS(TDeviceIdTexts)
public:
    // "Vendor", "Product code", ... for the standard objects 0 to 6; "Object 80h" for others.
    static QString ObjectName(quint8 id);
    // "Acme IO-8 2.1": the vendor, product code and revision the device gave; empty for none.
    static QString Identity(const TDeviceIdObjects& objects);
};
