#pragma once
// The two things the firmware update worker asks its user. The GUI answers with message boxes,
// the command line on the terminal; the worker asks on the GUI thread and waits for the answer.
#include <QString>

class TFirmwareQuestions
{
public:
    virtual ~TFirmwareQuestions() = default;
    // The device did not take the restart request: true when the user restarts it by hand.
    virtual bool AskManualRestart(const QString& text) = 0;
    // The update failed or was refused; text says why (a loader's error ends with its code).
    virtual void ShowUploadError(const QString& text) = 0;
};

// nullptr: nobody to ask; the worker then takes "No" for an answer and shows nothing.
void InstallFirmwareQuestions(TFirmwareQuestions* questions);
TFirmwareQuestions* InstalledFirmwareQuestions();
