/*
 * Tests the main window as a whole: its menus and title, the log pane that opens on errors, what
 * happens on closing, and the room it needs on a small screen. Most tests load the settings, build
 * the window over the fixture's settings, log and presenter, and then drive it through log
 * entries, clicks or close(). Dialogs are answered from a script set before the step that raises
 * them. Two further tests cover the progress bars and the shared icons without a window.
 */
#include "buildversion.h"
#include "busyworker.h"
#include "gui/base/icons.h"
#include "core/app/appsettings.h"
#include "gui/app/eventslogframe.h"
#include "gui/app/guieventlog.h"
#include "gui/app/guiprogress.h"
#include "gui/app/mainform.h"
#include "core/base/sqlite.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "testhome.h"
#include "core/workers/modbusthr.h"

#include <QAction>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Members are built in this order and destroyed in reverse, so Home exists before the log and the
// settings and outlives them. Each test makes its window as a local, which goes before the objects
// it was given.
struct MainFormTest : ::testing::Test
{
    TestHome Home;
    ScriptedQuestions LogQuestions;
    TGuiEventLog Log{LogQuestions};
    TAppSettings Settings{ProgramCatalogue()};
    ScriptedPresenter Presenter;
};
} // namespace

TEST_F(MainFormTest, HasTheMenusTheRegistersPageAndTheTitle)
{
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    const QList<QPair<QString, QString>> actions{
        {QStringLiteral("actExit"), QStringLiteral("E&xit")},
        {QStringLiteral("actSettings"), QStringLiteral("Settings...")},
        {QStringLiteral("actSupportedDevices"), QStringLiteral("Supported devices...")},
        {QStringLiteral("actAbout"), QStringLiteral("About...")}};
    for (const auto& [name, text] : actions) {
        const auto* action = form.findChild<QAction*>(name);
        ASSERT_TRUE(action) << name.toStdString();
        // The ampersand in "E&xit" marks the shortcut letter and is part of the action's text, so
        // it has to be in the expected string.
        EXPECT_EQ(action->text(), text);
    }
    const QList<QPair<QString, QString>> menus{
        {QStringLiteral("mnuFile"), QStringLiteral("File")},
        {QStringLiteral("mnuView"), QStringLiteral("View")},
        {QStringLiteral("mnuSkin"), QStringLiteral("Skin")},
        {QStringLiteral("mnuTools"), QStringLiteral("Tools")},
        {QStringLiteral("mnuHelp"), QStringLiteral("Help")}};
    for (const auto& [name, title] : menus) {
        const auto* menu = form.findChild<QMenu*>(name);
        ASSERT_TRUE(menu) << name.toStdString();
        EXPECT_EQ(menu->title(), title);
    }
    EXPECT_EQ(form.findChild<QStackedWidget*>(QStringLiteral("pcMain"))->currentWidget(),
              form.RegistersPage());
    // The expected title is put together from the version macros, so a new version number needs no
    // change here.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quillon   %1.%2.%3")
                                      .arg(QUILLON_VERSION_MAJOR)
                                      .arg(QUILLON_VERSION_MINOR)
                                      .arg(QUILLON_VERSION_PATCH));
}

TEST_F(MainFormTest, TheLogIsHiddenUntilAnErrorArrivesOrTheLogButtonIsPressed)
{
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    form.show();
    EXPECT_FALSE(form.LogVisible());
    Log.AddToLog({nullptr, QDateTime(), elcInfo, QStringLiteral("Detection started")});
    EXPECT_FALSE(form.LogVisible());
    Log.AddToLog({nullptr, QDateTime(), elcError, QStringLiteral("No answer")});
    EXPECT_TRUE(form.LogVisible());
    EXPECT_TRUE(form.LogFrame()->isVisible());
    // Workspace above, log below, and the workspace keeps the larger part.
    QCoreApplication::processEvents();
    EXPECT_GT(form.LogFrame()->height(), 0);
    EXPECT_GT(form.RegistersPage()->height(), form.LogFrame()->height());
    // The two widgets need not share a parent, so both positions are converted to the window's
    // coordinates before they are compared.
    EXPECT_LT(form.RegistersPage()->mapTo(&form, QPoint()).y(),
              form.LogFrame()->mapTo(&form, QPoint()).y());

    auto* button = form.findChild<QToolButton*>(QStringLiteral("sbtnLog"));
    // The error has opened the log, so the first click hides it and the second brings it back.
    button->click();
    EXPECT_FALSE(form.LogVisible());
    button->click();
    EXPECT_TRUE(form.LogVisible());

    // An error made before the window existed (while loading the settings) opens it at once.
    TMainForm later(Settings, Log, Presenter);
    // No entry is added for this window: the log it shares with the first one still remembers the
    // earlier error.
    EXPECT_TRUE(later.LogVisible());
}

TEST_F(MainFormTest, ClosingStopsTheWorkersBeforeTheSettingsAreSaved)
{
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    form.show();
    // The worker gets a pointer to this port, so the port has to live until close() has ended the
    // worker.
    TComPortItem port;
    port.Number = 7;
    auto* worker = new BusyWorker(&port);
    // The end handler changes a setting: it must be in main.db, so it ran before the save.
    worker->SetOnTerminate(
        [this](TModbusThr*) { Settings.LastGUIStyle = QStringLiteral("set by the end handler"); });
    worker->start();
    // The test runs no event loop afterwards, so close() itself must wait for the worker and let
    // its end handler run.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(TMBThreads::Instance().Count(), 0);
    // A second settings object reads the saved data afresh; checking Settings would only show the
    // value in memory.
    TAppSettings reloaded{ProgramCatalogue()};
    reloaded.LoadSettings();
    EXPECT_EQ(reloaded.LastGUIStyle, QStringLiteral("set by the end handler"));
}

