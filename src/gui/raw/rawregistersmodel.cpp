#include "gui/raw/rawregistersmodel.h"
#include "core/workspace/rawregisters.h"
#include "core/workspace/rawviewtool.h"

TRawRegistersModel::TRawRegistersModel(TRawViewTool& tool, QObject* parent)
    : QAbstractTableModel(parent), FTool(tool)
{
    connect(&FTool, &TRawViewTool::RowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&FTool, &TRawViewTool::RowsChanged, this, [this](int first, int last) {
        if (first <= last && last < rowCount())
            emit dataChanged(index(first, 0), index(last, RawColumnCount - 1));
    });
}

int TRawRegistersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FTool.Registers().size());
}

int TRawRegistersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RawColumnCount;
}

QVariant TRawRegistersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= RawColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return FTool.RowTexts(index.row()).value(index.column());
    case Qt::ToolTipRole:
        // A long note (an exception's text) does not fit its cell.
        return index.column() == rcNote ? FTool.RowTexts(index.row()).value(rcNote) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == rcNote ? QVariant()
                                        : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant TRawRegistersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return RawColumnTitle(section);
}
