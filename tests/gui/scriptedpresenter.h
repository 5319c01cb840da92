#pragma once
// A dialog presenter that answers from a script and keeps what it was shown. A dialog beyond the
// script is a test failure, answered with the dialog's default.
#include "gui/app/dialogpresenter.h"
#include "gui/auxwindows/customdialogform.h"

#include <QList>
#include <functional>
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

    explicit ScriptedPresenter(QList<TDialogButton> answers = {}) : FAnswers(std::move(answers)) {}

    // New answers; what was shown and asked before is forgotten.
    ScriptedPresenter& Script(QList<TDialogButton> answers)
    {
        FAnswers = std::move(answers);
        Dialogs.clear();
        Asked.clear();
        AskedTexts.clear();
        return *this;
    }

    TDialogButton Present(TCustomDialogForm& dialog) override
    {
        Dialogs.append({dialog.Text(), dialog.IconType(), dialog.Buttons()});
        if (OnPresent)
            OnPresent(Dialogs.last());
        if (FAnswers.isEmpty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.Text().toStdString();
            return dialog.DefaultButton();
        }
        return FAnswers.takeFirst();
    }

    QString AskFileName(QWidget*, bool save, const QString& proposed, const QString&) override
    {
        Asked.append({save, proposed});
        if (FileNames.isEmpty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        return FileNames.takeFirst();
    }

    QString AskText(QWidget*, const QString& label, const QString& proposed, const QStringList& items) override
    {
        AskedTexts.append({label, proposed, items});
        if (Texts.isEmpty()) {
            ADD_FAILURE() << "unexpected text question: " << label.toStdString();
            return {};
        }
        return Texts.takeFirst();
    }

    QList<Shown> Dialogs;
    // The text questions' answers, and what they were asked (label, text proposed, items).
    QStringList Texts;
    struct AskedText
    {
        QString Label, Proposed;
        QStringList Items;
    };
    QList<AskedText> AskedTexts;
    // Looks at the window while a dialog is up, before it is answered.
    std::function<void(const Shown&)> OnPresent;
    // The file dialogs' answers, and what they were asked (save or open, the name proposed).
    QStringList FileNames;
    QList<std::pair<bool, QString>> Asked;

private:
    QList<TDialogButton> FAnswers;
};