TEST_F(MainFormTest, AFailedSaveIsReportedAndTheWindowStillCloses)
{
    Settings.LoadSettings();
    ScriptedPresenter& presenter = Presenter;
    TMainForm form(Settings, Log, presenter);
    form.show();
    {
        // The inner block closes this connection before the window saves to the same database.
        SqliteDatabase db(Home.File(QStringLiteral("main.db")));
        // The trigger makes each INSERT into Settings fail while the table can still be read, so
        // only the save is hit.
        db.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Settings "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    }
    Settings.LastGUIStyle = QStringLiteral("Sapphire Kamri");
    presenter.Script({dbOK});
    // A true result means the close was accepted although the save failed; the error is reported
    // but does not keep the window open.
    EXPECT_TRUE(form.close());
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_EQ(presenter.Dialogs[0].Icon, diError);
    EXPECT_TRUE(presenter.Dialogs[0].Text.contains(QStringLiteral("main.db")));
}

TEST(GuiProgress, ABarFillsItsWidgetUntilPlacedAndShowsThePosition)
{
    TGuiProgress progress;
    QWidget cell;
    cell.resize(200, 20);
    QObject* bar = progress.CreateBar(nullptr, &cell, TProgressAppear());
    // CreateBar hands out a plain QObject, so the cast also checks that it really is a progress
    // bar.
    auto* shown = qobject_cast<QProgressBar*>(bar);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parent(), &cell);
    EXPECT_EQ(shown->geometry(), cell.rect());
    progress.SetPosition(bar, 42.5);
    // The bar counts in tenths of a percent, so 42.5 becomes 425.
    EXPECT_EQ(shown->value(), 425);
    // A position beyond 100 stops at the bar's maximum.
    progress.SetPosition(bar, 130);
    EXPECT_EQ(shown->value(), shown->maximum());
    progress.SetRect(bar, 10, 2, 80, 16);
    EXPECT_EQ(shown->geometry(), QRect(10, 2, 80, 16));
    // QPointer turns null when the object is destroyed, so it can be examined after the removal
    // where bar cannot.
    QPointer<QObject> watched(bar);
    progress.RemoveBar(bar);
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(progress.CreateBar(nullptr, nullptr, TProgressAppear()), nullptr)
        << "no widget to draw in";
}

TEST(SharedIcons, EveryRoleHasAPicture)
{
    for (int role : {icoComPort, icoDeviceNew, icoDeviceNewDetectOnly, icoRegEditable, icoRegReadOnly, icoRegNoEditor,
                     icoRead, icoWrite, icoUndo, icoOpen, icoSaveAs, icoRegWithDependents, icoDeviceIdentified,
                     icoDeviceNoAnswer, icoDetectOnlyIdentified, icoDetectOnlyNoAnswer, icoRegistersTab,
                     icoSpecialFunctionsTab})
        EXPECT_FALSE(SharedIcon(role).pixmap(16, 16).isNull()) << role;
    // A number with no picture gives a null icon, not a substitute picture.
    EXPECT_TRUE(SharedIcon(1).isNull());
}

TEST_F(MainFormTest, ClosingWithUnwrittenEditsAsksFirstAndNamesTheDevice)
{
    // The type database has to be in place before the settings are loaded, so that type 0x00C8 is
    // known. QFile::copy does not overwrite, so the assertion also fails if the file is already
    // there.
    ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db")),
                            Home.File(QStringLiteral("types.db"))));
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    form.show();
    TComPortItem& port = Settings.COMPorts().Add(3);
    port.SetDetectedDevices(QStringLiteral("1=$00C8"));
    ASSERT_EQ(port.Devices().Count(), 1);
    TDevice& meter = port.Devices().Items(0);
    TRegister* edited = nullptr;
    // Takes the first register that can be written, since a read-only one is no place for a user's
    // edit.
    for (int i = 0; i < meter.Regs().Count() && !edited; ++i)
        if (!meter.Regs().Items(i).IsReadOnly())
            edited = &meter.Regs().Items(i);
    ASSERT_TRUE(edited);
    // An edit is a current value that differs from the device's: here the device holds 1 and the
    // user has entered 2.
    edited->SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 1));
    edited->SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));

    Presenter.Script({dbCancel});
    // Cancel must make close() return false, which leaves the window open and the edit in place.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(Presenter.Dialogs.size(), 1);
    EXPECT_TRUE(Presenter.Dialogs[0].Text.contains(QStringLiteral("UMX-200 at address 1 on COM3")))
        << Presenter.Dialogs[0].Text.toStdString();
    EXPECT_TRUE(edited->Changed()) << "nothing lost";
    // The meter is not the one shown: Yes closes and discards.
    Presenter.Script({dbYes});
    EXPECT_TRUE(form.close());
}

TEST_F(MainFormTest, FitsALaptopScreenWithTheLogAndTheLiveValuesOpen)
{
    Settings.LoadSettings();
    TMainForm form(Settings, Log, Presenter);
    form.show();
    form.SetLogVisible(true);
    auto* watch = form.findChild<QDockWidget*>(QStringLiteral("dwWatch"));
    ASSERT_TRUE(watch);
    watch->show();
    // Showing the two panes only requests a new layout; the events have to run before the size
    // hints take them into account.
    QApplication::processEvents();
    // 1366 x 768, less a title bar and a task bar.
    EXPECT_LE(form.minimumSizeHint().height(), 700) << form.minimumSizeHint().height();
    // The title bar and task bar cost height only, so the full 1366 pixels are allowed for the
    // width.
    EXPECT_LE(form.minimumSizeHint().width(), 1366) << form.minimumSizeHint().width();
}
