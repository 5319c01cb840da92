/*
 * Shows the program's own forms and Qt's ready-made file and text dialogs, each call returning
 * once the user has answered.
 */
#include "gui/app/dialogpresenter.h"
#include "gui/auxwindows/customdialogform.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

QString TDialogPresenter::AskFileName(QWidget* parent, bool save, const QString& proposed,
                                      const QString& filter)
{
    return save ? QFileDialog::getSaveFileName(parent, QString(), proposed, filter)
                : QFileDialog::getOpenFileName(parent, QString(), proposed, filter);
}

TDialogButton TDialogPresenter::Present(TCustomDialogForm& dialog)
{
    return dialog.RunModal();
}

QString TDialogPresenter::AskText(QWidget* parent, const QString& label, const QString& proposed,
                                  const QStringList& items)
{
    bool ok = false;
    // Without items the user types freely; with items the list is not editable. A proposed text
    // missing from the list gives index -1, which max turns into 0, the first item.
    const QString text =
        items.isEmpty()
            ? QInputDialog::getText(parent, QApplication::applicationName(), label, QLineEdit::Normal, proposed, &ok)
            : QInputDialog::getItem(parent, QApplication::applicationName(), label, items,
                                    std::max(0, int(items.indexOf(proposed))), false, &ok);
    // An accepted empty text and a cancel look alike to the caller.
    return ok ? text : QString();
}
