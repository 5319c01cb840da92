/*
 * Lets the user tick lines, pick a template file and follow what happens to each device. The
 * constructor builds the controls and their connections; Apply collects the ticked lines, reads
 * the file and hands both to the tool. Results reach the table through TApplyResultsModel, and the
 * tool's Ended signal gives the button back. Between a successful start and that signal the button
 * is disabled, so no second run can be started from it.
 */
#include "gui/apply/applytemplateform.h"
#include "core/app/appsettings.h"
#include "core/model/device.h"
#include "core/app/userquestions.h"
#include "core/model/template.h"
#include "gui/apply/applyresultsmodel.h"
#include "core/workspace/applytemplatetool.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The tool is made in the initialiser list because the results model and the connections in the
// body need it. As a child of the dialog it is deleted with it.
TApplyTemplateForm::TApplyTemplateForm(int comNumber, TAppSettings& settings,
                                       TPortActivity& ports, TUserQuestions& questions,
                                       QWidget* parent)
    : QDialog(parent), FQuestions(questions),
      FTool(new TApplyTemplateTool(settings, ports, questions, this))
{
    setObjectName(QStringLiteral("ApplyTemplateForm"));
    setWindowTitle(tr("Apply a template to every device of its type"));
    FLines = new QListWidget;
    FLines->setObjectName(QStringLiteral("lstApplyLines"));
    FLines->setAccessibleName(tr("Lines to work on"));
    const TComPorts& list = settings.COMPorts();
    for (int i = 0; i < list.Count(); ++i) {
        const TComPortItem& port = list.Items(i);
        if (port.Devices().Count() == 0 && port.Number != comNumber)
            continue;
        auto* item = new QListWidgetItem(port.Name(), FLines);
        // Apply reads the port number back from here. The row would not do, since skipped lines
        // shift the rows against the port list.
        item->setData(Qt::UserRole, port.Number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(port.Number == comNumber ? Qt::Checked : Qt::Unchecked);
    }
    FApply = new QPushButton(tr("Choose the template and apply…"));
    FApply->setObjectName(QStringLiteral("btnApplyTemplate"));
    FApply->setAccessibleName(FApply->text());
    FState = new QLabel(tr("Each device is read, its settings kept in a backup, the template "
                           "written (address, baud rate and data format stay the device's own) "
                           "and read back."));
    FState->setObjectName(QStringLiteral("lblApplyState"));
    FState->setWordWrap(true);
    FResults = new QTableView;
    FResults->setObjectName(QStringLiteral("tvApplyResults"));
    FResults->setAccessibleName(tr("Result for each device"));
    // A view does not own its model, so the dialog is made its parent.
    FResults->setModel(new TApplyResultsModel(*FTool, this));
    FResults->verticalHeader()->hide();
    FResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    FResults->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FResults->horizontalHeader()->setStretchLastSection(true);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnApplyClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Lines")));
    layout->addWidget(FLines);
    layout->addWidget(FState);
    layout->addWidget(FApply);
    layout->addWidget(FResults, 1);
    layout->addWidget(close);
    resize(720, 520);

    connect(FApply, &QPushButton::clicked, this, &TApplyTemplateForm::Apply);
    // Close has the reject role, so its click arrives as rejected. The tool is told to stop before
    // the dialog goes.
    connect(close, &QDialogButtonBox::rejected, this, [this] {
        FTool->Stop();
        reject();
    });
    connect(FTool, &TApplyTemplateTool::Ended, this, [this] {
        FApply->setEnabled(true);
        FState->setText(tr("Done: see the result of each device."));
    });
}

// Each early return leaves the button enabled and the state text as it was, so the user can simply
// try again.
void TApplyTemplateForm::Apply()
{
    std::vector<int> lines;
    for (int i = 0; i < FLines->count(); ++i)
        if (FLines->item(i)->checkState() == Qt::Checked)
            lines.push_back(FLines->item(i)->data(Qt::UserRole).toInt());
    const QString path = FQuestions.AskFileName(
        false, QString(), tr("Templates (*.%1)").arg(TTemplate::DefaultExtension()));
    // An empty path means that no file was chosen, which ends the attempt without a message.
    if (path.isEmpty())
        return;
    QString text;
    try {
        // The file is read in full before the tool starts, so one that cannot be read is reported
        // before any device is touched by this run.
        text = TTemplate::Read(path);
    } catch (const std::exception& e) {
        FQuestions.Tell(PlainTextHtml(QString::fromLocal8Bit(e.what())), diError);
        return;
    }
    // The tool gets the template's text and bare file name, not its path. When Start returns
    // false, the button and the state text stay unchanged.
    if (FTool->Start(text, QFileInfo(path).fileName(), lines)) {
        FApply->setEnabled(false);
        FState->setText(tr("Applying %1…").arg(QFileInfo(path).fileName()));
    }
}
