/*
 * Joins the device tree, the identification panel and the selected device's pages, and passes work
 * between them and the detection and diagnostics tools. A new current row in the tree runs
 * CurrentChanged and SelectDevice, which hands the device to TDetectionTool; the tool's
 * DeviceReady then leads to ShowDevice, which opens the pages. FSelected is the device on show,
 * while the FMenu fields hold the target of the last context menu. StateChanged sets the commands
 * from the busy ports and from FMenuComNumber, so it has to run again whenever a menu is opened
 * for another row.
 */
#include "gui/devices/registerstreeframe.h"
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/base/boldlabel.h"
#include "gui/base/icons.h"
#include "core/model/device.h"
#include "gui/auxwindows/relatedproductsframe.h"
#include "gui/specialfunctions/specialfunctionsframe.h"
#include "gui/devices/detectinfopanel.h"
#include "core/workspace/detectiontool.h"
#include "core/workspace/diagnosticstool.h"
#include "gui/devices/devicetreemodel.h"
#include "gui/registers/registersframe.h"
#include "gui/devices/scanprogressdelegate.h"
#include "gui/apply/applytemplateform.h"
#include "gui/devices/adddeviceform.h"
#include "gui/raw/rawregistersform.h"
#include "gui/sweep/sweepform.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

TRegistersTreeFrame::TRegistersTreeFrame(TAppSettings& settings, TActionStateController& actions,
                                         TUserQuestions& questions, QWidget* parent)
    : QWidget(parent), FSettings(settings), FActions(actions), FQuestions(questions),
      FTool(new TDetectionTool(settings, actions.Ports(), questions, this)),
      FDiagnostics(new TDiagnosticsTool(settings, actions.Ports(), questions, this)),
      FModel(new TDeviceTreeModel(settings, this))
{
    setObjectName(QStringLiteral("RegistersTreeFrame"));

    FDetectAll = new QAction(tr("Detect all"), this);
    FDetectAll->setObjectName(QStringLiteral("actDetectAll"));
    FDetectAll->setToolTip(tr("Detect devices in all networks"));
    FDetectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    FDetectAll->setShortcutContext(Qt::WindowShortcut);
    // The same call is made while the button says "Stop"; telling a start from a stop is left to
    // the tool. FReaddressing is read when the action runs, which is why it may be created later,
    // in CreateDevicesPanel.
    connect(FDetectAll, &QAction::triggered, this,
            [this] { FTool->DetectAll(FReaddressing->isChecked()); });
    FDetectCom = new QAction(tr("Start detection"), this);
    FDetectCom->setObjectName(QStringLiteral("actDetectCom"));
    FDetectCom->setToolTip(tr("Detect devices in the network"));
    // FMenuComNumber is read when the action runs, so it means the port whose menu was opened
    // last.
    connect(FDetectCom, &QAction::triggered, this,
            [this] { FTool->DetectPort(FMenuComNumber, FReaddressing->isChecked()); });
    FSweepCom = new QAction(tr("Search all line settings…"), this);
    FSweepCom->setObjectName(QStringLiteral("actSweepCom"));
    FSweepCom->setToolTip(tr("Find devices that answer at other baud rates and data formats "
                             "than the port's"));
    connect(FSweepCom, &QAction::triggered, this, [this] { OpenSweep(FMenuComNumber); });
    FApplyTemplate = new QAction(tr("Apply a template to every device of its type…"), this);
    FApplyTemplate->setObjectName(QStringLiteral("actApplyTemplateToAll"));
    connect(FApplyTemplate, &QAction::triggered, this, [this] {
        // Each run opens a new window that deletes itself when closed, so the frame keeps no
        // pointer to it.
        auto* form = new TApplyTemplateForm(FMenuComNumber, FSettings, FActions.Ports(),
                                            FQuestions, this);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    });
    FComSettings = new QAction(tr("Settings…"), this);
    FComSettings->setObjectName(QStringLiteral("actComSettings"));
    FComSettings->setToolTip(tr("The line's communication settings: timeout, repeats, baud rate and data format or connection"));
    connect(FComSettings, &QAction::triggered, this,
            [this] { emit LineSettingsRequested(FMenuComNumber); });
    FAddDevice = new QAction(tr("Add device…"), this);
    FAddDevice->setObjectName(QStringLiteral("actAddDevice"));
    FAddDevice->setToolTip(tr("Place a device of a chosen type at an address without detection"));
    connect(FAddDevice, &QAction::triggered, this, [this] { OpenAddDevice(FMenuComNumber); });
    // A device that detection cannot identify is still read here, at an address the user gives.
    FRawRegistersCom = new QAction(tr("Raw registers…"), this);
    FRawRegistersCom->setObjectName(QStringLiteral("actRawRegistersCom"));
    FRawRegistersCom->setToolTip(tr("Read registers of any device on the line as plain numbers"));
    // A port row names no device, so the view opens at address 1.
    connect(FRawRegistersCom, &QAction::triggered, this,
            [this] { OpenRawRegisters(FMenuComNumber, 1); });
    FRawRegistersDevice = new QAction(tr("Raw registers…"), this);
    FRawRegistersDevice->setObjectName(QStringLiteral("actRawRegistersDevice"));
    FRawRegistersDevice->setToolTip(tr("Read the device's registers as plain numbers"));
    connect(FRawRegistersDevice, &QAction::triggered, this,
            [this] { OpenRawRegisters(FMenuComNumber, FMenuAddress); });
    FReidentify = new QAction(tr("Identify again"), this);
    FReidentify->setObjectName(QStringLiteral("actReidentifyDevice"));
    // FMenuDevice shares ownership, so the object still exists if the tree was rebuilt while the
    // menu was open. It is null after a port's menu.
    connect(FReidentify, &QAction::triggered, this, [this] {
        if (FMenuDevice)
            FTool->Reidentify(FMenuDevice);
    });
    // The name is edited in its cell (also with F2): the tree shows it as it is typed.
    FRename = new QAction(tr("Rename…"), this);
    FRename->setObjectName(QStringLiteral("actRenameDevice"));
    FRename->setToolTip(tr("Give the device a name that tells it apart from others of its type"));
    FRename->setShortcut(QKeySequence(Qt::Key_F2));
    // Works on the tree's current row, which ContextMenu has moved to the clicked one. Whatever
    // column is current, the editor opens in the name's cell; a port row has no device and is
    // passed over.
    connect(FRename, &QAction::triggered, this, [this] {
        const QModelIndex current = FTree->currentIndex();
        if (FModel->GetDeviceOfIndex(current))
            FTree->edit(current.siblingAtColumn(TDeviceTreeModel::colDevice));
    });
    FRemoveDevice = new QAction(tr("Remove device…"), this);
    FRemoveDevice->setObjectName(QStringLiteral("actRemoveDevice"));
    FRemoveDevice->setToolTip(tr("Take the device off the line's list (a scan finds it again if it answers)"));
    connect(FRemoveDevice, &QAction::triggered, this, [this] {
        if (FMenuDevice)
            FTool->RemoveDevice(FMenuDevice);
    });
    // The frame owns the shortcut as well as the button does, so Ctrl+D is tied to the window and
    // not to the focus.
    addAction(FDetectAll);

    // The panels come after the actions, which they place on a button and in the menus, and before
    // the tools are connected, as those connections need the tree's and the panel's widgets.
    FSplitter = new QSplitter(Qt::Horizontal);
    FSplitter->setObjectName(QStringLiteral("splDevices"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(CreateDevicesPanel());
    FSplitter->addWidget(CreateDeviceSettingsPanel());
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSplitter);

    ConnectTool();
    ConnectDiagnostics();
    connect(&FActions, &TActionStateController::StateChanged, this,
            &TRegistersTreeFrame::StateChanged);
    // The signal tells of later changes only, so the present state is applied once by hand. This
    // and the two calls after it write to widgets and therefore need both panels.
    StateChanged(FActions.State());
    SetGUIElementsFromSettings();
    ShowNoDevice();
}

TRegistersTreeFrame::~TRegistersTreeFrame()
{
    // The tree's rows go with the widgets; their selection changes must not reach this frame.
    FTree->selectionModel()->disconnect(this);
    // The model is a child of this frame and is deleted by the base class, after the members of
    // this class are gone. A signal sent then would run a handler that uses them.
    FModel->disconnect(this);
}

void TRegistersTreeFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The device list keeps its width; the registers get the rest of the window.
    if (FSplitterPlaced)
        return;
    // Set on the first showing only, so that widths the user has dragged survive hiding and
    // showing the frame again.
    FSplitterPlaced = true;
    // Once the window has its size.
    QTimer::singleShot(0, this, [this] {
        const int total = FSplitter->width();
        // The list gets a third of the width, but at most 340 pixels: a width of 900 is split into
        // 300 and 600, one of 1500 into 340 and 1160.
        const int devices = qMin(340, total / 3);
        FSplitter->setSizes({devices, total - devices});
    });
}

