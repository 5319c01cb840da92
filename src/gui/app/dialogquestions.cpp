/*
 * Turns a tool's question into a form and returns the button chosen through the presenter.
 * Questions without a silence text get a new form each time, while the others keep theirs in FKept
 * under the question's name.
 */
#include "gui/app/dialogquestions.h"
#include "gui/app/dialogpresenter.h"
#include "gui/auxwindows/customdialogform.h"

#include <QCheckBox>

TDialogQuestions::TDialogQuestions(QWidget* owner, TDialogPresenter& presenter)
    : FOwner(owner), FPresenter(presenter)
{
}

TDialogButton TDialogQuestions::Ask(const TUserQuestion& question)
{
    if (question.SilenceText.isEmpty()) {
        TCustomDialogForm dialog(FOwner);
        if (!question.Caption.isEmpty())
            dialog.setWindowTitle(question.Caption);
        dialog.SetText(question.Html);
        dialog.SetIconType(question.Icon);
        dialog.SetButtons(question.Buttons);
        dialog.SetDefaultButton(question.Default);
        dialog.NotShowAgain()->hide();
        return FPresenter.Present(dialog);
    }
    auto kept = FKept.find(question.Name);
    // The form is built from the first question of this name and reused as it is, so a name must
    // stand for one text and one set of buttons.
    if (kept == FKept.end())
        kept = FKept.insert(
            question.Name,
            {CreateCustomDialog(FOwner, question.Name.toLatin1().constData(), question.Icon,
                                question.Buttons, question.Default, question.Html,
                                question.SilenceText, question.SilenceChecked)});
    // Asked makes a question appear once even if its box is ticked from the start; before that,
    // Last holds no answer of the user.
    if (kept->Asked && kept->Dialog->NotShowAgain()->isChecked())
        return kept->Last;
    kept->Asked = true;
    kept->Last = FPresenter.Present(*kept->Dialog);
    return kept->Last;
}

QString TDialogQuestions::AskFileName(bool save, const QString& proposed, const QString& filter)
{
    return FPresenter.AskFileName(FOwner, save, proposed, filter);
}
