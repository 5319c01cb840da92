#pragma once
#include <QStyledItemDelegate>

// Paints a running scan's progress bar over the port row's "Address" cell, so the bar follows
// the row when the tree scrolls.
class TScanProgressDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