QWidget* TRegistersTreeFrame::CreateDevicesPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlDevices"));

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("pnlDevHeader"));
    auto* detect = new QToolButton;
    detect->setObjectName(QStringLiteral("btnDetect"));
    detect->setDefaultAction(FDetectAll);
    detect->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FAccelerate = new QCheckBox(tr("Accelerate detection"));
    FAccelerate->setObjectName(QStringLiteral("chbAccelerateDetection"));
    FAccelerate->setToolTip(tr("Speed up devices detection in the scanning mode.\n"
                               "CAUTION:  Some slow devices may not be detectable\n"
                               "or some devices may return errors in this mode\n"
                               "if \"Timeout\" parameter is too low."));
    // Connected to clicked and not to toggled, because setChecked does not emit clicked: loading
    // the box from the settings does not write them back.
    connect(FAccelerate, &QCheckBox::clicked, this,
            [this](bool checked) { FSettings.QuickDevicesDetection = checked; });
    FReaddressing = new QCheckBox(tr("Readdressing mode"));
    FReaddressing->setObjectName(QStringLiteral("chbReaddressingMode"));
    FAddresses = new QLabel;
    FAddresses->setObjectName(QStringLiteral("lblAddresses"));
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    boxes->addWidget(FAccelerate);
    boxes->addWidget(FReaddressing);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(detect);
    headerLayout->addLayout(boxes);
    headerLayout->addStretch(1);
    headerLayout->addWidget(FAddresses, 0, Qt::AlignBottom);

    FTree = new QTreeView;
    FTree->setObjectName(QStringLiteral("vstDevices"));
    FTree->setAccessibleName(tr("Devices"));
    FTree->setModel(FModel);
    FTree->setItemDelegate(new TScanProgressDelegate(FTree));
    FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTree->setUniformRowHeights(true);
    FTree->setIconSize(QSize(16, 16));
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The edit key opens the name's editor; a double click does not, as it is used to identify the
    // device again.
    FTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    FTree->header()->setMinimumSectionSize(40);
    // The columns share the panel's width; a long name is elided rather than scrolled to: the
    // others are as wide as their titles and values need, the device's takes the rest.
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* columns = FTree->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(TDeviceTreeModel::colDevice, QHeaderView::Stretch);
    // The wider of title and sample decides, with an average character and 8 pixels added: a title
    // of 42 pixels, a sample of 21 and a character of 6 give 56. The title is taken from the
    // model, so a longer translation widens its column.
    const auto fit = [columns](int column, const QString& sample) {
        const QFontMetrics metrics = columns->fontMetrics();
        const QString title = columns->model()->headerData(column, Qt::Horizontal).toString();
        columns->resizeSection(column, std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(sample)) +
                                           metrics.averageCharWidth() + 8);
    };
    // 247 is the highest address a Modbus device on a serial line can have.
    fit(TDeviceTreeModel::colAddress, QStringLiteral("247"));
    fit(TDeviceTreeModel::colSerial, QStringLiteral("0021P0457"));
    fit(TDeviceTreeModel::colTag, QStringLiteral("9999"));
    // The selection model is made by setModel, so this has to follow it. Setting another model
    // later would leave the connection on the old selection.
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    // On a port row the lookup gives null, and the tree's own folding is all that happens.
    connect(FTree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const std::shared_ptr<TDevice> device = FModel->GetDeviceOfIndex(index))
            FTool->Reidentify(device);
    });
    connect(FTree, &QWidget::customContextMenuRequested, this, &TRegistersTreeFrame::ContextMenu);
    // A port's row appears expanded.
    connect(FModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // An invalid parent means that ports were added, a valid one that a port got
                // device rows. The second case opens the port again even if the user had folded
                // it.
                if (!parent.isValid())
                    for (int row = first; row <= last; ++row)
                        FTree->expand(FModel->index(row, 0));
                else
                    FTree->expand(parent);
            });
    FComMenu = new QMenu(this);
    FComMenu->setObjectName(QStringLiteral("pmComPort"));
    FComMenu->addAction(FDetectCom);
    FComMenu->addAction(FSweepCom);
    FComMenu->addAction(FApplyTemplate);
    FComMenu->addSeparator();
    FComMenu->addAction(FAddDevice);
    FComMenu->addAction(FRawRegistersCom);
    FComMenu->addSeparator();
    FComMenu->addAction(FComSettings);
    FDeviceMenu = new QMenu(this);
    FDeviceMenu->setObjectName(QStringLiteral("pmDevice"));
    // Read, Save as template and Compare are the register page's, for the device it shows.
    for (const auto& [name, text] : {std::pair{"actRead", tr("Read")},
                                     std::pair{"actSaveAs", tr("Save as template…")},
                                     std::pair{"actCompare", tr("Compare")}}) {
        auto* action = new QAction(text, this);
        // The suffix keeps the menu's entry apart from the page's action it stands for:
        // "actReadDevice" triggers "actRead".
        action->setObjectName(QStringLiteral("%1Device").arg(QLatin1String(name)));
        const QString pageAction = QLatin1String(name);
        // Everything is checked again at the moment of the click, because the page may have moved
        // to another device or disabled its action since the menu opened.
        connect(action, &QAction::triggered, this, [this, pageAction] {
            if (QAction* page = FRegisters->findChild<QAction*>(pageAction);
                page && FMenuDevice && FRegisters->Device() == FMenuDevice && page->isEnabled())
                page->trigger();
        });
        // ContextMenu goes through these pairs to enable each entry as its page action stands.
        FPageCommands.emplace_back(action, pageAction);
        FDeviceMenu->addAction(action);
    }
    FDeviceMenu->addAction(FReidentify);
    FDeviceMenu->addAction(FRename);
    FDeviceMenu->addSeparator();
    FDeviceMenu->addAction(FRawRegistersDevice);
    FDeviceMenu->addAction(FRemoveDevice);

    FDescription = new QLabel;
    FDescription->setObjectName(QStringLiteral("lblDevDescription"));
    // The label reads its text as HTML, so a device's description has to be escaped before it is
    // set; DescriptionHtml does that.
    FDescription->setTextFormat(Qt::RichText);
    FDescription->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A long description wraps instead of widening the device list.
    FDescription->setWordWrap(true);
    // QLabel emits linkActivated only while openExternalLinks is off, which is its default, so the
    // link is opened here.
    connect(FDescription, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

    FInfo = new TDetectInfoPanel;
    auto* treeAndInfo = new QSplitter(Qt::Vertical);
    treeAndInfo->setObjectName(QStringLiteral("splDetInfo"));
    treeAndInfo->setChildrenCollapsible(false);
    auto* treePart = new QWidget;
    auto* treeLayout = new QVBoxLayout(treePart);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(FTree, 1);
    treeLayout->addWidget(FDescription);
    treeAndInfo->addWidget(treePart);
    // Scrolled when the window is low: the tree keeps the height.
    auto* infoScroll = new QScrollArea;
    infoScroll->setWidgetResizable(true);
    infoScroll->setFrameShape(QFrame::NoFrame);
    infoScroll->setWidget(FInfo);
    treeAndInfo->addWidget(infoScroll);
    treeAndInfo->setStretchFactor(0, 1);
    treeAndInfo->setSizes({400, 133});

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 0, 0);
    layout->addWidget(BoldLabel(tr("Devices")));
    layout->addWidget(header);
    layout->addWidget(treeAndInfo, 1);
    return panel;
}

