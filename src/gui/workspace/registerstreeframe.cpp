/*
 * Ties the tree of ports and devices to the pages that show one device, and starts the workers
 * that scan ports and identify devices. A new current row goes through CurrentChanged to
 * SelectDevice, which shows the device, starts its identification, or leaves it waiting in
 * FIdentifyWhenFree until PortFreed is called for its port. DeviceShown and DeviceCleared carry
 * the outcome to the register and special function pages. A detection replaces the devices of a
 * port, so the selection is moved off that port first. The workers' end handlers check a QPointer,
 * because the frame can be gone by then.
 */
#include "workspace/registerstreeframe.h"
#include "app/actionstate.h"
#include "app/appsettings.h"
#include "app/boldlabel.h"
#include "app/icons.h"
#include "auxwindows/customdialogform.h"
#include "model/device.h"
#include "relatedproductsframe.h"
#include "specialfunctions/specialfunctionsframe.h"
#include "workers/devicethr.h"
#include "workers/workerresults.h"
#include "workspace/detectinfopanel.h"
#include "workspace/devicetreemodel.h"
#include "workspace/registersframe.h"
#include "workspace/scanprogressdelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// All three parts must be done. With FReportSlaveStatus 0 and FDevInfoStatus -1 the answer is
// false, and SelectDevice asks the device again.
bool identified(const TDevice& d)
{
    return d.FReportSlaveStatus >= 0 && d.FDevInfoStatus >= 0 && d.CheckRegs.Tested;
}
} // namespace

TRegistersTreeFrame::TRegistersTreeFrame(TAppSettings& settings, TActionStateController& actions,
                                         QWidget* parent)
    : QWidget(parent), FSettings(settings), FActions(actions),
      FModel(new TDeviceTreeModel(settings, this))
{
    setObjectName(QStringLiteral("RegistersTreeFrame"));

    // The actions come before the panels, because CreateDevicesPanel puts FDetectAll on a button
    // and FDetectCom in the port menu.
    FDetectAll = new QAction(tr("Detect all"), this);
    FDetectAll->setObjectName(QStringLiteral("actDetectAll"));
    FDetectAll->setToolTip(tr("Detect devices in all networks"));
    FDetectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    FDetectAll->setShortcutContext(Qt::WindowShortcut);
    connect(FDetectAll, &QAction::triggered, this, &TRegistersTreeFrame::actDetectAllExecute);
    FDetectCom = new QAction(tr("Start detection"), this);
    FDetectCom->setObjectName(QStringLiteral("actDetectCom"));
    FDetectCom->setToolTip(tr("Detect devices in the network"));
    connect(FDetectCom, &QAction::triggered, this, &TRegistersTreeFrame::actDetectComExecute);
    addAction(FDetectAll);

    FSplitter = new QSplitter(Qt::Horizontal);
    FSplitter->setObjectName(QStringLiteral("splDevices"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(CreateDevicesPanel());
    FSplitter->addWidget(CreateDeviceSettingsPanel());
    // Width gained when the window grows goes to the settings panel, which has factor 1; the
    // device list has factor 0.
    FSplitter->setStretchFactor(0, 0);
    FSplitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FSplitter);

    connect(&FActions, &TActionStateController::PortBusy, FModel,
            &TDeviceTreeModel::InvalidatePort);
    // Unlike PortBusy, which goes straight to the model, this signal passes through the frame: a
    // waiting identification may have to be started as well.
    connect(&FActions, &TActionStateController::PortFreed, this, &TRegistersTreeFrame::PortFreed);
    connect(&FActions, &TActionStateController::StateChanged, this,
            &TRegistersTreeFrame::StateChanged);
    // The signal reports later changes only, so the present state is taken over by hand. These
    // three calls use widgets of both panels and must stay after their creation.
    StateChanged(FActions.State());
    SetGUIElementsFromSettings();
    ShowNoDevice();
}

TRegistersTreeFrame::~TRegistersTreeFrame()
{
    // The tree's rows go with the widgets; their selection changes must not reach this frame.
    FTree->selectionModel()->disconnect(this);
    // The rowsInserted handler uses FTree, and the model, a child of this frame, is destroyed only
    // after this body has run.
    FModel->disconnect(this);
}

// Runs at each show, but FSplitterPlaced lets the sizes be set once, so widths the user has
// dragged survive hiding and showing.
void TRegistersTreeFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The device list keeps its width; the registers get the rest of the window.
    if (FSplitterPlaced)
        return;
    FSplitterPlaced = true;
    // Once the window has its size.
    QTimer::singleShot(0, this, [this] {
        const int total = FSplitter->width();
        // A third of the width, at most 340: of 900 the list gets 300, of 1200 it gets 340 and the
        // registers get 860.
        const int devices = qMin(340, total / 3);
        FSplitter->setSizes({devices, total - devices});
    });
}

