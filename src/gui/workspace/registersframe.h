#pragma once
#include "base/dialogkinds.h"

#include <QKeySequence>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeView;
class TActionStateController;
class TAppSettings;
class TCustomDialogForm;
class TComPortItem;
class TDevice;
class TMBDeviceThr;
class TModbusThr;
class TRegister;
class TRegisterFilter;
class TRegisterModel;
class TRegisterView;
class TValueDelegate;
struct TGuiState;

// The "Registers" page of the workspace: the selected device's registers in a grid with their
// filter and views, the register details, and the commands that read, write, undo and keep them
// in templates.
class TRegistersFrame : public QWidget
{
    Q_OBJECT
public:
    TRegistersFrame(TAppSettings& settings, TActionStateController& actions,
                    QWidget* parent = nullptr);
    ~TRegistersFrame() override;

    // The device whose registers the page shows: filled from values read before, or read now.
    void ShowDevice(const std::shared_ptr<TDevice>& device);
    void ClearDevice();
    // The "Register" column follows the setting.
    void SetShowRegNumbers(bool show);
    // Fills the grid again (view or display settings changed).
    void InitRegsOfFocusedDev();

    void ReadDevice();
    void WriteDevice();
    void OpenTemplate();
    void SaveTemplateAs();
    void UndoAll();

    TRegisterModel* Model() const { return FModel; }
    TRegisterFilter* Filter() const { return FFilter; }
    QTreeView* Grid() const;
    QAction* ReadAction() const { return FRead; }
    QAction* WriteAction() const { return FWrite; }
    QAction* OpenAction() const { return FOpen; }
    QAction* SaveAsAction() const { return FSaveAs; }
    QAction* UndoAction() const { return FUndo; }
    QAction* UndoAllAction() const { return FUndoAll; }
    TCustomDialogForm* WriteWarningDlg() const { return FWriteWarningDlg; }
    TCustomDialogForm* TestWarningDlg() const { return FTestWarningDlg; }
    TCustomDialogForm* BaudQuestionDlg() const { return FBaudQuestionDlg; }

signals:
    // A worker's results changed the device's address or identification.
    void DeviceChanged(TDevice* device);
    // The port follows a new baud rate.
    void PortChanged(TComPortItem* port);
    void StatusMessage(const QString& text);

private:
    QWidget* CreateHeader();
    QWidget* CreateDetails();
    QAction* AddAction(const char* name, const QString& text, const QString& hint, int icon,
                       const QKeySequence& shortcut = {});
    void StateChanged(const TGuiState& state);
    void FocusChanged(const QModelIndex& current);
    void Edited(TRegister* reg);
    void RefreshRows();
    void StartLogicTest(TRegister* reg);
    void DeviceThrTerminate(TMBDeviceThr& worker, const std::shared_ptr<TDevice>& shared);
    // Asks whether the port follows the baud rate a write gave the device, then carries on.
    void AskPortFollowsBaudrate(const std::shared_ptr<TDevice>& device, quint32 newBaudrate);
    void PortFreed(int comNumber);
    int ComNumber() const;
    bool PortBusy() const;
    void ShowFilterInfo();
    // Shown unless it was shown before and its box silences it; the answer, or the last one.
    TDialogButton Ask(TCustomDialogForm* dialog, TDialogButton& lastAnswer);

    TAppSettings& FSettings;
    TActionStateController& FActions;
    TRegisterModel* FModel;
    TRegisterFilter* FFilter;
    TRegisterView* FGrid = nullptr;
    TValueDelegate* FDelegate;
    QLineEdit* FSearch = nullptr;
    QComboBox* FView = nullptr;
    QLabel* FRange = nullptr;
    QLabel* FDescr = nullptr;
    QWidget* FReadProgress = nullptr;
    QWidget* FWriteProgress = nullptr;
    QCheckBox* FChangedOnly = nullptr;
    QCheckBox* FReadAfterWriting = nullptr;
    QMenu* FRegsMenu = nullptr;
    QAction* FRead;
    QAction* FWrite;
    QAction* FOpen;
    QAction* FSaveAs;
    QAction* FUndo;
    QAction* FUndoAll;
    TCustomDialogForm* FTestWarningDlg;
    TCustomDialogForm* FWriteWarningDlg;
    TCustomDialogForm* FBaudQuestionDlg;
    TDialogButton FTestAnswer = dbOK;
    TDialogButton FWriteAnswer = dbOK;
    TDialogButton FBaudAnswer = dbYes;
    // After a write: the full read waits for the port.
    bool FReadWhenFree = false;
    bool FQuestionPending = false; // a question after a worker is yet to be asked
    // A logic test waits for the port.
    TRegister* FPendingTest = nullptr;
};
