#pragma once
class QApplication;

// The program from start to end: installs the window's log, progress view and questions, loads
// the settings, shows the main window and runs until it closes (which saves the settings).
// Returns the process's exit code.
int RunQuillon(QApplication& app);