QWidget* TRegistersTreeFrame::CreateDevicesPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlDevices"));

    // Widgets here are made without a parent; the layouts and splitters they are added to take
    // ownership, and FSplitter takes the returned panel.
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
    // The clicked signal comes from the user's action and not from setChecked, so
    // SetGUIElementsFromSettings can fill the box without writing the setting back.
    connect(FAccelerate, &QCheckBox::clicked, this,
            [this](bool checked) { FSettings.QuickDevicesDetection = checked; });
    // This box has no handler and no setting behind it: its state is read when one of the
    // detection actions is triggered.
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
    // A double click identifies the device again, so it must not open an editor.
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->header()->resizeSection(TDeviceTreeModel::colDevice, 240);
    FTree->header()->resizeSection(TDeviceTreeModel::colAddress, 60);
    FTree->header()->setStretchLastSection(true);
    // The selection model exists once setModel has been called, so this connection has to follow
    // it.
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    connect(FTree, &QTreeView::doubleClicked, this, &TRegistersTreeFrame::DoubleClicked);
    connect(FTree, &QWidget::customContextMenuRequested, this, &TRegistersTreeFrame::ContextMenu);
    // A port's row appears expanded.
    connect(FModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // An invalid parent means the new rows are ports, which are expanded one by one.
                // Otherwise the rows came in below a port, and that port is opened.
                if (!parent.isValid())
                    for (int row = first; row <= last; ++row)
                        FTree->expand(FModel->index(row, 0));
                else
                    FTree->expand(parent);
            });
    FComMenu = new QMenu(this);
    FComMenu->setObjectName(QStringLiteral("pmComPort"));
    FComMenu->addAction(FDetectCom);

    FDescription = new QLabel;
    FDescription->setObjectName(QStringLiteral("lblDevDescription"));
    // The label parses its text as HTML, so DescriptionHtml has to escape whatever it takes from
    // the device.
    FDescription->setTextFormat(Qt::RichText);
    FDescription->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A long description wraps instead of widening the device list.
    FDescription->setWordWrap(true);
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
    treeAndInfo->addWidget(FInfo);
    treeAndInfo->setStretchFactor(0, 1);
    // The splitter spreads these sizes over the height it really has, so they act as a ratio of
    // about three to one. Height gained later goes to the tree.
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
    // ShowNoDevice and ShowDevice switch by number: page 0 is the note and page 1 the tabs. The
    // order of the addWidget calls must match.
    FSettingsPages = new QStackedWidget;
    auto* none = new QLabel(tr("There is no settings for this item."));
    none->setAlignment(Qt::AlignCenter);
    FSettingsPages->addWidget(none);
    FPages = new QTabWidget;
    FPages->setObjectName(QStringLiteral("pgcDeviceSettings"));
    FRegistersTab = new QWidget;
    FRegistersTab->setObjectName(QStringLiteral("tsRegs"));
    new QVBoxLayout(FRegistersTab);
    FRegistersTab->layout()->setContentsMargins(0, 0, 0, 0);
    FRegisters = new TRegistersFrame(FSettings, FActions);
    FRegistersTab->layout()->addWidget(FRegisters);
    // Slots run in the order they were connected, so the registers page hears of a device before
    // the special functions page does.
    connect(this, &TRegistersTreeFrame::DeviceShown, FRegisters, &TRegistersFrame::ShowDevice);
    connect(this, &TRegistersTreeFrame::DeviceCleared, FRegisters, &TRegistersFrame::ClearDevice);
    connect(FRegisters, &TRegistersFrame::StatusMessage, this, &TRegistersTreeFrame::StatusMessage);
    connect(FRegisters, &TRegistersFrame::PortChanged, this,
            [this](TComPortItem* port) { FModel->UpdateComNodeData(*port); });
    // The row is refreshed for whichever device the worker served. The info panel belongs to the
    // selected one, so results of another device must not overwrite it.
    connect(FRegisters, &TRegistersFrame::DeviceChanged, this, [this](TDevice* device) {
        FModel->UpdateDeviceNodeData(*device);
        if (FSelected.get() == device)
            FInfo->UpdateDetectDevInfoGUI(*device);
    });
    FSpecialFunctionsTab = new QWidget;
    FSpecialFunctionsTab->setObjectName(QStringLiteral("tsSpecialFunctions"));
    new QVBoxLayout(FSpecialFunctionsTab);
    auto* special = new TSpecialFunctionsFrame(FSettings, FActions);
    FSpecialFunctionsTab->layout()->addWidget(special);
    connect(this, &TRegistersTreeFrame::DeviceShown, special,
            &TSpecialFunctionsFrame::SetDeviceSelected);
    connect(this, &TRegistersTreeFrame::DeviceCleared, special,
            &TSpecialFunctionsFrame::ClearDevice);
    connect(special, &TSpecialFunctionsFrame::ReadDeviceRequested, FRegisters,
            &TRegistersFrame::ReadDevice);
    // Passed on through the signal of the registers page, so the handler above updates the tree
    // and the info panel for both pages.
    connect(special, &TSpecialFunctionsFrame::DeviceChanged, FRegisters,
            &TRegistersFrame::DeviceChanged);
    FPages->addTab(FRegistersTab, SharedIcon(icoRegistersTab), tr("Registers"));
    FPages->addTab(FSpecialFunctionsTab, SharedIcon(icoSpecialFunctionsTab),
                   tr("Special functions"));
    // Hidden until ShowDevice meets a device with DevFunctions. Index 1 follows from the order of
    // the addTab calls.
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

