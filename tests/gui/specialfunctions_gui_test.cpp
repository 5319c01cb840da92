// The special functions page of the workspace: the host's panels, and the factory reset, the unit
// symbol editor and the firmware update driven through the window on the simulated bus.
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/app/dialogquestions.h"
#include "gui/app/guieventlog.h"
#include "gui/app/guifirmwarequestions.h"
#include "gui/app/guiprogress.h"
#include "gui/app/mainform.h"
#include "firmwarebus.h"
#include "core/model/devinforecords.h"
#include "core/modbus/mbmasterrtu.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "gui/specialfunctions/categorypanel.h"
#include "gui/specialfunctions/phunitgrid.h"
#include "gui/specialfunctions/sfphuniteditorframe.h"
#include "gui/specialfunctions/sfupdfirmwareframe.h"
#include "gui/specialfunctions/specialfunctionsframe.h"
#include "testhome.h"
#include "waitfor.h"
#include "core/workers/devicethr.h"
#include "core/workers/modbusthr.h"
#include "gui/devices/devicetreemodel.h"
#include "gui/devices/registerstreeframe.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {
// Only the first parameter is filled in. Without a param it stays a null string, which stands for
// a function listed by its ID alone.
TDevFunction function(int id, const QString& param = QString())
{
    TDevFunction f;
    f.ID = id;
    f.Params[0] = param;
    return f;
}

// The order of the panels is kept, so a comparison with an expected list checks their sequence as
// well as which ones are shown.
QStringList names(const QList<TCategoryPanel*>& panels)
{
    QStringList list;
    for (const TCategoryPanel* p : panels)
        list << p->objectName();
    return list;
}

// A device of port COM1 with the identification record of a KVC8 running the given version.
std::shared_ptr<TDevice> identifiedDevice(TComPortItem& port, quint8 minor, quint16 build,
                                          const char* name = "KVC8", quint16 serialHi = 0,
                                          quint16 serialLo = 0)
{
    auto device = std::make_shared<TDevice>(&port.Devices());
    TReportSlaveIDR record{};
    // The copy is cut at the size of the field, and the zeroed record pads a shorter name with
    // zeros. A name that fills the field has no terminator.
    std::memcpy(record.DeviceName, name, std::min(std::strlen(name), sizeof record.DeviceName));
    record.SerialNrHiBCD = serialHi;
    record.SerialNrLoBCD = serialLo;
    // The major and minor numbers are BCD: with minor 0x10 and build 7 the device runs 1.10 (b.7),
    // with 0x02 and 3 it runs 1.02 (b.3). The build is a plain number.
    record.SoftVerMajorBCD = 1;
    record.SoftVerMinorBCD2 = minor;
    record.SoftVerBuild = build;
    device->SetReportSlave(std::make_unique<TReportSlave>(record));
    return device;
}

// The host and its frames without a window, in a program folder with the build's loader library.
class SpecialFunctionsHost : public ::testing::Test
{
protected:
    SpecialFunctionsHost()
    {
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        // The folder has to exist before the link is made, because QFile::link does not create
        // missing folders.
        QDir(Home.Path()).mkdir(QStringLiteral("Firmwares"));
        QFile::link(bin.filePath(QStringLiteral("Firmwares/libbootpack.so")),
                    Home.File(QStringLiteral("Firmwares/libbootpack.so")));
        Port.Number = 1;
    }

    TestHome Home;
    TAppSettings Settings{ProgramCatalogue()};
    TActionStateController Actions{TMBThreads::Instance()};
    ScriptedPresenter Presenter;
    // Members are built in the order they are declared, so Presenter has to stay above Questions,
    // which is handed it on construction.
    TDialogQuestions Questions{nullptr, Presenter};
    TComPortItem Port;
};
} // namespace

