// The raw register view in the window: opened from the register grid, the device tree's device
// and port menus; a range read with a hole in it, a register written and read back, the range
// saved as a register map.
#include "core/workspace/rawregisters.h"
#include "gui/raw/rawregistersform.h"
#include "core/workspace/rawviewtool.h"
#include "gui/registers/registersframe.h"
#include "workspacebus.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {
// COM1: the panel meter at address 1 with input registers 100..105 but 103 (10.0 as a float at
// 104), and a device of no known type at address 20 with holding registers 10..12.
QByteArray rawScenario()
{
    const QString types =
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return QStringLiteral(R"({"typesDb": "%1", "ports": [{"com": 1, "devices": [
        {"address": 1, "mbid": "0x00C8", "inputs": {"100": [1, 2, 3], "104": ["0x4120", 0]}},
        {"address": 20, "registers": {"10": [1, 2, 3]}}]}]})")
        .arg(types)
        .toUtf8();
}

class RawRegistersInTheWindow : public WorkspaceOnTheBus
{
protected:
    RawRegistersInTheWindow() : WorkspaceOnTheBus(rawScenario())
    {
        TComPorts& ports = Settings->COMPorts();
        ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("1=$00C8"));
        Frame->InitComPorts();
    }
    // The view that opened last.
    TRawRegistersForm* form() const
    {
        const auto forms =
            Frame->findChildren<TRawRegistersForm*>(QStringLiteral("frmRawRegisters"));
        return forms.isEmpty() ? nullptr : forms.last();
    }
    template <class T> T* control(const char* name) const
    {
        auto* found = form()->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Sets the range and reads it; waits for the end.
    bool read(int address, bool input, int start, int count)
    {
        control<QSpinBox>("seRawAddress")->setValue(address);
        control<QComboBox>("cbRawKind")->setCurrentIndex(input ? 1 : 0);
        control<QSpinBox>("seRawStart")->setValue(start);
        control<QSpinBox>("seRawCount")->setValue(count);
        auto* button = control<QPushButton>("btnRawRead");
        if (!button->isEnabled())
            return false;
        button->click();
        return QTest::qWaitFor([this] { return !form()->Tool().Running(); }, 20000) && idle();
    }
    QString cell(int row, int column) const
    {
        const QAbstractItemModel* model = control<QTableView>("tvRawRegisters")->model();
        return model->index(row, column).data().toString();
    }
    // Opens a menu of the device tree at the node.
    void menuAt(const QModelIndex& node, const char* menu)
    {
        emit Frame->DevicesTree()->customContextMenuRequested(
            Frame->DevicesTree()->visualRect(node).center());
        Frame->findChild<QMenu*>(QLatin1String(menu))->close();
    }
};
} // namespace

TEST_F(RawRegistersInTheWindow, TheGridOpensTheViewThatReadsARangeWithAHoleAndSavesIt)
{
    select(1, 0);
    QAction* open = action("actRawRegisters");
    EXPECT_TRUE(
        Frame->Registers()->findChild<QMenu*>(QStringLiteral("pmRegs"))->actions().contains(open));
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_NE(form(), nullptr);
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(control<QSpinBox>("seRawAddress")->value(), 1);
    QAbstractItemModelTester tester(control<QTableView>("tvRawRegisters")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_TRUE(read(1, true, 100, 6));
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(cell(row, rcAddress), QString::number(100 + row));
    EXPECT_EQ(cell(0, rcUnsigned), QStringLiteral("1"));
    EXPECT_EQ(cell(3, rcUnsigned), QStringLiteral("—"));
    EXPECT_TRUE(cell(3, rcNote).contains(QStringLiteral("no register")))
        << cell(3, rcNote).toStdString();
    // 10.0 at 104..105 reads 10 highest word first, marked as plausible there only.
    const QAbstractItemModel* model = control<QTableView>("tvRawRegisters")->model();
    EXPECT_EQ(cell(4, rcABCD), QStringLiteral("10"));
    EXPECT_TRUE(model->index(4, rcABCD).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->index(4, rcDCBA).data(Qt::FontRole).value<QFont>().bold());
    control<QComboBox>("cbRawReading")->setCurrentIndex(
        control<QComboBox>("cbRawReading")->findText(QStringLiteral("u32")));
    EXPECT_EQ(model->headerData(rcCDAB, Qt::Horizontal).toString(), QStringLiteral("u32 CDAB"));
    EXPECT_EQ(cell(0, rcCDAB), QStringLiteral("131073"));
    EXPECT_TRUE(control<QLabel>("lblRawStatus")->text().contains(QStringLiteral("1 missing")));
    // Input registers are not written.
    control<QTableView>("tvRawRegisters")
        ->setCurrentIndex(control<QTableView>("tvRawRegisters")->model()->index(0, 0));
    EXPECT_FALSE(control<QPushButton>("btnRawWrite")->isEnabled());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.csv"));
    Presenter.FileNames = {path};
    auto* save = control<QPushButton>("btnRawSave");
    ASSERT_TRUE(save->isEnabled());
    save->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), form()->Tool().RegisterMapCsv());
    EXPECT_EQ(form()->Tool().RegisterMapCsv().count(",input,"), 5);
    // The map as the reading in the order chosen: u32 DCBA rows where two registers follow.
    control<QComboBox>("cbRawMapOrder")->setCurrentIndex(
        control<QComboBox>("cbRawMapOrder")->findText(QStringLiteral("DCBA")));
    Presenter.FileNames = {path};
    save->click();
    // The file was replaced: read it anew.
    QFile again(file.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray ordered = again.readAll();
    EXPECT_TRUE(ordered.contains("\r\n100,input,Register 100,u32-dcba,")) << ordered.constData();
    EXPECT_TRUE(ordered.contains("\r\n104,input,Register 104,u32-dcba,")) << ordered.constData();
    EXPECT_EQ(ordered.count(",input,"), 2);

    // Every control has an accessible name.
    for (const char* name : {"seRawAddress", "cbRawKind", "seRawStart", "seRawCount", "btnRawRead",
                             "tvRawRegisters", "edRawValue", "btnRawWrite", "btnRawSave", "cbRawReading", "cbRawMapOrder"})
        EXPECT_FALSE(form()->findChild<QWidget*>(QLatin1String(name))->accessibleName().isEmpty())
            << name;

    // The device's own menu in the tree opens it too.
    form()->close();
    menuAt(device(1, 0), "pmDevice");
    ASSERT_TRUE(action("actRawRegistersDevice")->isEnabled());
    action("actRawRegistersDevice")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form() && form()->isVisible(); }, 5000));
    EXPECT_EQ(control<QSpinBox>("seRawAddress")->value(), 1);
}

