#pragma once
// Answers the tools' questions from a script and keeps what they asked. A question beyond the
// script fails the test and gets its default; a question the user silenced in the script's run
// is not asked again, as in the window.
#include "core/app/userquestions.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

class ScriptedQuestions : public TUserQuestions
{
public:
    explicit ScriptedQuestions(QList<TDialogButton> answers = {}) : FAnswers(std::move(answers)) {}

    TDialogButton Ask(const TUserQuestion& question) override
    {
        if (FSilenced.contains(question.Name))
            return FLast.value(question.Name);
        Asked.append(question);
        if (OnAsk)
            OnAsk(question);
        if (FAnswers.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << question.Html.toStdString();
            return question.Default;
        }
        const TDialogButton answer = FAnswers.takeFirst();
        if (!question.SilenceText.isEmpty() && question.SilenceChecked) {
            FSilenced.insert(question.Name);
            FLast.insert(question.Name, answer);
        }
        return answer;
    }

    // New answers; what was asked before is forgotten.
    void Script(QList<TDialogButton> answers)
    {
        FAnswers = std::move(answers);
        Asked.clear();
    }

    QString AskFileName(bool save, const QString& proposed, const QString&) override
    {
        AskedFiles.append({save, proposed});
        if (FileNames.isEmpty()) {
            ADD_FAILURE() << "unexpected file question";
            return {};
        }
        return FileNames.takeFirst();
    }

    QList<TUserQuestion> Asked;
    // Looks at the program while a question is asked, before it is answered.
    std::function<void(const TUserQuestion&)> OnAsk;
    // The file questions' answers, and what they were asked (save or open, the name proposed).
    QStringList FileNames;
    QList<std::pair<bool, QString>> AskedFiles;

private:
    QList<TDialogButton> FAnswers;
    QSet<QString> FSilenced;
    QHash<QString, TDialogButton> FLast;
};