QWidget* TRegistersTreeFrame::CreateDeviceSettingsPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlDeviceSettings"));
    FSettingsPages = new QStackedWidget;
    auto* none = new QLabel(tr("There is no settings for this item."));
    none->setAlignment(Qt::AlignCenter);
    // The note has to be page 0 and the tabs page 1: ShowNoDevice and ShowDevice switch between
    // them by these numbers.
    FSettingsPages->addWidget(none);
    FPages = new QTabWidget;
    FPages->setObjectName(QStringLiteral("pgcDeviceSettings"));
    FRegistersTab = new QWidget;
    FRegistersTab->setObjectName(QStringLiteral("tsRegs"));
    new QVBoxLayout(FRegistersTab);
    FRegistersTab->layout()->setContentsMargins(0, 0, 0, 0);
    FRegisters = new TRegistersFrame(FSettings, FActions, FQuestions);
    FRegistersTab->layout()->addWidget(FRegisters);
    // The pages take up and drop a device through DeviceShown and DeviceCleared. Qt runs slots in
    // the order of connection, so the register page gets the device before the special functions
    // do.
    connect(this, &TRegistersTreeFrame::DeviceShown, FRegisters, &TRegistersFrame::ShowDevice);
    connect(this, &TRegistersTreeFrame::DeviceCleared, FRegisters, &TRegistersFrame::ClearDevice);
    connect(FRegisters, &TRegistersFrame::StatusMessage, this, &TRegistersTreeFrame::StatusMessage);
    connect(FRegisters, &TRegistersFrame::PortChanged, this,
            [this](TComPortItem* port) { FModel->UpdateComNodeData(*port); });
    // Changes made on the page end in the same DeviceUpdated as those the detection tool reports,
    // so the row and the panel are refreshed in one place.
    connect(FRegisters, &TRegistersFrame::DeviceChanged, this, &TRegistersTreeFrame::DeviceUpdated);
    connect(FRegisters, &TRegistersFrame::RawRegistersRequested, this,
            [this](const std::shared_ptr<TDevice>& device, int start) {
                OpenRawRegisters(device->ComNumber(), device->FAddress, start);
            });
    FSpecialFunctionsTab = new QWidget;
    FSpecialFunctionsTab->setObjectName(QStringLiteral("tsSpecialFunctions"));
    new QVBoxLayout(FSpecialFunctionsTab);
    auto* special = new TSpecialFunctionsFrame(FSettings, FActions, FQuestions);
    // Scrolled when the window is low: the tab's height would otherwise set the window's least.
    auto* specialScroll = new QScrollArea;
    specialScroll->setWidgetResizable(true);
    specialScroll->setFrameShape(QFrame::NoFrame);
    specialScroll->setWidget(special);
    FSpecialFunctionsTab->layout()->setContentsMargins(0, 0, 0, 0);
    FSpecialFunctionsTab->layout()->addWidget(specialScroll);
    connect(this, &TRegistersTreeFrame::DeviceShown, special,
            &TSpecialFunctionsFrame::SetDeviceSelected);
    connect(this, &TRegistersTreeFrame::DeviceCleared, special,
            &TSpecialFunctionsFrame::ClearDevice);
    connect(special, &TSpecialFunctionsFrame::ReadDeviceRequested, FRegisters,
            &TRegistersFrame::ReadDevice);
    // One signal is tied to another: the change leaves the register page as its own DeviceChanged
    // and reaches DeviceUpdated through the connection made above.
    connect(special, &TSpecialFunctionsFrame::DeviceChanged, FRegisters,
            &TRegistersFrame::DeviceChanged);
    FPages->addTab(FRegistersTab, SharedIcon(icoRegistersTab), tr("Registers"));
    FPages->addTab(FSpecialFunctionsTab, SharedIcon(icoSpecialFunctionsTab),
                   tr("Special functions"));
    // Tab 1 stays hidden until ShowDevice meets a device that has special functions.
    FPages->setTabVisible(1, false);
    FSettingsPages->addWidget(FPages);
    // The maker's related products, a narrow column at the left of the pages while it has any.
    FRelated = new TRelatedProductsFrame;
    auto* pages = new QHBoxLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(FRelated);
    pages->addWidget(FSettingsPages, 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 4, 0);
    layout->addWidget(BoldLabel(tr("Device settings")));
    layout->addLayout(pages, 1);
    return panel;
}