TEST_F(SpecialFunctionsHost, ShowsPanelsInListOrderAndSkipsUnknownFunctions)
{
    // One host serves all the cases, so each selection also has to take away the panels that the
    // previous device left.
    TSpecialFunctionsFrame host(Settings, Actions, Questions);
    auto* none = host.findChild<QLabel*>(QStringLiteral("lblNoSpecialFunctions"));
    struct Case
    {
        TDevFunctions functions;
        QStringList panels;
    };
    const QString reset = QStringLiteral("SF1_cpnlResetDevice");
    const QString editor = QStringLiteral("SF2_cpnlPhUnitEditor");
    const QString firmware = QStringLiteral("SF3_cpnlUpdFirmware");
    // The expected panels follow the order of the device's list, not of the IDs: 3, 1, 2 gives
    // firmware, reset, editor. The IDs 4, 0, -1 and 99 have no panel and are passed over without
    // disturbing their neighbours.
    const Case cases[] = {
        {{function(3, QStringLiteral("libbootpack.so")), function(1), function(2)},
         {firmware, reset, editor}},
        {{function(3)}, {firmware}},
        {{function(4), function(2), function(0), function(-1)}, {editor}},
        {{function(4), function(99)}, {}},
    };
    for (const Case& c : cases) {
        auto device = std::make_shared<TDevice>(&Port.Devices());
        device->DevFunctions = c.functions;
        host.SetDeviceSelected(device);
        EXPECT_EQ(names(host.ShownPanels()), c.panels);
        // The host is never shown, so isVisible() would be false for every child. isVisibleTo()
        // tells whether the label would appear if the host did, which has to be so exactly when no
        // panel is shown.
        EXPECT_EQ(none->isVisibleTo(&host), c.panels.isEmpty())
            << c.panels.join(u',').toStdString();
        // The device counts as selected even when none of its functions has a panel.
        EXPECT_EQ(host.DeviceSelected(), device);
    }

    // Listed twice: the first entry is the one the frame keeps.
    auto device = std::make_shared<TDevice>(&Port.Devices());
    device->DevFunctions = {function(1, QStringLiteral("A5C3")),
                            function(1, QStringLiteral("0001"))};
    host.SetDeviceSelected(device);
    // Two entries with the same ID still give a single panel.
    EXPECT_EQ(names(host.ShownPanels()), QStringList{reset});
    EXPECT_EQ(host.findChild<TSF_CommonFrame*>(QStringLiteral("fraSF1"))->DevFunction().Params[0],
              QStringLiteral("A5C3"));

    // No device hides the panels and keeps the frames' device.
    host.ClearDevice();
    EXPECT_TRUE(host.ShownPanels().isEmpty());
    EXPECT_TRUE(none->isVisibleTo(&host));
    EXPECT_EQ(host.DeviceSelected(), device);
}

TEST_F(SpecialFunctionsHost, UploadIsOfferedOnlyForAnImageThatDiffers)
{
    // The demo image for a KVC8 is 1.10 (b.7).
    struct Case
    {
        // BCD, so 0x10 is minor version 10 and not 16.
        quint8 minor;
        quint16 build;
        bool offered;
    };
    TSpecialFunctionsFrame host(Settings, Actions, Questions);
    auto* frame = host.findChild<TSF_UpdFirmwareFrame*>(QStringLiteral("fraSF3"));
    // An image is offered when it differs, not only when it is newer: a device at 1.11 (b.0) may
    // go back to 1.10 (b.7). Build 70 checks that 1.10 (b.70) is not taken for 1.10 (b.7) because
    // its digits begin alike. Only the exact match, the second case, disables the upload.
    for (const Case c :
         {Case{0x02, 3, true}, Case{0x10, 7, false}, Case{0x10, 70, true}, Case{0x11, 0, true}}) {
        const auto device = identifiedDevice(Port, c.minor, c.build);
        device->DevFunctions = {function(3, QStringLiteral("libbootpack.so"))};
        host.SetDeviceSelected(device);
        // The available version comes from the image, so it is the same in every case whatever the
        // device runs.
        EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("lblAvailableFirmwareVersion"))->text(),
                  QStringLiteral("1.10 (b.7)"));
        EXPECT_EQ(frame->UploadAction()->isEnabled(), c.offered) << device->SoftVer().toStdString();
    }
}

