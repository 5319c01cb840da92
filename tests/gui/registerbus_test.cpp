// Reading, writing, the logic test and templates in the window, on the simulated bus.
#include "gui/app/mainform.h"
#include "gui/capture/trafficframe.h"
#include "gui/capture/trafficmodel.h"
#include "scriptedpresenter.h"
#include "gui/devices/detectinfopanel.h"
#include "gui/registers/registermodel.h"
#include "gui/registers/registersframe.h"
#include "workspacebus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {
// Drives the window's register grid over a simulated bus and compares what the grid shows with
// what the simulated device then holds. A test selects a device in the tree, puts edits into the
// grid's model, triggers the write action and waits until the bus is idle. The helpers look
// registers up in the selected device, so a selection has to come first. Dialogs are answered from
// a list that is scripted before the step that raises them. The same path is also run over a
// network line and seen from the traffic panel.
class GridOnTheBus : public WorkspaceOnTheBus
{
protected:
    GridOnTheBus()
    {
        TComPorts& ports = Settings->COMPorts();
        // Pairs of address and type: they put UMX-200 at 1 and TRC-20 at 7 without a detection
        // run. InitComPorts() comes after, so that the tree is built from them.
        ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
        Frame->InitComPorts();
    }
    TRegistersFrame* grid() const { return Frame->Registers(); }
    // The first exact match wins. An unknown name fails the test but still returns register 0,
    // because a reference has to refer to something; the test then runs on with the wrong
    // register.
    TRegister& reg(const char* name) const
    {
        TRegisters& regs = Frame->SelectedDevice()->Regs();
        for (int i = 0; i < regs.Count(); ++i)
            if (regs.Items(i).Name == QLatin1String(name))
                return regs.Items(i);
        ADD_FAILURE() << "no register " << name;
        return regs.Items(0);
    }
    QModelIndex valueCell(const char* name) const
    {
        // Looked up anew on each call, so no index is kept across a write or a change of
        // selection.
        return grid()->Model()->index(grid()->Model()->RowOf(&reg(name)), TRegisterModel::colValue);
    }
    // A value as the grid's editor gives it once the user has chosen it.
    void edit(const char* name, qint64 value)
    {
        // The cast to quint64 keeps the bit pattern of a negative value, and the Signed64 tag
        // gives it back its sign. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_TRUE(grid()->Model()->setData(
            valueCell(name),
            QVariant::fromValue(TRawValue::Make(TRawKind::Signed64, quint64(value))),
            TRegisterModel::RawValueRole));
    }
    bool bold(const char* name) const
    {
        return valueCell(name).data(Qt::FontRole).value<QFont>().bold();
    }
    // Writes and waits for the write and the read that follows it.
    void write()
    {
        // A disabled action ignores trigger(), so without this check the wait below could pass
        // with nothing written.
        ASSERT_TRUE(action("actWrite")->isEnabled());
        action("actWrite")->trigger();
        ASSERT_TRUE(idle());
        // A question after the write is asked once its end handler has returned; the read that
        // follows waits for the answer.
        QCoreApplication::processEvents();
        ASSERT_TRUE(idle());
    }
};
} // namespace

TEST_F(GridOnTheBus, AWrittenValueReachesTheDeviceAndIsReadBack)
{
    // One answer is enough for both writes below, since only the first one asks.
    ScriptedPresenter& presenter = Presenter.Script({dbOK});
    select(1, 0);
    EXPECT_FALSE(grid()->Model()->AnyChanged());
    EXPECT_EQ(valueCell("Filter").data().toString(), QStringLiteral("no filtration"));
    edit("Filter", 2);
    EXPECT_TRUE(bold("Filter"));
    EXPECT_EQ(valueCell("Filter").data(Qt::ForegroundRole).value<QColor>(),
              TRegisterModel::ChangedColor());
    write();
    // The arguments are the port, the device's place on it counted from 0, and the register. This
    // reads the simulator and not the grid's copy, so it shows that the value went over the bus.
    EXPECT_EQ(simRegister(1, 0, 0x11), 2);
    EXPECT_FALSE(reg("Filter").Changed());
    EXPECT_FALSE(bold("Filter"));
    EXPECT_EQ(presenter.Dialogs.size(), 1); // the write warning, silenced by its box
    EXPECT_TRUE(presenter.Dialogs[0].Text.contains(QStringLiteral("disconnect all actuators")));

    // Once per run: the second write asks nothing.
    edit("Filter", 3);
    write();
    EXPECT_EQ(simRegister(1, 0, 0x11), 3);
}

