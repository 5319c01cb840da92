// The device tree of the workspace on the simulated bus: detection, identification, readdressing
// and the hand-over of a detection's devices, driven through the main window.
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/base/icons.h"
#include "gui/app/mainform.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "simline.h"
#include "testhome.h"
#include "core/workers/detectdevices.h"
#include "gui/devices/devicetreemodel.h"
#include "gui/devices/registerstreeframe.h"
#include "workspacebus.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

TEST_F(WorkspaceOnTheBus, DetectAllCountsWhileScanningAndShowsEachDevice)
{
    // Checks the model at each change it signals and aborts on an inconsistency, here while the
    // scans insert rows.
    QAbstractItemModelTester tester(Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Presenter.Script({});
    QAction* detect = action("actDetectAll");
    detect->trigger();
    // The ports are looked for away from the window's thread; the scans start once they are known.
    EXPECT_EQ(TMBThreads::Instance().Count(), 0);
    // One signal for each of the two ports. The wait also lets the search for ports finish, as it
    // needs the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Busy.count() == 2; }, 10000));
    EXPECT_EQ(detect->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(
        Frame->findChild<QCheckBox*>(QStringLiteral("chbAccelerateDetection"))->isEnabled());
    // The port rows count the devices found while their scan runs (its first device, at address
    // 1, is found at once: the count before it may pass unseen).
    QStringList seen;
    // The condition doubles as a sampler: each time it is polled it notes the port's text if that
    // has changed. It holds once both ports have been taken and freed again.
    const bool ended = QTest::qWaitFor(
        [&] {
            const QString text = port(1).data().toString();
            if (seen.isEmpty() || seen.last() != text)
                seen << text;
            return Busy.count() == 2 && Freed.count() == 2;
        },
        60000);
    ASSERT_TRUE(ended);
    // A count of 1 stays up until the scan gets from address 1 to the next device at 7, long
    // enough to be sampled.
    EXPECT_TRUE(seen.contains(QStringLiteral("COM1 (Devices: 1)")))
        << seen.join(u'|').toStdString();
    // With the scan over, the count leaves the text and the progress value becomes invalid.
    EXPECT_EQ(port(1).data().toString(), QStringLiteral("COM1"));
    EXPECT_FALSE(port(1).siblingAtColumn(1).data(TDeviceTreeModel::ScanProgressRole).isValid());
    EXPECT_EQ(detect->text(), QStringLiteral("Detect all"));

    // Each entry is the type and the address, in the order of the addresses.
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("UMX-200@1"), QStringLiteral("TRC-20@7")}));
    EXPECT_EQ(rows(2),
              (QStringList{QStringLiteral("CLC-4@3"), QStringLiteral("RSG-1 (detect only)@12")}));
    // Identified during the scan: the meter with its records, the detected-only one without.
    const auto iconIs = [](const QModelIndex& index, int role) {
        // QIcon has no comparison operator. Copies of one icon share their cache key, so equal
        // keys mean the same shared icon.
        return index.data(Qt::DecorationRole).value<QIcon>().cacheKey() ==
               SharedIcon(role).cacheKey();
    };
    EXPECT_TRUE(iconIs(device(1, 0), icoDeviceIdentified));
    EXPECT_TRUE(iconIs(device(2, 1), icoDetectOnlyIdentified) ||
                iconIs(device(2, 1), icoDetectOnlyNoAnswer));
    EXPECT_TRUE(iconIs(port(1), icoComPort));
    const QString hint = device(1, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(hint.contains(QStringLiteral("Serial number: 0021P0457"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("Firmware: v"))) << hint.toStdString();
    EXPECT_TRUE(
        Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(1)).WasFullDevicesDetection);
}

