#pragma once
#include "core/model/opstatus.h"
#include "core/model/rawvalue.h"
#include "core/model/regformat.h"
#include "core/model/valuelist.h"
#include "core/model/wordorder.h"

#include <QCoreApplication>
#include <QVariant>
#include <limits>
#include <memory>
#include <vector>

class TDevice;
class TRegisters;

using TRegsArray = std::vector<qint32>;

// A float register's limits that set none: the widest the catalogue can hold.
constexpr bool FloatLimitsUnset(qint64 min, qint64 max)
{
    return min == std::numeric_limits<qint64>::min() && max == std::numeric_limits<qint64>::max();
}

// The raw value of a float register holding value (its IEEE 754 bits).
TRawValue FloatRawValue(double value, TRegFormat format);

// A register as the catalogue defines it for a device type.
class TRegisterType
{
public:
    virtual ~TRegisterType() = default;
    virtual qint64 GetMaxValue() = 0;
    virtual qint64 GetMinValue() = 0;

    bool InView(int view) const { return view >= 0 && view < 32 && (FViews >> view) & 1u; }

    int ID = 0;                // number within the device type; key of FindRegisterByID
    quint16 RegNo = 0;         // Modbus address of the first register
    quint16 RegCount = 0;      // 16-bit registers the value spans
    quint64 Mask = 0;          // bit field within the registers; 0 = whole registers
    bool Input = false;        // an input register (read with function 4, never written)
    // One bit: a coil (functions 1, 5 and 15), or with Input a discrete input (function 2). Its
    // RegCount is 1 and its raw value 0 or 1.
    bool Bit = false;
    TWordOrder WordOrder = woABCD; // how a value of several registers lies on the wire
    TRegFormat RegFormat = rfUndefined;
    QString RegFormatCode;     // script giving the format when RegFormat is rfUndefined
    QString ValueUnits;        // unit text or unit selection rule
    quint32 RWAccessMask = 0;
    QString Name;
    QString Desc;
    int UpdPriority = 0;
    QString ReadCode;
    QString WriteCode;
    int Point = 0;             // decimal exponent: shown = raw * 10^Point
    QString PointCode;
    int Editor = 0;
    int ListNo = 0;
    std::unique_ptr<TValueList> ValueList;
    quint32 FViews = 0;        // bit n: shown in view n
    QString HideCode;
    QString FromFirm;
    bool Separated = false;
    int RegTypeID = 0;
    bool Exists = true;
    qint64 MinValue = 0;
    QString MinValueCode;
    qint64 MaxValue = 0;
    QString MaxValueCode;
    TRegsArray SrcRegsTypeID;
    TRegsArray RegsToReadTypeID;
};

// A register of one device, with the value shown and the value the device holds.
class TRegister : public TRegisterType
{
    Q_DECLARE_TR_FUNCTIONS(TRegister)
public:
    explicit TRegister(TRegisters* AParent) : FParent(AParent) {}

    TRegisters* Parent() const { return FParent; }
    TDevice* Device() const;

    const TRawValue& CurrentRawValue() const { return FCurrentRawValue; }
    void SetCurrentRawValue(const TRawValue& value) { FCurrentRawValue = value; }
    const TRawValue& DeviceRawValue() const { return FDeviceRawValue; }
    // A value read from (or written to) the device replaces any edit.
    void SetDeviceRawValue(const TRawValue& value);
    void RevertChanged() { FCurrentRawValue = FDeviceRawValue; }
    bool Changed() const { return FCurrentRawValue != FDeviceRawValue; }
    // In the read that follows a write of that value: read well, no edit left (a value the
    // device refused stays one), and the device holds another value.
    bool ReadsBackOtherwise(const TRawValue& written) const;

