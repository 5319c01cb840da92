#pragma once
#include "core/model/device.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolButton;
class QVBoxLayout;
class TActionStateController;
class TUserQuestions;
class TAppSettings;
struct TGuiState;

// What every function frame of one host shares: the application's settings, the owner of the
// actions' state and the selected device. The device is held, so a detection that replaces it
// while a frame shows it leaves the frame with a device that lives on, only without a port.
struct TSFShared
{
    TAppSettings& Settings;
    TActionStateController& Actions;
    TUserQuestions& Questions;
    std::shared_ptr<TDevice> Device;
};

// The base of the special function frames: the function record the frame serves, its filling for
// the selected device, and the common enabling rule of its bus actions.
class TSF_CommonFrame : public QWidget
{
    Q_OBJECT
public:
    TSF_CommonFrame(TSFShared& shared, QWidget* parent = nullptr);

    const TDevFunction& DevFunction() const { return FDevFunction; }
    virtual void SetDevFunction(const TDevFunction& function);
    // Fills the frame for the selected device.
    virtual void InitializeFrame() = 0;
    std::shared_ptr<TDevice> Device() const { return FShared.Device; }

    // The common rule: a device is selected, it has a port, and no worker holds that port.
    bool ComPortActive(const TGuiState& state) const;
    // Sets the enabled state of the frame's bus actions; derived frames put their own conditions
    // in front of the common rule. Runs whenever the actions' state or the device changes.
    virtual void actComPortActiveUpdate(const TGuiState& state) = 0;
    void UpdateActions();

protected:
    QAction* AddAction(const char* name, const QString& text, const QString& hint);
    // A push button that shows the action: its text, hint and enabled state.
    static QToolButton* ActionButton(const char* name, QAction* action);
    // The device to send to: the selected one when it has a port that no worker holds.
    std::shared_ptr<TDevice> FreeDevice() const;
    // How the frame's last command ended, red when it failed; empty until one ended.
    void ShowResult(bool done, const QString& text);
    void ClearResult();
    // Work on the port ends before the next command starts: the registry announces the free port
    // after the end handler, so a follow-up is queued behind it.
    void AfterWorker(std::function<void()> next);

    TSFShared& FShared;
    QWidget* FMain;
    QVBoxLayout* FMainLayout;
    QLabel* FResult;

private:
    TDevFunction FDevFunction;
};