TEST_F(SpecialFunctionsHost, TheImageToBeWrittenIsNamedAndOneForOtherSerialNumbersIsNotOffered)
{
    // The demo image for a KV140 is meant for the serial numbers 0010P0000 to 0019P9999.
    TSpecialFunctionsFrame host(Settings, Actions, Questions);
    auto* frame = host.findChild<TSF_UpdFirmwareFrame*>(QStringLiteral("fraSF3"));
    // The high half carries the four digits before the P, also in BCD. 0x0015 with the low half
    // 0x0001 is 0015P0001, inside the range, and 0x0020 gives 0020P0001, just past its end at
    // 0019P9999.
    for (const quint16 serialHi : {0x0015, 0x0020}) {
        const bool inRange = serialHi == 0x0015;
        const auto device = identifiedDevice(Port, 0x02, 3, "KV140", serialHi, 0x0001);
        device->DevFunctions = {function(3, QStringLiteral("libbootpack.so"))};
        host.SetDeviceSelected(device);
        // The image is named even when the device is outside its range, so the user can see what
        // was found and why it does not fit.
        EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("lblFirmwareImage"))->text(),
                  QStringLiteral(
                      "\"Demo UMX-200 1.10, series 0010-0019\", version 1.10 (b.7), for serial "
                      "numbers 0010P0000 to 0019P9999"));
        // The device runs 1.02 (b.3) in both rounds, so the version alone would allow the upload
        // and the serial number is what decides.
        EXPECT_EQ(frame->UploadAction()->isEnabled(), inRange) << serialHi;
        // Screen readers hear the caption as its name and the value as its description.
        const auto* image = frame->findChild<QLabel*>(QStringLiteral("lblFirmwareImage"));
        EXPECT_EQ(image->accessibleName(), QStringLiteral("Firmware image"));
        EXPECT_EQ(image->accessibleDescription(), image->text());
        const QString shown = frame->findChild<QLabel*>(QStringLiteral("lblResult"))->text();
        // Comparing with !inRange checks both directions: the reason has to appear for 0020P0001
        // and must be absent for 0015P0001.
        EXPECT_EQ(shown.contains(QStringLiteral(
                      "not meant for this device, whose serial number is 0020P0001")),
                  !inRange)
            << shown.toStdString();
    }
}

TEST_F(SpecialFunctionsHost, WithoutAnImageTheFrameSaysWhyAndOffersNoUpload)
{
    TSpecialFunctionsFrame host(Settings, Actions, Questions);
    auto* frame = host.findChild<TSF_UpdFirmwareFrame*>(QStringLiteral("fraSF3"));
    struct Case
    {
        bool identified;
        QString library;
        QString why;
    };
    // In the first case the library is there but the device has no name to look up an image by. In
    // the second the device is known and the library file does not exist.
    for (const Case& c :
         {Case{false, QStringLiteral("libbootpack.so"), QStringLiteral("did not tell its name")},
          Case{true, QStringLiteral("libmissing.so"),
               QStringLiteral("libmissing.so is missing")}}) {
        // A device made without a TReportSlave record has not been identified.
        const auto device = c.identified ? identifiedDevice(Port, 0x02, 3)
                                         : std::make_shared<TDevice>(&Port.Devices());
        device->DevFunctions = {function(3, c.library)};
        host.SetDeviceSelected(device);
        EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("lblAvailableFirmwareVersion"))->text(),
                  QStringLiteral("unavailable"));
        EXPECT_FALSE(frame->UploadAction()->isEnabled());
        const QString shown = frame->findChild<QLabel*>(QStringLiteral("lblResult"))->text();
        EXPECT_TRUE(shown.contains(c.why)) << shown.toStdString();
    }
}

namespace {
// Sends a mouse event to the grid's cell.
void mouse(TPhUnitGrid* grid, QEvent::Type type, int row, int col, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Columns run along x and rows along y. The 5 pixels move the point off the grid line into the
    // cell, so that rounding at the border cannot pick a neighbour.
    const QPointF pos(col * TPhUnitGrid::CellWidth + 5, row * TPhUnitGrid::CellHeight + 5);
    // Qt reports the button that changed apart from the buttons held down. A move changes none, so
    // a drag is a move with NoButton here and LeftButton in buttons.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, grid->mapToGlobal(pos), button, buttons, modifiers);
    // sendEvent delivers before it returns, so the event can live on the stack and the caller can
    // check the grid at once.
    QApplication::sendEvent(grid, &event);
}

// Drags along the top row from column 0 to 5, then erases column 2 with Ctrl.
void drawTopLine(TPhUnitGrid* grid)
{
    mouse(grid, QEvent::MouseButtonPress, 0, 0, Qt::LeftButton);
    for (int col = 1; col <= 5; ++col)
        mouse(grid, QEvent::MouseMove, 0, col, Qt::LeftButton);
    // On a release the buttons still held no longer include the left one, hence NoButton.
    mouse(grid, QEvent::MouseButtonRelease, 0, 5, Qt::NoButton);
    mouse(grid, QEvent::MouseMove, 3, 3, Qt::NoButton); // no button: nothing drawn
    // This press is also the last place the mouse goes, so the position labels show row 0 and
    // column 2 afterwards.
    mouse(grid, QEvent::MouseButtonPress, 0, 2, Qt::LeftButton, Qt::ControlModifier);
    mouse(grid, QEvent::MouseButtonRelease, 0, 2, Qt::NoButton, Qt::ControlModifier);
}

// The picture that drawTopLine() must leave behind: columns 0 to 5 of the top row without the
// erased column 2. The two have to be changed together.
TUnitPicture topLine()
{
    TUnitPicture picture;
    for (int col : {0, 1, 3, 4, 5})
        picture.SetBlack(0, col, true);
    return picture;
}
} // namespace

