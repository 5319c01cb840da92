/*
 * Drives the settings dialog through its named controls, in a program folder whose serial ports
 * are pseudo-terminals, and checks what reaches the settings. The usual order is to load or set
 * the settings, let Prepare fill the form, change controls, press OK and read the result. The form
 * edits a working copy of the ports; OK puts it in COMPortsDB, while COMPorts is the list in use.
 * Two tests go through the main window instead, where the dialog is modal and a driver set up
 * beforehand operates it.
 */
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "gui/devices/devicetreemodel.h"
#include "gui/devices/registerstreeframe.h"
#include "waitfor.h"
#include "gui/base/actionstate.h"
#include "core/workers/portactivity.h"
#include "core/model/device.h"
#include "gui/app/settingsform.h"
#include "modaldriver.h"
#include "portholder.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "pty.h"
#include "testhome.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <tuple>
#include <QTreeView>
#include <QMenu>
#include <gtest/gtest.h>

namespace {
// A program folder with COM1 and COM2 on pseudo-terminals, the settings loaded from it, and the
// dialog filled as "Settings..." fills it.
struct SettingsFormTest : ::testing::Test
{
    // The ports are links in the home folder's "ports" folder, named as the program lists them.
    // They have to exist before LoadSettings runs; the pseudo-terminals are members and so already
    // open here.
    SettingsFormTest()
    {
        EXPECT_TRUE(QDir(Home.Path()).mkdir(QStringLiteral("ports")));
        EXPECT_TRUE(QFile::link(One.SlavePath(), Home.File(QStringLiteral("ports/COM1"))));
        EXPECT_TRUE(QFile::link(Two.SlavePath(), Home.File(QStringLiteral("ports/COM2"))));
    }
    // Makes new settings and a new form on each call, so a loop can start every case from a
    // freshly filled dialog. A test that needs settings changed before the form sees them does
    // these steps itself.
    void Load()
    {
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        Settings->LoadSettings();
        Form = std::make_unique<TSettingsForm>(*Settings);
        Form->Prepare();
    }
    // Finds a control by its object name and type. A name or type that doesn't fit gives null, so
    // a control renamed in the form has to be renamed in these tests too.
    template <class T> T* Control(const char* name)
    {
        return Form->findChild<T*>(QLatin1String(name));
    }
    QListWidget* Ports() { return Control<QListWidget>("clbPorts"); }
    // Takes the port's number, the 1 of COM1, and not its place in the list. The port has to be in
    // the list passed.
    TComPortItem& Port(TComPorts& ports, int number)
    {
        return ports.Items(ports.IndexByNumber(number));
    }
    void Ok() { Control<QPushButton>("btnOK")->click(); }

    // Destroyed from the bottom up: the form goes before the settings it refers to, and the
    // pseudo-terminals outlast both.
    TestHome Home;
    TestPty One, Two;
    std::unique_ptr<TAppSettings> Settings;
    std::unique_ptr<TSettingsForm> Form;
};
} // namespace

TEST_F(SettingsFormTest, OkStoresTheAddressRangeInOrderAndTheDetectionAndWatchOptions)
{
    struct Case
    {
        int From, To;
        int StoredFrom, StoredTo;
    };
    // Limits entered the wrong way round are swapped when stored, so 200 to 10 is kept as 10 to
    // 200. Equal limits are a valid range of one address.
    for (const Case& c : QList<Case>{{200, 10, 10, 200}, {5, 20, 5, 20}, {7, 7, 7, 7}}) {
        Load();
        Control<QSpinBox>("seAddrFrom")->setValue(c.From);
        Control<QSpinBox>("seAddrTo")->setValue(c.To);
        // Ticking the group box is what turns quick detection on, and it also enables the timeout
        // box inside it.
        Control<QGroupBox>("gbAccelerate")->setChecked(true);
        Control<QSpinBox>("seQDDTimeout")->setValue(120);
        Control<QSpinBox>("seWatchHistoryRows")->setValue(5000);
        Ok();
        EXPECT_EQ(Settings->DetectAddrFrom, c.StoredFrom);
        EXPECT_EQ(Settings->DetectAddrTo, c.StoredTo);
        EXPECT_TRUE(Settings->QuickDevicesDetection);
        EXPECT_EQ(Settings->QDDTimeout, 120);
        EXPECT_EQ(Settings->WatchHistoryRows, 5000);
    }
}

