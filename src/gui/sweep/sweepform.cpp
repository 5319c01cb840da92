/*
 * Builds the dialog that starts a sweep of one port and shows what it finds, and ties its widgets
 * to a sweep tool the dialog owns. The checked rates and formats go to the tool at the start; from
 * then on the tool's signals drive the texts, the progress bar and the buttons, while the findings
 * reach the table through the model. The follow buttons hand the current table row back to the
 * tool, which also decides whether that row can be followed. Closing the dialog stops the search
 * first.
 */
#include "gui/sweep/sweepform.h"
#include "core/app/appsettings.h"
#include "core/modbus/linesetting.h"
#include "core/workers/portactivity.h"
#include "gui/sweep/sweepfindingsmodel.h"
#include "core/workspace/sweeptool.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Each item keeps its number under Qt::UserRole, apart from the text shown, so that checked() can
// read the choice back without parsing the text. Every item starts checked: a search started at
// once tries everything listed. The list has no parent yet; the layout gives it one.
QListWidget* checkList(const QString& name, const QString& accessibleName,
                       const QList<std::pair<QString, int>>& items)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    for (const auto& [text, value] : items) {
        auto* item = new QListWidgetItem(text, list);
        item->setData(Qt::UserRole, value);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    return list;
}

// Returns the values of the checked items in the order of the list, converted from the stored
// number to T. Nothing checked gives an empty vector, which StartOrStop() refuses.
template <class T> std::vector<T> checked(const QListWidget* list)
{
    std::vector<T> values;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            values.push_back(T(list->item(i)->data(Qt::UserRole).toLongLong()));
    return values;
}
} // namespace