TEST_F(SpecialFunctionsHost, EditorDrawsSavesOpensAndTakesTemplates)
{
    // A template of 24 x 16 pixels with its left column black, and one of another size.
    QDir(Home.Path()).mkpath(QStringLiteral("PhysicalUnits/24x16"));
    QImage left(TUnitPicture::Width, TUnitPicture::Height, QImage::Format_RGB32);
    left.fill(Qt::white);
    // Dark grey instead of pure black, so the test also covers that a template's dark pixels are
    // taken as black.
    for (int y = 0; y < TUnitPicture::Height; ++y)
        left.setPixel(0, y, qRgb(40, 40, 40));
    ASSERT_TRUE(left.save(Home.File(QStringLiteral("PhysicalUnits/24x16/left.bmp"))));
    // It lies in the 24x16 folder too, so it has to be left out for its real size of 32 x 16, not
    // for where it is.
    ASSERT_TRUE(
        left.scaled(32, 16).save(Home.File(QStringLiteral("PhysicalUnits/24x16/wide.bmp"))));

    TSFShared shared{Settings, Actions, Questions, nullptr};
    TSF_PhUnitEditorFrame frame(shared);
    auto device = identifiedDevice(Port, 0x02, 3);
    // The device goes into the shared data after the frame is built but before InitializeFrame(),
    // which sets the frame up for it.
    shared.Device = device;
    frame.InitializeFrame();
    auto* grid = frame.findChild<TPhUnitGrid*>(QStringLiteral("grdPic"));
    auto* inputs = frame.findChild<QComboBox*>(QStringLiteral("cbInput"));
    auto* templates = frame.findChild<QComboBox*>(QStringLiteral("lstTemplateUnits"));
    EXPECT_EQ(inputs->count(), 4); // MB1, MB2, F1, F2 without inputs of its own
    EXPECT_FALSE(grid->accessibleName().isEmpty());
    ASSERT_EQ(templates->count(), 1) << "only pictures of 24 x 16 pixels are templates";
    EXPECT_EQ(templates->itemText(0), QStringLiteral("left"));

    drawTopLine(grid);
    EXPECT_EQ(frame.Picture(), topLine());
    // The labels count from 1: the last cell touched was row 0, column 2, which shows as X 3 and Y
    // 1.
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("lblX"))->text(), QStringLiteral("X: 3"));
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("lblY"))->text(), QStringLiteral("Y: 1"));

    // Each input has its own picture; a template goes into the selected one.
    inputs->setCurrentIndex(1);
    // The line drawn for the first input must not show up in the second.
    EXPECT_EQ(frame.Picture(), TUnitPicture());
    templates->setCurrentIndex(0);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the signal is sent by hand to stand for that choice.
    emit templates->activated(0);
    TUnitPicture leftColumn;
    for (int row = 0; row < TUnitPicture::Height; ++row)
        leftColumn.SetBlack(row, 0, true);
    EXPECT_EQ(frame.Picture(), leftColumn);
    mouse(grid, QEvent::MouseButtonPress, 5, 5, Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, 5, 5, Qt::NoButton);
    EXPECT_EQ(templates->currentIndex(), -1) << "a change by hand is no longer the template";
    frame.findChild<QAction*>(QStringLiteral("actClearPicture"))->trigger();
    EXPECT_EQ(frame.Picture(), TUnitPicture());

    // Saved from the first input (".bmp" added) and opened into the second.
    ScriptedPresenter& presenter = Presenter.Script({dbOK});
    const QString file = Home.File(QStringLiteral("line"));
    // The names are used up in the order of the three file dialogs below: save without an
    // extension, open the file that was saved, open one that does not exist.
    presenter.FileNames = {file, file + QStringLiteral(".bmp"),
                           Home.File(QStringLiteral("nothere.bmp"))};
    // The first input still holds the line, although the second was filled from a template and
    // cleared in the meantime.
    inputs->setCurrentIndex(0);
    frame.findChild<QAction*>(QStringLiteral("actSavePictureAs"))->trigger();
    const std::optional<TBitmap> saved = ReadBmpFile(file + QStringLiteral(".bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(TUnitPicture::FromBitmap(*saved), topLine());
    inputs->setCurrentIndex(1);
    frame.findChild<QAction*>(QStringLiteral("actOpenPicture"))->trigger();
    EXPECT_EQ(frame.Picture(), topLine());
    ASSERT_EQ(presenter.Asked.size(), 2);
    // The flag is true for the save dialog and false for the open dialog.
    EXPECT_TRUE(presenter.Asked[0].first);
    EXPECT_FALSE(presenter.Asked[1].first);
    EXPECT_TRUE(presenter.Dialogs.isEmpty());

    // A file that is no picture says so and leaves the picture alone.
    frame.findChild<QAction*>(QStringLiteral("actOpenPicture"))->trigger();
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_EQ(presenter.Dialogs[0].Icon, diError);
    EXPECT_EQ(frame.Picture(), topLine());
    EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("actReadFromDevice"))->isEnabled());
}