TEST_F(SettingsFormTest, TheDetectionWaitBoxHasAutoBelowItsNumbers)
{
    // LoadSettings is left out, so the value assigned next is the one the form gets.
    Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
    Settings->QDDTimeout = TAppSettings::QDDTimeoutAuto;
    Form = std::make_unique<TSettingsForm>(*Settings);
    Form->Prepare();
    auto* box = Control<QSpinBox>("seQDDTimeout");
    EXPECT_EQ(box->text(), QStringLiteral("auto"));
    // "auto" sits one step below the lowest number, so a single step up goes straight to 80.
    box->stepUp();
    EXPECT_EQ(box->value(), 80);
    Ok();
    EXPECT_EQ(Settings->QDDTimeout, 80);

    // A wait below the numbers, set by hand in main.db, shows as the first number, not as auto.
    Settings->QDDTimeout = 40;
    Form = std::make_unique<TSettingsForm>(*Settings);
    Form->Prepare();
    EXPECT_EQ(Control<QSpinBox>("seQDDTimeout")->value(), 80);
    // One step down from the first number is "auto" again, and OK has to store its special value
    // rather than a number below 80.
    Control<QSpinBox>("seQDDTimeout")->stepDown();
    Ok();
    EXPECT_EQ(Settings->QDDTimeout, TAppSettings::QDDTimeoutAuto);
}

TEST_F(SettingsFormTest, TypedValuesBelowTheLimitsAreCutToThemWhenTheBoxIsLeft)
{
    // Typing beyond the upper limit is refused key by key; a value below the lower one can be
    // typed on the way to a valid one and is cut when the box is left.
    struct Case
    {
        const char* Box;
        const char* Typed;
        int Value;
    };
    // The third digit of "999" and of "990" would pass the upper limit and is refused, which
    // leaves 99. "20" and "70" are accepted while typing and are raised to 80 on leaving.
    for (const Case& c : QList<Case>{
             {"seAddrTo", "999", 99}, {"seQDDTimeout", "20", 80}, {"seQDDTimeout", "70", 80},
             {"seQDDTimeout", "990", 99}}) {
        Load();
        Control<QGroupBox>("gbAccelerate")->setChecked(true); // its timeout box takes keys then
        auto* box = Control<QSpinBox>(c.Box);
        // With everything selected, the first key replaces the old number instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(c.Typed));
        // A spin box corrects its text when it loses the focus. Sending the event directly spares
        // the test a shown and active window.
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(box, &leave);
        EXPECT_EQ(box->value(), c.Value) << c.Box << " " << c.Typed;
    }
}

TEST_F(SettingsFormTest, OnlyARegisterDisplayOptionAsksToRefreshTheRegisters)
{
    struct Case
    {
        const char* Box;
        bool Refresh;
    };
    for (const Case& c : QList<Case>{{"chbShowRegNumbers", true},
                                     {"chbShowReadOnlyRegs", true},
                                     {"chbAddDateToDefaultName", false},
                                     {"chbPreventNewComPorts", false}}) {
        Load();
        auto* box = Control<QCheckBox>(c.Box);
        // The box is flipped from whatever it shows, so the case holds for either stored value and
        // OK always has a change to handle.
        const bool before = box->isChecked();
        box->setChecked(!before);
        Ok();
        // The flag can still be read after the dialog has closed, until the next Prepare.
        EXPECT_EQ(Form->RefreshRegisters(), c.Refresh) << c.Box;
        // Shown again, the dialog starts with the flag cleared and the stored value ticked.
        Form->Prepare();
        EXPECT_FALSE(Form->RefreshRegisters());
        EXPECT_EQ(Control<QCheckBox>(c.Box)->isChecked(), !before) << c.Box;
    }
    // The last case flipped this option, so it is switched off again.
    Settings->SetPreventNewComPorts(false);
}

