#pragma once
#include "core/app/userquestions.h"

#include <QHash>

class QWidget;
class TCustomDialogForm;
class TDialogPresenter;

// The tools' questions as the program's dialogs, put before the user by the presenter. A
// question that can be silenced keeps its dialog, so the user's "don't show again" holds for the
// rest of the run.
class TDialogQuestions : public TUserQuestions
{
public:
    TDialogQuestions(QWidget* owner, TDialogPresenter& presenter);

    TDialogButton Ask(const TUserQuestion& question) override;
    QString AskFileName(bool save, const QString& proposed, const QString& filter) override;

private:
    struct TKept
    {
        TCustomDialogForm* Dialog;
        bool Asked = false;
        TDialogButton Last = dbOK;
    };
    QWidget* FOwner;
    TDialogPresenter& FPresenter;
    QHash<QString, TKept> FKept;
};
