// Devices placed on a line by hand from the port's menu: the dialog by its object names, the
// device in the tree, shown with its registers, and a device already at the address replaced only
// when the user says so.
#include "core/catalogue/usercatalogue.h"
#include "gui/devices/adddeviceform.h"
#include "workspacebus.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {
TAddDeviceForm* openAddDevice(TRegistersTreeFrame* frame, const QModelIndex& port)
{
    QTreeView* tree = frame->DevicesTree();
    tree->setCurrentIndex(port);
    emit tree->customContextMenuRequested(tree->visualRect(port).center());
    auto* menu = frame->findChild<QMenu*>(QStringLiteral("pmComPort"));
    auto* add = frame->findChild<QAction*>(QStringLiteral("actAddDevice"));
    EXPECT_TRUE(add->isEnabled());
    menu->close();
    add->trigger();
    return frame->findChild<TAddDeviceForm*>(QStringLiteral("AddDeviceForm"));
}

void choose(TAddDeviceForm* form, const QString& type, int address)
{
    auto* types = form->findChild<QComboBox*>(QStringLiteral("cbDeviceType"));
    const int i = types->findText(type);
    ASSERT_GE(i, 0) << type.toStdString();
    types->setCurrentIndex(i);
    form->findChild<QSpinBox*>(QStringLiteral("seDeviceAddress"))->setValue(address);
    form->findChild<QDialogButtonBox*>(QStringLiteral("bbAddDevice"))->button(QDialogButtonBox::Ok)->click();
}
} // namespace

TEST_F(WorkspaceOnTheBus, AddDeviceFromThePortMenuPlacesAndShowsTheDevice)
{
    TAddDeviceForm* form = openAddDevice(Frame, port(1));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QSpinBox*>(QStringLiteral("seDeviceAddress"))->value(), 1)
        << "the first free address is proposed";
    QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);
    choose(form, QStringLiteral("UMX-200"), 1);
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("UMX-200@1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 20000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(Frame->SelectedDevice()->FAddress, 1);
    EXPECT_TRUE(Frame->SelectedDevice()->DevInfo()) << "a device of ours is identified as usual";
    TComPortItem& com1 = Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(1));
    EXPECT_EQ(com1.DetectedDevices(), QStringLiteral("1=$00C8"));

    // The same address again: the device there stays unless the user says to replace it.
    form = openAddDevice(Frame, port(1));
    ASSERT_NE(form, nullptr);
    Presenter.Script({dbNo});
    choose(form, QStringLiteral("TRC-20"), 1);
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("UMX-200@1")}));
    form = openAddDevice(Frame, port(1));
    ASSERT_NE(form, nullptr);
    Presenter.Script({dbYes});
    choose(form, QStringLiteral("TRC-20"), 1);
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("TRC-20@1")}));
    ASSERT_TRUE(idle());
}

// A type of the user's register map is offered too, and its device shows every register of the
// map in the grid, input registers marked as such.
TEST_F(WorkspaceOnTheBus, AddDeviceOffersTheUsersTypesAndTheGridShowsTheirRegisters)
{
    TUserCatalogue().Import(QByteArrayLiteral("address,kind,name,format\r\n"
                                              "0,input,Frequency,f32\r\n"
                                              "10,holding,Set point,s16\r\n"),
                            QStringLiteral("Peer meter"), false);
    TAddDeviceForm* form = openAddDevice(Frame, port(2));
    ASSERT_NE(form, nullptr);
    QSignalSpy shown(Frame, &TRegistersTreeFrame::DeviceShown);
    choose(form, QStringLiteral("Peer meter (your register map)"), 30);
    EXPECT_TRUE(rows(2).contains(QStringLiteral("Peer meter@30"))) << rows(2).join(u' ').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 20000));
    ASSERT_TRUE(idle());
    TComPortItem& com2 = Settings->COMPorts().Items(Settings->COMPorts().IndexByNumber(2));
    EXPECT_TRUE(com2.DetectedDevices().endsWith(QStringLiteral("30=user:Peer%20meter")))
        << com2.DetectedDevices().toStdString();

    auto* grid = Frame->findChild<QTreeView*>(QStringLiteral("vstRegisters"));
    QStringList shownRegisters;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shownRegisters << grid->model()->index(row, 0).data().toString() + QLatin1Char(' ') +
                              grid->model()->index(row, 1).data().toString();
    EXPECT_EQ(shownRegisters, (QStringList{QStringLiteral("[IR 00h]:2 Frequency"),
                                           QStringLiteral("[0Ah] Set point")}));

    // A scan of the line finds the devices that tell their type, and keeps the one added by hand.
    QTreeView* tree = Frame->DevicesTree();
    tree->setCurrentIndex(port(2));
    emit tree->customContextMenuRequested(tree->visualRect(port(2)).center());
    Frame->findChild<QMenu*>(QStringLiteral("pmComPort"))->close();
    action("actDetectCom")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Busy.count() > 0; }, 10000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(rows(2).contains(QStringLiteral("Peer meter@30"))) << rows(2).join(u' ').toStdString();
    EXPECT_GT(rows(2).size(), 1) << "the scan found the line's own devices";
}

namespace {
// COM1: an I/O module of another maker that names itself, and one that does not (exception 1).
QByteArray namingScenario()
{
    return QByteArrayLiteral(R"({"ports": [{"com": 1, "devices": [
        {"address": 9, "coils": {"0": [1, 0]},
         "deviceId": {"vendor": "Acme", "productCode": "IO-8", "revision": "2.1", "productName": "Relay module"}},
        {"address": 10, "coils": {"0": [0, 0]}, "deviceId": {}}]}]})");
}

class NamingDevicesOnTheBus : public WorkspaceOnTheBus
{
protected:
    NamingDevicesOnTheBus() : WorkspaceOnTheBus(namingScenario()) {}
};
} // namespace

// Another maker's device names itself through Read Device Identification when it is selected:
// the tree and the device's details show what it said; one that does not offer it is not named.
TEST_F(NamingDevicesOnTheBus, TheTreeAndTheDetailsShowWhatTheDeviceSaysItIs)
{
    TUserCatalogue().Import(QByteArrayLiteral("address,kind,name,format\r\n0,coil,Relay 1,bit\r\n1,coil,Relay 2,bit\r\n"),
                            QStringLiteral("IO"), false);
    TComPorts& ports = Settings->COMPorts();
    ports.Items(ports.IndexByNumber(1)).SetDetectedDevices(QStringLiteral("9=user:IO;10=user:IO"));
    Frame->InitComPorts();
    EXPECT_EQ(rows(1), (QStringList{QStringLiteral("IO@9"), QStringLiteral("IO@10")}));
    select(1, 0);
    EXPECT_EQ(rows(1).value(0), QStringLiteral("IO (Acme IO-8 2.1)@9"));
    EXPECT_TRUE(device(1, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Product name: Relay module")));
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(panelText().contains(QStringLiteral("<u>Vendor</u>: Acme"))) << panelText().toStdString();
    EXPECT_TRUE(panelText().contains(QStringLiteral("<u>Revision</u>: 2.1"))) << panelText().toStdString();

    select(1, 1);
    EXPECT_EQ(rows(1).value(1), QStringLiteral("IO@10"));
    EXPECT_FALSE(panelShown()) << "nothing to tell";
    EXPECT_EQ(Frame->SelectedDevice()->FDeviceIdStatus, mbsException);
    // Its line health can still be asked.
    EXPECT_TRUE(Frame->findChild<QPushButton*>(QStringLiteral("btnDiagnostics"))->isVisibleTo(Frame));
}