TEST_F(GridOnTheBus, AValueTheDeviceRefusedStaysAnEditAfterTheReadThatFollows)
{
    Presenter.Script({dbOK});
    select(1, 0);
    edit("Note", 77);
    // Both edits go out in one write. The device takes Filter and refuses Note, so the refusal of
    // one register must not hold back the other.
    edit("Filter", 4);
    write();
    EXPECT_EQ(simRegister(1, 0, 0x11), 4);
    EXPECT_FALSE(reg("Filter").Changed());
    // The read after the write brings in the device's value for Note. It must not replace the
    // user's 77, which stays as an edit in the colour for failed writes.
    EXPECT_TRUE(reg("Note").Changed());
    EXPECT_EQ(reg("Note").CurrentRawValue().ToInt64(), 77);
    EXPECT_EQ(valueCell("Note").data(Qt::ForegroundRole).value<QColor>(),
              TRegisterModel::FailedColor());
}

TEST_F(GridOnTheBus, AWrittenAddressMovesTheDeviceInTheTree)
{
    Presenter.Script({dbOK});
    select(1, 0);
    edit("Modbus address", 5);
    write();
    // The device is found by its place 0 and not by its address, so this still works after it has
    // moved from address 1 to 5.
    EXPECT_EQ(simRegister(1, 0, 32), 5);
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("UMX-200@5"), QStringLiteral("TRC-20@7")}));
    // The read that followed found it there.
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone);
}

TEST_F(GridOnTheBus, AWrittenBaudRateTakesThePortAlongWhenTheUserSaysYes)
{
    // The answers are used in order: OK for the write warning, Yes for the question about the
    // port's speed.
    ScriptedPresenter& presenter = Presenter.Script({dbOK, dbYes});
    // The question comes after the write's end handler: the port is free and its actions work.
    bool portFreeWhenAsked = false;
    presenter.OnPresent = [&](const ScriptedPresenter::Shown& shown) {
        // The hook sees the write warning as well, so the text picks out the one dialog that
        // counts. The state is sampled while the question is up, as it could have changed by the
        // time write() returns.
        if (shown.Text.contains(QStringLiteral("Baudrate was changed")))
            portFreeWhenAsked = !TMBThreads::Instance().FindThreadByComNumber(1) &&
                                action("actRead")->isEnabled();
    };
    select(1, 0);
    edit("Baud rate", 8); // 19200
    write();
    EXPECT_TRUE(portFreeWhenAsked);
    ASSERT_EQ(presenter.Dialogs.size(), 2);
    EXPECT_TRUE(presenter.Dialogs[1].Text.contains(QStringLiteral("Baudrate was changed")));
    EXPECT_EQ(Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(1)).Baudrate(), 19200u);
    EXPECT_TRUE(port(1).data(Qt::ToolTipRole).toString().contains(QStringLiteral("19200 bps")));
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone); // read back at the new speed
}

TEST_F(GridOnTheBus, EditingARegisterWithDependentsTriesItAndPutsTheOldValueBack)
{
    ScriptedPresenter& presenter = Presenter.Script({dbOK});
    select(1, 0);
    const quint16 before = simRegister(1, 0, 0x10);
    // Picks a value that differs from the present one, 2 if it is 1 and otherwise 1, so that this
    // is a real change.
    edit("Input type", before == 1 ? 2 : 1);
    // The edit alone starts the trial on the bus, without the write action. Waiting for the dialog
    // first makes sure that the trial has begun before idle() is asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter.Dialogs.size() == 1; }, 5000));
    EXPECT_TRUE(presenter.Dialogs[0].Text.contains(QStringLiteral("test change the value")));
    ASSERT_TRUE(idle());
    EXPECT_EQ(simRegister(1, 0, 0x10), before); // the device keeps its value
    EXPECT_TRUE(reg("Input type").Changed());   // the edit waits to be written
}

TEST_F(GridOnTheBus, ATemplateSavedAndOpenedBringsItsValuesBackAsEdits)
{
    select(1, 0);
    const QString path = Line.Home().File(QStringLiteral("meter.qtf"));
    ScriptedPresenter& presenter = Presenter.Script({});
    // The first name answers Save As, the second answers Open, so both work on the same file.
    presenter.FileNames = {path, path};
    action("actSaveAs")->trigger();
    ASSERT_EQ(presenter.Asked.size(), 1);
    EXPECT_TRUE(presenter.Asked[0].first);
    EXPECT_TRUE(presenter.Asked[0].second.startsWith(QStringLiteral("UMX-200_")));
    ASSERT_TRUE(QFile::exists(path));

    edit("Filter", 5);
    action("actRegUndoAll")->trigger();
    EXPECT_FALSE(grid()->Model()->AnyChanged());
    // Only the program's copy of the device value changes here; the simulator's register stays as
    // it was when the template was saved. That is why it can serve as the expected value after the
    // template is opened.
    reg("Filter").SetDeviceRawValue(
        TRawValue::Make(TRawKind::Signed64, 3)); // the device changed meanwhile
    action("actOpen")->trigger();
    EXPECT_TRUE(reg("Filter").Changed());
    EXPECT_EQ(reg("Filter").CurrentRawValue().ToInt64(), simRegister(1, 0, 0x11));
    EXPECT_TRUE(bold("Filter"));
}

