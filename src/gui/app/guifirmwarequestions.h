#pragma once
#include "specialfunctions/firmwarequestions.h"

// The firmware update's questions as the program's dialogs.
class TGuiFirmwareQuestions : public TFirmwareQuestions
{
public:
    bool AskManualRestart(const QString& text) override;
    void ShowUploadError(const QString& text) override;
};
