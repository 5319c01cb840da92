#include "gui/registers/registerview.h"
#include "gui/registers/registermodel.h"

#include <QHeaderView>

TRegisterView::TRegisterView(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("vstRegisters"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection); // several registers for the live values
    setEditTriggers(CurrentChanged | SelectedClicked | DoubleClicked | EditKeyPressed);
    setIconSize(QSize(16, 16));
}

void TRegisterView::CancelEdit()
{
    if (QWidget* editor = indexWidget(currentIndex()); editor && Editing())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    setCurrentIndex(currentIndex().siblingAtColumn(TRegisterModel::colUnit));
}

void TRegisterView::EndEdit()
{
    if (QWidget* editor = indexWidget(currentIndex()); editor && Editing()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    setCurrentIndex(currentIndex().siblingAtColumn(TRegisterModel::colUnit));
}

void TRegisterView::MoveToNextRow()
{
    // On to the next value that can be edited: read-only rows are passed by.
    for (QModelIndex next = indexBelow(currentIndex()); next.isValid(); next = indexBelow(next)) {
        const QModelIndex value = next.siblingAtColumn(TRegisterModel::colValue);
        if (value.flags() & Qt::ItemIsEditable) {
            setCurrentIndex(value);
            return;
        }
    }
}
