#pragma once
#include "core/app/userquestions.h"

// The tools' questions on the terminal: asked on standard error and answered from standard
// input (no answer is no), or all answered yes when the user said so with --yes.
class TCliQuestions : public TUserQuestions
{
public:
    explicit TCliQuestions(bool yesToAll) : FYesToAll(yesToAll) {}
    TDialogButton Ask(const TUserQuestion& question) override;
    QString AskFileName(bool save, const QString& proposed, const QString& filter) override;

private:
    bool FYesToAll;
};
