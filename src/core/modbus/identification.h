#pragma once
#include <QCoreApplication>
#include <QString>
#include <cstdint>

#pragma pack(push, 1)
// The Report Slave ID answer as the devices send it (49 bytes). The master swaps SoftVerBuild,
// SerialNrHiBCD and SerialNrLoBCD to host order before the record is built.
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

// The device-information registers 0xFFF0..0xFFF6, in host order.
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
static_assert(offsetof(TReportSlaveIDR, SerialNrHiBCD) == 25 && offsetof(TReportSlaveIDR, OutputTypeExt) == 46);
static_assert(sizeof(THiRegsDevInfoR) == 14 && offsetof(THiRegsDevInfoR, SoftVerBuild) == 8);

// "%s.%s (b.%d)": major byte in hex (at least one digit), minor byte in two hex digits, build.
QString SoftVerText(uint8_t major, uint8_t minor2, uint16_t build);
// The version text without " (b." and ")" read as a number with "."; 0 when that fails.
double SoftVerNumber(const QString& softVer);
// "0012P3456".
QString SerialNumberText(uint16_t hi, uint16_t lo);
// Input and output hardware descriptions.
QString InputsDescription(uint8_t inputType, uint8_t inputTypeExt);
QString OutputsDescription(uint8_t outputType, uint8_t outputTypeExt);

// The decoded Report Slave ID answer of a device.
class TReportSlave
{
public:
    explicit TReportSlave(const TReportSlaveIDR& AReportSlaveIDR) : FReportR(AReportSlaveIDR) {}
    const TReportSlaveIDR& ReportR() const { return FReportR; }

    bool IsWorking() const { return FReportR.State == 0xFF; }
    uint8_t MaxRegsCount() const { return FReportR.MaxRegsCount; }
    uint8_t SoftVerMajor() const { return FReportR.SoftVerMajorBCD; }
    uint8_t SoftVerMinor2() const { return FReportR.SoftVerMinorBCD2; }
    uint16_t SoftVerBuild() const { return FReportR.SoftVerBuild; }
    QString SoftVer() const;
    double SoftVerNum() const { return SoftVerNumber(SoftVer()); }
    QString ManufacturerName() const;
    QString DeviceName() const;
    QString BootloaderStr() const;
    uint8_t BootloaderVerMajor() const { return FReportR.BootVerMajorBCD; }
    uint8_t BootloaderVerMinor2() const { return FReportR.BootVerMinorBCD2; }
    QString BootloaderVer() const;
    double BootloaderVerNum() const;
    QString SerialNumber() const { return SerialNumberText(FReportR.SerialNrHiBCD, FReportR.SerialNrLoBCD); }
    QString InputsDescr() const { return InputsDescription(FReportR.InputType, FReportR.InputTypeExt); }
    QString OutputsDescr() const { return OutputsDescription(FReportR.OutputType, FReportR.OutputTypeExt); }
    // The board variants belong to the maker's hardware; none are known here.
    QString InputsBoards() const { return QString(); }
    QString OutputsBoards() const { return QString(); }

private:
    TReportSlaveIDR FReportR;
};

// The decoded device-information registers of a device.
class THiRegsDevInfo
{
public:
    explicit THiRegsDevInfo(const THiRegsDevInfoR& AHiRegsDevInfo) : FDevInfoR(AHiRegsDevInfo) {}
    const THiRegsDevInfoR& DevInfoR() const { return FDevInfoR; }

    uint8_t SoftVerMajor() const { return FDevInfoR.SoftVerMajor_BCD; }
    uint8_t SoftVerMinor2() const { return FDevInfoR.SoftVerMinor_BCD2; }
    uint16_t SoftVerBuild() const { return FDevInfoR.SoftVerBuild; }
    // Empty when major, minor and build are all 0.
    QString SoftVer() const;
    // -1 when SoftVer is empty.
    double SoftVerNum() const;
    // Empty when both halves are 0.
    QString SerialNumber() const;
    uint16_t Channels() const { return FDevInfoR.Channels; }

private:
    THiRegsDevInfoR FDevInfoR;
};