// The count of DeviceShown tells the stages apart: 1 after the first answer, 2 when known records
// are shown again, 3 after the repeated question.
TEST_F(WorkspaceOnTheBus, SelectingADeviceIdentifiesItInTheBackgroundAndDoubleClickDoesItAgain)
{
    TComPorts& ports = Settings->COMPorts();
    // The list holds address=$type entries separated by semicolons. Entering it spares the test a
    // scan.
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    Frame->InitComPorts();
    ASSERT_EQ(rows(1).size(), 2);
    QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);

    // This returns before the device has answered, so right afterwards the port has a worker and
    // the panel is still hidden.
    Frame->DevicesTree()->setCurrentIndex(device(1, 0));
    // The window goes on while the device is asked.
    EXPECT_NE(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 20000));
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(panelText().contains(QStringLiteral("Serial number</u>: 0021P0457")))
        << panelText().toStdString();
    EXPECT_TRUE(panelText().contains(QStringLiteral("KVC8")));
    // isVisibleTo() asks whether the widget would show if the frame did, so the result doesn't
    // depend on the window being on screen.
    EXPECT_TRUE(Frame->findChild<QWidget*>(QStringLiteral("imgDPREL_None"))->isVisibleTo(Frame));
    EXPECT_FALSE(Frame->findChild<QWidget*>(QStringLiteral("lblDetPictRel"))->isVisibleTo(Frame));
    EXPECT_TRUE(Frame->SelectedDevice()->ReportSlave());
    // Without this wait the check for no worker below would meet the one that reads the registers.
    ASSERT_TRUE(idle()); // the registers are read next

    // Selected again: nothing to ask.
    Frame->DevicesTree()->setCurrentIndex(port(1));
    Frame->DevicesTree()->setCurrentIndex(device(1, 0));
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
    // The second showing comes at once, with no wait, because the records are already there.
    EXPECT_EQ(shown.count(), 2);

    // A double click forgets the records and asks again.
    emit Frame->DevicesTree()->doubleClicked(device(1, 0));
    // The records are dropped before the new answer arrives, so this has to be checked before the
    // event loop runs again.
    EXPECT_FALSE(Frame->SelectedDevice()->ReportSlave());
    EXPECT_NE(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
    // ... but not while the port is busy.
    QSignalSpy status(Frame, &TRegistersTreeFrame::StatusMessage);
    emit Frame->DevicesTree()->doubleClicked(device(1, 1));
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(status.count(), 1);
    EXPECT_TRUE(status[0][0].toString().contains(QStringLiteral("busy")));
    // The third showing belongs to the first double click; the refused one adds none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 3; }, 20000));
    EXPECT_TRUE(Frame->SelectedDevice()->ReportSlave());
    EXPECT_TRUE(idle());
}

TEST_F(WorkspaceOnTheBus, StoppingReaddressingAsksAndNoKeepsItRunning)
{
    // The mode has to be chosen before the action is triggered, as it decides what the action
    // starts.
    Frame->findChild<QCheckBox*>(QStringLiteral("chbReaddressingMode"))->setChecked(true);
    // The answers are used up in order: OK to the notice at the start, No to the first stop, Yes
    // to the second.
    ScriptedPresenter& presenter = Presenter.Script({dbOK, dbNo, dbYes});
    QAction* detect = action("actDetectAll");
    detect->trigger();
    // The scripted answer comes within trigger(), so the dialog can be checked without a wait.
    ASSERT_EQ(presenter.Dialogs.size(), 1);
    EXPECT_TRUE(
        presenter.Dialogs[0].Text.contains(QStringLiteral("every network you want to readdress")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Busy.count() == 2; }, 10000));
    detect->trigger();
    ASSERT_EQ(presenter.Dialogs.size(), 2);
    EXPECT_TRUE(
        presenter.Dialogs[1].Text.contains(QStringLiteral("stop automatic addressing mode")));
    // Stopped, the workers would end within a look at 255 and a rest.
    EXPECT_FALSE(idle(300)) << "No stopped the readdressing";
    detect->trigger();
    EXPECT_TRUE(idle());
    // Three dialogs in all: the Yes led to no further question.
    EXPECT_EQ(presenter.Dialogs.size(), 3);
}

TEST_F(WorkspaceOnTheBus, ARescanOfTheSelectedDevicesPortLetsTheOldDevicesGo)
{
    TComPorts& ports = Settings->COMPorts();
    // Address 9 is entered though no device answers there, and 7 isn't listed though one does. The
    // rows after the scan thus show whether the old list was replaced.
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;9=$0120"));
    ports.Items(ports.IndexByNumber(2)).SetDetectedDevices(QStringLiteral("3=$0301"));
    Frame->InitComPorts();
    QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);
    Frame->DevicesTree()->setCurrentIndex(device(2, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 20000));
    // Holding a share keeps the device alive after its port drops it, so that its parent can be
    // checked at the end.
    const std::shared_ptr<TDevice> clc = Frame->SelectedDevice();

    // A scan of COM1 from its menu leaves the selection on COM2 alone.
    emit Frame->DevicesTree()->customContextMenuRequested(
        Frame->DevicesTree()->visualRect(port(1)).center());
    Frame->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
    // Opening the menu moved the current row to COM1, so the device is selected again. The scan
    // below still goes to COM1, the port the menu was opened for, and not to that of the selected
    // device.
    Frame->DevicesTree()->setCurrentIndex(device(2, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 2; }, 20000));
    action("actDetectCom")->trigger();
    ASSERT_TRUE(idle());
    // The same object, not just an equal one: COM2's devices weren't rebuilt by the scan of COM1.
    EXPECT_EQ(Frame->SelectedDevice(), clc);
    // The scan found 7, not 9: the device list is the scan's.
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("UMX-200@1"), QStringLiteral("TRC-20@7")}));

    // Scanning the selected device's port: the selection moves to the port, and the old device
    // is no longer the port's.
    emit Frame->DevicesTree()->customContextMenuRequested(
        Frame->DevicesTree()->visualRect(port(2)).center());
    Frame->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
    action("actDetectCom")->trigger();
    // The selection is dropped as the scan starts, so nothing goes on using a device that is about
    // to be replaced.
    EXPECT_EQ(Frame->SelectedDevice(), nullptr);
    ASSERT_TRUE(idle());
    EXPECT_EQ(clc->Parent(), nullptr);
    EXPECT_EQ(rows(2),
              (QStringList{QStringLiteral("CLC-4@3"), QStringLiteral("RSG-1 (detect only)@12")}));
    // The current row must stay on the port while the rows below it are exchanged.
    EXPECT_EQ(Frame->DevicesTree()->currentIndex(), port(2));
}

