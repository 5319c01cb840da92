#pragma once
// The register page's tool on the device that --port and --addr name, driven as the window
// drives it, its questions answered on the terminal.
#include "cliquestions.h"
#include "core/workers/portactivity.h"
#include "core/workspace/registerpagetool.h"

class TDevice;

class TCliPage
{
public:
    // The device, one of its line's, is shown without a read; yes answers the questions with yes
    // (--yes).
    TCliPage(TDevice& device, bool yes);
    TRegisterPageTool& Tool() { return FTool; }
    TCliQuestions& Questions() { return FQuestions; }
    // Runs until the page's work and what follows it have ended, with the workers' progress on
    // the terminal; Ctrl+C stops the workers.
    void Wait();

private:
    TPortActivity FPorts;
    TCliQuestions FQuestions;
    TRegisterPageTool FTool;
};
