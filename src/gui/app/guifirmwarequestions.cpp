#include "app/guifirmwarequestions.h"
#include "auxwindows/customdialogform.h"

bool TGuiFirmwareQuestions::AskManualRestart(const QString& text)
{
    return ShowDialog(nullptr, PlainTextHtml(text), diQuestion, {dbYes, dbNo}, dbNo) == dbYes;
}

void TGuiFirmwareQuestions::ShowUploadError(const QString& text)
{
    ShowDialog(nullptr, PlainTextHtml(text), diError);
}
