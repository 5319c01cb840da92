/*
 * Shows the catalogue's device types in two read-only text boxes, one for configurable types and
 * one for those that are only detected. FillLists reads the catalogue, turns each type into a line
 * through LineOf and puts the joined lines into the boxes. It runs once at the end of the
 * constructor and again at each click on the Modbus ID box. A failed read ends in the error label
 * instead of leaving the constructor as an exception.
 */
#include "gui/auxwindows/suppdevsform.h"
#include "core/catalogue/usercatalogue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
const char* const factoryUrl = "https://quillon.example.org/en/contact/";

QPlainTextEdit* listBox(const char* name, const QString& accessibleName)
{
    // Created without a parent; adding the box to the dialog's grid layout makes the dialog its
    // owner.
    auto* box = new QPlainTextEdit;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QString lines(const TDevicesSimpleInfo& types, bool showIDs)
{
    QStringList text;
    for (const TDeviceSimpleInfo& type : types)
        text << TSuppDevsForm::LineOf(type, showIDs);
    // The line break goes only between lines, so an empty list gives an empty text.
    return text.join(QLatin1Char('\n'));
}
} // namespace

TSuppDevsForm::TSuppDevsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SuppDevsForm"));
    setWindowTitle(tr("Supported devices"));
    FConfigurable = listBox("memConfigurable", tr("Configurable devices:"));
    FDetectable = listBox("memDetectable", tr("Detectable only devices:"));
    FShowIDs = new QCheckBox(tr("Show Modbus IDs"), this);
    FShowIDs->setObjectName(QStringLiteral("chbShowModbusIDs"));
    // The clicked signal comes from the user alone; code that sets the box with setChecked has to
    // call FillLists itself.
    connect(FShowIDs, &QCheckBox::clicked, this, &TSuppDevsForm::FillLists);
    // The translated sentence holds only the places %1 and %2 for the opening and closing tag, so
    // a translator can move the link without touching the HTML.
    auto* link =
        new QLabel(tr("* for full support contact %1factory%2")
                       .arg(QStringLiteral("<a href=\"%1\">").arg(QLatin1String(factoryUrl)),
                            QStringLiteral("</a>")),
                   this);
    link->setObjectName(QStringLiteral("lblFactory"));
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    FError = new QLabel(this);
    FError->setObjectName(QStringLiteral("lblError"));
    FError->setWordWrap(true);
    FError->hide();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Configurable devices:")), 0, 0);
    layout->addWidget(new QLabel(tr("Detectable only devices:")), 0, 1);
    layout->addWidget(FConfigurable, 1, 0);
    layout->addWidget(FDetectable, 1, 1);
    layout->addWidget(FShowIDs, 2, 0);
    layout->addWidget(link, 2, 1);
    layout->addWidget(FError, 3, 0, 1, 2);
    layout->addWidget(ok, 4, 1, Qt::AlignRight);
    setFixedSize(640, 400);
    // Comes last because it writes to both boxes, reads the check box and may need the error
    // label.
    FillLists();
}

void TSuppDevsForm::FillLists()
{
    // Emptied before the read, so a failure does not leave the lines of an earlier read looking
    // current.
    FConfigurable->clear();
    FDetectable->clear();
    try {
        // Opened inside the try block, so an exception from opening the catalogue is reported just
        // like one from reading it.
        TTypesDBMgr catalogue;
        QString configurable = lines(catalogue.GetSupportedDevices(true), FShowIDs->isChecked());
        // The user's own types (other makers' devices) follow, marked as the user's.
        for (const TDeviceSimpleInfo& type : TUserCatalogue().Types())
            configurable += QLatin1Char('\n') + type.Name + QLatin1Char(' ') + tr("(user's)");
        FConfigurable->setPlainText(configurable);
        FDetectable->setPlainText(
            lines(catalogue.GetDetectableDevices(true), FShowIDs->isChecked()));
        FError->hide();
    } catch (const std::exception& e) {
        // The window still opens: it says why the lists are empty.
        FError->setText(
            tr("The device catalogue cannot be read: %1").arg(QString::fromLocal8Bit(e.what())));
        FError->show();
    }
}

QString TSuppDevsForm::LineOf(const TDeviceSimpleInfo& type, bool showIDs)
{
    QString line;
    // An ID of 200 is padded to four hexadecimal digits, "[00c8] ", and then put in capitals as
    // "[00C8] ". The name is appended only afterwards, so it keeps its own case.
    if (showIDs)
        line = QStringLiteral("[%1] ").arg(type.MBID, 4, 16, QLatin1Char('0')).toUpper();
    line += type.Name;
    if (!type.Description.isEmpty())
        line += QStringLiteral(" - ") + type.Description;
    return line;
}