TEST_F(SettingsFormTest, CancelChangesNothing)
{
    Load();
    // The rate is remembered rather than written as a number, so the test doesn't depend on the
    // default.
    const quint32 rate = Port(Settings->COMPorts(), 1).Baudrate();
    Ports()->setCurrentRow(0);
    Control<QComboBox>("cbBaudrate")->setCurrentIndex(TComPortItem::GetBaudrateIndex(115200));
    Control<QSpinBox>("seAddrFrom")->setValue(40);
    // Changes the second port while the first is selected, so that Cancel has edits of both kinds
    // to drop: port controls and a tick in the list.
    Ports()->item(1)->setCheckState(Qt::Unchecked);
    Form->reject();
    EXPECT_EQ(Port(Settings->COMPorts(), 1).Baudrate(), rate);
    // An empty list shows that Cancel stored no ports at all, not even unchanged ones.
    EXPECT_EQ(Settings->COMPortsDB().Count(), 0);
    EXPECT_TRUE(Port(Settings->COMPorts(), 2).Active);
    EXPECT_EQ(Settings->DetectAddrFrom, 1);
}

TEST_F(SettingsFormTest, EditsGoToTheSelectedPortAndTicksToTheTickedOne)
{
    Load();
    ASSERT_EQ(Ports()->count(), 2);
    EXPECT_EQ(Ports()->currentRow(), 0) << "the first port is selected when the page shows";
    Control<QComboBox>("cbBaudrate")->setCurrentIndex(TComPortItem::GetBaudrateIndex(19200));
    Control<QSpinBox>("seTimeout")->setValue(730);
    Control<QSpinBox>("seRepeats")->setValue(5);
    ASSERT_TRUE(Control<QComboBox>("cbDataFormat")->isEnabled());
    Control<QComboBox>("cbDataFormat")->setCurrentIndex(cff8E1);
    Ports()->item(1)->setCheckState(Qt::Unchecked); // COM2 ticked off while COM1 is selected
    Ok();
    // Read from the stored list, which OK has just filled.
    const TComPortItem& com1 = Port(Settings->COMPortsDB(), 1);
    const TComPortItem& com2 = Port(Settings->COMPortsDB(), 2);
    EXPECT_EQ(com1.Baudrate(), 19200u);
    EXPECT_EQ(com1.Timeout, 730);
    EXPECT_EQ(com1.RepeatCount, 5);
    EXPECT_EQ(com1.DataFormat, cff8E1);
    EXPECT_TRUE(com1.Active);
    EXPECT_FALSE(com2.Active);
    // The second port got its tick and nothing else; the rate chosen for the first must not spill
    // over to it.
    EXPECT_EQ(com2.Baudrate(), Port(Settings->COMPorts(), 2).Baudrate());
}

TEST_F(SettingsFormTest, SelectingAPortShowsItsSettings)
{
    struct Case
    {
        int Number;
        quint32 Rate;
        int Timeout, Repeats;
    };
    // The cases stand in list order, so a row number is also an index here. The two ports differ
    // in every value, so a mix-up shows in each control.
    const QList<Case> cases{{1, 19200, 700, 4}, {2, 57600, 300, 2}};
    Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
    Settings->LoadSettings();
    for (const Case& c : cases) {
        TComPortItem& port = Port(Settings->COMPorts(), c.Number);
        port.SetBaudrate(c.Rate);
        port.Timeout = quint16(c.Timeout);
        port.RepeatCount = quint16(c.Repeats);
    }
    // The ports are changed before the form is made, so Prepare takes the new values in.
    Form = std::make_unique<TSettingsForm>(*Settings);
    Form->Prepare();
    // Returning to a row already shown proves that leaving a port doesn't write its values into
    // the next one.
    for (const int row : {1, 0, 1}) {
        const Case& c = cases[row];
        Ports()->setCurrentRow(row);
        EXPECT_EQ(Control<QComboBox>("cbBaudrate")->currentIndex(),
                  TComPortItem::GetBaudrateIndex(c.Rate));
        EXPECT_EQ(Control<QSpinBox>("seTimeout")->value(), c.Timeout);
        EXPECT_EQ(Control<QSpinBox>("seRepeats")->value(), c.Repeats);
    }
}

