#pragma once
#include <QAbstractItemModel>
#include <memory>
#include <vector>

class TAppSettings;
class TComPortItem;
class TDevice;

// The device tree's model: one row per shown port (sorted by name as text, so COM10 comes before
// COM2), under it one row per device of the port. Columns "Device" and "Address".
//
// Node texts are taken from the devices when a branch is built or a device is updated, on the
// GUI thread while no worker of the port writes them; painting never reads a device. Device rows
// hold their devices, so a device that a detection replaced lives on until its row has gone.
class TDeviceTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        colDevice,
        colAddress,
        colSerial, // with the name and the tag, what tells twenty devices of one type apart
        colTag,
        ColumnCount
    };
    // The progress (0..100) of the port's running scan, on the port row's "Address" cell; no
    // value when no scan runs.
    static constexpr int ScanProgressRole = Qt::UserRole + 1;

    explicit TDeviceTreeModel(TAppSettings& settings, QObject* parent = nullptr);
    ~TDeviceTreeModel() override;

    // Rebuilds the tree from the active ports and their devices.
    void InitComPorts();
    // Empties the tree.
    void Clear();
    // Finds, adds or removes the port's row (ShowEmptyComPorts) and, with initDevices, rebuilds
    // its device rows; otherwise the port's row has no device rows.
    void InitComPort(const TComPortItem& port, bool initDevices);
    // Refills the texts of the port's row.
    void UpdateComNodeData(const TComPortItem& port);
    // Refills the rows of devices at the same port and address from the device. A device whose
    // written address took effect already has it (the write's result set it), and shows it here.
    void UpdateDeviceNodeData(const TDevice& device);
    // Repaints the port's row.
    void InvalidatePort(int comNumber);
    // While a scan runs on the port, its row shows the devices found so far and the part of the
    // address range done (percent, ScanProgressRole); the scan pushes both.
    void SetScanState(int comNumber, int found, double percent);
    void EndScan(int comNumber);

    // The port behind a row (nullptr for other rows or a port no longer in the settings).
    TComPortItem* GetComPortOfIndex(const QModelIndex& index) const;
    // The port number of a port row, or of a device row's port; 0 for none.
    int ComNumberOfIndex(const QModelIndex& index) const;
    std::shared_ptr<TDevice> GetDeviceOfIndex(const QModelIndex& index) const;
    QModelIndex PortIndex(int comNumber) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A device's "Device" cell edits the name the user gives it (kept with its line).
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct TDeviceNode
    {
        std::shared_ptr<TDevice> Device;
        QString Text;
        QString Hint;
        QString AddressText;
        QString SerialText;
        QString TagText;
        int Icon = 0;
    };
    struct TPortNode
    {
        int ComNumber = 0;
        bool Network = false; // a network line rather than a serial port
        QString Text;
        QString Hint;
        std::vector<TDeviceNode> Devices;
        bool Scanning = false;
        int Found = 0;
        double ScanPercent = 0;
    };

    int PortRow(int comNumber) const;
    TPortNode* PortOf(const QModelIndex& index) const;
    void SetDevices(int portRow, const TComPortItem& port);
    static void FillPortNode(TPortNode& node, const TComPortItem& port);
    static void FillDeviceNode(TDeviceNode& node, bool withFirmwareLine);
    QString PortText(const TPortNode& node) const;

    TAppSettings& FSettings;
    std::vector<std::unique_ptr<TPortNode>> FPorts;
};