void TRegistersTreeFrame::InitComPorts()
{
    // The selection goes before the rows do: the model's reset destroys the nodes, and FSelected
    // would otherwise name a device that no longer has a row.
    ShowNoDevice();
    FModel->InitComPorts();
}

void TRegistersTreeFrame::ClearTree()
{
    ShowNoDevice();
    FModel->Clear();
}

void TRegistersTreeFrame::SetGUIElementsFromSettings()
{
    FAddresses->setText(tr("Addresses: %1…%2")
                            .arg(FSettings.DetectAddrFrom.load())
                            .arg(FSettings.DetectAddrTo.load()));
    // Only the box changes here: its handler listens to clicked, which setChecked does not send.
    FAccelerate->setChecked(FSettings.QuickDevicesDetection);
}

void TRegistersTreeFrame::StateChanged(const TGuiState& state)
{
    // "Stop" while workers run; the caption says it, so the button stays a plain push button.
    const bool working = !state.BusyPorts.isEmpty();
    FDetectAll->setText(working ? tr("Stop") : tr("Detect all"));
    // Zero stands for no port, so without a menu target the entry counts as not busy.
    const bool menuPortBusy = FMenuComNumber && state.BusyPorts.contains(FMenuComNumber);
    // The button says "Stop" while any port works, this entry only while its own port does.
    FDetectCom->setText(menuPortBusy ? tr("Stop") : tr("Start detection"));
    // A network line's gateway keeps the serial settings: there is nothing to search.
    FSweepCom->setEnabled(FMenuComNumber && !menuPortBusy &&
                          FMenuComNumber < TComPortItem::FirstNetworkNumber);
    FAddDevice->setEnabled(FMenuComNumber && !menuPortBusy);
    // The view waits for a busy line itself.
    FRawRegistersCom->setEnabled(FMenuComNumber > 0);
    FRawRegistersDevice->setEnabled(FMenuComNumber > 0);
    // Both boxes are locked while any port is busy, so a click cannot change QuickDevicesDetection
    // under a running worker.
    FAccelerate->setEnabled(!working);
    FReaddressing->setEnabled(!working);
    UpdateDiagnosticsState();
}

