#pragma once
#include <QAbstractTableModel>

class TRawViewTool;

// The rows of the raw register view, one per register of the range read: its address, its
// value as 16-bit numbers and the wider reading it starts in the four word and byte orders (the
// plausible ones bold on green), and a note for a missing or failed register. It reads the
// tool's rows and follows their changes.
class TRawRegistersModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRawRegistersModel(TRawViewTool& tool, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool plausible(const QModelIndex& index) const;

    TRawViewTool& FTool;
};
