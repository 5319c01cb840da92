#pragma once
#include "core/app/userquestions.h"

#include <QHash>

// The tools' questions on the terminal: asked on standard error and answered from standard
// input (no answer is no), or all answered yes when the user said so with --yes.
class TCliQuestions : public TUserQuestions
{
public:
    explicit TCliQuestions(bool yesToAll) : FYesToAll(yesToAll) {}
    TDialogButton Ask(const TUserQuestion& question) override;
    QString AskFileName(bool save, const QString& proposed, const QString& filter) override;
    // The command line has answered the question of that name already: it is neither shown nor
    // asked.
    void Answer(const QString& name, TDialogButton answer) { FAnswered.insert(name, answer); }

private:
    bool FYesToAll;
    QHash<QString, TDialogButton> FAnswered;
};
