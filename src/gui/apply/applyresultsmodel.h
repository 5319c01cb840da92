#pragma once
#include <QAbstractTableModel>

class TApplyTemplateTool;

// The rows of a template applied to many devices: line, address, type, the user's name, tag and
// serial number, and what
// became of the device (written, refused, differs after read-back, skipped) with its details.
class TApplyResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        colLine,
        colAddress,
        colType,
        colName,
        colTag,
        colSerial,
        colOutcome,
        colDetail,
        ColumnCount
    };

    explicit TApplyResultsModel(TApplyTemplateTool& tool, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TApplyTemplateTool& FTool;
};