// The pages let go of their device before the model sets up the ports.
void TRegistersTreeFrame::InitComPorts()
{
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
    FAccelerate->setChecked(FSettings.QuickDevicesDetection);
}

// Besides the signal, ContextMenu calls this too, because the text of FDetectCom depends on the
// port whose menu is opened.
void TRegistersTreeFrame::StateChanged(const TGuiState& state)
{
    // "Stop" while workers run; the caption says it, so the button stays a plain push button.
    const bool working = !state.BusyPorts.isEmpty();
    FDetectAll->setText(working ? tr("Stop") : tr("Detect all"));
    // Zero stands for no port. If the menu belongs to port 3, busy ports 3 and 5 give "Stop",
    // while port 5 alone gives "Start detection".
    const bool menuPortBusy = FMenuComNumber && state.BusyPorts.contains(FMenuComNumber);
    FDetectCom->setText(menuPortBusy ? tr("Stop") : tr("Start detection"));
    // Both boxes are locked while any port works. The readdressing box thus keeps its state during
    // a scan, and actDetectAllExecute relies on it when asked to stop.
    FAccelerate->setEnabled(!working);
    FReaddressing->setEnabled(!working);
}

void TRegistersTreeFrame::CurrentChanged(const QModelIndex& current)
{
    const std::shared_ptr<TDevice> device = FModel->GetDeviceOfIndex(current);
    // A port's row has a number but no device, so the two are passed separately, and before the
    // pages change.
    FActions.SetSelection(FModel->ComNumberOfIndex(current), device != nullptr);
    if (!device) {
        ShowNoDevice();
        return;
    }
    SelectDevice(device);
}

// May be called repeatedly: DeviceCleared goes out only if a device was selected, and last, when
// FSelected is already empty. Resetting FIdentifyWhenFree keeps PortFreed from bringing the device
// back.
void TRegistersTreeFrame::ShowNoDevice()
{
    FRelated->SetDevice(nullptr);
    const bool hadDevice = FSelected != nullptr;
    FSelected.reset();
    FIdentifyWhenFree = false;
    FSettingsPages->setCurrentIndex(0);
    FInfo->Clear();
    FInfo->setEnabled(false);
    FDescription->clear();
    if (hadDevice)
        emit DeviceCleared();
}