// Needs neither bus nor window: the model is built straight on settings that the test fills in.
TEST(DeviceTreeModel, PortsSortAsTextAndEmptyPortsFollowTheSetting)
{
    // Declared first, so it outlives the settings and the model.
    TestHome home;
    TAppSettings settings{ProgramCatalogue()};
    settings.COMPorts().Add(2);
    settings.COMPorts().Add(10);
    // An inactive port: it must not appear below, even while empty ports are shown.
    settings.COMPorts().Add(5).Active = false;
    TDeviceTreeModel model(settings);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto ports = [&] {
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r)
            names << model.index(r, 0).data().toString();
        return names;
    };
    model.InitComPorts();
    // Compared as text, "COM10" comes before "COM2" because 1 sorts before 2.
    EXPECT_EQ(ports(), (QStringList{QStringLiteral("COM10"), QStringLiteral("COM2")}));
    settings.ShowEmptyComPorts = false;
    model.InitComPorts();
    // Neither port has a known device yet, so both disappear.
    EXPECT_EQ(ports(), QStringList());
    settings.COMPorts()
        .Items(settings.COMPorts().IndexByNumber(10))
        .SetDetectedDevices(QStringLiteral("4=$0301"));
    // Only this port is brought up to date. It now has a device and returns, while the empty COM2
    // stays hidden.
    model.InitComPort(settings.COMPorts().Items(settings.COMPorts().IndexByNumber(10)), true);
    EXPECT_EQ(ports(), QStringList{QStringLiteral("COM10")});
    EXPECT_EQ(model.index(0, 1, model.index(0, 0)).data().toString(), QStringLiteral("4"));
    const QString hint = model.index(0, 0).data(Qt::ToolTipRole).toString();
    // No line here sets these values; they are what a port has after Add().
    EXPECT_EQ(hint,
              QStringLiteral("Baudrate: 9600 bps\nTimeout: 500 ms\nRepeats: 3\nData format: 8N1"));
}

TEST_F(WorkspaceOnTheBus, APartlySupportedDeviceLinksToTheMakerOnlyWhenItsPageIsSet)
{
    TComPortItem& com2 = Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(2));
    com2.SetDetectedDevices(QStringLiteral("12=$0400"));
    // The name is replaced after the list has created the device and before the tree is built from
    // it.
    com2.Devices().Items(0).FName = QStringLiteral("RSG-*");
    Frame->InitComPorts();
    QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);
    auto* description = Frame->findChild<QLabel*>(QStringLiteral("lblDevDescription"));
    // Without a page the text stays plain. A web address becomes a link, with its & written as
    // &amp; since the label shows rich text. An address with the javascript scheme gives plain
    // text again.
    const struct
    {
        const char* page;
        const char* text;
    } cases[] = {
        {"", "* for full support contact factory"},
        {"https://maker.example/contact?a=1&b=2",
         "* for full support contact <a "
         "href=\"https://maker.example/contact?a=1&amp;b=2\">factory</a>"},
        {"javascript:alert(1)", "* for full support contact factory"},
    };
    for (const auto& c : cases) {
        Settings->MakerWebPage = QString::fromUtf8(c.page);
        // Leaving the device and returning makes the frame build the description anew with the
        // page just set. The text is there at once, before the device has answered.
        Frame->DevicesTree()->setCurrentIndex(port(2));
        Frame->DevicesTree()->setCurrentIndex(device(2, 0));
        EXPECT_EQ(description->text(), QString::fromUtf8(c.text)) << c.page;
    }
    // Selecting the device started work on the port, which has to end before the test does.
    ASSERT_TRUE(idle());
}

