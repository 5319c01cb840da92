#include "gui/registers/valuedelegate.h"
#include "core/model/registers.h"
#include "gui/registers/registermodel.h"
#include "gui/registers/valueeditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolTip>

namespace {
const char* const kindProperty = "quillonEditorKind";
const char* const indexProperty = "quillonIndex";
} // namespace

TRegister* TValueDelegate::RegisterOf(const QModelIndex& index)
{
    return static_cast<TRegister*>(index.data(TRegisterModel::RegisterRole).value<void*>());
}

QWidget* TValueDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    TRegister* reg = RegisterOf(index);
    const TValueEditorKind* kind = reg ? ValueEditorKind(reg->Editor) : nullptr;
    if (!kind)
        return nullptr;
    QWidget* editor = kind->Create(parent, *reg);
    editor->setProperty(kindProperty, reg->Editor);
    editor->setProperty(indexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    editor->setAccessibleName(tr("Value of %1").arg(reg->Name));
    editor->setAutoFillBackground(true);
    return editor;
}

void TValueDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Loaded once: a repaint of the row while the editor is open must not undo the typing.
    if (editor->property("quillonLoaded").toBool())
        return;
    editor->setProperty("quillonLoaded", true);
    if (TRegister* reg = RegisterOf(index))
        ValueEditorKind(reg->Editor)->Load(editor, *reg, index.data(Qt::EditRole).toString());
}

void TValueDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    TRegister* reg = RegisterOf(index);
    if (!reg)
        return;
    TRawValue raw;
    QString error;
    if (ValueEditorKind(reg->Editor)->Store(editor, *reg, &raw, &error))
        model->setData(index, QVariant::fromValue(raw), TRegisterModel::RawValueRole);
    else
        emit const_cast<TValueDelegate*>(this)->Refused(error);
}

void TValueDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    QRect rect = option.rect;
    if (qobject_cast<QPlainTextEdit*>(editor))
        rect.setHeight(rect.height() * 4);
    editor->setGeometry(rect);
}

bool TValueDelegate::Acceptable(QWidget* editor) const
{
    const QModelIndex index = editor->property(indexProperty).value<QPersistentModelIndex>();
    TRegister* reg = RegisterOf(index);
    if (!reg)
        return true;
    TRawValue raw;
    QString error;
    if (ValueEditorKind(reg->Editor)->Store(editor, *reg, &raw, &error))
        return true;
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), error, editor);
    emit const_cast<TValueDelegate*>(this)->Refused(error);
    return false;
}

bool TValueDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor || !editor->property(kindProperty).isValid())
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const auto* combo = qobject_cast<QComboBox*>(editor);
        const bool dropped = combo && combo->view()->isVisible();
        switch (key->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (dropped || (qobject_cast<QPlainTextEdit*>(editor) && (mods & Qt::ControlModifier)))
                return QStyledItemDelegate::eventFilter(watched, event);
            if (!Acceptable(editor))
                return true;
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            emit MoveToNextRow();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (dropped || (mods & (Qt::ControlModifier | Qt::AltModifier)))
                return QStyledItemDelegate::eventFilter(watched, event);
            if (!Acceptable(editor))
                return true;
            emit commitData(editor);
            emit closeEditor(editor, key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier) ? EditNextItem : EditPreviousItem);
            return true;
        case Qt::Key_Escape:
            emit closeEditor(editor, RevertModelCache);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !editor->isActiveWindow()) {
        return QStyledItemDelegate::eventFilter(watched, event);
    } else if (event->type() == QEvent::FocusOut) {
        // Focus gone to a drop-down or calendar of the editor itself: the edit goes on.
        const QWidget* focus = QApplication::focusWidget();
        if (QApplication::activePopupWidget() || (focus && editor->isAncestorOf(focus)))
            return false;
        // Elsewhere: a value the register takes is kept, another one is dropped with its reason.
        if (!Acceptable(editor)) {
            emit closeEditor(editor, RevertModelCache);
            return false;
        }
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
        return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