// The state of the port decides. If a worker is busy with this very device, the info panel stays
// empty and the device waits. If it is identified, it is shown at once. If other work holds the
// port, its known data appears in the panel and the identification waits. On a free port the
// identification starts now. PortFreed calls this again for both waiting cases.
void TRegistersTreeFrame::SelectDevice(const std::shared_ptr<TDevice>& device)
{
    // PortFreed comes back with the same device, and then the related products are left as they
    // are.
    if (FSelected != device)
        FRelated->SetDevice(device.get());
    // Set before a worker is started, because the end handler compares its device with FSelected.
    FSelected = device;
    FIdentifyWhenFree = false;
    FInfo->setEnabled(true);
    FDescription->setText(DescriptionHtml(*device));
    const int com = device->ComNumber();
    if (WorkerTouches(com, device.get())) {
        // Its records are being written: they are shown when the worker has let go.
        FInfo->Clear();
        FIdentifyWhenFree = true;
        emit StatusMessage(tr("%1 is busy: the device is shown when the work on the port has ended")
                               .arg(device->Name()));
        return;
    }
    FInfo->UpdateDetectDevInfoGUI(*device);
    // A device without a positive port number or without a parent is not asked; it is shown with
    // what is known of it.
    if (identified(*device) || com <= 0 || !device->Parent()) {
        ShowDevice(device);
    } else if (FActions.IsPortBusy(com)) {
        FIdentifyWhenFree = true;
        emit StatusMessage(tr("COM%1 is busy: %2 is identified when the work on the port has ended")
                               .arg(com)
                               .arg(device->Name()));
    } else {
        StartIdentification(device);
    }
}

// Expects a free port, which SelectDevice has checked. The pages are filled by the end handler and
// not here.
void TRegistersTreeFrame::StartIdentification(const std::shared_ptr<TDevice>& device)
{
    emit StatusMessage(
        tr("Identifying %1 at address %2…").arg(device->Name()).arg(device->FAddress));
    setCursor(Qt::BusyCursor);
    auto* worker = new TMBDeviceThr(device.get(), doReadInfo, std::nullopt, nullptr);
    // The handler holds the device: a detection that replaces it meanwhile does not free it.
    worker->SetOnTerminate([frame = QPointer<TRegistersTreeFrame>(this), device](TModbusThr*) {
        if (!frame)
            return;
        frame->unsetCursor();
        frame->FModel->UpdateDeviceNodeData(*device);
        // The tree row is updated in any case. If the user has moved on to another device, its
        // panel and pages must not be overwritten.
        if (frame->FSelected != device)
            return;
        frame->FInfo->UpdateDetectDevInfoGUI(*device);
        emit frame->StatusMessage(
            device->ReportSlave() || device->DevInfo()
                ? tr("%1 identified").arg(device->Name())
                : tr("%1 did not answer the identification").arg(device->Name()));
        // Also shown when it did not answer. Going through SelectDevice instead could start the
        // identification over and over for a device that still fails identified().
        frame->ShowDevice(device);
    });
    worker->start();
}

// Goes back to the registers tab for each device shown, as the second tab may just have been
// hidden for one without DevFunctions.
void TRegistersTreeFrame::ShowDevice(const std::shared_ptr<TDevice>& device)
{
    FPages->setTabVisible(1, !device->DevFunctions.empty());
    FPages->setCurrentIndex(0);
    FSettingsPages->setCurrentIndex(1);
    emit DeviceShown(device);
}

// The retry goes through SelectDevice, which judges afresh and sets the flag again if the port has
// been taken meanwhile. A device waiting on COM3 is not touched when COM5 is freed.
void TRegistersTreeFrame::PortFreed(int comNumber)
{
    FModel->InvalidatePort(comNumber);
    if (FIdentifyWhenFree && FSelected && FSelected->ComNumber() == comNumber)
        SelectDevice(FSelected);
}

void TRegistersTreeFrame::DoubleClicked(const QModelIndex& index)
{
    const std::shared_ptr<TDevice> device = FModel->GetDeviceOfIndex(index);
    if (!device)
        return;
    const int com = device->ComNumber();
    // On a busy port the request is refused rather than postponed, and what is known of the device
    // is kept.
    if (FActions.IsPortBusy(com)) {
        emit StatusMessage(
            tr("COM%1 is busy: identify the device again when the work on the port has ended")
                .arg(com));
        return;
    }
    // SelectDevice does not ask a device that counts as identified, so the old identification has
    // to be dropped first.
    device->ForgetIdentification();
    FModel->UpdateDeviceNodeData(*device);
    SelectDevice(device);
}