void TRegistersTreeFrame::ConnectDiagnostics()
{
    // The question goes out by port number and address, and the answer comes back by the same
    // pair, so neither depends on the device object still being in the tree.
    connect(FInfo, &TDetectInfoPanel::DiagnosticsRequested, this, [this] {
        if (FSelected)
            FDiagnostics->Ask(FSelected->ComNumber(), FSelected->FAddress);
    });
    connect(FDiagnostics, &TDiagnosticsTool::RunningChanged, this,
            &TRegistersTreeFrame::UpdateDiagnosticsState);
    // The user may have moved on before the answer comes, so it is shown only if the selected
    // device still has that port and address. SelectDevice fetches the lines when the user
    // returns.
    connect(FDiagnostics, &TDiagnosticsTool::Answered, this, [this](int comNumber, int address) {
        if (FSelected && FSelected->ComNumber() == comNumber && FSelected->FAddress == address)
            FInfo->ShowDiagnostics(FDiagnostics->Lines(comNumber, address));
    });
    connect(FDiagnostics, &TDiagnosticsTool::StatusMessage, this, &TRegistersTreeFrame::StatusMessage);
}

void TRegistersTreeFrame::UpdateDiagnosticsState()
{
    // The selection, a running question and the port's busy state decide together, so
    // SelectDevice, RunningChanged and StateChanged each lead here. ShowNoDevice disables the
    // whole panel instead.
    FInfo->SetDiagnosticsEnabled(FSelected && !FDiagnostics->Running() &&
                                 !FActions.IsPortBusy(FSelected->ComNumber()));
}