namespace {
constexpr quint16 Filter = 0x11; // 3 by default in the scenario

// The main window on a simulated bus with one UMX-200 at address 2 of COM1, which the window
// shows selected; questions are answered by the test's presenter.
class SpecialFunctionsOnTheBus : public ::testing::Test
{
protected:
    // The extra text is pasted into the scenario's JSON right after the registers member, so it
    // has to be empty or begin with a comma.
    explicit SpecialFunctionsOnTheBus(const char* extra = "")
        : Bus(Umx200Device((std::string(R"(, "registers": {"0x11": 3})") + extra).c_str()))
    {
        // The log, the progress view and the questions are installed before the window exists, so
        // that they are in place for the first worker it starts.
        InstallEventLogSink(&Log);
        InstallProgressView(&Progress);
        InstallFirmwareQuestions(&FirmwareQuestions);
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        SetAppSettings(Settings.get());
        Settings->LoadSettings();
        TComPorts& ports = Settings->COMPorts();
        // The speed has to match the one setSimRegister() uses, and the short timeout keeps a
        // request without an answer from holding up the test.
        for (int i = 0; i < ports.Count(); ++i) {
            ports.Items(i).SetBaudrate(19200);
            ports.Items(i).Timeout = 200;
        }
        // The meter is entered as already detected at address 2, before the window is built from
        // these settings, so selectMeter() finds it in the tree without a search.
        ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("2=$00C8"));
        Form = std::make_unique<TMainForm>(*Settings, Log, Presenter);
        Form->show();
        Workspace = Form->Workspace();
    }
    ~SpecialFunctionsOnTheBus() override
    {
        // The order matters: workers may still report to the window and the installed objects, so
        // they end first, then the window goes, and only then are the global pointers cleared. The
        // objects themselves are destroyed after this body.
        TMBThreads::Instance().StopAll(30000);
        Form.reset();
        SetAppSettings(nullptr);
        InstallFirmwareQuestions(nullptr);
        InstallProgressView(nullptr);
        InstallEventLogSink(nullptr);
    }

    // Every worker started has ended and its end handler has run.
    bool idle(int ms = 60000)
    {
        // The counts run over the whole life of the fixture, so they match only when each PortBusy
        // has had its PortFreed: 3 against 2 means one worker is still out. If nothing was
        // started, 0 equals 0 and the wait ends at once, so a test must trigger its action first.
        return WaitFor(
            [this] { return Busy.count() == Freed.count() && TMBThreads::Instance().Count() == 0; },
            ms);
    }
    // Selects the meter and waits until it is identified and its registers are read.
    void selectMeter()
    {
        // The spy is set up before the selection, so the signal cannot be missed however soon it
        // comes.
        QSignalSpy shown(Workspace, &TRegistersTreeFrame::DeviceShown);
        TDeviceTreeModel* model = Workspace->DevicesModel();
        // The first row below COM1 is the meter, the only device entered for that port.
        Workspace->DevicesTree()->setCurrentIndex(model->index(0, 0, model->PortIndex(1)));
        ASSERT_TRUE(WaitFor([&] { return shown.count() == 1; }, 20000));
        // DeviceShown alone is not enough, as workers may still be on the port, and the bus
        // actions are disabled while it is taken.
        ASSERT_TRUE(idle());
    }
    template <class T = QWidget> T* find(const char* name) const
    {
        // The search starts at the special functions page, so an object of the same name elsewhere
        // in the window is not picked up. It gives null when the name or the type T does not
        // match.
        return Workspace->findChild<QWidget*>(QStringLiteral("tsSpecialFunctions"))->findChild<T*>(QLatin1String(name));
    }
    QString result(const char* frame) const
    {
        return find(frame)->findChild<QLabel*>(QStringLiteral("lblResult"))->text();
    }
    quint16 simRegister(quint16 reg)
    {
        quint16 value = 0;
        // A register the simulator does not have reads as 0xDEAD, which matches none of the values
        // expected in these tests.
        Bus.Device([&](SimDevice& d) { value = d.Register(reg).value_or(0xDEAD); });
        return value;
    }
    // Changes a setting of the device, as another program would before the window shows it.
    void setSimRegister(quint16 reg, quint16 value)
    {
        // This opens the port with a master of its own, so call it before selectMeter(): the
        // window then reads the changed value, and the two do not compete for the port.
        TMBMasterRTU master;
        ASSERT_EQ(master.OpenPort(Bus.Bus().PortPath(1)), 1);
        master.SetMBSpeedAndFormat(19200, 0);
        master.SetMBTimeout(200);
        ASSERT_EQ(master.WriteHRs(2, reg, 1, &value), mbsDone);
    }