TEST_F(RawRegistersInTheWindow, APortsMenuReadsADeviceDetectionDoesNotKnowAndWritesARegister)
{
    menuAt(port(1), "pmComPort");
    QAction* open = action("actRawRegistersCom");
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    ASSERT_NE(form(), nullptr);
    ASSERT_TRUE(read(20, false, 10, 3));
    EXPECT_EQ(cell(2, rcUnsigned), QStringLiteral("3"));

    auto* table = control<QTableView>("tvRawRegisters");
    table->setCurrentIndex(table->model()->index(1, 0));
    auto* value = control<QLineEdit>("edRawValue");
    EXPECT_EQ(value->text(), QStringLiteral("2")) << "the register's value to start from";
    value->setText(QStringLiteral("0x1234"));
    auto* write = control<QPushButton>("btnRawWrite");
    ASSERT_TRUE(write->isEnabled());
    // Enter in the value box writes, and presses no other button.
    QTest::keyClick(value, Qt::Key_Return);
    // Until its end handler has run, the read button stops the work.
    EXPECT_EQ(control<QPushButton>("btnRawRead")->text(), QStringLiteral("Stop"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form()->Tool().Running(); }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(simRegister(1, 1, 11), 0x1234);
    EXPECT_EQ(cell(1, rcHex), QStringLiteral("0x1234"));
    EXPECT_TRUE(control<QLabel>("lblRawStatus")->text().contains(QStringLiteral("written")));
}

// A hand-made request typed in the view goes to the device; its answer shows decoded, and a
// broadcast is asked about first.
TEST_F(RawRegistersInTheWindow, AHandMadeRequestShowsItsAnswer)
{
    menuAt(port(1), "pmComPort");
    action("actRawRegistersCom")->trigger();
    ASSERT_NE(form(), nullptr);
    control<QSpinBox>("seRawAddress")->setValue(20);
    auto* pdu = control<QLineEdit>("edRawPdu");
    auto* send = control<QPushButton>("btnRawSend");
    EXPECT_FALSE(send->isEnabled()) << "nothing typed";
    pdu->setText(QStringLiteral("03 00 0B 00 01"));
    ASSERT_TRUE(send->isEnabled());
    // Enter in the box sends.
    QTest::keyClick(pdu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form()->Tool().Running(); }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(control<QLabel>("lblRawAnswer")->text(),
              QStringLiteral("Request:  03 00 0B 00 01\nAnswer:   03 02 00 02\nDecoded:  000Bh = 2"));

    control<QSpinBox>("seRawAddress")->setValue(0);
    Presenter.Script({dbNo});
    send->click();
    EXPECT_FALSE(form()->Tool().Running()) << "the broadcast was not sent";
    ASSERT_EQ(Presenter.Dialogs.size(), 1);
    EXPECT_TRUE(Presenter.Dialogs[0].Text.contains(QStringLiteral("broadcast")));
}

// The first register as data sheets print it sets the kind and the start, and follows them.
TEST_F(RawRegistersInTheWindow, TheStartAsDataSheetsPrintIt)
{
    menuAt(port(1), "pmComPort");
    action("actRawRegistersCom")->trigger();
    ASSERT_NE(form(), nullptr);
    auto* modicon = control<QLineEdit>("edRawModicon");
    EXPECT_EQ(modicon->text(), QStringLiteral("40001"));
    modicon->setText(QStringLiteral("30105"));
    QTest::keyClick(modicon, Qt::Key_Return);
    EXPECT_EQ(control<QComboBox>("cbRawKind")->currentIndex(), 1);
    EXPECT_EQ(control<QSpinBox>("seRawStart")->value(), 104);
    control<QSpinBox>("seRawStart")->setValue(100);
    EXPECT_EQ(modicon->text(), QStringLiteral("30101"));
    // A coil's is none of this view's; the range stays.
    modicon->setText(QStringLiteral("00001"));
    QTest::keyClick(modicon, Qt::Key_Return);
    EXPECT_EQ(control<QSpinBox>("seRawStart")->value(), 100);
    EXPECT_EQ(modicon->text(), QStringLiteral("30101"));
    EXPECT_TRUE(control<QLabel>("lblRawStatus")->text().contains(QStringLiteral("coil")));
    ASSERT_TRUE(read(1, true, 100, 2));
    EXPECT_EQ(cell(1, rcModicon), QStringLiteral("30102"));
}
