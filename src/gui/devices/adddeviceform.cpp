/*
 * The dialog offers the addable types and an address and only hands back the choice: the caller
 * runs it, then reads Type and Address and places the device.
 */
#include "gui/devices/adddeviceform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TAddDeviceForm::TAddDeviceForm(const QString& lineName, int proposedAddress, QWidget* parent)
    : QDialog(parent), FTypes(AddableTypes()), FType(new QComboBox), FAddress(new QSpinBox)
{
    setObjectName(QStringLiteral("AddDeviceForm"));
    setWindowTitle(tr("Add a device to %1").arg(lineName));
    FType->setObjectName(QStringLiteral("cbDeviceType"));
    FType->setAccessibleName(tr("Device type"));
    // The entries are added in the order of FTypes, and Type relies on that to turn the box index
    // back into a key. Sorting or filtering the box would break it.
    for (const TAddableType& type : FTypes)
        FType->addItem(type.User ? tr("%1 (your register map)").arg(type.Name) : type.Name);
    FAddress->setObjectName(QStringLiteral("seDeviceAddress"));
    FAddress->setAccessibleName(tr("Address"));
    FAddress->setRange(1, HighestDeviceAddress);
    // A proposal outside the range is pulled to the nearest end, so 0 opens the form at address 1.
    FAddress->setValue(qBound(1, proposedAddress, HighestDeviceAddress));

    auto* hint = new QLabel(tr("The device is placed at the address without a scan of the line; "
                               "read it to see its values."));
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("bbAddDevice"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Add"));
    // Without any type there is nothing to add, so the dialog can then only be cancelled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!FTypes.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Device &type:"), FType);
    form->addRow(tr("&Address:"), FAddress);
    form->addRow(hint);
    form->addRow(buttons);
    setMinimumWidth(440);
}

TDeviceTypeKey TAddDeviceForm::Type() const
{
    const int i = FType->currentIndex();
    // The index is -1 when the box is empty, and the result is then a default key.
    return i < 0 ? TDeviceTypeKey() : FTypes.at(size_t(i)).Key;
}

int TAddDeviceForm::Address() const
{
    return FAddress->value();
}