    bool IsReadOnly() const { return RWAccessMask & 1u; }
    bool IsIncludeReadOnly() const { return !IsReadOnly() || (RWAccessMask & 2u); }
    bool IsWriteOnly() const { return RWAccessMask & 4u; }
    bool IsExcludeWhenHidden() const { return RWAccessMask & 8u; }
    // Bit 4 + PosID, the shift taken modulo 32 as the 32-bit mask wraps.
    bool IsReadOnlyCheckbox(int PosID) const { return (RWAccessMask >> ((4 + (PosID & 31)) & 31)) & 1u; }

    // Scripts (every one returns its input when it is empty or fails).
    QVariant RunCalcScript(const QString& script, const QVariant& input) const;
    QVariant ValInterpreterFromRaw(const QVariant& ARawValue) const;
    QVariant ValInterpreterToRaw(const QVariant& AnInterpretedValue) const;
    void UpdatePointFromCode();
    bool IsHidden() const;
    TRegFormat GetRegFormat() const;

    // Value formats.
    qint64 GetMaxValue() override;
    qint64 GetMinValue() override;
    QString GetValueUnit() const;
    QString RawToStr(const TRawValue& ARawValue, bool IncludeError);
    // The number shown for a raw value, in the register's unit (a list's item number); throws
    // as RawToStr does.
    double RawToNumber(const TRawValue& ARawValue);
    // Decimal places of the number shown.
    int Decimals() const { return Point < 0 ? -Point : 0; }
    TRawValue StrToRaw(const QString& ATextValue) const;
    // The same for the window, whose event handlers must not throw: false with the reason
    // (EConvertError's text) instead. TryStrToRaw also fails on a text that gives no value.
    bool TryRawToStr(const TRawValue& ARawValue, bool IncludeError, QString* text, QString* error);
    bool TryStrToRaw(const QString& ATextValue, TRawValue* raw, QString* error) const;
    bool TryGetValueUnit(QString* unit, QString* error) const;
    bool TryGetLimits(qint64* min, qint64* max, QString* error);
    // A float register's limit as the number shown: its limits count in steps of its decimals.
    double FloatLimit(qint64 limit) const;
    // The limits as shown; false when they cannot be worked out or there are none.
    bool TryLimitTexts(QString* minText, QString* maxText, QString* error);
    // What a device holds before anyone set it: 0, or the lower limit when 0 lies outside the
    // limits.
    TRawValue DefaultRawValue();

    int LastOpStatus = -1;   // status of the last bus operation on it; -1 = none yet
    int LastOpException = 0; // its Modbus exception code when the status was mbsException

private:
    TRegisters* FParent;
    TRawValue FCurrentRawValue;
    TRawValue FDeviceRawValue;
};

// The registers of a device, owned, in display and request order.
class TRegisters
{
public:
    explicit TRegisters(TDevice* AParent) : FParent(AParent) {}

    TDevice* Parent() const { return FParent; }
    int Count() const { return int(FItems.size()); }
    TRegister& Items(int Index) const { return *FItems.at(Index); }
    TRegister& Add();
    void Clear() { FItems.clear(); }

    TRegister* FindRegisterByID(int AnID) const;
    TRegister* FindRegisterByRegTypeID(int ARegTypeID) const;
    // First register at that address whose mask equals AMask; any mask when AMask is 0.
    TRegister* FindRegisterByRegNo(int ARegNo, quint64 AMask) const;
    std::vector<TRegister*> FindRegistersByRegNo(int ARegNo, quint64 AMask) const;

    bool IsInAllSrcRegsTypeID(int ARegTypeID) const;
    void AddToAllSrcRegsTypeID(int ARegTypeID);
    void ClearAllSrcRegsTypeID() { FAllSrcRegsTypeID.clear(); }
    const TRegsArray& AllSrcRegsTypeID() const { return FAllSrcRegsTypeID; }

    void SortByIDAsc();
    // Priority descending, ties by address ascending: the order registers are shown and requested.
    void SortByUpdPriorityDesc();

private:
    TDevice* FParent;
    std::vector<std::unique_ptr<TRegister>> FItems;
    TRegsArray FAllSrcRegsTypeID;
};
