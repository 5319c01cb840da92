#pragma once
#include "core/model/rawvalue.h"

#include <QAbstractTableModel>
#include <QColor>
#include <memory>
#include <vector>

class TAppSettings;
class TDevice;
class TRegister;

Q_DECLARE_METATYPE(TRawValue)

// The register grid's model: one row per register of the device that the view and the settings
// show, in catalogue order, with the register's address, name, value and unit. Row texts are
// taken from the registers when the grid is filled or refilled, on the GUI thread while no
// worker of the port writes them.
class TRegisterModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colRegister, colName, colValue, colUnit, ColumnCount };
    enum TRole {
        RegisterRole = Qt::UserRole + 1, // TRegister* as void*
        RawValueRole,                    // setData: the new current raw value (TRawValue)
        VisibleRole,                     // exists and is not hidden by its script
        FilterTextRole,                  // address, name and range, as the filter sees them
        RangeRole,
    };

    explicit TRegisterModel(TAppSettings& settings, QObject* parent = nullptr);
    ~TRegisterModel() override;

    // Shows the device's registers (none for nullptr).
    void InitRegisters(std::shared_ptr<TDevice> device);
    void Clear() { InitRegisters(nullptr); }
    // Refills every row from its register, with fresh bands.
    void UpdateRegNodesData();
    // Edits wait while a worker owns the device's port.
    void SetLocked(bool locked);
    bool Locked() const { return FLocked; }

    const std::shared_ptr<TDevice>& Device() const { return FDevice; }
    TRegister* RegisterAt(int row) const;
    int RowOf(const TRegister* reg) const;
    bool AnyChanged() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row colours in the active palette: bands of three, changed values, failed ones.
    static QColor BandColor(bool tinted);
    static QColor ReadOnlyColor();
    static QColor ChangedColor();
    static QColor FailedColor();

signals:
    // The user gave the register a new value.
    void Edited(TRegister* reg);

private:
    struct TRow
    {
        TRegister* Reg = nullptr;
        QString Text, Name, Range, Value, Unit;
        bool Changed = false;
        bool Visible = true;
        bool Tinted = false;
        int Icon = 0;
    };
    void FillRow(TRow& row);

    TAppSettings& FSettings;
    std::shared_ptr<TDevice> FDevice;
    std::vector<TRow> FRows;
    bool FLocked = false;
};