TEST_F(SettingsFormTest, APortAnotherProgramHoldsIsListedAsUsedAndStillConfigurable)
{
    // The port is taken before Load, so that it is already in use when the form lists it.
    PortHolder holder(Two.SlavePath());
    ASSERT_TRUE(holder.Holding());
    Load();
    ASSERT_EQ(Ports()->count(), 2);
    EXPECT_EQ(Ports()->item(0)->text(), QStringLiteral("COM1"));
    EXPECT_EQ(Ports()->item(1)->text(), QStringLiteral("COM2 (used)"));
    Ports()->setCurrentRow(1);
    EXPECT_TRUE(Control<QComboBox>("cbBaudrate")->isEnabled());
    Control<QComboBox>("cbBaudrate")->setCurrentIndex(TComPortItem::GetBaudrateIndex(57600));
    // Being in use elsewhere doesn't keep the port's settings from being stored.
    Ok();
    EXPECT_EQ(Port(Settings->COMPortsDB(), 2).Baudrate(), 57600u);
}

TEST_F(SettingsFormTest, ShowsTheRatesOfTheTableWithThousandsSeparators)
{
    // The rates are written out in the default locale when the form is filled, so it is set before
    // Load. It applies to the whole process and is therefore put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Load();
    auto* rates = Control<QComboBox>("cbBaudrate");
    ASSERT_EQ(rates->count(), int(TComPortItem::Baudrates.size()));
    EXPECT_EQ(rates->itemText(0), QStringLiteral("110  bps"));
    EXPECT_EQ(rates->itemText(8), QStringLiteral("19,200  bps"));
    EXPECT_EQ(rates->itemText(13), QStringLiteral("256,000  bps"));
    QLocale::setDefault(QLocale::system());
}

TEST_F(SettingsFormTest, WithoutPortsTheGroupIsDisabledAndABlankPanelShows)
{
    // The constructor has already linked two ports; an empty folder in their place leaves none to
    // list.
    QDir(Home.File(QStringLiteral("ports"))).removeRecursively();
    QDir(Home.Path()).mkdir(QStringLiteral("ports"));
    Load();
    EXPECT_FALSE(Control<QGroupBox>("gbSerialPorts")->isEnabled());
    EXPECT_EQ(Control<QStackedWidget>("pnlPortPanels")->currentWidget()->objectName(),
              QStringLiteral("pnlBlank"));
}

