/*
 * Checks the message dialog and the questions asked through it. The dialog tests run the real
 * form, and where it is modal, key presses are scheduled beforehand and delivered while RunModal
 * blocks. The question test shows no window: a scripted presenter hands out prepared answers in
 * order and records each dialog it was asked for.
 */
#include "gui/auxwindows/customdialogform.h"
#include "modaldriver.h"
#include "gui/app/dialogquestions.h"
#include "scriptedpresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace {
struct KeyCase
{
    TDialogButtons Buttons;
    TDialogButton Default;
    QList<Qt::Key> Keys; // pressed in turn while the dialog is open
    TDialogButton Answer;
};

// Presses the keys on the modal dialog, one per round of the event loop, and notes which widget
// had the focus when the dialog came up.
void pressKeysLater(QList<Qt::Key> keys, QString* focused)
{
    // The lambda owns its copy of the keys and takes one per call, returning true once none is
    // left. The list must therefore not start empty, and the last key has to close the dialog. The
    // focus is noted on the first call only, before a key can move it, and the string behind the
    // pointer must outlive the dialog.
    DriveModal([keys, focused, first = true](QWidget* modal) mutable {
        if (std::exchange(first, false) && modal->focusWidget())
            *focused = modal->focusWidget()->objectName();
        QTest::keyClick(modal, keys.takeFirst());
        return keys.isEmpty();
    });
}
} // namespace

TEST(CustomDialog, TheDefaultButtonHasTheFocusAndEnterAndEscapeAnswerAsTheButtonsSay)
{
    const QList<KeyCase> cases{
        {{dbYes, dbNo}, dbNo, {Qt::Key_Return}, dbNo},
        {{dbYes, dbNo}, dbYes, {Qt::Key_Enter}, dbYes},
        {{dbOK, dbCancel}, dbOK, {Qt::Key_Escape}, dbCancel},
        // Without Cancel, Escape does nothing: the dialog waits for a button.
        {{dbOK}, dbOK, {Qt::Key_Escape, Qt::Key_Return}, dbOK},
        {{dbAbort, dbRetry, dbCancel}, dbRetry, {Qt::Key_Return}, dbRetry},
    };
    for (const KeyCase& c : cases) {
        TCustomDialogForm dialog;
        dialog.SetText(QStringLiteral("Write the registers?"));
        dialog.SetButtons(c.Buttons);
        dialog.SetDefaultButton(c.Default);
        QString focused;
        // Scheduled before RunModal, which does not return until the dialog is answered.
        pressKeysLater(c.Keys, &focused);
        EXPECT_EQ(dialog.RunModal(), c.Answer) << "default " << c.Default;
        EXPECT_EQ(focused.toStdString(), dialog.Button(c.Default)->objectName().toStdString());
    }
}

TEST(CustomDialog, ShowsExactlyTheButtonsOfTheSetAndLeavesThemAloneForTheSameSet)
{
    TCustomDialogForm dialog;
    dialog.SetButtons({dbYes, dbNo});
    // Counts through the enum from dbOK to dbCancel. The dialog is never shown here, so
    // isVisible() would be false for each button; isHidden() tells what was set on the button
    // itself.
    for (int b = dbOK; b <= dbCancel; ++b)
        EXPECT_EQ(!dialog.Button(TDialogButton(b))->isHidden(), b == dbYes || b == dbNo) << b;

    // Hiding the button by hand leaves a mark: had the second call with the same set gone through
    // the buttons, Yes would be showing again.
    dialog.Button(dbYes)->hide();
    dialog.SetButtons({dbYes, dbNo});
    EXPECT_TRUE(dialog.Button(dbYes)->isHidden()) << "the same set must not touch the buttons";
    dialog.SetButtons({dbYes});
    EXPECT_FALSE(dialog.Button(dbYes)->isHidden());
    EXPECT_TRUE(dialog.Button(dbNo)->isHidden());
}

TEST(DialogQuestions, ASilencedQuestionIsShownOnceAndThenAnsweredAsBefore)
{
    // Careful uses up the first dbNo, Again takes dbYes and dbNo, and Tell takes dbOK. The
    // repeated Careful takes none, which keeps the rest in step.
    ScriptedPresenter presenter({dbNo, dbYes, dbNo, dbOK});
    TDialogQuestions questions(nullptr, presenter);
    TUserQuestion careful{.Name = QStringLiteral("Careful"),
                          .Icon = diWarning,
                          .Buttons = {dbYes, dbNo},
                          .Default = dbYes,
                          .Html = QStringLiteral("<b>Careful</b><br>now"),
                          .SilenceText = QStringLiteral("Don't ask again"),
                          .SilenceChecked = true};
    // The box checked from the start silences it only once it was shown.
    EXPECT_EQ(questions.Ask(careful), dbNo);
    // The default is dbYes, so dbNo here can only be the remembered answer.
    EXPECT_EQ(questions.Ask(careful), dbNo);
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_EQ(presenter.Dialogs[0].Icon, diWarning);
    EXPECT_EQ(presenter.Dialogs[0].Text, careful.Html);
    EXPECT_EQ(presenter.Dialogs[0].Buttons, careful.Buttons);

    // Unchecked, or without a box, it asks every time.
    TUserQuestion again = careful;
    again.Name = QStringLiteral("Again");
    again.SilenceChecked = false;
    EXPECT_EQ(questions.Ask(again), dbYes);
    EXPECT_EQ(questions.Ask(again), dbNo);
    questions.Tell(QStringLiteral("Done"), diInformation);
    // One dialog for Careful, two for Again and one for Tell.
    ASSERT_EQ(presenter.Dialogs.size(), 4);
    EXPECT_EQ(presenter.Dialogs[3].Buttons, TDialogButtons{dbOK});
}

TEST(CustomDialog, PlainTextsKeepTheirLineBreaksAndShowMarkupAsText)
{
    // "\r\n" must give a single <br>, just as the lone "\n" does.
    EXPECT_EQ(PlainTextHtml(QStringLiteral("a<b\r\nc\nd")), QStringLiteral("a&lt;b<br>c<br>d"));
}