void TRegistersTreeFrame::ContextMenu(const QPoint& pos)
{
    const QModelIndex index = FTree->indexAt(pos);
    // Only ports have this menu: they are the top rows, while a device's row has a valid parent.
    if (!index.isValid() || index.parent().isValid())
        return;
    FTree->setCurrentIndex(index);
    // actDetectComExecute later acts on this number. StateChanged must follow before the popup, so
    // that the entry reads "Stop" or "Start detection" for this port.
    FMenuComNumber = FModel->ComNumberOfIndex(index);
    StateChanged(FActions.State());
    FComMenu->popup(FTree->viewport()->mapToGlobal(pos));
}

// The line about the factory is for devices with DetectedOnly() whose name contains an asterisk;
// others show their own description, escaped for the rich text label.
QString TRegistersTreeFrame::DescriptionHtml(const TDevice& device) const
{
    if (!device.DetectedOnly() || !device.Name().contains(QLatin1Char('*')))
        return device.FDesc.toHtmlEscaped();
    const QString page = FSettings.MakerWebPage.trimmed();
    const QUrl url(page);
    // With another scheme, or no valid address in the settings, both place markers become empty
    // and "factory" stays plain text.
    const bool link = url.isValid() && (url.scheme() == QLatin1String("https") ||
                                        url.scheme() == QLatin1String("http"));
    // Both parts go into one arg call, which fills the markers in a single pass: a percent code in
    // the address, such as %20, is not mistaken for a marker.
    return tr("* for full support contact %1factory%2")
        .arg(link ? QStringLiteral("<a href=\"%1\">")
                        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped())
                  : QString(),
             link ? QStringLiteral("</a>") : QString());
}

// Tells whether the records of this device may be changing right now. A device worker counts only
// for its own device; a worker of any other kind, except a scan, is taken to touch them all.
bool TRegistersTreeFrame::WorkerTouches(int comNumber, const TDevice* device) const
{
    TModbusThr* worker = FActions.Workers().FindThreadByComNumber(comNumber);
    if (!worker || qobject_cast<TMBDetectDevicesThr*>(worker))
        return false; // a scan works on its own copy of the port's devices
    if (auto* deviceWorker = qobject_cast<TMBDeviceThr*>(worker))
        return deviceWorker->Device() == device;
    return true;
}

// One action starts and stops. While any port is busy it ends all workers, those that read or
// write a device included.
void TRegistersTreeFrame::actDetectAllExecute()
{
    if (!FActions.State().BusyPorts.isEmpty()) {
        if (FReaddressing->isChecked()) {
            const QString question =
                tr("Are you sure you want to stop automatic addressing mode?\n\n"
                   "Make sure that all devices on the network have been readressed by set 255 "
                   "(FFh) or 0 address. "
                   "Devices that have not been readdressed may overlap with just readdressed, "
                   "which will cause "
                   "problems with the configuration for each of them.");
            // Only dbYes goes on to stop the work; "No" is the default, so a hasty Enter does not
            // leave a network half readdressed.
            if (ShowDialog(this, PlainTextHtml(question), diWarning, {dbYes, dbNo}, dbNo) != dbYes)
                return;
        }
        FActions.Workers().TerminateAll();
        return;
    }
    // BusyPorts can still be empty during the probe, so without this flag a second press would
    // start another one.
    if (FCheckingPorts)
        return; // the scan starts as soon as the ports are known
    TDetectMode mode = dmScanAll;
    if (FReaddressing->isChecked()) {
        ShowDialog(this,
                   PlainTextHtml(tr("Please set 255 (0xFF) or 0 address for each device on every "
                                    "network you want to readdress.")),
                   diInformation);
        mode = dmReaddress;
    }
    ShowNoDevice();
    FModel->Clear();
    // Opening every port number can take a while (adapters, Bluetooth ports): done in the
    // background, the scan starts when the list is known.
    FCheckingPorts = true;
    emit StatusMessage(tr("Looking for serial ports…"));
    // The mode is copied into the callback, so a change of the readdressing box during the probe
    // does not alter this scan.
    ProbePortsInBackground(FSettings.COMPorts().NumbersToCheck(100, 1), this,
                           [this, mode](const auto& statuses) {
                               FCheckingPorts = false;
                               emit StatusMessage(QString()); // the tree shows the scans now
                               FModel->Clear(); // the tree points into the list that is rebuilt
                               TComPorts& ports = FSettings.COMPorts();
                               // A port that a worker took meanwhile stays as it is.
                               auto found = statuses;
                               std::erase_if(found, [this](const auto& s) {
                                   return FActions.IsPortBusy(s.first);
                               });
                               ports.TakeStatuses(found);
                               // StartDetection starts a worker and returns, so the active ports
                               // are scanned side by side.
                               for (int i = 0; i < ports.Count(); ++i)
                                   if (ports.Items(i).Active)
                                       StartDetection(ports.Items(i), mode);
                           });
}