TEST_F(SettingsFormTest, OkInTheMainWindowAppliesThePortsAndKeepsTheirDevices)
{
    Load();
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    ScriptedPresenter presenter;
    TMainForm main(*Settings, log, presenter);
    // One known device: address 3, type code $0102.
    Port(Settings->COMPorts(), 1).SetDetectedDevices(QStringLiteral("3=$0102"));
    Port(Settings->COMPorts(), 1).Devices().Items(0).FWasRead = true; // shown without a read
    // Rebuilds the tree, as the devices were put in after the window was made.
    main.Workspace()->InitComPorts();
    // The result is kept and checked only after the dialog, together with the selection it should
    // have left.
    const bool selected = main.Workspace()->SelectDeviceAt(1, 3);
    // Its identification is asked first; the dialog comes once the port is free again.
    ASSERT_TRUE(WaitFor([&] { return !main.Actions()->Ports().IsPortBusy(1); }, 30000));
    // Set up before the action is triggered, because the dialog runs inside that call and nothing
    // after it is reached until it closes. A modal window of another kind is reported and ends the
    // driver too.
    DriveModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TSettingsForm*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "not the settings dialog: " << modal->objectName().toStdString();
            return true;
        }
        auto* ports = dialog->findChild<QListWidget*>(QStringLiteral("clbPorts"));
        ports->setCurrentRow(0);
        dialog->findChild<QComboBox*>(QStringLiteral("cbBaudrate"))
            ->setCurrentIndex(TComPortItem::GetBaudrateIndex(38400));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return true;
    });
    main.findChild<QAction*>(QStringLiteral("actSettings"))->trigger();
    EXPECT_EQ(Port(Settings->COMPorts(), 1).Baudrate(), 38400u);
    // Applying the ports changes the rate but must not lose the devices found on them.
    EXPECT_EQ(Port(Settings->COMPorts(), 1).DetectedDevices(), QStringLiteral("3=$0102"));
    EXPECT_EQ(main.SettingsForm()->FormComPorts(), nullptr)
        << "the working copy goes with the dialog";
    ASSERT_TRUE(selected);
    ASSERT_TRUE(main.Workspace()->SelectedDevice()) << "the device stays selected";
    EXPECT_EQ(main.Workspace()->SelectedDevice()->FAddress, 3);
}

TEST_F(SettingsFormTest, ALinesMenuOpensTheDialogAtThatLinesSettings)
{
    Load();
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    ScriptedPresenter presenter;
    TMainForm main(*Settings, log, presenter);
    Port(Settings->COMPorts(), 2).SetDetectedDevices(QStringLiteral("3=$0102"));
    // A network line lives in the same list as the serial ports and gets a number of its own, by
    // which the tree finds it.
    TComPortItem& line = Settings->COMPorts().AddNetworkLine(QStringLiteral("tcp://127.0.0.1:1502"));
    line.SetDetectedDevices(QStringLiteral("4=$0102"));
    main.Workspace()->InitComPorts();
    QTreeView* tree = main.Workspace()->DevicesTree();
    // The page, the list and the row that show the line.
    for (const auto& [number, page, list, row] :
         {std::tuple{2, 0, "clbPorts", QStringLiteral("COM2")},
          std::tuple{line.Number, 1, "clbNetworkLines", QStringLiteral("tcp://127.0.0.1:1502")}}) {
        const QModelIndex index = main.Workspace()->DevicesModel()->PortIndex(number);
        ASSERT_TRUE(index.isValid()) << number;
        // The request is sent from the middle of the line's row, as a right click there would send
        // it. The menu is closed and its action triggered directly, and the dialog still has to
        // know which line was meant.
        emit tree->customContextMenuRequested(tree->visualRect(index).center());
        main.Workspace()->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
        bool shown = false;
        // The loop's names are structured bindings, which a C++17 lambda can't capture by name, so
        // they are copied under the same names.
        DriveModal([&, page = page, list = list, row = row](QWidget* modal) {
            auto* dialog = qobject_cast<TSettingsForm*>(modal);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return true;
            EXPECT_EQ(dialog->findChild<QStackedWidget*>(QStringLiteral("pcPages"))->currentIndex(), page);
            const QListWidgetItem* current = dialog->findChild<QListWidget*>(QLatin1String(list))->currentItem();
            // Only the start is compared, as the list may add a note such as "(used)" after the
            // name.
            EXPECT_TRUE(current && current->text().startsWith(row)) << row.toStdString();
            shown = true;
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            return true;
        });
        main.findChild<QAction*>(QStringLiteral("actComSettings"))->trigger();
        // Waits until the dialog has been seen and is gone. The driver writes to this round's
        // variables, so the round may not end before it has run.
        EXPECT_TRUE(WaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 5000)) << number;
    }
}

