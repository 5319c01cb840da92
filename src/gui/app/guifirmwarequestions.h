/*
 * Adapts the update's question interface to a TUserQuestions held by reference, which must
 * therefore outlive this object.
 */
#pragma once
#include "core/specialfunctions/firmwarequestions.h"

class TUserQuestions;

// The firmware update's questions as the program's dialogs.
class TGuiFirmwareQuestions : public TFirmwareQuestions
{
public:
    explicit TGuiFirmwareQuestions(TUserQuestions& questions) : FQuestions(questions) {}
    bool AskManualRestart(const QString& text) override;
    void ShowUploadError(const QString& text) override;

private:
    TUserQuestions& FQuestions;
};
