/*
 * Serves the rows of TRawViewTool to a table view without keeping a copy: cell texts, titles and
 * plausibility are asked of the tool when the view wants them. The tool's signals are turned into
 * the model's own reset, header and data notices, so that the view asks again after a change. The
 * tool is held by reference and has to outlive the use of the model.
 */
#include "gui/raw/rawregistersmodel.h"
#include "core/workspace/rawregisters.h"
#include "core/workspace/rawviewtool.h"

#include <QColor>
#include <QFont>

TRawRegistersModel::TRawRegistersModel(TRawViewTool& tool, QObject* parent)
    : QAbstractTableModel(parent), FTool(tool)
{
    connect(&FTool, &TRawViewTool::RowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // Another reading renames the order columns.
    connect(&FTool, &TRawViewTool::ReadingChanged, this,
            [this] { emit headerDataChanged(Qt::Horizontal, rcABCD, rcDCBA); });
    connect(&FTool, &TRawViewTool::RowsChanged, this, [this](int first, int last) {
        // An empty range or one past the present rows is dropped: with 10 rows, 8 to 10 sends
        // nothing, since row 10 has no valid index.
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
        if (index.column() == rcNote)
            return FTool.RowTexts(index.row()).value(rcNote);
        return plausible(index) ? tr("Looks plausible, as does a value beside it in this order") : QVariant();
    case Qt::FontRole:
        if (plausible(index)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return plausible(index) ? QVariant(QColor(0xD8, 0xF0, 0xD8)) : QVariant();
    case Qt::ForegroundRole:
        // The green behind it is fixed, so the text colour is fixed too; a dark palette's light
        // text would be hard to read on it.
        return plausible(index) ? QVariant(QColor(Qt::black)) : QVariant();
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
    return RawColumnTitle(section, FTool.Reading());
}

bool TRawRegistersModel::plausible(const QModelIndex& index) const
{
    // The distance from rcABCD is the word order, so the order columns must stand in the sequence
    // of TWordOrder: the column after rcABCD gives 1.
    return index.column() >= rcABCD && index.column() <= rcDCBA &&
           FTool.Plausible(index.row(), TWordOrder(index.column() - rcABCD));
}