    // Declared first, so it is built before everything that uses the bus or its home folder and
    // destroyed after it.
    FirmwareBus Bus;
    // Answers the window's questions; a question not scripted fails the test.
    ScriptedPresenter Presenter;
    TDialogQuestions Questions{nullptr, Presenter};
    TGuiEventLog Log{Questions};
    TGuiProgress Progress;
    TGuiFirmwareQuestions FirmwareQuestions{Questions};
    // Both spies exist before the window does, so idle() also counts the workers started while it
    // opens.
    QSignalSpy Busy{&TMBThreads::Instance(), &TMBThreads::PortBusy};
    QSignalSpy Freed{&TMBThreads::Instance(), &TMBThreads::PortFreed};
    std::unique_ptr<TAppSettings> Settings;
    std::unique_ptr<TMainForm> Form;
    TRegistersTreeFrame* Workspace = nullptr;
};
} // namespace

TEST_F(SpecialFunctionsOnTheBus, MeterShowsItsFunctionsAndTheyWaitForItsPort)
{
    selectMeter();
    auto* tabs = Workspace->findChild<QTabWidget*>(QStringLiteral("pgcDeviceSettings"));
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(Workspace->findChild<QWidget*>(QStringLiteral("tsSpecialFunctions")))));
    auto* host = find<TSpecialFunctionsFrame>("SpecialFunctionsFrame");
    EXPECT_EQ(names(host->ShownPanels()), (QStringList{QStringLiteral("SF1_cpnlResetDevice"),
                                                       QStringLiteral("SF2_cpnlPhUnitEditor"),
                                                       QStringLiteral("SF3_cpnlUpdFirmware")}));
    // These three need the port, so they have to follow its state together.
    const char* busActions[] = {"actResetDevice", "actWriteToDevice", "actUpload"};
    for (const char* name : busActions)
        EXPECT_TRUE(find<QAction>(name)->isEnabled()) << name;

    // A worker on the port disables them all, until it ends.
    auto* worker =
        new TMBDeviceThr(Workspace->SelectedDevice().get(), doReadInfo, std::nullopt, nullptr);
    // The worker has not been started yet: creating it is enough to take the port, so no second
    // action can slip in before start().
    for (const char* name : busActions)
        EXPECT_FALSE(find<QAction>(name)->isEnabled()) << name;
    // The test does not touch or delete the worker after this. It only waits until the thread list
    // is empty.
    worker->start();
    ASSERT_TRUE(idle());
    for (const char* name : busActions)
        EXPECT_TRUE(find<QAction>(name)->isEnabled()) << name;
    // Reading a symbol back stays disabled even with the port free, so this is not the effect of a
    // busy port.
    EXPECT_FALSE(find<QAction>("actReadFromDevice")->isEnabled());
}

TEST_F(SpecialFunctionsOnTheBus, ResetAsksThenRestoresTheDefaultsAndTheGridShowsThem)
{
    // 5 differs from the default of 3, so a reset that did nothing would be noticed.
    setSimRegister(Filter, 5);
    selectMeter();
    // Holding the device keeps the register found below valid while the window reads the device
    // again.
    const std::shared_ptr<TDevice> device = Workspace->SelectedDevice();
    const TRegister* filter = device->Regs().FindRegisterByRegNo(Filter, 0);
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->DeviceRawValue().ToInt64(), 5);

    // One answer for each of the two triggers: No for the first, Yes for the second.
    ScriptedPresenter& presenter = Presenter.Script({dbNo, dbYes});
    find<QAction>("actResetDevice")->trigger();
    // The question is asked and answered inside trigger(), so the dialog can be checked without
    // waiting.
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_TRUE(
        presenter.Dialogs[0].Text.contains(QStringLiteral("<b>disconnect all actuators</b>")));
    EXPECT_EQ(TMBThreads::Instance().Count(), 0) << "No sends nothing";

    find<QAction>("actResetDevice")->trigger();
    ASSERT_TRUE(idle());
    EXPECT_EQ(simRegister(Filter), 3);
    EXPECT_TRUE(result("fraSF1").contains(QStringLiteral("restored its factory settings")))
        << result("fraSF1").toStdString();
    EXPECT_FALSE(Log.HadError());
    // The device is read again after the reset.
    ASSERT_TRUE(WaitFor([&] { return filter->DeviceRawValue().ToInt64() == 3; }, 20000));
    EXPECT_TRUE(idle());
}