TSweepForm::TSweepForm(int comNumber, TAppSettings& settings, TPortActivity& ports,
                       TUserQuestions& questions, QWidget* parent)
    : QDialog(parent), FComNumber(comNumber),
      FTool(new TSweepTool(settings, ports, questions, this)),
      FModel(new TSweepFindingsModel(*FTool, this))
{
    setObjectName(QStringLiteral("SweepForm"));
    // A negative index means the settings do not list this port; the title then falls back on the
    // number, as COM7 for 7.
    const int i = settings.COMPorts().IndexByNumber(comNumber);
    const QString name =
        i < 0 ? QStringLiteral("COM%1").arg(comNumber) : settings.COMPorts().Items(i).Name();
    setWindowTitle(tr("Search all line settings of %1").arg(name));

    // Both lists come from SweepOrder(), so they offer the settings in the order it gives. One
    // side is held to a single value in each call, and the loop takes the other side from every
    // setting returned.
    QList<std::pair<QString, int>> bauds, formats;
    for (const TLineSetting& s : SweepOrder({}, {cff8N1}))
        bauds.append({QString::number(s.Baud), int(s.Baud)});
    for (const TLineSetting& s : SweepOrder({9600}, {}))
        formats.append({ComDataFormatName(s.Format), int(s.Format)});
    FBauds = checkList(QStringLiteral("lstSweepBauds"), tr("Baud rates to try"), bauds);
    FFormats = checkList(QStringLiteral("lstSweepFormats"), tr("Data formats to try"), formats);
    FStart = new QPushButton(tr("Start"));
    FStart->setObjectName(QStringLiteral("btnSweepStart"));
    FStart->setAccessibleName(tr("Start or stop the search"));
    FProgress = new QProgressBar;
    FProgress->setObjectName(QStringLiteral("pbSweep"));
    FProgress->setAccessibleName(tr("Search progress"));
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    // This label opens with the address range and later carries the setting being tried, the
    // result and the tool's messages; each text replaces the one before.
    FSetting = new QLabel(tr("Addresses %1…%2 at each setting; nothing is written.")
                              .arg(settings.DetectAddrFrom.load())
                              .arg(settings.DetectAddrTo.load()));
    FSetting->setObjectName(QStringLiteral("lblSweepSetting"));
    FFindings = new QTableView;
    FFindings->setObjectName(QStringLiteral("tvSweepFindings"));
    FFindings->setAccessibleName(tr("Devices and answers found"));
    FFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    FFindings->verticalHeader()->hide();
    FFindings->setModel(FModel);
    FFindings->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FFindings->horizontalHeader()->setStretchLastSection(true);
    FDeviceFollows = new QPushButton(tr("Device follows the line"));
    FDeviceFollows->setObjectName(QStringLiteral("btnDeviceFollows"));
    FDeviceFollows->setAccessibleName(FDeviceFollows->text());
    FDeviceFollows->setToolTip(
        tr("Write the device's baud rate and data format so that it answers at the port's setting"));
    FPortFollows = new QPushButton(tr("Port follows the device"));
    FPortFollows->setObjectName(QStringLiteral("btnPortFollows"));
    FPortFollows->setAccessibleName(FPortFollows->text());
    FPortFollows->setToolTip(tr("Set the port to the setting the device answers at"));
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnSweepClose"));

    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(tr("Baud rates")), 0, 0);
    choices->addWidget(new QLabel(tr("Data formats")), 0, 1);
    choices->addWidget(FBauds, 1, 0);
    choices->addWidget(FFormats, 1, 1);
    auto* follow = new QHBoxLayout;
    follow->addWidget(FDeviceFollows);
    follow->addWidget(FPortFollows);
    follow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(FStart);
    layout->addWidget(FProgress);
    layout->addWidget(FSetting);
    layout->addWidget(FFindings, 1);
    layout->addLayout(follow);
    layout->addWidget(close);
    resize(640, 560);

    connect(FStart, &QPushButton::clicked, this, &TSweepForm::StartOrStop);
    connect(close, &QDialogButtonBox::rejected, this, &TSweepForm::reject);
    connect(FDeviceFollows, &QPushButton::clicked, this,
            [this] { FTool->DeviceFollowsLine(CurrentRow()); });
    connect(FPortFollows, &QPushButton::clicked, this,
            [this] { FTool->PortFollowsDevice(CurrentRow()); });
    connect(FTool, &TSweepTool::Started, this, [this] {
        FStart->setText(tr("Stop"));
        UpdateButtons();
    });
    connect(FTool, &TSweepTool::Progress, this,
            [this](const QString& setting, double percent, qint64 msLeft) {
                // The time left is rounded up to whole seconds, so a rest is not shown as 0: 1 ms
                // gives 1 s and 2001 ms give 3 s.
                FProgress->setValue(int(percent));
                FSetting->setText(tr("Trying %1, at most %2 s left")
                                      .arg(setting)
                                      .arg((msLeft + 999) / 1000));
            });
    // The button's text follows the tool's own signals and not the click, so it also turns back to
    // Start when a search ends by itself.
    connect(FTool, &TSweepTool::Ended, this, [this](bool complete) {
        FStart->setText(tr("Start"));
        FSetting->setText(complete ? tr("Every setting was tried: %n answer(s).", nullptr,
                                        int(FTool->Findings().size()))
                                   : tr("Stopped."));
        UpdateButtons();
    });
    connect(FTool, &TSweepTool::StatusMessage, FSetting, &QLabel::setText);
    connect(FTool, &TSweepTool::PortChanged, this, [this](TComPortItem& port) {
        emit PortChanged(port);
        UpdateButtons();
    });
    // A reset takes the current row away without a currentChanged signal, so the buttons need this
    // connection as well. It is made after setModel(), so the view has already dropped its row
    // when UpdateButtons() asks for it.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TSweepForm::UpdateButtons);
    // setModel() gives the view a new selection model, so this has to be connected after it;
    // setting a model again would lose the connection.
    connect(FFindings->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TSweepForm::UpdateButtons);
    // A device follows in the background: the buttons wait for the port.
    connect(&ports, &TPortActivity::PortFreed, this, &TSweepForm::UpdateButtons);
    UpdateButtons();
}

// Without a current row this is -1, which UpdateButtons() passes on to the tool's CanFollow() like
// any other row.
int TSweepForm::CurrentRow() const
{
    const QModelIndex current = FFindings->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// One button does both: while the tool runs a click only stops it, and the lists are not read.
// Otherwise both lists must have something checked, or the user is told so and nothing starts.
void TSweepForm::StartOrStop()
{
    if (FTool->Running()) {
        FTool->Stop();
        return;
    }
    const auto bauds = checked<quint32>(FBauds);
    const auto formats = checked<TComDataFormat>(FFormats);
    if (bauds.empty() || formats.empty()) {
        FSetting->setText(tr("Choose at least one baud rate and one data format."));
        return;
    }
    FProgress->setValue(0);
    FTool->Start(FComNumber, bauds, formats);
}

// Safe to call at any time, as it derives everything from the tool's present state. The lists are
// locked while a search runs, because their choice was read at its start and a later change would
// have no effect on it.
void TSweepForm::UpdateButtons()
{
    const bool running = FTool->Running();
    FBauds->setEnabled(!running);
    FFormats->setEnabled(!running);
    const bool canFollow = FTool->CanFollow(CurrentRow());
    FDeviceFollows->setEnabled(canFollow);
    FPortFollows->setEnabled(canFollow);
}

// The Close button, Escape and the window's own close button all come through here, so the search
// is stopped whichever way the user leaves.
void TSweepForm::reject()
{
    FTool->Stop();
    QDialog::reject();
}