void TRegistersTreeFrame::CurrentChanged(const QModelIndex& current)
{
    const std::shared_ptr<TDevice> device = FModel->GetDeviceOfIndex(current);
    // A port row still reports its port number, only without a device; an invalid index reports
    // port 0.
    FActions.SetSelection(FModel->ComNumberOfIndex(current), device != nullptr);
    if (!device) {
        ShowNoDevice();
        return;
    }
    SelectDevice(device);
}

void TRegistersTreeFrame::ConnectTool()
{
    // As in ClearTree, the selection is given up before the rows go.
    connect(FTool, &TDetectionTool::TreeCleared, this, [this] {
        ShowNoDevice();
        FModel->Clear();
    });
    // ScanStarting takes the device rows out, ScanProgress and ScanEnded drive the port's row, and
    // PortDevicesReplaced builds the branch again from the port's list.
    connect(FTool, &TDetectionTool::ScanStarting, this, &TRegistersTreeFrame::ScanStarting);
    connect(FTool, &TDetectionTool::ScanProgress, FModel, &TDeviceTreeModel::SetScanState);
    connect(FTool, &TDetectionTool::ScanEnded, FModel, &TDeviceTreeModel::EndScan);
    // When the tool reports the selection as lost, the current row moves up to the port, so the
    // tree does not stay on a device that is gone.
    connect(FTool, &TDetectionTool::SelectionLost, this, &TRegistersTreeFrame::SelectPort);
    connect(FTool, &TDetectionTool::PortDevicesReplaced, this,
            [this](TComPortItem& port) { FModel->InitComPort(port, true); });
    connect(FTool, &TDetectionTool::PortInvalidated, FModel, &TDeviceTreeModel::InvalidatePort);
    connect(FTool, &TDetectionTool::DeviceWaiting, this, [this] { FInfo->Clear(); });
    connect(FTool, &TDetectionTool::DeviceUpdated, this, &TRegistersTreeFrame::DeviceUpdated);
    connect(FTool, &TDetectionTool::DeviceReady, this, &TRegistersTreeFrame::ShowDevice);
    // The cursor is set on this frame only, and its child widgets take it over. Calls are not
    // counted: one unsetCursor ends the busy cursor however often it was set.
    connect(FTool, &TDetectionTool::IdentificationStarted, this,
            [this] { setCursor(Qt::BusyCursor); });
    connect(FTool, &TDetectionTool::IdentificationEnded, this, [this] { unsetCursor(); });
    connect(FTool, &TDetectionTool::StatusMessage, this, &TRegistersTreeFrame::StatusMessage);
}