TEST_F(SpecialFunctionsOnTheBus, AResetWhoseBackupCannotBeWrittenIsNotStarted)
{
    setSimRegister(Filter, 5);
    selectMeter();
    // A plain file with the name of the backup folder keeps the folder from being created, so the
    // backup has nowhere to go.
    QFile blocker(Bus.Home().File(QStringLiteral("backups")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Yes agrees to the reset and OK closes the message that the backup failed.
    ScriptedPresenter& presenter = Presenter.Script({dbYes, dbOK});
    find<QAction>("actResetDevice")->trigger();
    ASSERT_EQ(presenter.Dialogs.size(), 2);
    EXPECT_TRUE(presenter.Dialogs[1].Text.contains(QStringLiteral("could not be kept before a factory reset")))
        << presenter.Dialogs[1].Text.toStdString();
    EXPECT_EQ(TMBThreads::Instance().Count(), 0) << "nothing was sent";
    // The register still holds 5, so the reset does not go ahead without its backup.
    EXPECT_EQ(simRegister(Filter), 5);

    // With the folder free again the backup comes first, then the reset.
    ASSERT_TRUE(blocker.remove());
    Presenter.Script({dbYes});
    find<QAction>("actResetDevice")->trigger();
    ASSERT_TRUE(idle());
    EXPECT_EQ(simRegister(Filter), 3);
    // Exactly one file: the attempt that was stopped left none, and the one that ran wrote its
    // own.
    EXPECT_EQ(QDir(Bus.Home().File(QStringLiteral("backups"))).entryList({QStringLiteral("UMX-200_*.qtf")}).size(), 1);
}

namespace {
// The simulated meter expects another reset code than the one the program sends, so it refuses the
// unlock.
class ResetRefusedOnTheBus : public SpecialFunctionsOnTheBus
{
protected:
    ResetRefusedOnTheBus() : SpecialFunctionsOnTheBus(R"(, "service": {"resetCode": "0x1111"})") {}
};
} // namespace

TEST_F(ResetRefusedOnTheBus, ARefusedUnlockShowsAsFailed)
{
    setSimRegister(Filter, 5);
    selectMeter();
    Presenter.Script({dbYes});
    find<QAction>("actResetDevice")->trigger();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(result("fraSF1").contains(QStringLiteral("did not unlock")))
        << result("fraSF1").toStdString();
    // A refused unlock must leave the settings as they were, here 5 and not the default of 3.
    EXPECT_EQ(simRegister(Filter), 5);
    // Unlike a successful reset, a refused one also goes into the event log as an error.
    EXPECT_TRUE(Log.HadError());
}

TEST_F(SpecialFunctionsOnTheBus, ADrawnSymbolArrivesInThePictureOfItsInput)
{
    selectMeter();
    auto* inputs = find<QComboBox>("cbInput");
    inputs->setCurrentIndex(inputs->findText(QStringLiteral("F1"))); // picture 3
    // The inputs are listed as MB1, MB2, F1, F2, so F1 has index 2, while the device counts its
    // pictures from 1 and keeps it as picture 3.
    ASSERT_EQ(inputs->currentIndex(), 2);
    drawTopLine(find<TPhUnitGrid>("grdPic"));
    find<QAction>("actWriteToDevice")->trigger();
    ASSERT_TRUE(idle());
    Bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Picture(3), topLine().ColumnWords());
        // Another input's picture has to stay blank, which shows that the symbol went only where
        // it was meant to.
        EXPECT_EQ(d.Picture(1), TUnitPicture().ColumnWords());
        // The whole symbol is stored once, not once for each column sent.
        EXPECT_EQ(d.SymbolStores(), 1u);
    });
    EXPECT_FALSE(result("fraSF2").isEmpty());
}