TEST_F(SettingsFormTest, NetworkLinesAreAddedEditedAndRemovedAndOkKeepsThemBesideThePorts)
{
    Load();
    Settings->COMPorts().AddNetworkLine(QStringLiteral("tcp://old-gw:502"));
    // The line was added after Load had filled the form, so the form is filled again.
    Form->Prepare();
    auto* lines = Control<QListWidget>("clbNetworkLines");
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(Ports()->count(), 2) << "the serial list shows only the serial ports";

    Control<QPushButton>("btnAddLine")->click();
    ASSERT_EQ(lines->count(), 2);
    // A new line goes to the end and is selected, so the controls below edit it and not the old
    // one.
    EXPECT_EQ(lines->currentRow(), 1);
    auto* address = Control<QLineEdit>("edLineAddress");
    // The kind supplies the scheme, here rtu+tcp, and the address box holds only host and port.
    // The list shows the two joined.
    Control<QComboBox>("cbLineKind")->setCurrentIndex(1);
    address->clear();
    QTest::keyClicks(address, QStringLiteral("cabinet-gw:4001"));
    EXPECT_EQ(lines->item(1)->text(), QStringLiteral("rtu+tcp://cabinet-gw:4001"));
    Control<QSpinBox>("seConnectTimeout")->setValue(1200);
    // What is no address is said and leaves the line as it was.
    QTest::keyClicks(address, QStringLiteral("x"));
    EXPECT_FALSE(Control<QLabel>("lblLineProblem")->text().isEmpty());
    EXPECT_EQ(lines->item(1)->text(), QStringLiteral("rtu+tcp://cabinet-gw:4001"));

    lines->setCurrentRow(0);
    EXPECT_EQ(address->text(), QStringLiteral("old-gw:502"));
    // Removes the selected line, the old one, so the line just added moves up to row 0.
    Control<QPushButton>("btnRemoveLine")->click();
    ASSERT_EQ(lines->count(), 1);
    lines->item(0)->setCheckState(Qt::Unchecked);

    // The blanks around the address have to be gone once it is stored.
    Control<QLineEdit>("edRelatedProductsSite")->setText(QStringLiteral(" https://shop.example.org "));
    Control<QLineEdit>("edMakerWebPage")->setText(QStringLiteral("https://example.org"));
    Ok();
    TComPorts& saved = Settings->COMPortsDB();
    // Two serial ports and the one line left, which comes after them at index 2.
    ASSERT_EQ(saved.Count(), 3);
    const TComPortItem& line = saved.Items(2);
    EXPECT_EQ(line.Url, QStringLiteral("rtu+tcp://cabinet-gw:4001"));
    EXPECT_EQ(line.ConnectTimeout, 1200);
    EXPECT_FALSE(line.Active);
    EXPECT_EQ(Settings->RelatedProductsSite, QStringLiteral("https://shop.example.org"));
    EXPECT_EQ(Settings->MakerWebPage, QStringLiteral("https://example.org"));
}

TEST_F(SettingsFormTest, OkRefusesANetworkLineWhoseAddressDoesNotRead)
{
    Load();
    Control<QPushButton>("btnAddLine")->click();
    auto* address = Control<QLineEdit>("edLineAddress");
    address->clear();
    QTest::keyClicks(address, QStringLiteral("foo bar"));
    ASSERT_FALSE(Control<QLabel>("lblLineProblem")->text().isEmpty());
    // Called directly, as pressing OK would.
    Form->accept();
    // The working copy exists only while the dialog is open, so its presence shows that accept was
    // refused.
    EXPECT_NE(Form->FormComPorts(), nullptr) << "the dialog stays open";
    // A new line starts out with this address. Had the refused OK stored anything, the line would
    // be found under it.
    EXPECT_TRUE(Settings->COMPortsDB().IndexByName(QStringLiteral("tcp://127.0.0.1:502")) < 0)
        << "nothing was kept in the meantime";
    address->clear();
    QTest::keyClicks(address, QStringLiteral("gw-3:502"));
    // With an address that reads, the same dialog accepts and the line is stored under it.
    Ok();
    EXPECT_GE(Settings->COMPortsDB().IndexByName(QStringLiteral("tcp://gw-3:502")), 0);
}
