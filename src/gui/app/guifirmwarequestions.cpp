/*
 * Puts the firmware update's plain texts before the user as HTML dialogs.
 */
#include "gui/app/guifirmwarequestions.h"
#include "core/app/userquestions.h"

bool TGuiFirmwareQuestions::AskManualRestart(const QString& text)
{
    // Only Yes gives true; No is the default, and every other answer counts as No.
    return FQuestions.Ask({.Icon = diQuestion,
                           .Buttons = {dbYes, dbNo},
                           .Default = dbNo,
                           .Html = PlainTextHtml(text)}) == dbYes;
}

void TGuiFirmwareQuestions::ShowUploadError(const QString& text)
{
    FQuestions.Tell(PlainTextHtml(text), diError);
}
