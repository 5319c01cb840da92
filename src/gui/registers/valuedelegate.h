#pragma once
#include <QStyledItemDelegate>

class TRegister;

// The editor of the grid's "Value" cells, chosen by the register's editor kind. A value the
// register cannot take keeps the editor open with the reason; Enter ends the edit and moves to
// the next row, Tab to the next value, Escape cancels.
class TValueDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // Enter ended an edit: the next row's value is edited.
    void MoveToNextRow();
    // A value was not taken, for this reason.
    void Refused(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the editor holds a value its register takes; otherwise shows why.
    bool Acceptable(QWidget* editor) const;
    static TRegister* RegisterOf(const QModelIndex& index);
};
