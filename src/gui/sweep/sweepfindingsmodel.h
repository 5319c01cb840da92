#pragma once
#include <QAbstractTableModel>

class TSweepTool;

// What a sweep of the line settings met, one row per address and setting: the address, the
// setting, the device's type and serial number, or that something answers there at another
// setting; a device whose address answered at two settings says so in its last column. It reads
// the tool's findings and follows its changes.
class TSweepFindingsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        colAddress,
        colBaud,
        colFormat,
        colDevice,
        colSerial,
        colNote,
        ColumnCount
    };

    explicit TSweepFindingsModel(TSweepTool& tool, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TSweepTool& FTool;
};