TEST_F(GridOnTheBus, ATemplateOpenedFromOutsideGoesIntoTheDeviceOfItsTypeOrSaysWhichItIsFor)
{
    select(1, 0);
    const QString path = Line.Home().File(QStringLiteral("meter.qtf"));
    ScriptedPresenter& presenter = Presenter.Script({});
    presenter.FileNames = {path};
    action("actSaveAs")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    reg("Filter").SetDeviceRawValue(TRawValue::Make(TRawKind::Signed64, 3));
    reg("Filter").SetCurrentRawValue(TRawValue::Make(TRawKind::Signed64, 3));

    select(1, 1); // another device, of another type
    Form->OpenTemplateFile(path);
    ASSERT_TRUE(idle());
    EXPECT_EQ(Frame->SelectedDevice()->FAddress, 1);
    EXPECT_TRUE(reg("Filter").Changed());
    EXPECT_EQ(reg("Filter").CurrentRawValue().ToInt64(), simRegister(1, 0, 0x11));

    const QString other = Line.Home().File(QStringLiteral("converter.qtf"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("// #Device_0x7777# - Loop converter LC-9\r\n0x0010, 1\r\n");
    file.close();
    ScriptedPresenter& told = Presenter.Script({dbOK});
    Form->OpenTemplateFile(other);
    ASSERT_EQ(told.Dialogs.size(), 1);
    EXPECT_TRUE(told.Dialogs[0].Text.contains(QStringLiteral("Loop converter LC-9")))
        << told.Dialogs[0].Text.toStdString();
    EXPECT_TRUE(told.Dialogs[0].Text.contains(QStringLiteral("none is known")));
}

TEST_F(GridOnTheBus, ANetworkLineIsDetectedReadAndWrittenLikeAPortAndOffersNoFirmwareUpdate)
{
    // value(0) gives an empty string when there is no such line, and the next check then ends the
    // test.
    const QString url = Line.Bus().NetworkUrls().value(0);
    ASSERT_TRUE(url.startsWith(QStringLiteral("rtu+tcp://")));
    TComPortItem& line = Settings->COMPorts().AddNetworkLine(url);
    line.Timeout = 200;
    Frame->InitComPorts();
    const QModelIndex node = port(line.Number);
    ASSERT_TRUE(node.isValid());
    EXPECT_EQ(node.data().toString(), url);

    // Its menu detects its devices, as a port's does.
    emit Frame->DevicesTree()->customContextMenuRequested(Frame->DevicesTree()->visualRect(node).center());
    // The request ties the menu to this node. The menu is closed again because its action is
    // triggered directly.
    Frame->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
    action("actDetectCom")->trigger();
    ASSERT_TRUE(idle());
    EXPECT_EQ(rows(line.Number), (QStringList{QStringLiteral("UMX-200@5")}));

    ScriptedPresenter& presenter = Presenter.Script({dbOK});
    select(line.Number, 0);
    EXPECT_EQ(reg("Filter").LastOpStatus, mbsDone);
    edit("Filter", 2);
    write();
    // The simulator knows this line as 9, while the window uses line.Number; the two need not be
    // equal.
    EXPECT_EQ(simRegister(9, 0, 0x11), 2);
    EXPECT_FALSE(reg("Filter").Changed());
    EXPECT_EQ(presenter.Dialogs.size(), 1);

    // The loader needs a serial port: the update page says so and offers nothing.
    auto* firmware = Frame->findChild<QWidget*>(QStringLiteral("SF3_cpnlUpdFirmware"));
    ASSERT_NE(firmware, nullptr);
    EXPECT_TRUE(firmware->findChild<QLabel*>(QStringLiteral("lblResult"))
                    ->text()
                    .contains(QStringLiteral("needs a serial port")));
    EXPECT_FALSE(firmware->findChild<QAction*>(QStringLiteral("actUpload"))->isEnabled());
}

TEST_F(GridOnTheBus, TheTrafficPanelShowsEachFrameWithItsRegistersAndSavesThem)
{
    Presenter.Script({dbOK});
    select(1, 0);
    edit("Filter", 2);
    write();
    TTrafficFrame* traffic = Form->TrafficFrame();
    traffic->Model().Pull();
    auto* list = traffic->findChild<QTableView*>(QStringLiteral("tvTraffic"));
    QAbstractItemModel* shown = list->model();
    ASSERT_GT(shown->rowCount(), 4);
    // The write request names what it writes, by the register's name and display value.
    QStringList summaries;
    for (int row = 0; row < shown->rowCount(); ++row)
        summaries << shown->index(row, TTrafficModel::colSummary).data().toString();
    EXPECT_TRUE(summaries.filter(QStringLiteral("Write ")).filter(QStringLiteral("Filter = ")).size() >= 1)
        << summaries.join('\n').toStdString();
    EXPECT_EQ(shown->index(0, TTrafficModel::colLine).data().toString(), QStringLiteral("COM1"));
    EXPECT_EQ(shown->index(0, TTrafficModel::colBytes).data(Qt::AccessibleTextRole).toString(),
              shown->index(0, TTrafficModel::colBytes).data().toString());

    // The device's details tell what the bus did with it.
    const QString details =
        Frame->InfoPanel()->findChild<QLabel*>(QStringLiteral("lblBusStatistics"))->text();
    EXPECT_TRUE(details.startsWith(QStringLiteral("On the bus: requests "))) << details.toStdString();

    // Only errors: none on this healthy line; the statistics count what went.
    auto* kind = traffic->findChild<QComboBox*>(QStringLiteral("cbTrafficKind"));
    kind->setCurrentIndex(kind->findData(int(TTrafficFilter::TKind::Errors)));
    EXPECT_EQ(shown->rowCount(), 0);
    auto* address = traffic->findChild<QSpinBox*>(QStringLiteral("seTrafficAddress"));
    address->setValue(1);
    auto* line = traffic->findChild<QComboBox*>(QStringLiteral("cbTrafficLine"));
    line->setCurrentIndex(line->findData(QStringLiteral("COM1")));
    const QString stats = traffic->findChild<QLabel*>(QStringLiteral("lblTrafficStats"))->text();
    EXPECT_TRUE(stats.startsWith(QStringLiteral("requests "))) << stats.toStdString();
    EXPECT_TRUE(stats.contains(QStringLiteral("timeouts 0"))) << stats.toStdString();
    // Over all lines the address filter holds too: an address nothing went to counts nothing.
    line->setCurrentIndex(0);
    ASSERT_TRUE(line->currentData().toString().isEmpty()) << "the first entry is every line";
    address->setValue(99);
    const QString none = traffic->findChild<QLabel*>(QStringLiteral("lblTrafficStats"))->text();
    EXPECT_TRUE(none.startsWith(QStringLiteral("requests 0"))) << none.toStdString();
    address->setValue(1);
    line->setCurrentIndex(line->findData(QStringLiteral("COM1")));

    // Saving asks whether the filter's frames or all of them: No is every frame.
    const auto savedRows = [&](const char* name, TDialogButton answer) {
        Presenter.Script({answer});
        Presenter.FileNames << Line.Home().File(QLatin1String(name));
        traffic->findChild<QPushButton*>(QStringLiteral("btnTrafficSave"))->click();
        QFile saved(Line.Home().File(QLatin1String(name)));
        EXPECT_EQ(Presenter.Dialogs.size(), 1);
        return saved.open(QIODevice::ReadOnly) ? int(saved.readAll().count('\n')) - 1 : -1;
    };
    EXPECT_EQ(savedRows("traffic.csv", dbNo), traffic->Model().rowCount());
    kind->setCurrentIndex(kind->findData(int(TTrafficFilter::TKind::Requests)));
    ASSERT_GT(shown->rowCount(), 0);
    ASSERT_LT(shown->rowCount(), traffic->Model().rowCount());
    EXPECT_EQ(savedRows("requests.csv", dbYes), shown->rowCount());
    Presenter.Script({dbCancel});
    traffic->findChild<QPushButton*>(QStringLiteral("btnTrafficSave"))->click();
    EXPECT_TRUE(Presenter.Asked.isEmpty()) << "cancelled before the file is asked for";

    // One click shows every address again.
    auto* allAddresses = traffic->findChild<QToolButton*>(QStringLiteral("btnTrafficAllAddresses"));
    ASSERT_TRUE(allAddresses->isEnabled());
    allAddresses->click();
    EXPECT_EQ(address->value(), -1);
    EXPECT_EQ(address->text(), QStringLiteral("All addresses"));
    EXPECT_FALSE(allAddresses->isEnabled());

    traffic->findChild<QPushButton*>(QStringLiteral("btnTrafficClear"))->click();
    EXPECT_EQ(traffic->Model().rowCount(), 0);
}
