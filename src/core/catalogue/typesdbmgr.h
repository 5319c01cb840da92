#pragma once
#include "core/app/customdbmgr.h"
#include "core/catalogue/calcexpressions.h"
#include "core/model/device.h"

#include <QHash>
#include <vector>

struct TDeviceSimpleInfo
{
    quint16 MBID = 0;
    QString Name;
    QString Description;
};
using TDevicesSimpleInfo = std::vector<TDeviceSimpleInfo>;

// Reads the device type catalogue types.db. The catalogue is only read: opening it creates the
// tables and indexes that are missing, and nothing else is ever written to it.
// A manager serves one task on one thread.
class TTypesDBMgr : public TCustomDBMgr
{
public:
    // types.db in the program folder; throws EDatabaseError when it cannot be opened.
    TTypesDBMgr();
    // Another catalogue file (the catalogue tools).
    explicit TTypesDBMgr(const QString& path);

    // Fills the type data of a device whose MBID is set, then its registers. Throws on catalogue
    // errors (ECatalogueError, EDatabaseError, EConvertError, script errors of braced expressions).
    // False when no type has the MBID: the device keeps the unknown type's name.
    bool InitDevice(TDevice& Device);
    void InitRegisters(TRegisters& Regs);
    void InitValueList(TValueList& ValueList);

    // Makes a catalogue file from SQL rows (the schema comes from here): written to a temporary
    // file and renamed, so a failed build leaves no half catalogue. Throws EDatabaseError.
    static void Build(const QString& sqlPath, const QString& outPath);
    // The catalogue's tables; user: those of the user's catalogue, whose registers also have
    // Kind (1: an input register, 2: a coil, 3: a discrete input) and WordOrder (TWordOrder:
    // 1 the lowest word first, 2 the bytes of each word swapped, 3 both).
    static QString Schema(bool user);

    // Types that have registers, and types that have none (known, but not configurable).
    TDevicesSimpleInfo GetSupportedDevices(bool ByName);
    TDevicesSimpleInfo GetDetectableDevices(bool ByName);

protected:
    void CreateTables() override;

private:
    void openReadOnly();
    TDevicesSimpleInfo typeList(bool supported, bool ByName);
};
