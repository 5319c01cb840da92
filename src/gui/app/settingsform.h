#pragma once
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class TAppSettings;
class TComPorts;
class TComPortItem;

// The settings dialog: communication settings of each port, the network lines, device detection,
// register display, template options and the web addresses. It edits a working copy of the port
// list and changes the settings object only on OK.
class TSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingsForm(TAppSettings& settings, QWidget* parent = nullptr);
    ~TSettingsForm() override;

    // Fills the dialog from the settings and the ports that exist now, then shows it modally;
    // with a line's number, at that line's settings.
    int Execute(int lineNumber = 0);
    // The filling step of Execute, on its own for tests that drive the controls.
    void Prepare(int lineNumber = 0);
    // Set by OK when a register display option changed.
    bool RefreshRegisters() const { return FRefreshRegisters; }
    bool RefreshDevices() const { return FRefreshDevices; }
    // The working copy while the dialog is shown.
    TComPorts* FormComPorts() const { return FFormComPorts.get(); }

    void accept() override;
    void done(int result) override;

private:
    void BuildCommunicationPage(QWidget* page);
    void BuildDetectionPage(QWidget* page);
    void BuildAppearancePage(QWidget* page);
    void BuildTemplatesPage(QWidget* page);
    void BuildNetworkPage(QWidget* page);
    void BuildWebPage(QWidget* page);
    void ShowPage(int index);
    // The page and the row of the line with that number, when the working copy has it.
    void SelectLine(int lineNumber);
    // The selected line's port in the working copy; nullptr when none is selected.
    TComPortItem* SelectedPort() const;
    void ShowSelectedPort();
    void PortChecked(QListWidgetItem* item);
    // The network lines follow the serial ports in the working copy.
    int SerialCount() const;
    TComPortItem* SelectedLine() const;
    void FillLines(int select);
    void ShowSelectedLine();
    void AddLine();
    void RemoveLine();
    // The address typed becomes the selected line's when it is one; else the reason is shown.
    void LineAddressEdited();

    TAppSettings& FSettings;
    std::unique_ptr<TComPorts> FFormComPorts;
    bool FRefreshRegisters = false;
    bool FRefreshDevices = false;
    bool FFilling = false; // controls are being filled: their changes are not edits

    QTreeWidget* FPageTree;
    QStackedWidget* FPages;
    QGroupBox* FPortsGroup;
    QListWidget* FPorts;
    QStackedWidget* FPortPanels;
    QComboBox* FBaudrate;
    QSpinBox* FTimeout;
    QSpinBox* FRepeats;
    QComboBox* FDataFormat;
    QSpinBox* FAddrFrom;
    QSpinBox* FAddrTo;
    QGroupBox* FAccelerate;
    QSpinBox* FQDDTimeout;
    QCheckBox* FPreventNewComPorts;
    QCheckBox* FShowRegNumbers;
    QCheckBox* FShowReadOnlyRegs;
    QSpinBox* FWatchHistoryRows;
    QCheckBox* FAddDate;
    QListWidget* FLines;
    QPushButton* FRemoveLine;
    QWidget* FLineSettings;
    QComboBox* FLineKind;
    QLineEdit* FLineAddress;
    QLabel* FLineProblem;
    QSpinBox* FLineTimeout;
    QSpinBox* FConnectTimeout;
    QSpinBox* FLineRepeats;
    QLineEdit* FRelatedSite;
    QLineEdit* FMakerPage;
};