void TRegistersTreeFrame::ShowNoDevice()
{
    FRelated->SetDevice(nullptr);
    // Taken before the reset, so that DeviceCleared is sent once for a device that was let go.
    // Repeated calls, such as moving from one port row to another, send nothing.
    const bool hadDevice = FSelected != nullptr;
    FSelected.reset();
    FTool->ClearSelection();
    FSettingsPages->setCurrentIndex(0);
    FInfo->Clear();
    FInfo->setEnabled(false);
    FDescription->clear();
    // Sent last, when FSelected is already empty and the note is already in front, so the
    // listeners find the frame in its final state.
    if (hadDevice)
        emit DeviceCleared();
}

void TRegistersTreeFrame::SelectDevice(const std::shared_ptr<TDevice>& device)
{
    // Selecting the same device again leaves the related products as they are. The test has to
    // come before FSelected is overwritten.
    if (FSelected != device)
        FRelated->SetDevice(device.get());
    FSelected = device;
    FInfo->setEnabled(true);
    // What this device said when it was asked, not another's.
    FInfo->ShowDiagnostics(FDiagnostics->Lines(device->ComNumber(), device->FAddress));
    UpdateDiagnosticsState();
    FDescription->setText(DescriptionHtml(*device));
    // The tool comes last because it may report the device ready at once, and ShowDevice lets
    // through only the device that FSelected already names.
    FTool->Select(device);
}

void TRegistersTreeFrame::ShowDevice(const std::shared_ptr<TDevice>& device)
{
    // An identification may end after the user has chosen something else; its device is then not
    // shown.
    if (device != FSelected)
        return;
    // The tabs are prepared before the signal goes out. Each showing returns to the Registers tab,
    // even if Special functions was open for the device before.
    FPages->setTabVisible(1, !device->DevFunctions.empty());
    FPages->setCurrentIndex(0);
    FSettingsPages->setCurrentIndex(1);
    emit DeviceShown(device);
}

void TRegistersTreeFrame::DeviceUpdated(TDevice* device)
{
    // The tree is refreshed for any device, the panel only for the selected one. That test
    // compares objects, so another object at the same address does not fill the panel.
    FModel->UpdateDeviceNodeData(*device);
    if (FSelected.get() == device)
        FInfo->UpdateDetectDevInfoGUI(*device);
}

void TRegistersTreeFrame::ScanStarting(TComPortItem& port)
{
    // The port's device rows go for the time of the scan. A port without devices has no row at all
    // when empty ports are hidden; PortIndex is then invalid and expand does nothing.
    FModel->InitComPort(port, false);
    FTree->expand(FModel->PortIndex(port.Number));
}

void TRegistersTreeFrame::SelectPort(int comNumber)
{
    const QModelIndex port = FModel->PortIndex(comNumber);
    // Moving the current row runs CurrentChanged, which finds no device there and calls
    // ShowNoDevice. A port without a row cannot take that way, so the call is made directly.
    if (port.isValid())
        FTree->setCurrentIndex(port);
    else
        ShowNoDevice();
}