TEST_F(WorkspaceOnTheBus, ADeviceRenamedFromItsMenuShowsItsNameAndItsTagAfterTheRead)
{
    QAbstractItemModelTester tester(Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TComPortItem& com1 = Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(1));
    com1.SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    // Sets the register in the simulator before the device is selected, so that the reading which
    // follows finds 42 for the tag column.
    Line.Bus().WithDevice(1, 0, [](SimDevice& d) { d.SetRegister(0x60, 42); });
    Frame->InitComPorts();
    select(1, 0);
    EXPECT_EQ(device(1, 0).siblingAtColumn(TDeviceTreeModel::colTag).data().toString(), QStringLiteral("42"));
    EXPECT_EQ(device(1, 1).siblingAtColumn(TDeviceTreeModel::colTag).data().toString(), QString())
        << "the controller has no tag register";

    QTreeView* tree = Frame->DevicesTree();
    // As with the ports, the menu request picks the device that the action will rename.
    emit tree->customContextMenuRequested(tree->visualRect(device(1, 0)).center());
    Frame->findChild<QMenu*>(QStringLiteral("pmDevice"))->close();
    action("actRenameDevice")->trigger();
    // The action opens the editor in the tree's cell at once, so it can be found without a wait.
    auto* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("Pump 3"));
    QTest::keyClick(editor, Qt::Key_Return); // the delegate commits it queued
    EXPECT_TRUE(QTest::qWaitFor([&] { return device(1, 0).data().toString() == QStringLiteral("Pump 3 (UMX-200)"); }, 2000))
        << device(1, 0).data().toString().toStdString();
    // The cell shows the name with the type in brackets, but editing gets the bare name. Otherwise
    // each further edit would take the type into the name.
    EXPECT_EQ(device(1, 0).data(Qt::EditRole).toString(), QStringLiteral("Pump 3"));
    EXPECT_TRUE(device(1, 0).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Pump 3 (UMX-200)\nUniversal")))
        << "the hint holds a name that the cell elides";
    EXPECT_EQ(com1.DeviceName(1), QStringLiteral("Pump 3"));
    // Only a device's name can be edited, neither its address nor the row of a port.
    EXPECT_FALSE(Model->flags(device(1, 0).siblingAtColumn(TDeviceTreeModel::colAddress)) & Qt::ItemIsEditable);
    EXPECT_FALSE(Model->flags(port(1)) & Qt::ItemIsEditable);

    // An empty name gives the type back.
    EXPECT_TRUE(Model->setData(device(1, 0), QStringLiteral("  ")));
    EXPECT_EQ(device(1, 0).data().toString(), QStringLiteral("UMX-200"));
    EXPECT_TRUE(com1.DeviceName(1).isEmpty());
}

// "Line health" under the selected device's details asks the device for the counters it keeps of
// its line; the answer stays with that device, and another shows none until it is asked.
TEST_F(WorkspaceOnTheBus, LineHealthAsksTheSelectedDeviceForItsCounters)
{
    TComPorts& ports = Settings->COMPorts();
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    Frame->InitComPorts();
    select(1, 0);
    auto* ask = Frame->findChild<QPushButton*>(QStringLiteral("btnDiagnostics"));
    auto* said = Frame->findChild<QLabel*>(QStringLiteral("lblDiagnostics"));
    // Both pointers are used below, so the test ends here if a widget isn't found.
    ASSERT_TRUE(ask && said);
    ASSERT_TRUE(ask->isVisibleTo(Frame));
    EXPECT_TRUE(ask->isEnabled());
    EXPECT_FALSE(said->isVisibleTo(Frame));
    ask->click();
    // The button is disabled within the click itself, before any answer, and enabled again once
    // the port is idle.
    EXPECT_FALSE(ask->isEnabled()) << "one question at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return said->isVisibleTo(Frame); }, 10000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(ask->isEnabled());
    // The counts as the device gave them: the simulator has since heard the questions that
    // followed each (four after the bus messages, one after its own messages).
    SimDiagCounters counted;
    // Read only when the port is idle, so no further message can shift the counts. If the
    // simulator has counted 20 bus messages by now, the text must say 16.
    Line.Bus().WithDevice(1, 0, [&](SimDevice& d) { counted = d.Counters(); });
    const QString text = said->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Echo: answered; bus messages: %1;").arg(counted.BusMessages - 4)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("messages to the device: %1;").arg(counted.SlaveMessages - 1)))
        << text.toStdString();
    // No correction here: the number of unanswered messages must be the same then and now.
    EXPECT_TRUE(text.endsWith(QStringLiteral("messages not answered: %1").arg(counted.NoResponse)))
        << text.toStdString();

    // Switching away hides the answer, and coming back shows the very same text without another
    // click, so it is kept per device.
    select(1, 1);
    EXPECT_FALSE(said->isVisibleTo(Frame)) << "another device's answer";
    select(1, 0);
    EXPECT_TRUE(said->isVisibleTo(Frame));
    EXPECT_EQ(said->text(), text);
}