void TRegistersTreeFrame::actDetectComExecute()
{
    TComPorts& ports = FSettings.COMPorts();
    // The port is looked up by number, as the list may have been rebuilt since the menu was
    // opened; a port no longer in it ends the command.
    const int i = ports.IndexByNumber(FMenuComNumber);
    if (i < 0)
        return;
    TComPortItem& port = ports.Items(i);
    TDetectMode mode = dmScanAll;
    if (FReaddressing->isChecked()) {
        ShowDialog(this,
                   PlainTextHtml(
                       tr("Please set 255 (0xFF) or 0 address for each device on this network.")),
                   diInformation);
        mode = dmReaddress;
    }
    // The entry stops as well as starts: a worker found on the port is told to end, whatever its
    // kind.
    if (TModbusThr* worker = FActions.Workers().FindThreadByComNumber(port.Number)) {
        worker->Terminate();
        return;
    }
    StartDetection(port, mode);
}

void TRegistersTreeFrame::StartDetection(TComPortItem& port, TDetectMode mode)
{
    // Moving to the port's row makes CurrentChanged let go of the device before the rows below the
    // port are set up anew.
    if (FSelected && FSelected->ComNumber() == port.Number)
        FTree->setCurrentIndex(FModel->PortIndex(port.Number));
    FModel->InitComPort(port, false);
    FTree->expand(FModel->PortIndex(port.Number));
    // A busy port has its row refreshed and opened, but gets no second worker.
    if (FActions.IsPortBusy(port.Number))
        return;
    auto* worker = new TMBDetectDevicesThr(&port, nullptr, mode);
    FModel->SetScanState(port.Number, 0, 0);
    // The number is captured and not the port, whose item may be gone from the settings when a
    // late signal arrives. With the model as receiver, the connection ends when the model does.
    connect(worker, &TMBDetectDevicesThr::Scanned, FModel,
            [model = FModel, com = port.Number](int found, double percent) {
                model->SetScanState(com, found, percent);
            });
    // Without the frame the result is still taken over; only the update of the tree and the
    // selection is left out. The cast holds because this handler is set on a scan worker.
    worker->SetOnTerminate([frame = QPointer<TRegistersTreeFrame>(this)](TModbusThr* w) {
        auto& scan = *static_cast<TMBDetectDevicesThr*>(w);
        if (frame)
            frame->DetectThrTerminate(scan);
        else
            TakeDetectionResult(scan);
    });
    worker->SetOnInvalidate([frame = QPointer<TRegistersTreeFrame>(this)](TModbusThr* w) {
        if (frame)
            frame->FModel->InvalidatePort(w->ComNumber());
    });
    // Started last, when the handlers and the first progress state are in place.
    worker->start();
}

void TRegistersTreeFrame::DetectThrTerminate(TMBDetectDevicesThr& worker)
{
    // Done before the early return, so the scan state is ended even if the port has left the
    // settings.
    FModel->EndScan(worker.ComNumber());
    TComPorts& ports = FSettings.COMPorts();
    const int i = ports.IndexByNumber(worker.ComNumber());
    // The address is compared too: after a rebuild the same number can belong to a new item, and
    // this result was made for the old one.
    if (i < 0 || &ports.Items(i) != worker.ComPort())
        return; // the port left the settings meanwhile
    // The port's devices are replaced: a device shown from it is let go first.
    if (FSelected && FSelected->ComNumber() == worker.ComNumber()) {
        // Selecting the port's row clears the pages through CurrentChanged. ShowNoDevice does it
        // directly when the tree has no such row.
        const QModelIndex port = FModel->PortIndex(worker.ComNumber());
        if (port.isValid())
            FTree->setCurrentIndex(port);
        else
            ShowNoDevice();
    }
    // The new devices are taken over first, because the next call builds the port's rows from
    // them.
    TakeDetectionResult(worker);
    FModel->InitComPort(ports.Items(i), true);
}
