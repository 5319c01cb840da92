/*
 * Builds the main window and joins its parts: menus, workspace, event log, traffic panel, live
 * values and status bar. The constructor creates the widgets and wires them by signals; the
 * workspace, the device lookup for the traffic and the report work on the ports list of the
 * settings. Where this code rebuilds that list, it clears the tree first and fills it again
 * afterwards. Closing has a fixed order: refuse during a firmware update, ask about unwritten
 * edits, stop the workers, save the settings, keep the geometry.
 */
#include "gui/app/mainform.h"
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/app/dialogquestions.h"
#include "gui/app/registermapactions.h"
#include "gui/app/reportexport.h"
#include "gui/app/eventslogframe.h"
#include "gui/app/guieventlog.h"
#include "gui/app/settingsform.h"
#include "gui/app/styles.h"
#include "gui/auxwindows/aboutform.h"
#include "gui/auxwindows/customdialogform.h"
#include "gui/auxwindows/serialportcheckform.h"
#include "gui/auxwindows/suppdevsform.h"
#include "gui/capture/trafficframe.h"
#include "gui/capture/trafficmodel.h"
#include "core/model/device.h"
#include "core/model/template.h"
#include "core/workspace/templatetargets.h"
#include "core/doctor/portwatcher.h"
#include "core/platform/placement.h"
#include "core/platform/versioninfo.h"
#include "core/related/relatedcaches.h"
#include "gui/auxwindows/relatedproductsframe.h"
#include "core/specialfunctions/updfirmwarethr.h"
#include "core/workers/modbusthr.h"
#include "gui/devices/detectinfopanel.h"
#include "core/workspace/listentool.h"
#include "core/workspace/unwrittenedits.h"
#include "gui/registers/registersframe.h"
#include "gui/devices/registerstreeframe.h"
#include "gui/watch/watchframe.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QDir>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The settings are held by reference and must outlive the window. The questions and the action
// controller are made in the initializer list because the body hands them to the frames it
// creates.
TMainForm::TMainForm(TAppSettings& settings, TGuiEventLog& log, TDialogPresenter& presenter,
                     QWidget* parent)
    : QMainWindow(parent), FSettings(settings),
      FQuestions(std::make_unique<TDialogQuestions>(this, presenter)),
      FActions(new TActionStateController(TMBThreads::Instance(), this))
{
    setObjectName(QStringLiteral("MainForm"));

    QMenu* file = menuBar()->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* report = AddAction(file, QStringLiteral("actCommissioningReport"),
                                tr("Commissioning report..."));
    report->setToolTip(tr("Every device of the lines with its identity and settings, as last "
                          "read, as HTML, CSV or PDF"));
    connect(report, &QAction::triggered, this, &TMainForm::SaveReport);
    file->addSeparator();
    // Other makers' devices: the user's own device types from register maps in CSV.
    auto* registerMaps = new TRegisterMapActions(this, *FQuestions, presenter);
    registerMaps->setObjectName(QStringLiteral("RegisterMapActions"));
    QAction* importMap = AddAction(file, QStringLiteral("actImportRegisterMap"), tr("Import register map..."));
    importMap->setToolTip(tr("Makes a device type of your own from another maker's register map (CSV)"));
    connect(importMap, &QAction::triggered, registerMaps, &TRegisterMapActions::Import);
    QAction* exportMap = AddAction(file, QStringLiteral("actExportRegisterMap"), tr("Export register map..."));
    exportMap->setToolTip(tr("Writes one of your own device types as a register map (CSV)"));
    connect(exportMap, &QAction::triggered, registerMaps, &TRegisterMapActions::Export);
    file->addSeparator();
    QAction* exit = AddAction(file, QStringLiteral("actExit"), tr("E&xit"));
    exit->setToolTip(tr("Exit"));
    exit->setStatusTip(tr("Quits the application"));
    // Leaving by the menu goes through close(), so closeEvent can refuse it just as it can for the
    // window's own close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(tr("View"));
    view->setObjectName(QStringLiteral("mnuView"));
    FSkinMenu = view->addMenu(tr("Skin"));
    FSkinMenu->setObjectName(QStringLiteral("mnuSkin"));
    // An action group is exclusive by default: checking one skin unchecks the one before.
    auto* skins = new QActionGroup(this);
    for (const QString& name : Styles::Names()) {
        // Spaces are dropped from the object name only: a style named "Dark Blue" would give
        // mnuiDarkBlue, while the menu shows its caption.
        QAction* skin =
            AddAction(FSkinMenu, QStringLiteral("mnui") + QString(name).remove(QLatin1Char(' ')),
                      Styles::Caption(name));
        skin->setCheckable(true);
        skin->setChecked(name == Styles::Active());
        skins->addAction(skin);
        connect(skin, &QAction::triggered, this, [this, name] {
            // The setting changes only when Apply returns true, and takes the style that is then
            // active.
            if (Styles::Apply(name))
                FSettings.LastGUIStyle = Styles::Active();
        });
    }

    QMenu* tools = menuBar()->addMenu(tr("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* settingsAction = AddAction(tools, QStringLiteral("actSettings"), tr("Settings..."));
    // The lambda drops the checked flag of triggered, which would otherwise be converted to an int
    // and arrive as the line number.
    connect(settingsAction, &QAction::triggered, this, [this] { actSettingsExecute(); });
    // The dialog may remove ports that a worker is using.
    FActions->AddRule(settingsAction,
                      [](const TGuiState& state) { return state.BusyPorts.isEmpty(); });
    // One dialog serves the window's whole life; actSettingsExecute runs the same object each
    // time.
    FSettingsForm = new TSettingsForm(settings, this);
    connect(AddAction(tools, QStringLiteral("actSerialPortCheck"), tr("Serial port check...")),
            &QAction::triggered, this, [this] { TSerialPortCheckForm(this).exec(); });

    QMenu* help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddAction(help, QStringLiteral("actSupportedDevices"), tr("Supported devices...")),
            &QAction::triggered, this, [this] { TSuppDevsForm(this).exec(); });
    connect(
        AddAction(help, QStringLiteral("actAbout"), tr("About...")), &QAction::triggered, this,
        [this] { TAboutForm(QApplication::applicationFilePath(), FSettings.Lang, this).exec(); });

    // A page control without tabs: one page now, "Registers", for the workspace.
    FPages = new QStackedWidget;
    FPages->setObjectName(QStringLiteral("pcMain"));
    FRegistersPage = new QWidget;
    FRegistersPage->setObjectName(QStringLiteral("tsRegisters"));
    FRegistersPage->setAccessibleName(tr("Registers"));
    // Constructing a layout with a widget installs it there, so layout() on the next line is not
    // null.
    new QVBoxLayout(FRegistersPage);
    FRegistersPage->layout()->setContentsMargins(0, 0, 0, 0);
    FPages->addWidget(FRegistersPage);
    FWorkspace = new TRegistersTreeFrame(settings, *FActions, *FQuestions);
    // Adding the workspace to the installed layout makes the page its parent, and so its owner.
    FRegistersPage->layout()->addWidget(FWorkspace);
    // Queued: the dialog runs its own loop, which must not run inside the menu's.
    connect(FWorkspace, &TRegistersTreeFrame::LineSettingsRequested, this,
            [this](int lineNumber) { actSettingsExecute(lineNumber); }, Qt::QueuedConnection);

    // The splitter's handle hides with the panels, so the order from top to bottom stays
    // workspace, splitter, log and traffic, status bar.
    FSplitter = new QSplitter(Qt::Vertical);
    FSplitter->setObjectName(QStringLiteral("splLog"));
    // A panel dragged down to nothing would still count as visible in LogVisible, and the Log
    // button would then hide it instead of bringing it back.
    FSplitter->setChildrenCollapsible(false);
    FLogFrame = new TEventsLogFrame(log.Model());
    // The window shows every frame on the bus from its start.
    TBusCapture::Instance().SetEnabled(true);
    FTrafficModel = new TTrafficModel(TBusCapture::Instance(), this);
    // Maps a line's name and an address to a known device, or to null when either is not found.
    // The list is searched anew on each call, so this lookup keeps no pointer that a rebuild of
    // the list could leave dangling. The first port with the name decides.
    FTrafficModel->SetDeviceLookup([this](const QString& line, int address) -> TDevice* {
        TComPorts& ports = FSettings.COMPorts();
        for (int i = 0; i < ports.Count(); ++i)
            if (ports.Items(i).Name() == line) {
                const int index = ports.Items(i).Devices().DeviceIndexByAddr(address);
                return index < 0 ? nullptr : &ports.Items(i).Devices().Items(index);
            }
        return nullptr;
    });
    // The selected device's details tell what the bus did with it.
    const auto showStatistics = [this] {
        // The port is two Parent() steps away from the device, and either step may give null; the
        // counts are then default ones. With zero requests the panel gets an empty text instead of
        // a line of counts.
        const std::shared_ptr<TDevice> device = FWorkspace->SelectedDevice();
        TComPortItem* port = device && device->Parent() ? device->Parent()->Parent() : nullptr;
        const TBusCounts counts =
            port ? FTrafficModel->Statistics().Of(port->Name(), device->FAddress) : TBusCounts();
        FWorkspace->InfoPanel()->ShowBusStatistics(counts.Requests ? TBusStatistics::ShortText(counts) : QString());
    };
    // Both signals are needed: the counts change while the same device stays shown, and the shown
    // device changes while the bus is quiet.
    connect(FTrafficModel, &TTrafficModel::Updated, this, showStatistics);
    connect(FWorkspace, &TRegistersTreeFrame::DeviceShown, this, showStatistics);
    FBottom = new QTabWidget;
    FBottom->setObjectName(QStringLiteral("tcLog"));
    FBottom->setDocumentMode(true);
    FBottom->addTab(FLogFrame, tr("Event log"));
    FTrafficPage = new QWidget;
    FTrafficPage->setObjectName(QStringLiteral("tsTraffic"));
    new QVBoxLayout(FTrafficPage);
    FTrafficPage->layout()->setContentsMargins(0, 0, 0, 0);
    FBottom->addTab(FTrafficPage, tr("Traffic"));
    connect(FBottom, &QTabWidget::currentChanged, this, [this] {
        // The signal comes for either tab, hence the test. TrafficFrame is called for its effect:
        // it makes the panel on the first visit and merely returns it later.
        if (FBottom->currentWidget() == FTrafficPage)
            TrafficFrame();
    });
    FSplitter->addWidget(FPages);
    FSplitter->addWidget(FBottom);
    // Height gained or lost with the window goes to the workspace; the panels below keep theirs as
    // far as there is room.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    setCentralWidget(FSplitter);

    FLogButton = new QToolButton;
    FLogButton->setObjectName(QStringLiteral("sbtnLog"));
    FLogButton->setText(tr("Log"));
    FLogButton->setToolTip(tr("Show/Hide Events Log"));
    connect(FLogButton, &QToolButton::clicked, this, [this] { SetLogVisible(!LogVisible()); });
    statusBar()->addWidget(FLogButton);
    auto* message = new QLabel;
    message->setObjectName(QStringLiteral("sbMessage"));
    statusBar()->addWidget(message, 1);
    // Has the same stretch as the message, so the two share the width left beside the button
    // equally.
    statusBar()->addWidget(new QLabel, 1);
    // Workspace messages go to the first panel (a temporary status bar message would hide the
    // Log button) and fade after a while.
    auto* fade = new QTimer(this);
    fade->setSingleShot(true);
    fade->setInterval(10000);
    connect(fade, &QTimer::timeout, message, &QLabel::clear);
    connect(FWorkspace, &TRegistersTreeFrame::StatusMessage, this,
            [message, fade](const QString& text) {
                // start() on a running timer begins the interval again, so each message gets its
                // full 10 seconds: one at 0 s and another at 6 s means the label is cleared at 16
                // s, not at 10 s.
                message->setText(text);
                fade->start();
            });
    // Filled after StatusMessage is connected, so a message sent while the ports are being listed
    // can reach the label.
    FWorkspace->InitComPorts();
    // The live values in a pane of their own, shown when a watch begins.
    auto* watchDock = new QDockWidget(tr("Live values"), this);
    watchDock->setObjectName(QStringLiteral("dwWatch"));
    watchDock->setAccessibleName(tr("Live values"));
    FWatch = new TWatchFrame(settings, *FActions, *FQuestions);
    watchDock->setWidget(FWatch);
    // Below, across the window's width: the plot wants width, and at the right its controls
    // pushed the window past a 1100-pixel screen.
    addDockWidget(Qt::BottomDockWidgetArea, watchDock);
    watchDock->hide();
    // Qt keeps this action's text and check mark in step with the pane, also when the pane is
    // closed by its own button or shown by WatchRequested.
    QAction* watchPane = watchDock->toggleViewAction();
    watchPane->setObjectName(QStringLiteral("actWatchPane"));
    view->addAction(watchPane);
    connect(FWorkspace->Registers(), &TRegistersFrame::WatchRequested, this,
            [this, watchDock](const std::shared_ptr<TDevice>& device,
                              const std::vector<TRegister*>& regs) {
                watchDock->show();
                FWatch->Watch(device, regs);
            });
    // Signal to signal: the watch's messages leave as the workspace's own, and so reach the same
    // label and timer without a second handler.
    connect(FWatch, &TWatchFrame::StatusMessage, FWorkspace, &TRegistersTreeFrame::StatusMessage);
    // Adapters plugged in or out appear in the tree without a restart, never under a worker.
    connect(new TPortWatcher(this), &TPortWatcher::PortsChangedWhileFree, this, [this] {
        FWorkspace->ClearTree(); // the tree points into the list that is rebuilt
        FSettings.COMPorts().UpdateList(100, 1);
        FWorkspace->InitComPorts();
    });
    SetGUIElementsFromSettings();

    // Errors made before the window existed (while the settings were loaded) open it at once.
    SetLogVisible(log.HadError());
    // HadError covers the time before this connection, the signal the time after it.
    connect(&log, &TGuiEventLog::ErrorArrived, this, [this] { SetLogVisible(true); });

    const TFileVersion v = FileVersion();
    setWindowTitle(QStringLiteral("%1   %2%3")
                       .arg(ProductName(),
                            QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Release),
                            QString()));
    // A first start fills most of the screen, up to what the workspace needs.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(1200, 800);
    // On an available area of 1366 x 768 this gives min(1200, 1229) = 1200 by min(800, 691) = 691.
    resize(qMin(1200, available.width() * 9 / 10), qMin(800, available.height() * 9 / 10));
    // Comes after resize so that a stored geometry wins. Without one the byte array is empty,
    // restoreGeometry returns false and the size set above stays.
    restoreGeometry(PlacementSettings()->value(QStringLiteral("MainForm/Geometry")).toByteArray());
}

