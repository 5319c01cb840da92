// The fleet work from the main window: "Search all line settings..." with the port following a
// device found, the comparison beside the grid and a template applied to every device of its
// type, each result list as the accessibility tree shows it.
#include "core/workers/portactivity.h"
#include "gui/apply/applytemplateform.h"
#include "core/workspace/applytemplatetool.h"
#include "gui/sweep/sweepform.h"
#include "gui/sweep/sweepfindingsmodel.h"
#include "core/workspace/sweeptool.h"
#include "workspacebus.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QListWidget>
#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {
// Leaves only the items of the list whose texts are given checked.
void checkOnly(QListWidget* list, const QStringList& texts)
{
    // Texts are compared whole, and items left out of the list are unchecked even if the form had
    // them checked. A text the list does not have is passed over silently.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked
                                                                           : Qt::Unchecked);
}

// The names of the accessible objects beneath the interface, depth first.
QStringList accessibleTexts(QAccessibleInterface* node)
{
    // A null interface gives an empty list, so a view without accessibility support shows up as
    // missing texts in the caller instead of a crash.
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        texts << child->text(QAccessible::Name);
        texts << accessibleTexts(child);
    }
    return texts;
}
} // namespace

TEST_F(WorkspaceOnTheBus, SweepFromThePortMenuListsWhatAnswersAndThePortFollowsTheDevice)
{
    // The meter answers at address 9, inside 8..10. With the two speeds and two formats checked
    // below, the search has at most 3 x 2 x 2 = 12 combinations to try.
    Settings->DetectAddrFrom = 8;
    Settings->DetectAddrTo = 10;
    QTreeView* tree = Frame->DevicesTree();
    tree->setCurrentIndex(port(2));
    // Emitting the signal stands in for a right click on the port's row. The menu is up as soon as
    // the call returns, so it does not block the test.
    emit tree->customContextMenuRequested(tree->visualRect(port(2)).center());
    auto* menu = Frame->findChild<QMenu*>(QStringLiteral("pmComPort"));
    ASSERT_TRUE(menu->isVisible());
    QAction* search = action("actSweepCom");
    EXPECT_TRUE(search->isEnabled());
    // The action is triggered directly afterwards, so the popup has to be closed by hand.
    menu->close();
    search->trigger();
    auto* form = Frame->findChild<TSweepForm*>(QStringLiteral("SweepForm"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    auto* findings = form->findChild<QTableView*>(QStringLiteral("tvSweepFindings"));
    QAbstractItemModelTester tester(findings->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    checkOnly(form->findChild<QListWidget*>(QStringLiteral("lstSweepBauds")),
              {QStringLiteral("9600"), QStringLiteral("19200")});
    checkOnly(form->findChild<QListWidget*>(QStringLiteral("lstSweepFormats")),
              {QStringLiteral("8N1"), QStringLiteral("8E1")});
    // The spy is connected before the click, so an early end of the search cannot be missed.
    QSignalSpy ended(&form->Tool(), &TSweepTool::Ended);
    auto* start = form->findChild<QPushButton*>(QStringLiteral("btnSweepStart"));
    start->click();
    // The same button starts and stops the search; its text must change within the click, before
    // any event is processed.
    EXPECT_EQ(start->text(), QStringLiteral("Stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000));
    // Ended alone is not enough: the line must be idle too before the results and the port are
    // examined.
    ASSERT_TRUE(idle());
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_EQ(form->findChild<QProgressBar*>(QStringLiteral("pbSweep"))->value(), 100);

    // One row: the meter at address 9, at its own setting, on the accessibility tree.
    ASSERT_EQ(findings->model()->rowCount(), 1);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(findings);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Devices and answers found"));
    // Headers and cells arrive in one flat list. An entry has to match as a whole, so "9" must be
    // a cell of its own and is not satisfied by "19200".
    const QStringList texts = accessibleTexts(view);
    for (const char* text : {"Address", "Baud rate", "Data format", "9", "19200", "8E1", "UMX-200"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text << ": "
                                                         << texts.join(u'|').toStdString();

    auto* portFollows = form->findChild<QPushButton*>(QStringLiteral("btnPortFollows"));
    EXPECT_FALSE(portFollows->isEnabled()) << "no row chosen yet";
    // Choosing the row is what enables the button, because the port takes its setting from the
    // finding chosen.
    findings->setCurrentIndex(findings->model()->index(0, 0));
    ASSERT_TRUE(portFollows->isEnabled());
    // The answer is scripted first because the question comes up inside click().
    Presenter.Script({dbYes});
    portFollows->click();
    // Ports are held by index, so the COM number is translated first. The reference shows what the
    // click changed in the settings themselves.
    TComPortItem& com2 = Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(2));
    EXPECT_EQ(com2.Baudrate(), 19200u);
    EXPECT_EQ(com2.DataFormat, cff8E1);
    // The device found has also been entered under its port in the tree, without a separate
    // detection.
    EXPECT_EQ(rows(2), (QStringList{QStringLiteral("UMX-200@9")}));
    EXPECT_FALSE(portFollows->isEnabled()) << "the device answers at its port's setting now";
}

TEST_F(WorkspaceOnTheBus, TheComparisonBesideTheGridListsTheSettingsThatDifferFromTheDefaults)
{
    TComPorts& ports = Settings->COMPorts();
    // Each entry is an address and a type code: "1=$00C8" puts a device of type 0x00C8, the
    // UMX-200, at address 1.
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8"));
    ports.Items(ports.IndexByNumber(2)).SetDetectedDevices(QStringLiteral("9=$00C8"));
    ports.Items(ports.IndexByNumber(2)).SetDeviceName(9, QStringLiteral("Spare"));
    // The devices were put straight into the settings, so the tree has to be built anew before
    // select can find them.
    Frame->InitComPorts();
    select(1, 0);
    auto* list = Frame->findChild<QTableView*>(QStringLiteral("tvCompare"));
    ASSERT_NE(list, nullptr);
    // isVisibleTo asks whether the list would show if Frame did, so the result does not depend on
    // the window being on screen.
    EXPECT_FALSE(list->isVisibleTo(Frame));
    action("actCompare")->trigger();
    EXPECT_TRUE(list->isVisibleTo(Frame));
    QAbstractItemModelTester tester(list->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    Frame->findChild<QPushButton*>(QStringLiteral("btnCompareDefaults"))->click();
    // The simulated meter is at its type's defaults but for the line's speed.
    ASSERT_EQ(list->model()->rowCount(), 1);
    const QStringList texts = accessibleTexts(QAccessible::queryAccessibleInterface(list));
    for (const char* text : {"Register", "Compared with", "Baud rate", "9600 bit/sec.", "1200 bit/sec."})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text << ": "
                                                         << texts.join(u'|').toStdString();
    // The other devices of its type are offered by what tells them apart.
    auto* others = Frame->findChild<QComboBox*>(QStringLiteral("cbCompareDevice"));
    // The selected device itself is left out, so of the two meters only the one on COM2 is
    // offered.
    ASSERT_EQ(others->count(), 1);
    EXPECT_EQ(others->itemText(0), QStringLiteral("UMX-200 (\u201CSpare\u201D) at 9 on COM2"));
}

TEST_F(WorkspaceOnTheBus, ApplyingATemplateFromThePortMenuListsAResultForEachDevice)
{
    TComPorts& ports = Settings->COMPorts();
    // Two types share the port: the meter at 1, which the template is for, and the controller of
    // type 0x0120 at 7, which it does not fit.
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    ports.Items(ports.IndexByNumber(1)).SetDeviceName(1, QStringLiteral("Pump 3"));
    Frame->InitComPorts();
    const QString file = Line.Home().File(QStringLiteral("cabinet.qtf"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The first line names the device type the template belongs to; each further line is a
    // register and its value. The value 4 is accepted, while 55 comes back in the results as "Note
    // = 55".
    text.write("// #Device_0x00C8# - meter\r\n0x0011, 4\r\n0x0061, 55\r\n");
    // Closing writes the buffered text out, so the tool reads a complete file.
    text.close();

    QTreeView* tree = Frame->DevicesTree();
    tree->setCurrentIndex(port(1));
    // Making the port current and opening its menu gives the action its target; the menu is then
    // closed and the action triggered directly.
    emit tree->customContextMenuRequested(tree->visualRect(port(1)).center());
    Frame->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
    action("actApplyTemplateToAll")->trigger();
    auto* form = Frame->findChild<TApplyTemplateForm*>(QStringLiteral("ApplyTemplateForm"));
    ASSERT_NE(form, nullptr);
    auto* results = form->findChild<QTableView*>(QStringLiteral("tvApplyResults"));
    QAbstractItemModelTester tester(results->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The file dialog and the confirmation both come up inside the click, so their answers are set
    // beforehand.
    Presenter.FileNames = {file};
    Presenter.Script({dbYes});
    QSignalSpy ended(&form->Tool(), &TApplyTemplateTool::Ended);
    form->findChild<QPushButton*>(QStringLiteral("btnApplyTemplate"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000));
    ASSERT_TRUE(idle());
    // Read from the simulated device, so the value really went over the line and was not just
    // listed as written.
    EXPECT_EQ(simRegister(1, 0, 0x11), 4);

    // The skipped controller gets a row as well, so the count equals the devices on the port.
    ASSERT_EQ(results->model()->rowCount(), 2);
    const QStringList texts = accessibleTexts(QAccessible::queryAccessibleInterface(results));
    // The skipped controller was identified for its serial number.
    for (const char* text : {"Line", "Result", "COM1", "UMX-200", "TRC-20", "refused", "skipped",
                             "Pump 3", "Tag", "0", "0021P0457", "0012P3456"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text << ": "
                                                         << texts.join(u'|').toStdString();
    // The setting is only part of a cell's text. Joining the texts allows a substring search,
    // which the whole-entry comparison above does not.
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("Note = 55"))) << texts.join(u'|').toStdString();
}

TEST_F(WorkspaceOnTheBus, TheCommissioningReportGoesToHtmlAndPdfFromTheFileMenu)
{
    TComPorts& ports = Settings->COMPorts();
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    Frame->InitComPorts();
    select(1, 0); // the meter is read, the controller not
    const QString html = Line.Home().File(QStringLiteral("cabinet.html"));
    const QString pdf = Line.Home().File(QStringLiteral("cabinet.pdf"));
    // Each trigger takes the next name, and the file's extension decides the format: HTML first,
    // then PDF.
    Presenter.FileNames = {html, pdf};
    action("actCommissioningReport")->trigger();
    action("actCommissioningReport")->trigger();
    QFile page(html);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("COM1 &ndash; UMX-200 at address 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Serial number: 0021P0457")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td>Filter</td>")));
    // A device that was never read keeps its heading and says so, instead of being left out or
    // shown with empty settings.
    EXPECT_TRUE(text.contains(QStringLiteral("COM1 &ndash; TRC-20 at address 7</h2>\n<p>Serial number: unknown; firmware: unknown</p>\n<p>Its settings were not read.")))
        << text.toStdString();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // Only the signature at the start is compared, which shows that a PDF was written but says
    // nothing of its content.
    EXPECT_TRUE(printed.read(5) == "%PDF-");
}
