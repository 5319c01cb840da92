/*
 * The table is a thin view of the compare tool's list of differences and stores no rows itself.
 * Each call reads the current list, and the tool's Compared signal makes the views ask for
 * everything again.
 */
#include "gui/compare/differencesmodel.h"
#include "core/workspace/comparetool.h"

TDifferencesModel::TDifferencesModel(TCompareTool& tool, QObject* parent)
    : QAbstractTableModel(parent), FTool(tool)
{
    // The rows live in the tool, so there is nothing to change between the two calls. A full reset
    // is used because a new comparison may share no row with the last; views lose their selection
    // with it.
    connect(&FTool, &TCompareTool::Compared, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int TDifferencesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FTool.Differences().size());
}

int TDifferencesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TDifferencesModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the tool's present list, so an index left over from a longer
    // result gives an empty value.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    const TRegisterDifference& d = FTool.Differences()[size_t(index.row())];
    switch (index.column()) {
    case colRegister:
        return d.Address;
    case colName:
        return d.Name;
    case colValue:
        return d.Value;
    case colOther:
        return d.OtherValue;
    default:
        return {};
    }
}

QVariant TDifferencesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colRegister:
        return tr("Register");
    case colName:
        return tr("Name");
    case colValue:
        return tr("Device");
    case colOther:
        return tr("Compared with");
    default:
        return {};
    }
}
