#pragma once
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTreeView;
class TActionStateController;
class TAddDeviceForm;
class TAppSettings;
class TComPortItem;
class TDetectInfoPanel;
class TDetectionTool;
class TDiagnosticsTool;
class TDevice;
class TDeviceTreeModel;
class TRawRegistersForm;
class TRegistersFrame;
class TRelatedProductsFrame;
class TSweepForm;
class TUserQuestions;
struct TGuiState;

// The configuration workspace: the device tree with detection at the left, and the selected
// device's pages (registers, special functions) at the right. The detection tool does the work
// behind the tree.
class TRegistersTreeFrame : public QWidget
{
    Q_OBJECT
public:
    TRegistersTreeFrame(TAppSettings& settings, TActionStateController& actions,
                        TUserQuestions& questions, QWidget* parent = nullptr);
    ~TRegistersTreeFrame() override;

    // Rebuilds the tree from the settings' active ports.
    void InitComPorts();
    // Empties the tree (before the port list changes under it).
    void ClearTree();
    // The address range label and "Accelerate detection" from the settings.
    void SetGUIElementsFromSettings();

    // The selected device, or none.
    std::shared_ptr<TDevice> SelectedDevice() const { return FSelected; }
    // Selects (and so shows) the device at the address of the port's node; false when none.
    bool SelectDeviceAt(int comNumber, int address);
    TDetectInfoPanel* InfoPanel() const { return FInfo; }
    QTreeView* DevicesTree() const { return FTree; }
    TDeviceTreeModel* DevicesModel() const { return FModel; }
    TRegistersFrame* Registers() const { return FRegisters; }
    TRelatedProductsFrame* RelatedProducts() const { return FRelated; }
    // "Add device..." of the port: its dialog, open; none for a port that is gone.
    TAddDeviceForm* OpenAddDevice(int comNumber);
    // "Search all line settings..." of the port: its window, open.
    TSweepForm* OpenSweep(int comNumber);
    // "Raw registers...": the view of a device's registers as numbers, open.
    TRawRegistersForm* OpenRawRegisters(int comNumber, int address, int start = 0);

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A device was selected and its identification is settled: its pages show it.
    void DeviceShown(std::shared_ptr<TDevice> device);
    // A port or nothing was selected: the pages show no device.
    void DeviceCleared();
    // A short message for the status bar.
    void StatusMessage(const QString& text);
    // "Settings..." of a line's menu: the settings dialog at that line.
    void LineSettingsRequested(int comNumber);

private:
    QWidget* CreateDevicesPanel();
    QWidget* CreateDeviceSettingsPanel();
    void ConnectTool();
    void ConnectDiagnostics();
    // "Line health" asks when a device is selected, its line is free and no question runs.
    void UpdateDiagnosticsState();
    void CurrentChanged(const QModelIndex& current);
    void SelectDevice(const std::shared_ptr<TDevice>& device);
    void ShowDevice(const std::shared_ptr<TDevice>& device);
    void ShowNoDevice();
    void ScanStarting(TComPortItem& port);
    // The device shown is let go: the port's node is selected instead.
    void SelectPort(int comNumber);
    void DeviceUpdated(TDevice* device);
    void ContextMenu(const QPoint& pos);
    void StateChanged(const TGuiState& state);
    QString DescriptionHtml(const TDevice& device) const;

    TAppSettings& FSettings;
    TActionStateController& FActions;
    TUserQuestions& FQuestions;
    TDetectionTool* FTool;
    TDiagnosticsTool* FDiagnostics;
    TDeviceTreeModel* FModel;
    QSplitter* FSplitter;
    bool FSplitterPlaced = false;
    QTreeView* FTree = nullptr;
    QCheckBox* FAccelerate = nullptr;
    QCheckBox* FReaddressing = nullptr;
    QLabel* FAddresses = nullptr;
    QLabel* FDescription = nullptr;
    TDetectInfoPanel* FInfo = nullptr;
    QStackedWidget* FSettingsPages = nullptr;
    QTabWidget* FPages = nullptr;
    QWidget* FRegistersTab = nullptr;
    TRegistersFrame* FRegisters = nullptr;
    TRelatedProductsFrame* FRelated = nullptr;
    QWidget* FSpecialFunctionsTab = nullptr;
    QAction* FDetectAll;
    QAction* FDetectCom;
    QAction* FSweepCom;
    QAction* FApplyTemplate;
    QAction* FAddDevice;
    QAction* FComSettings;
    QAction* FRawRegistersCom;
    QAction* FRawRegistersDevice;
    // The device menu's own commands; those of the register page act on the device it shows.
    QAction* FReidentify;
    QAction* FRename;
    QAction* FRemoveDevice;
    std::vector<std::pair<QAction*, QString>> FPageCommands; // menu action, page action's name
    std::shared_ptr<TDevice> FMenuDevice;
    QMenu* FComMenu = nullptr;
    QMenu* FDeviceMenu = nullptr;
    int FMenuComNumber = 0;
    int FMenuAddress = 0;
    std::shared_ptr<TDevice> FSelected;
};
