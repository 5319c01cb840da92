// Devices placed on a line by hand from the port's menu: the dialog by its object names, the
// device in the tree, shown with its registers, and a device already at the address replaced only
// when the user says so.
#include "workspace/adddeviceform.h"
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
