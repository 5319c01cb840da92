#include "app/dialogpresenter.h"
#include "auxwindows/customdialogform.h"

#include <QFileDialog>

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