bool TRegistersTreeFrame::SelectDeviceAt(int comNumber, int address)
{
    const QModelIndex portIndex = FModel->PortIndex(comNumber);
    // The port's index is tested first because rowCount of an invalid index counts the ports and
    // not the devices of one.
    for (int row = 0; portIndex.isValid() && row < FModel->rowCount(portIndex); ++row) {
        const QModelIndex index = FModel->index(row, 0, portIndex);
        const std::shared_ptr<TDevice> device = FModel->GetDeviceOfIndex(index);
        if (device && device->FAddress == address) {
            // Moving the current row is enough to show the device, as CurrentChanged does the
            // rest.
            FTree->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

TAddDeviceForm* TRegistersTreeFrame::OpenAddDevice(int comNumber)
{
    const int i = FSettings.COMPorts().IndexByNumber(comNumber);
    if (i < 0)
        return nullptr;
    TComPortItem& port = FSettings.COMPorts().Items(i);
    // The first free address is worked out once, when the dialog opens, and only offered: the
    // address used is the one the form holds when it is accepted.
    auto* form = new TAddDeviceForm(port.Name(), port.GetFirstFreeAddress(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The handler keeps the port's number and not the reference, since the port list may change
    // while the dialog is open. The form can still be read here, because deletion on close waits
    // for the event loop.
    connect(form, &QDialog::accepted, this, [this, form, comNumber] {
        const int address = form->Address();
        if (!FTool->AddDevice(comNumber, address, form->Type()))
            return;
        SelectDeviceAt(comNumber, address); // the new device is selected, and so shown
    });
    // open() returns at once, so the outcome comes through accepted and not as a return value.
    form->open();
    return form;
}

TSweepForm* TRegistersTreeFrame::OpenSweep(int comNumber)
{
    auto* form = new TSweepForm(comNumber, FSettings, FActions.Ports(), FQuestions, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &TSweepForm::PortChanged, this, [this](TComPortItem& port) {
        // InitComPort leaves the texts of an existing row alone, so UpdateComNodeData has to
        // follow for the hint to show the port's new settings. It comes second because the row may
        // only just have been added.
        FModel->InitComPort(port, true);
        FModel->UpdateComNodeData(port);
    });
    form->show();
    return form;
}

void TRegistersTreeFrame::ContextMenu(const QPoint& pos)
{
    const QModelIndex index = FTree->indexAt(pos);
    if (!index.isValid())
        return;
    const std::shared_ptr<TDevice> device =
        index.parent().isValid() ? FModel->GetDeviceOfIndex(index) : nullptr;
    if (index.parent().isValid() && !device)
        return;
    // This runs CurrentChanged before anything below, so a device that is ready at once is already
    // on the register page when the page's commands are checked.
    FTree->setCurrentIndex(index);
    FMenuComNumber = FModel->ComNumberOfIndex(index);
    FMenuAddress = device ? device->FAddress : 0;
    FMenuDevice = device;
    // The captions and enabled states depend on FMenuComNumber. Without this call the menu would
    // show them for the port of the menu before.
    StateChanged(FActions.State());
    // The page's commands once it shows this device (one identified before shows at once).
    for (const auto& [action, name] : FPageCommands) {
        // The action is looked up by name at each opening; if the page has none of that name, the
        // entry is disabled.
        const QAction* page = FRegisters->findChild<QAction*>(name);
        action->setEnabled(page && device && FRegisters->Device() == device && page->isEnabled());
    }
    // StateChanged does not touch these two entries, so they keep the state found when the menu
    // opened. A port row has no device and leaves them disabled.
    const bool free = device && !FActions.IsPortBusy(device->ComNumber());
    FReidentify->setEnabled(free);
    FRemoveDevice->setEnabled(free);
    (device ? FDeviceMenu : FComMenu)->popup(FTree->viewport()->mapToGlobal(pos));
}

TRawRegistersForm* TRegistersTreeFrame::OpenRawRegisters(int comNumber, int address, int start)
{
    auto* form = new TRawRegistersForm(FSettings, FActions.Ports(), FQuestions, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The line, the address and the first register are set before the window is shown, so it opens
    // on them. Several such windows can be open at once, one for each call.
    form->SetDevice(comNumber, address, start);
    form->show();
    return form;
}

QString TRegistersTreeFrame::DescriptionHtml(const TDevice& device) const
{
    // Only a detect-only device whose type name contains a "*" gets the contact line; the rest
    // show their own description, escaped for the rich text label.
    if (!device.DetectedOnly() || !device.Name().contains(QLatin1Char('*')))
        return device.FDesc.toHtmlEscaped();
    const QString page = FSettings.MakerWebPage.trimmed();
    const QUrl url(page);
    // Just http and https make a link. An empty setting, a page without a scheme or one with
    // another scheme leaves "factory" as plain text.
    const bool link = url.isValid() && (url.scheme() == QLatin1String("https") ||
                                        url.scheme() == QLatin1String("http"));
    // The two places take the opening and the closing tag, or nothing when there is no link. Both
    // are filled by one arg call, so a percent code in the address, such as %20, is not taken for
    // a place to fill.
    return tr("* for full support contact %1factory%2")
        .arg(link ? QStringLiteral("<a href=\"%1\">")
                        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped())
                  : QString(),
             link ? QStringLiteral("</a>") : QString());
}
