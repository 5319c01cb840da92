#pragma once
#include <QAbstractTableModel>

class TCompareTool;

// The settings that differ in the last comparison: register, name, the device's value and the
// other source's, both in display form. It reads the compare tool and follows its results.
class TDifferencesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        colRegister,
        colName,
        colValue,
        colOther,
        ColumnCount
    };

    explicit TDifferencesModel(TCompareTool& tool, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TCompareTool& FTool;
};
