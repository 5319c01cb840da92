/*
 * Presents the findings of a sweep tool as table cells, reading them from the tool at each call
 * and keeping no copy. A change of the findings resets the whole model, so a view drops what it
 * showed and asks for rows and texts afresh. The tool is held by reference and must outlive the
 * model.
 */
#include "gui/sweep/sweepfindingsmodel.h"
#include "core/workspace/sweeptool.h"

TSweepFindingsModel::TSweepFindingsModel(TSweepTool& tool, QObject* parent)
    : QAbstractTableModel(parent), FTool(tool)
{
    connect(&FTool, &TSweepTool::FindingsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

// The table is flat: a valid parent is one of its cells, which has no rows beneath it.
int TSweepFindingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FTool.Findings().size());
}

int TSweepFindingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSweepFindingsModel::data(const QModelIndex& index, int role) const
{
    // The three roles share one value, so a tooltip or a screen reader gives the cell's own text;
    // other roles get nothing.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    const TSweepFinding& f = FTool.Findings()[size_t(index.row())];
    const bool device = f.Kind == TSweepFinding::fkDevice;
    switch (index.column()) {
    case colAddress:
        return f.Address;
    case colBaud:
        return f.Setting.Baud;
    case colFormat:
        return ComDataFormatName(f.Setting.Format);
    case colDevice:
        return device ? f.TypeName : tr("Something answers here at another setting");
    case colSerial:
        return f.SerialNumber;
    case colNote:
        return f.AtTwoSettings ? tr("Found at two settings") : QString();
    default:
        return {};
    }
}

QVariant TSweepFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colAddress:
        return tr("Address");
    case colBaud:
        return tr("Baud rate");
    case colFormat:
        return tr("Data format");
    case colDevice:
        return tr("Device");
    case colSerial:
        return tr("Serial number");
    case colNote:
        return tr("Note");
    default:
        return {};
    }
}
