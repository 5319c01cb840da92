#pragma once
#include "workers/detectdevices.h"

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
class TAppSettings;
class TComPortItem;
class TDetectInfoPanel;
class TDevice;
class TDeviceTreeModel;
class TRegistersFrame;
class TRelatedProductsFrame;
struct TGuiState;

// The configuration workspace: the device tree with detection at the left, and the selected
// device's pages (registers, special functions) at the right.
class TRegistersTreeFrame : public QWidget
{
    Q_OBJECT
public:
    TRegistersTreeFrame(TAppSettings& settings, TActionStateController& actions,
                        QWidget* parent = nullptr);
    ~TRegistersTreeFrame() override;

    // Rebuilds the tree from the settings' active ports.
    void InitComPorts();
    // Empties the tree (before the port list changes under it).
    void ClearTree();
    // The address range label and "Accelerate detection" from the settings.
    void SetGUIElementsFromSettings();

    // The selected device, or none.
    std::shared_ptr<TDevice> SelectedDevice() const { return FSelected; }
    QTreeView* DevicesTree() const { return FTree; }
    TDeviceTreeModel* DevicesModel() const { return FModel; }
    QWidget* RegistersTab() const { return FRegistersTab; }
    TRegistersFrame* Registers() const { return FRegisters; }
    TRelatedProductsFrame* RelatedProducts() const { return FRelated; }
    QWidget* SpecialFunctionsTab() const { return FSpecialFunctionsTab; }
    QAction* DetectAllAction() const { return FDetectAll; }
    QAction* DetectComAction() const { return FDetectCom; }

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A device was selected and its identification is settled: its pages show it.
    void DeviceShown(std::shared_ptr<TDevice> device);
    // A port or nothing was selected: the pages show no device.
    void DeviceCleared();
    // A short message for the status bar.
    void StatusMessage(const QString& text);

private:
    QWidget* CreateDevicesPanel();
    QWidget* CreateDeviceSettingsPanel();
    void CurrentChanged(const QModelIndex& current);
    void SelectDevice(const std::shared_ptr<TDevice>& device);
    void StartIdentification(const std::shared_ptr<TDevice>& device);
    void ShowDevice(const std::shared_ptr<TDevice>& device);
    void ShowNoDevice();
    void DoubleClicked(const QModelIndex& index);
    void ContextMenu(const QPoint& pos);
    void PortFreed(int comNumber);
    void StateChanged(const TGuiState& state);

    void actDetectAllExecute();
    void actDetectComExecute();
    void StartDetection(TComPortItem& port, TDetectMode mode);
    void DetectThrTerminate(TMBDetectDevicesThr& worker);
    // True when the port's worker may write the device's identification or registers.
    bool WorkerTouches(int comNumber, const TDevice* device) const;
    QString DescriptionHtml(const TDevice& device) const;

    TAppSettings& FSettings;
    TActionStateController& FActions;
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
    QMenu* FComMenu = nullptr;
    int FMenuComNumber = 0;
    std::shared_ptr<TDevice> FSelected;
    // Identification waits for the port of the selected device to become free.
    bool FIdentifyWhenFree = false;
    bool FCheckingPorts = false; // "Detect all" waits for the list of ports
};
