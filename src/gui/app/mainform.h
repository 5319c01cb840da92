#pragma once
#include <QMainWindow>
#include <memory>

class QAction;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TAppSettings;
class TComPorts;
class TDialogPresenter;
class TDialogQuestions;
class TEventsLogFrame;
class TGuiEventLog;
class TSettingsForm;
class TTrafficFrame;
class TTrafficModel;
class TActionStateController;
class TMBThreads;
class TRegistersTreeFrame;
class TWatchFrame;

// The main window: menus, the page that hosts the configuration workspace, the event log at the
// bottom and a status bar with the log's button. Closing it stops the workers and saves the
// settings.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    // How long closing waits for the workers to stop.
    static constexpr int StopWorkersMs = 60000;

    // Every question of the window goes before the user through the presenter.
    TMainForm(TAppSettings& settings, TGuiEventLog& log, TDialogPresenter& presenter,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Shows or hides the panels below the workspace, the event log and the traffic (and the
    // splitter above them); showing brings the event log to the front.
    void SetLogVisible(bool visible);
    bool LogVisible() const;
    // The "Registers" page that the workspace fills.
    QWidget* RegistersPage() const { return FRegistersPage; }
    TEventsLogFrame* LogFrame() const { return FLogFrame; }
    // The traffic panel, made when it is first shown: until then, the frames gather in its model
    // only, and the accessibility tree is spared a table of thousands of cells nobody looks at.
    TTrafficFrame* TrafficFrame();
    TTrafficModel* TrafficModel() const { return FTrafficModel; }
    QMenu* SkinMenu() const { return FSkinMenu; }
    TSettingsForm* SettingsForm() const { return FSettingsForm; }
    TRegistersTreeFrame* Workspace() const { return FWorkspace; }
    TActionStateController* Actions() const { return FActions; }
    // The live values pane, docked beside the workspace.
    TWatchFrame* Watch() const { return FWatch; }
    // A template opened from outside (the command line, a double click on a .qtf file): its
    // values go into the known device of its type, which is selected (read first when it was
    // not); without one, the user is told which device it is for.
    void OpenTemplateFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Edited values not yet written: asks whether to write or discard them. False: stay open.
    bool ConfirmUnwrittenEdits();

    QAction* AddAction(QMenu* menu, const QString& name, const QString& text);
    // With a line's number the dialog opens at that line's settings.
    void actSettingsExecute(int lineNumber = 0);
    // File > Commissioning report...: the lines with devices, to the file the user names.
    void SaveReport();
    void SetGUIElementsFromSettings();

    TAppSettings& FSettings;
    std::unique_ptr<TDialogQuestions> FQuestions;
    QStackedWidget* FPages;
    QSplitter* FSplitter;
    QWidget* FRegistersPage;
    QTabWidget* FBottom; // the event log and the traffic
    TEventsLogFrame* FLogFrame;
    TTrafficModel* FTrafficModel;
    QWidget* FTrafficPage;
    TTrafficFrame* FTrafficFrame = nullptr;
    QMenu* FSkinMenu;
    QToolButton* FLogButton;
    TSettingsForm* FSettingsForm;
    TActionStateController* FActions;
    TRegistersTreeFrame* FWorkspace;
    TWatchFrame* FWatch;
};

// True while a firmware update runs on one of the ports: stopping it would leave the device
// without firmware.
bool FirmwareUpdateRunning(const TComPorts& ports, TMBThreads& workers);
