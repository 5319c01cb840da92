#pragma once
#include "core/base/dialogkinds.h"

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
class TCompareFrame;
class TComPortItem;
class TDevice;
class TRegister;
class TRegisterFilter;
class TRegisterModel;
class TRegisterPageTool;
class TRegisterView;
class TUserQuestions;
class TValueDelegate;
struct TGuiState;

// The "Registers" page of the workspace: the selected device's registers in a grid with their
// filter and views, the register details, and the commands that read, write, undo and keep them
// in templates, carried out by the register page tool.
class TRegistersFrame : public QWidget
{
    Q_OBJECT
public:
    TRegistersFrame(TAppSettings& settings, TActionStateController& actions,
                    TUserQuestions& questions, QWidget* parent = nullptr);
    ~TRegistersFrame() override;

    // The device whose registers the page shows: filled from values read before, or read now.
    void ShowDevice(const std::shared_ptr<TDevice>& device);
    void ClearDevice();
    // The "Register" column follows the setting.
    void SetShowRegNumbers(bool show);
    // Fills the grid again (view or display settings changed).
    void InitRegsOfFocusedDev();

    void ReadDevice();
    // Writes the shown device's edited values, as the Write command does.
    void WriteDevice();
    // Loads the template file into the shown device, after reading it when it was not read yet
    // (its backup holds what it had).
    void LoadTemplate(const QString& file);
    std::shared_ptr<TDevice> Device() const;

    TRegisterModel* Model() const { return FModel; }

signals:
    // A worker's results changed the device's address or identification.
    void DeviceChanged(TDevice* device);
    // The port follows a new baud rate.
    void PortChanged(TComPortItem* port);
    void StatusMessage(const QString& text);
    // The user wants the live values of the selected registers.
    void WatchRequested(const std::shared_ptr<TDevice>& device, const std::vector<TRegister*>& regs);
    // The user wants the device's registers as raw numbers, from the focused register on.
    void RawRegistersRequested(const std::shared_ptr<TDevice>& device, int start);

private:
    std::vector<TRegister*> SelectedRegisters() const;
    QWidget* CreateHeader();
    QWidget* CreateDetails();
    QAction* AddAction(const char* name, const QString& text, const QString& hint, int icon,
                       const QKeySequence& shortcut = {});
    void StateChanged(const TGuiState& state);
    void FocusChanged(const QModelIndex& current);
    void ValuesChanged(bool registersNew);
    // The grid's editor is closed: kept, or given up.
    void EndEdit();
    void CancelEdit();
    void ShowFilterInfo();

    TAppSettings& FSettings;
    TActionStateController& FActions;
    TRegisterPageTool* FTool;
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
    QAction* FWatch;
    QAction* FRawRegisters;
    QAction* FCompare;
    TCompareFrame* FCompareFrame;
};
