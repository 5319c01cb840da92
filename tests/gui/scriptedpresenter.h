#pragma once
// A dialog presenter that answers from a script and keeps what it was shown; installed for its
// lifetime. A dialog beyond the script is a test failure, answered with the dialog's default.
#include "app/dialogpresenter.h"

#include <QList>
#include <gtest/gtest.h>

class ScriptedPresenter : public TDialogPresenter
{
public:
    struct Shown
    {
        QString Text;
        TDialogIcon Icon;
        TDialogButtons Buttons;
    };

    explicit ScriptedPresenter(QList<TDialogButton> answers = {}) : FAnswers(std::move(answers))
    {
        InstallDialogPresenter(this);
    }
    ~ScriptedPresenter() override { InstallDialogPresenter(nullptr); }

    TDialogButton Present(TCustomDialogForm& dialog) override
    {
        Dialogs.append({dialog.Text(), dialog.IconType(), dialog.Buttons()});
        if (FAnswers.isEmpty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.Text().toStdString();
            return dialog.DefaultButton();
        }
        return FAnswers.takeFirst();
    }

    QList<Shown> Dialogs;

private:
    QList<TDialogButton> FAnswers;
};
