#pragma once
// How the program's tools ask the user: the window puts the questions before the user in its
// dialogs, the tests answer them from a script.
#include "core/base/dialogkinds.h"

#include <QString>

struct TUserQuestion
{
    // Names a question that the user can silence for the rest of the run.
    QString Name{};
    TDialogIcon Icon = diNone;
    TDialogButtons Buttons{dbOK};
    TDialogButton Default = dbOK;
    QString Html{};
    // The text of the box that silences it; empty: asked every time.
    QString SilenceText{};
    bool SilenceChecked = false;
    // The dialog's title; empty: the program's.
    QString Caption{};
};

class TUserQuestions
{
public:
    virtual ~TUserQuestions() = default;
    // The user's answer; a question the user has silenced gets the answer given last.
    virtual TDialogButton Ask(const TUserQuestion& question) = 0;
    // The file to open (an existing one) or to save to (asking before replacing one); empty when
    // the user cancels.
    virtual QString AskFileName(bool save, const QString& proposed, const QString& filter) = 0;

    // A message with only OK.
    void Tell(const QString& html, TDialogIcon icon) { Ask({.Icon = icon, .Html = html}); }
};

// A plain text (with CR LF line breaks) as a question's HTML.
QString PlainTextHtml(const QString& text);
