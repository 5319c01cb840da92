#pragma once
#include "core/catalogue/typesdbmgr.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

// The device types of the catalogue: those the program configures (they have registers) and
// those it only detects. A catalogue that cannot be read is reported in the window.
class TSuppDevsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSuppDevsForm(QWidget* parent = nullptr);

    // Reads the catalogue and fills both lists.
    void FillLists();
    // One line of a list: "[00C8] " with Modbus IDs shown, the name, " - " and the description
    // when there is one.
    static QString LineOf(const TDeviceSimpleInfo& type, bool showIDs);

private:
    QPlainTextEdit* FConfigurable;
    QPlainTextEdit* FDetectable;
    QCheckBox* FShowIDs;
    QLabel* FError;
};
