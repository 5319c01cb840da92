#pragma once
#include "core/workspace/adddevice.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QSpinBox;

// "Add device...": the type and the address of a device placed on a line by hand.
class TAddDeviceForm : public QDialog
{
    Q_OBJECT
public:
    TAddDeviceForm(const QString& lineName, int proposedAddress, QWidget* parent = nullptr);

    TDeviceTypeKey Type() const;
    int Address() const;

private:
    std::vector<TAddableType> FTypes;
    QComboBox* FType;
    QSpinBox* FAddress;
};
