/*
 * Lists the serial ports with a summary of each and shows the findings for the selected one below.
 * Refresh runs the checks and stores the finished text of every port in its list item; ShowAdvice
 * only copies the current item's text to the lower box, so moving through the list checks nothing
 * again. Refresh runs on opening, on the button and whenever the port watcher reports a change.
 */
#include "gui/auxwindows/serialportcheckform.h"
#include "core/doctor/portdoctor.h"
#include "core/doctor/portwatcher.h"
#include "core/doctor/sysview.h"
#include "core/platform/programfolder.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

// FSys points either to the caller's view, which must then outlive the form, or to the one in
// FOwnSys. FOwnSys has to stay declared before FSys, which is initialised from it.
TSerialPortCheckForm::TSerialPortCheckForm(QWidget* parent, const TSysView* sys)
    : QDialog(parent), FOwnSys(sys ? nullptr : new TSysView), FSys(sys ? sys : FOwnSys.get()),
      FPorts(new QListWidget), FAdvice(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("SerialPortCheckForm"));
    setWindowTitle(tr("Serial port check"));
    FPorts->setObjectName(QStringLiteral("lstPorts"));
    FPorts->setAccessibleName(tr("Serial ports"));
    FAdvice->setObjectName(QStringLiteral("memAdvice"));
    FAdvice->setAccessibleName(tr("Findings"));
    FAdvice->setReadOnly(true);
    FAdvice->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(FPorts);
    splitter->addWidget(FAdvice);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* again = buttons->addButton(tr("Check again"), QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("btnCheckAgain"));
    connect(again, &QPushButton::clicked, this, &TSerialPortCheckForm::Refresh);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The ports of this machine, the adapter behind each, and what "
                                    "keeps this user from using it:")));
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    connect(FPorts, &QListWidget::currentRowChanged, this, &TSerialPortCheckForm::ShowAdvice);
    auto* watcher = new TPortWatcher(this);
    connect(watcher, &TPortWatcher::PortsChanged, this, &TSerialPortCheckForm::Refresh);
    resize(720, 480);
    Refresh();
}

// Defined here because the unique_ptr needs the complete TSysView to delete it, and the header
// only declares that class.
TSerialPortCheckForm::~TSerialPortCheckForm() = default;

void TSerialPortCheckForm::Refresh()
{
    // Remembered by port name, not by row, since a newly plugged adapter can shift the rows.
    const QString current =
        FPorts->currentItem() ? FPorts->currentItem()->data(Qt::UserRole).toString() : QString();
    FPorts->clear();
    for (const TPortCheck& check : CheckPorts(*FSys, ProgramFolder())) {
        QStringList advice = PortAdvice(check);
        if (advice.isEmpty())
            advice << tr("Nothing in the way: the program can use this port.");
        auto* item = new QListWidgetItem(PortSummary(check), FPorts);
        item->setData(Qt::UserRole, check.ComName);
        // The text is the stable names, an empty line, then the advice. Without stable names it
        // begins with the empty line, which ShowAdvice trims away.
        item->setData(
            Qt::UserRole + 1,
            (check.StableNames + QStringList{QString()} + advice).join(QLatin1Char('\n')));
        if (check.ComName == current)
            FPorts->setCurrentItem(item);
    }
    if (FPorts->count() == 0)
        FAdvice->setPlainText(tr("No serial ports found. Plug in an adapter; the list follows."));
    else if (!FPorts->currentItem())
        FPorts->setCurrentRow(0);
    // With an empty list there is no current item, so this call leaves the message about missing
    // ports in place.
    ShowAdvice();
}

void TSerialPortCheckForm::ShowAdvice()
{
    if (const QListWidgetItem* item = FPorts->currentItem())
        FAdvice->setPlainText(item->data(Qt::UserRole + 1).toString().trimmed());
}
