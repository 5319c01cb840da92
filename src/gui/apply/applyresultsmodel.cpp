/*
 * Shows the apply tool's results as a read-only table, one row for each result. It keeps no copy:
 * row counts and cell texts are read from the tool at each request, and the tool's ResultsChanged
 * signal makes the views ask again. The tool is held by reference and must outlive the model's
 * use.
 */
#include "gui/apply/applyresultsmodel.h"
#include "core/workspace/applytemplatetool.h"

TApplyResultsModel::TApplyResultsModel(TApplyTemplateTool& tool, QObject* parent)
    : QAbstractTableModel(parent), FTool(tool)
{
    // Nothing is altered between the two calls because the rows live in the tool. A full reset
    // allows for any change in their number or order, but views lose their selection with it.
    connect(&FTool, &TApplyTemplateTool::ResultsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int TApplyResultsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children; without the 0 the model
    // would look like an endless tree.
    return parent.isValid() ? 0 : int(FTool.Results().size());
}

int TApplyResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TApplyResultsModel::data(const QModelIndex& index, int role) const
{
    // The three roles share one text, so a detail cut off by a narrow column can still be read in
    // its tooltip.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole))
        return {};
    const TApplyResult& r = FTool.Results()[size_t(index.row())];
    switch (index.column()) {
    case colLine:
        return r.Line;
    case colAddress:
        return r.Address;
    case colType:
        return r.TypeName;
    case colName:
        return r.Name;
    case colTag:
        return r.TagNumber;
    case colSerial:
        return r.SerialNumber;
    case colOutcome:
        switch (r.Outcome) {
        case TApplyResult::aoPending:
            return tr("waiting");
        case TApplyResult::aoWritten:
            return tr("written");
        case TApplyResult::aoRefused:
            return tr("refused");
        case TApplyResult::aoDiffers:
            return tr("differs after read-back");
        case TApplyResult::aoFailed:
            return tr("failed");
        case TApplyResult::aoSkipped:
            return tr("skipped");
        }
        // Reached only by a value outside the cases above. With no default there, a compiler that
        // checks enum switches can point to an outcome left out.
        return {};
    case colDetail:
        return r.Detail;
    default:
        return {};
    }
}

QVariant TApplyResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colLine:
        return tr("Line");
    case colAddress:
        return tr("Address");
    case colType:
        return tr("Device");
    case colName:
        return tr("Name");
    case colTag:
        return tr("Tag");
    case colSerial:
        return tr("Serial number");
    case colOutcome:
        return tr("Result");
    case colDetail:
        return tr("Details");
    default:
        return {};
    }
}