TMainForm::~TMainForm()
{
    // The related products' pages are kept for this run only.
    TRelatedProductsFrame* related = FWorkspace->RelatedProducts();
    // The lookup is stopped before its cache folder is removed, so that it is not still at work
    // there. The workspace is still alive here, since child widgets are deleted only after this
    // body has run.
    related->StopLookup();
    RemovePageCache(related->LookupOptions().PageCacheFolder);
}

QAction* TMainForm::AddAction(QMenu* menu, const QString& name, const QString& text)
{
    // The menu owns the action. The object name gives it an identity that does not change with the
    // language, unlike its text.
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

// Runs the settings dialog and carries an accepted result into the open window: display options
// first, then the ports. Leaving the dialog in any other way changes nothing here.
void TMainForm::actSettingsExecute(int lineNumber)
{
    if (FSettingsForm->Execute(lineNumber) != QDialog::Accepted)
        return;
    SetGUIElementsFromSettings();
    if (FSettingsForm->RefreshRegisters())
        FWorkspace->Registers()->InitRegsOfFocusedDev();
    // The port number and address are read before the list changes; afterwards the port they came
    // from may be gone. They are what finds the device again once the tree has been refilled.
    const std::shared_ptr<TDevice> selected = FWorkspace->SelectedDevice();
    const int selectedCom = selected ? selected->ComNumber() : 0;
    const int selectedAddress = selected ? selected->FAddress : 0;
    FWorkspace->ClearTree();
    // Ports removed in the dialog go, ports added appear, ports that stay keep their devices.
    FSettings.COMPorts().AssignSettings(FSettings.COMPortsDB(), true, false);
    FWorkspace->InitComPorts();
    // The device the user worked on stays selected when its port stays.
    if (selected)
        FWorkspace->SelectDeviceAt(selectedCom, selectedAddress);
}

// Serves both the start and an accepted settings dialog, so an option applied here takes effect in
// both cases.
void TMainForm::SetGUIElementsFromSettings()
{
    FWorkspace->Registers()->SetShowRegNumbers(FSettings.ShowRegNumbers);
    FWorkspace->SetGUIElementsFromSettings();
}

void TMainForm::SetLogVisible(bool visible)
{
    // isHidden() tells the panels' own state. isVisible() would also be false while the window
    // itself is not shown yet, as it is when the constructor calls this.
    const bool opening = visible && FBottom->isHidden();
    FBottom->setVisible(visible);
    // Hiding needs nothing more. When the panels are already open, as when a second error arrives,
    // the chosen tab and the sizes the user dragged stay as they are.
    if (!opening)
        return;
    FBottom->setCurrentWidget(FLogFrame);
    // The log takes the lower third; the empty workspace page would otherwise give it all.
    const int height = FSplitter->height();
    // A height of 500 gives 334 and 166: subtracting the third, rather than computing two thirds,
    // makes the sum exact. If the splitter gets another height later, it works from these
    // proportions.
    FSplitter->setSizes({height - height / 3, height / 3});
}

TTrafficFrame* TMainForm::TrafficFrame()
{
    if (!FTrafficFrame) {
        // Parented to the window because the panel receives only a reference to the tool. Both are
        // made once, on the first call.
        auto* listen = new TListenTool(FSettings, FActions->Ports(), *FQuestions, this);
        FTrafficFrame =
            new TTrafficFrame(*FTrafficModel, FSettings.COMPorts(), *listen, *FQuestions);
        connect(FTrafficFrame, &TTrafficFrame::StatusMessage, FWorkspace,
                &TRegistersTreeFrame::StatusMessage);
        FTrafficPage->layout()->addWidget(FTrafficFrame);
    }
    return FTrafficFrame;
}

bool TMainForm::LogVisible() const
{
    // The same test as in SetLogVisible, so the Log button's toggle and that method agree about
    // the state.
    return !FBottom->isHidden();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Checked before all else, since StopAll further down would end the update along with the
    // other workers.
    if (FirmwareUpdateRunning(FSettings.COMPorts(), FActions->Workers())) {
        FQuestions->Tell(tr("A firmware update is running. The program can be closed when it has "
                            "ended; stopping it now would leave the device without firmware."),
                         diWarning);
        event->ignore();
        return;
    }
    // Asked while the workers still run: if the user decides to stay, the window goes on as if
    // closing had not been tried.
    if (!ConfirmUnwrittenEdits()) {
        event->ignore();
        return;
    }
    // The workers use the settings' ports and devices; they end (and their end handlers run)
    // before the settings are written.
    FActions->Workers().StopAll(StopWorkersMs);
    // A failed save is told but does not keep the window open; closing goes on to accept().
    if (!FSettings.SaveSettings())
        FQuestions->Ask({.Icon = diError,
                         .Html = tr("The settings could not be saved to main.db. The changes "
                                    "made since the program started are lost."),
                         .Caption = tr("Error")});
    // The geometry is stored apart from main.db, so it is kept even when saving the settings has
    // failed.
    PlacementSettings()->setValue(QStringLiteral("MainForm/Geometry"), saveGeometry());
    event->accept();
}

// Returns true when closing may go on. What Yes means depends on the case: with one edited device
// that is also the shown one, Yes writes and stays open while No closes; otherwise Yes closes and
// No stays. Cancel stays open in both.
bool TMainForm::ConfirmUnwrittenEdits()
{
    const std::vector<TDevice*> edited = DevicesWithUnwrittenEdits(FSettings.COMPorts());
    if (edited.empty())
        return true;
    // Each entry reads like "Name at address 16 on COM3"; a device without a port gets an empty
    // line name instead of a null access.
    QStringList names;
    for (const TDevice* d : edited)
        names << tr("%1 at address %2 on %3")
                     .arg(d->NameAndMarks())
                     .arg(d->FAddress)
                     .arg(d->Parent() && d->Parent()->Parent() ? d->Parent()->Parent()->Name()
                                                               : QString());
    const std::shared_ptr<TDevice> shown = FWorkspace->Registers()->Device();
    // Only the shown device can be written from here; its result is then seen in the window.
    const bool writable = edited.size() == 1 && shown.get() == edited.front();
    const QString text =
        tr("Edited values of %1 have not been written to the device.").arg(names.join(QStringLiteral(", "))) +
        QStringLiteral("<br><br>") +
        (writable ? tr("Yes writes them and keeps the window open to show the result; No closes "
                       "and discards them.")
                  : tr("Yes closes and discards them; No keeps the window open to write them."));
    const TDialogButton answer =
        FQuestions->Ask({.Icon = diWarning,
                         .Buttons = {dbYes, dbNo, dbCancel},
                         .Default = dbCancel,
                         .Html = text});
    // Cancel is also the default button, so a hasty Enter discards nothing.
    if (answer == dbCancel)
        return false;
    if (writable) {
        // Yes still returns false after starting the write: the window must remain for the result,
        // and the user closes it again afterwards.
        if (answer == dbYes)
            FWorkspace->Registers()->WriteDevice();
        return answer == dbNo;
    }
    return answer == dbYes;
}

// Asks the workers, port by port, for a thread of the firmware update type and stops at the first
// one found. Only ports in the list are asked, so a busy port must stay in it; the rule on the
// Settings action helps to keep this true.
bool FirmwareUpdateRunning(const TComPorts& ports, TMBThreads& workers)
{
    for (int i = 0; i < ports.Count(); ++i)
        if (workers.FindThreadByComNumber<TMBUpdFirmwareThr>(ports.Items(i).Number))
            return true;
    return false;
}

// Checks step by step that the file can be read, names a device type and fits a known device. Each
// failure is told to the user and returns before the page or the selection has changed.
void TMainForm::OpenTemplateFile(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    QString text;
    try {
        text = TTemplate::Read(path);
    } catch (const std::exception& e) {
        FQuestions->Tell(PlainTextHtml(tr("The template %1 could not be loaded: %2")
                                           .arg(name, QString::fromLocal8Bit(e.what()))),
                         diError);
        return;
    }
    // Zero stands for a template without a device type, and there is nothing to match against the
    // known devices.
    if (!TTemplate::DeviceMBID(text)) {
        FQuestions->Tell(PlainTextHtml(tr("The template %1 names no device type.").arg(name)),
                         diWarning);
        return;
    }
    const std::vector<TTemplateTarget> targets = TemplateTargets(FSettings.COMPorts(), text);
    if (targets.empty()) {
        const QString type = TTemplate::DeviceDescription(text);
        FQuestions->Tell(
            PlainTextHtml(tr("The template %1 is for a device of the type \"%2\", and none is "
                             "known yet. Detect the devices on its line, select the device and "
                             "open the template with Open... on the Registers page.")
                              .arg(name, type.isEmpty() ? tr("(not named)") : type)),
            diInformation);
        return;
    }
    // The first match is used even when there are several; targets is not empty here, so front()
    // is valid.
    const TTemplateTarget& target = targets.front();
    FPages->setCurrentWidget(FRegistersPage);
    // The selection comes before LoadTemplate, because the Registers page loads into the device it
    // has at hand.
    FWorkspace->SelectDeviceAt(target.ComNumber, target.Device->FAddress);
    // The count leaves out the device just chosen: with three matches the message speaks of two
    // more.
    if (targets.size() > 1)
        statusBar()->showMessage(
            tr("%n more device(s) of this type are known: select one and open the template "
               "there to load it into that one.",
               nullptr, int(targets.size() - 1)));
    // The path is handed over, not the text read above, which served only to find the device.
    FWorkspace->Registers()->LoadTemplate(path);
}

void TMainForm::SaveReport()
{
    // Holds pointers into the settings' list, good for this call only. Ports without devices are
    // left out, and if none remains the user is told before being asked for a file name.
    std::vector<TComPortItem*> lines;
    TComPorts& ports = FSettings.COMPorts();
    for (int i = 0; i < ports.Count(); ++i)
        if (ports.Items(i).Devices().Count() > 0)
            lines.push_back(&ports.Items(i));
    if (lines.empty()) {
        FQuestions->Tell(PlainTextHtml(tr("No devices are known: detect them first.")), diInformation);
        return;
    }
    const QString path = FQuestions->AskFileName(
        true, QStringLiteral("commissioning.html"),
        tr("Web page (*.html);;Table (*.csv);;PDF (*.pdf)"));
    // An empty path means the user gave no file name; nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    // An empty string from the export means success. The format picked in the dialog is not passed
    // on separately; the export gets only the path and the lines.
    if (const QString error = SaveCommissioningReport(path, lines); !error.isEmpty())
        FQuestions->Tell(PlainTextHtml(error), diError);
    else
        emit FWorkspace->StatusMessage(
            tr("Report saved as %1").arg(QDir::toNativeSeparators(path)));
}