TEST_F(SpecialFunctionsOnTheBus, FirmwareUpdateShowsTheNewVersionAfterwards)
{
    selectMeter();
    auto* deviceVersion = find<QLabel>("lblDeviceFirmwareVersion");
    EXPECT_EQ(deviceVersion->text(), QStringLiteral("1.02 (b.3)"));
    EXPECT_EQ(find<QLabel>("lblAvailableFirmwareVersion")->text(), QStringLiteral("1.10 (b.7)"));
    QAction* upload = find<QAction>("actUpload");
    ASSERT_TRUE(upload->isEnabled());

    ScriptedPresenter& presenter = Presenter.Script({dbYes});
    upload->trigger();
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_EQ(presenter.Dialogs[0].Icon, diWarning);
    // The question is rich text, so the quotes around the image's name arrive escaped as &quot;.
    EXPECT_TRUE(presenter.Dialogs[0].Text.contains(
        QStringLiteral("&quot;Demo UMX-200 firmware 1.10&quot;, version "
                       "1.10 (b.7), for serial numbers")))
        << presenter.Dialogs[0].Text.toStdString();
    // The worker has taken the port by the time trigger() returns, so a second update cannot be
    // started over the first.
    EXPECT_FALSE(upload->isEnabled());
    // The bar in the frame shows its value while the pages go out.
    auto* panel = find("pnlUpdProgress");
    EXPECT_TRUE(WaitFor(
        [&] {
            // The bar is looked up anew on each try, because it may not be in the panel yet when
            // the wait begins.
            auto* bar = panel->findChild<QProgressBar*>();
            return bar && bar->isTextVisible() && bar->value() > 0;
        },
        60000));
    // The label changes only after the meter has restarted with the new firmware and been read
    // again, hence the long limit.
    ASSERT_TRUE(
        WaitFor([&] { return deviceVersion->text() == QStringLiteral("1.10 (b.7)"); }, 90000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(Workspace->SelectedDevice()->SoftVer(), QStringLiteral("1.10 (b.7)"));
    // The port is free again, so it is the version that disables the upload now: the device runs
    // the same 1.10 (b.7) as the image.
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_TRUE(result("fraSF3").contains(QStringLiteral("runs 1.10 (b.7) now")))
        << result("fraSF3").toStdString();
    // The confirmation stays the only dialog, as success is told in the frame and not in a
    // message.
    EXPECT_EQ(presenter.Dialogs.size(), 1);
}

namespace {
// One way for an update to fail: what the simulator refuses, how the questions are answered and
// what the user then gets to see.
struct FailedUpdate
{
    // It becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    const char* extra;
    // The first answer confirms the update, the second goes to the worker's question.
    QList<TDialogButton> answers;
    const char* question; // the worker's, the second dialog
    const char* shown;
};

class FirmwareUpdateFails : public SpecialFunctionsOnTheBus,
                            public ::testing::WithParamInterface<FailedUpdate>
{
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already be
    // used here to set up the bus.
    FirmwareUpdateFails() : SpecialFunctionsOnTheBus(GetParam().extra) {}
};
} // namespace

TEST_P(FirmwareUpdateFails, WithTheWorkersMessage)
{
    selectMeter();
    ScriptedPresenter& presenter = Presenter.Script(GetParam().answers);
    find<QAction>("actUpload")->trigger();
    // The second dialog comes from the running worker, so it has to be waited for, unlike the
    // confirmation.
    ASSERT_TRUE(WaitFor([&] { return presenter.Dialogs.size() == 2; }, 90000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(presenter.Dialogs[1].Text.contains(QLatin1String(GetParam().question)))
        << presenter.Dialogs[1].Text.toStdString();
    EXPECT_TRUE(result("fraSF3").contains(QLatin1String(GetParam().shown)))
        << result("fraSF3").toStdString();
    // The meter still runs its old firmware, which differs from the image, so the upload has to be
    // offered again for another try.
    EXPECT_EQ(find<QLabel>("lblDeviceFirmwareVersion")->text(), QStringLiteral("1.02 (b.3)"));
    EXPECT_TRUE(find<QAction>("actUpload")->isEnabled());
}

// In RefusedPage the loader turns down page 5 during the transfer, and the code 9 shows in both
// the dialog and the frame. In RefusedRestart the meter expects another restart code, the user
// answers No, and the frame reports that nothing was updated.
INSTANTIATE_TEST_SUITE_P(Device, FirmwareUpdateFails,
                         ::testing::Values(FailedUpdate{"RefusedPage",
                                                        R"(, "bootloader": {"refusePages": [5]})",
                                                        {dbYes, dbOK},
                                                        "Code: 9",
                                                        "failed (code 9)"},
                                           FailedUpdate{"RefusedRestart",
                                                        R"(, "service": {"restartCode": "0x1234"})",
                                                        {dbYes, dbNo},
                                                        "can not be restarted",
                                                        "not updated"}),
                         [](const auto& info) { return std::string(info.param.what); });
