/*
 * Shows the program's settings page by page and writes them back when OK is pressed. Prepare fills
 * the controls and builds a working copy of the ports and network lines, which the port and line
 * controls change at once, while the other controls are read only in accept. Until accept the
 * settings themselves stay untouched, so Cancel has nothing to undo. FFilling is raised while code
 * fills controls, so that their change signals are not taken for the user's edits. The working
 * copy lives from Prepare to done, and the handlers check for it.
 */
#include "gui/app/settingsform.h"
#include "core/app/appsettings.h"
#include "gui/base/palettecolors.h"
#include "core/modbus/lineurl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int lastComNumber = 100;

// A null parent is allowed for a box that withUnit or a form row places later: the layout then
// gives it its owner. The name becomes the object name.
QSpinBox* spinBox(const char* name, int from, int to, int step, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(from, to);
    box->setSingleStep(step);
    // A value typed beyond the limits is cut to them when the box is left.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return box;
}

// The accelerated detection's wait: "auto" below the numbers. A number typed below the first one
// is cut to it, never taken as "auto".
class TDetectWaitBox : public QSpinBox
{
public:
    // Auto sits one step below First, at 80 - 10 = 70, so a step down from 80 lands on it and
    // shows the special text. The numbers 71 to 79 lie inside the box's range too, which is why
    // typing needs the checks below.
    static constexpr int First = 80, Last = 500, Step = 10, Auto = First - Step;

    explicit TDetectWaitBox(QWidget* parent) : QSpinBox(parent)
    {
        setObjectName(QStringLiteral("seQDDTimeout"));
        setRange(Auto, Last);
        setSingleStep(Step);
        setSpecialValueText(TSettingsForm::tr("auto"));
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }
    // Maps the stored wait to the box: the stored "auto" value becomes 70, and a stored number
    // under 80 is raised to 80, as 70 itself would otherwise read as "auto". WaitMs is the way
    // back.
    void SetWaitMs(int ms) { setValue(ms == TAppSettings::QDDTimeoutAuto ? Auto : std::max(ms, First)); }
    int WaitMs() const { return value() == Auto ? TAppSettings::QDDTimeoutAuto : value(); }

protected:
    // A number under 80 is Intermediate, neither accepted nor refused: "1" must be allowed on the
    // way to "120", and "70", which the base class would accept as the range's minimum, must not
    // turn into "auto". Text that is no number, such as "auto" itself, goes to the base class.
    QValidator::State validate(QString& input, int& pos) const override
    {
        bool number = false;
        const int typed = input.trimmed().toInt(&number);
        if (number && typed < First)
            return QValidator::Intermediate;
        return QSpinBox::validate(input, pos);
    }
    // Runs when the text left in the box is not acceptable: "7" or "75" becomes "80". The
    // conversion must stand left of the && because it sets number; for text it yields 0, which is
    // below 80 as well, and only number tells the two apart.
    void fixup(QString& input) const override
    {
        bool number = false;
        if (input.trimmed().toInt(&number) < First && number)
            input = QString::number(First);
        else
            QSpinBox::fixup(input);
    }
};

// A spin box followed by its unit.
QWidget* withUnit(QSpinBox* box, const QString& unit)
{
    // The row is made without a parent and takes over the box, whatever parent it had. The caller
    // has to put the row into a layout, which then owns it.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(new QLabel(unit));
    layout->addStretch(1);
    return row;
}

QCheckBox* checkBox(const char* name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

TSettingsForm::TSettingsForm(TAppSettings& settings, QWidget* parent)
    : QDialog(parent), FSettings(settings)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(tr("Settings"));

    FPageTree = new QTreeWidget(this);
    FPageTree->setObjectName(QStringLiteral("tvPages"));
    FPageTree->setAccessibleName(tr("Pages"));
    FPageTree->setHeaderHidden(true);
    FPageTree->setRootIsDecorated(false);
    FPages = new QStackedWidget(this);
    FPages->setObjectName(QStringLiteral("pcPages"));
    // The order is a contract: a page has the same index in the tree and in the stack, ShowPage
    // takes 0 for the communication page, and SelectLine opens 0 for serial ports and 1 for
    // network lines. A page put in before these two shifts those numbers.
    const QList<std::pair<QString, void (TSettingsForm::*)(QWidget*)>> pages{
        {tr("Communication"), &TSettingsForm::BuildCommunicationPage},
        {tr("Network lines"), &TSettingsForm::BuildNetworkPage},
        {tr("Devices detection"), &TSettingsForm::BuildDetectionPage},
        {tr("Appearance"), &TSettingsForm::BuildAppearancePage},
        {tr("Registers templates"), &TSettingsForm::BuildTemplatesPage},
        {tr("Web addresses"), &TSettingsForm::BuildWebPage},
    };
    for (const auto& [title, build] : pages) {
        new QTreeWidgetItem(FPageTree, {title});
        auto* page = new QWidget;
        page->setAccessibleName(title);
        (this->*build)(page);
        FPages->addWidget(page);
    }
    // Every page's name shows in full.
    int widest = 0;
    for (int i = 0; i < FPageTree->topLevelItemCount(); ++i)
        widest =
            qMax(widest,
                 FPageTree->fontMetrics().horizontalAdvance(FPageTree->topLevelItem(i)->text(0)));
    // The width is the longest title plus the frame on both sides and 16 pixels to spare: a title
    // of 120 with a frame of 1 gives 138.
    FPageTree->setMinimumWidth(widest + 2 * FPageTree->frameWidth() + 16);
    connect(FPageTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ShowPage(FPageTree->indexOfTopLevelItem(item)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(FPageTree);
    body->addWidget(FPages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    // This raises currentItemChanged, so ShowPage already runs here. The port list is still empty
    // and there is no working copy yet, so no port gets selected; that waits for Prepare.
    FPageTree->setCurrentItem(FPageTree->topLevelItem(0));
    resize(760, 360);
}

TSettingsForm::~TSettingsForm() = default;

// Rows of the port list are indexes into the working copy, and the controls on the right edit the
// selected row's port directly. Each handler asks SelectedPort again, so an edit goes to the port
// selected at that moment, and does nothing when there is none.
void TSettingsForm::BuildCommunicationPage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsCommunication"));
    FPortsGroup = new QGroupBox(tr("Serial ports settings"), page);
    FPortsGroup->setObjectName(QStringLiteral("gbSerialPorts"));
    FPorts = new QListWidget(FPortsGroup);
    FPorts->setObjectName(QStringLiteral("clbPorts"));
    FPorts->setAccessibleName(tr("Used ports"));
    auto* portsLabel = new QLabel(tr("Used ports:"), FPortsGroup);
    portsLabel->setBuddy(FPorts);
    connect(FPorts, &QListWidget::currentRowChanged, this, &TSettingsForm::ShowSelectedPort);
    connect(FPorts, &QListWidget::itemChanged, this, &TSettingsForm::PortChecked);

    FBaudrate = new QComboBox;
    FBaudrate->setObjectName(QStringLiteral("cbBaudrate"));
    // The box's index is the index in the Baudrates table, in both directions: the handler below
    // reads the table with it, and ShowSelectedPort sets it from GetBaudrateIndex. The entries
    // must stay in the table's order.
    for (const quint32 rate : TComPortItem::Baudrates)
        FBaudrate->addItem(tr("%1  bps").arg(QLocale().toString(rate)));
    FTimeout = spinBox("seTimeout", 1, 10000, 10, nullptr);
    FTimeout->setValue(500);
    FTimeout->setAccessibleName(tr("Timeout"));
    FRepeats = spinBox("seRepeats", 1, 10, 1, nullptr);
    FRepeats->setValue(3);
    FRepeats->setAccessibleName(tr("Repeats"));
    FDataFormat = new QComboBox;
    FDataFormat->setObjectName(QStringLiteral("cbDataFormat"));
    // The master sets the format it names, and the sweep finds it: a line at 8E1 is set here.
    FDataFormat->addItems(ComDataFormatNames());

    auto* settingsPanel = new QWidget;
    settingsPanel->setObjectName(QStringLiteral("pnlPortSettings"));
    auto* form = new QFormLayout(settingsPanel);
    form->addRow(tr("Baudrate"), FBaudrate);
    form->addRow(tr("Timeout"), withUnit(FTimeout, tr("ms")));
    form->addRow(tr("Repeats"), withUnit(FRepeats, QString()));
    form->addRow(tr("Data format"), FDataFormat);
    auto* blankPanel = new QWidget;
    blankPanel->setObjectName(QStringLiteral("pnlBlank"));
    FPortPanels = new QStackedWidget(FPortsGroup);
    FPortPanels->setObjectName(QStringLiteral("pnlPortPanels"));
    // ShowSelectedPort picks the panel by number, 0 for blank and 1 for the settings, so the blank
    // one has to be added first.
    FPortPanels->addWidget(blankPanel);
    FPortPanels->addWidget(settingsPanel);

    // The index is -1 when nothing is selected, as for a rate outside the table; the check keeps
    // that from reading before the table's start.
    connect(FBaudrate, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (TComPortItem* port = SelectedPort(); port && !FFilling && index >= 0)
            port->SetBaudrate(TComPortItem::Baudrates[index]);
    });
    // The box's upper limit of 10000 fits the 16 bits of the cast. Raising a limit beyond 65535
    // would wrap the value without a word.
    connect(FTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        if (TComPortItem* port = SelectedPort(); port && !FFilling)
            port->Timeout = quint16(value);
    });
    connect(FRepeats, &QSpinBox::valueChanged, this, [this](int value) {
        if (TComPortItem* port = SelectedPort(); port && !FFilling)
            port->RepeatCount = quint16(value);
    });
    // The index is cast straight to TComDataFormat, so the names filled in above must follow the
    // enumeration's order.
    connect(FDataFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (TComPortItem* port = SelectedPort(); port && !FFilling && index >= 0)
            port->DataFormat = TComDataFormat(index);
    });

    auto* groupLayout = new QGridLayout(FPortsGroup);
    groupLayout->addWidget(portsLabel, 0, 0);
    groupLayout->addWidget(FPorts, 1, 0);
    groupLayout->addWidget(FPortPanels, 1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FPortsGroup);
}

// Works like the communication page, but a row here is counted from the first network line: the
// port's index in the working copy is SerialCount() plus the row. With 3 serial ports, row 1 is
// item 4.
void TSettingsForm::BuildNetworkPage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsNetworkLines"));
    auto* group = new QGroupBox(tr("Lines behind a gateway or serial device server"), page);
    group->setObjectName(QStringLiteral("gbNetworkLines"));
    FLines = new QListWidget(group);
    FLines->setObjectName(QStringLiteral("clbNetworkLines"));
    FLines->setAccessibleName(tr("Network lines"));
    connect(FLines, &QListWidget::currentRowChanged, this, &TSettingsForm::ShowSelectedLine);
    // The signal comes for a changed text as well as for a ticked box, which is why
    // LineAddressEdited raises FFilling while it renames an item.
    connect(FLines, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = FLines->row(item);
        if (!FFilling && FFormComPorts && row >= 0)
            FFormComPorts->Items(SerialCount() + row).Active = item->checkState() == Qt::Checked;
    });
    auto* add = new QPushButton(tr("Add"), group);
    add->setObjectName(QStringLiteral("btnAddLine"));
    connect(add, &QPushButton::clicked, this, &TSettingsForm::AddLine);
    FRemoveLine = new QPushButton(tr("Remove"), group);
    FRemoveLine->setObjectName(QStringLiteral("btnRemoveLine"));
    connect(FRemoveLine, &QPushButton::clicked, this, &TSettingsForm::RemoveLine);

    FLineKind = new QComboBox;
    FLineKind->setObjectName(QStringLiteral("cbLineKind"));
    FLineKind->setAccessibleName(tr("Kind"));
    // Index 1 stands for RTU over TCP both in ShowSelectedLine and in LineAddressEdited, so the
    // order of these two entries cannot change alone.
    FLineKind->addItems({tr("Modbus TCP"), tr("RTU over TCP (serial device server)")});
    FLineAddress = new QLineEdit;
    FLineAddress->setObjectName(QStringLiteral("edLineAddress"));
    FLineAddress->setAccessibleName(tr("Address"));
    FLineAddress->setPlaceholderText(tr("host:port"));
    FLineProblem = new QLabel;
    FLineProblem->setObjectName(QStringLiteral("lblLineProblem"));
    FLineProblem->setWordWrap(true);
    FLineTimeout = spinBox("seLineTimeout", 1, 30000, 10, nullptr);
    FLineTimeout->setAccessibleName(tr("Response timeout"));
    FConnectTimeout = spinBox("seConnectTimeout", 100, 60000, 100, nullptr);
    FConnectTimeout->setAccessibleName(tr("Connect timeout"));
    FLineRepeats = spinBox("seLineRepeats", 1, 10, 1, nullptr);
    FLineRepeats->setAccessibleName(tr("Repeats"));
    FLineSettings = new QWidget;
    FLineSettings->setObjectName(QStringLiteral("pnlLineSettings"));
    auto* form = new QFormLayout(FLineSettings);
    form->addRow(tr("Kind"), FLineKind);
    form->addRow(tr("Address"), FLineAddress);
    form->addRow(QString(), FLineProblem);
    form->addRow(tr("Response timeout"), withUnit(FLineTimeout, tr("ms")));
    form->addRow(tr("Connect timeout"), withUnit(FConnectTimeout, tr("ms")));
    form->addRow(tr("Repeats"), withUnit(FLineRepeats, QString()));

    connect(FLineKind, &QComboBox::currentIndexChanged, this, &TSettingsForm::LineAddressEdited);
    // The textEdited signal comes only from typing, not from setText. The kind's
    // currentIndexChanged comes from code too, and there FFilling alone tells a fill from an edit.
    connect(FLineAddress, &QLineEdit::textEdited, this, &TSettingsForm::LineAddressEdited);
    connect(FLineTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        if (TComPortItem* line = SelectedLine(); line && !FFilling)
            line->Timeout = quint16(value);
    });
    connect(FConnectTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        if (TComPortItem* line = SelectedLine(); line && !FFilling)
            line->ConnectTimeout = quint16(value);
    });
    connect(FLineRepeats, &QSpinBox::valueChanged, this, [this](int value) {
        if (TComPortItem* line = SelectedLine(); line && !FFilling)
            line->RepeatCount = quint16(value);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(FRemoveLine);
    buttons->addStretch(1);
    auto* groupLayout = new QGridLayout(group);
    // The addresses show in full.
    FLines->setMinimumWidth(240);
    groupLayout->addWidget(FLines, 0, 0);
    groupLayout->addWidget(FLineSettings, 0, 1);
    groupLayout->addLayout(buttons, 1, 0);
    groupLayout->setColumnStretch(0, 1);
    groupLayout->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
}

// These two fields have no handlers: accept reads them, trimmed, and stores the text without
// checking that it is an address.
void TSettingsForm::BuildWebPage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsWebAddresses"));
    auto* group = new QGroupBox(tr("Web addresses"), page);
    group->setObjectName(QStringLiteral("gbWebAddresses"));
    FRelatedSite = new QLineEdit(group);
    FRelatedSite->setObjectName(QStringLiteral("edRelatedProductsSite"));
    FRelatedSite->setAccessibleName(tr("Related products site"));
    FRelatedSite->setPlaceholderText(QStringLiteral("https://"));
    FMakerPage = new QLineEdit(group);
    FMakerPage->setObjectName(QStringLiteral("edMakerWebPage"));
    FMakerPage->setAccessibleName(tr("Maker's web page"));
    FMakerPage->setPlaceholderText(QStringLiteral("https://"));
    auto* form = new QFormLayout(group);
    form->addRow(tr("Related products site"), FRelatedSite);
    form->addRow(tr("Maker's web page"), FMakerPage);
    auto* hint = new QLabel(tr("The related products column looks up the selected device on the "
                               "first; devices known only from detection link to the second. "
                               "Empty: none."),
                            group);
    hint->setWordWrap(true);
    form->addRow(hint);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
}

void TSettingsForm::BuildDetectionPage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsDevicesDetection"));
    auto* group = new QGroupBox(tr("Devices detection"), page);
    group->setObjectName(QStringLiteral("gbDevicesDetection"));
    // The two ends do not limit each other, so the first may be set above the last; accept puts
    // them in order.
    FAddrFrom = spinBox("seAddrFrom", 1, 253, 1, group);
    FAddrFrom->setAccessibleName(tr("First address"));
    FAddrTo = spinBox("seAddrTo", 1, 253, 1, group);
    FAddrTo->setAccessibleName(tr("Last address"));
    auto* range = new QHBoxLayout;
    auto* rangeLabel = new QLabel(tr("Address range:"), group);
    rangeLabel->setBuddy(FAddrFrom);
    range->addWidget(rangeLabel);
    range->addWidget(FAddrFrom);
    range->addWidget(new QLabel(QStringLiteral("÷"), group));
    range->addWidget(FAddrTo);
    range->addStretch(1);

    // Unticking the group disables the wait inside it but does not clear it, and accept saves the
    // wait either way, so it is there again when the group is ticked.
    FAccelerate = new QGroupBox(tr("Accelerate detection"), group);
    FAccelerate->setObjectName(QStringLiteral("gbAccelerate"));
    FAccelerate->setCheckable(true);
    // The line ends are replaced after tr, not in the source text: the text with its \r\n is the
    // key the translation is looked up by, and changing it would lose the translation.
    FAccelerate->setToolTip(
        tr("Speed up devices detection in the scanning mode\r\nby reducing width of the time "
           "window "
           "(timeout)\r\nrequired for answer from the device on scanned\r\naddress. In the "
           "accelerated detection mode number\r\nof retries is reduced to 1.\r\n\r\nCAUTION: Some "
           "slow devices may not be detectable\r\nor some devices may return errors in this "
           "mode\r\nif \"Timeout\" parameter is too low.")
            .replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Kept in a plain QSpinBox pointer, so Prepare and accept cast it back to use SetWaitMs and
    // WaitMs. Reading value() instead would give 70 for "auto".
    FQDDTimeout = new TDetectWaitBox(FAccelerate);
    FQDDTimeout->setAccessibleName(tr("Accelerated detection timeout"));
    FQDDTimeout->setToolTip(
        tr("The wait for an answer at each address.\n\n\"auto\" (below the numbers) waits as "
           "long as the request and the\nlongest answer take on the wire at the port's speed "
           "and format,\nplus the answer allowance (QDDAnswerAllowance in main.db,\n30 ms); a "
           "device found that answers later widens it for the\nrest of the scan. A device that "
           "answers later than the\nallowance allows is still found by the normal detection\n"
           "(without acceleration)."));
    auto* accelerate = new QFormLayout(FAccelerate);
    accelerate->addRow(tr("Timeout:"), withUnit(FQDDTimeout, tr("ms")));

    FPreventNewComPorts = checkBox("chbPreventNewComPorts",
                                   tr("Prevent creation of new COM ports for devices of the same "
                                      "type\r\n(need administrator rights)")
                                       .replace(QLatin1String("\r\n"), QLatin1String("\n")),
                                   group);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(range);
    groupLayout->addWidget(FAccelerate);
    groupLayout->addWidget(FPreventNewComPorts);
    groupLayout->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
}

void TSettingsForm::BuildAppearancePage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsAppearance"));
    auto* group = new QGroupBox(tr("Registers"), page);
    group->setObjectName(QStringLiteral("gbRegisters"));
    FShowRegNumbers = checkBox("chbShowRegNumbers", tr("Show numbers of registers"), group);
    FShowReadOnlyRegs =
        checkBox("chbShowReadOnlyRegs", tr("Show and pool read-only registers"), group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FShowRegNumbers);
    groupLayout->addWidget(FShowReadOnlyRegs);
    groupLayout->addStretch(1);

    auto* watch = new QGroupBox(tr("Live values"), page);
    watch->setObjectName(QStringLiteral("gbLiveValues"));
    // One step is 10000 rounds, so from the lowest value of 100 the arrows go to 10100; finer
    // values are typed.
    FWatchHistoryRows = spinBox("seWatchHistoryRows", 100, 1000000, 10000, watch);
    FWatchHistoryRows->setAccessibleName(tr("Rounds kept of the live values"));
    FWatchHistoryRows->setToolTip(tr("The plot, the table and the CSV export hold the newest rounds "
                                     "only;\nthe next watch keeps this many"));
    auto* watchLayout = new QFormLayout(watch);
    watchLayout->addRow(tr("Rounds kept:"), withUnit(FWatchHistoryRows, QString()));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(watch);
}

void TSettingsForm::BuildTemplatesPage(QWidget* page)
{
    page->setObjectName(QStringLiteral("tsRegistersTemplates"));
    auto* group = new QGroupBox(tr("Saving options"), page);
    group->setObjectName(QStringLiteral("gbSavingOptions"));
    FAddDate =
        checkBox("chbAddDateToDefaultName", tr("Add date and time to the default name"), group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(FAddDate);
    groupLayout->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
}

// A lineNumber of 0 opens the dialog with no particular line selected. When exec returns, done has
// already dropped the working copy, so results are to be read from the settings; each call fills
// the form afresh.
int TSettingsForm::Execute(int lineNumber)
{
    Prepare(lineNumber);
    return exec();
}

// Can run again for each opening: it makes a new working copy and refills every control from the
// settings. The serial ports go into the copy first and the network lines after them, an order
// SerialCount and the row arithmetic depend on.
void TSettingsForm::Prepare(int lineNumber)
{
    FFilling = true;
    FFormComPorts = std::make_unique<TComPorts>();
    FFormComPorts->UpdateList(lastComNumber, 1);
    FFormComPorts->AssignSettings(FSettings.COMPorts(), false, false);
    FFormComPorts->AssignNetworkLines(FSettings.COMPorts(), false);
    QStringList names;
    FFormComPorts->GetNames(names, false);
    // Keeps only the names of the serial ports; the network lines have their own list, filled by
    // FillLines.
    names = names.mid(0, SerialCount());
    FPorts->clear();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names[i]);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick is set before the item joins the list, so it raises no itemChanged.
        item->setCheckState(FFormComPorts->Items(i).Active ? Qt::Checked : Qt::Unchecked);
        FPorts->addItem(item);
    }
    FPortsGroup->setEnabled(FFormComPorts->Count() > 0);

    FAddrFrom->setValue(FSettings.DetectAddrFrom);
    FAddrTo->setValue(FSettings.DetectAddrTo);
    FAccelerate->setChecked(FSettings.QuickDevicesDetection);
    static_cast<TDetectWaitBox*>(FQDDTimeout)->SetWaitMs(FSettings.QDDTimeout);
    FPreventNewComPorts->setChecked(FSettings.PreventNewComPorts());
    FShowRegNumbers->setChecked(FSettings.ShowRegNumbers);
    FShowReadOnlyRegs->setChecked(FSettings.ShowReadOnlyRegs);
    FWatchHistoryRows->setValue(FSettings.WatchHistoryRows);
    FAddDate->setChecked(FSettings.AddDateToDefaultName);
    FRelatedSite->setText(FSettings.RelatedProductsSite);
    FMakerPage->setText(FSettings.MakerWebPage);
    FillLines(0);
    // Cleared at each opening, so that a refresh asked for by an earlier OK does not carry over to
    // this one.
    FRefreshRegisters = false;
    FRefreshDevices = false;
    FFilling = false;

    // These calls come after FFilling is lowered, because ShowSelectedPort lowers it itself at its
    // end. ShowSelectedPort is called even though ShowPage may have selected a port: on another
    // page, or with no ports, nothing else would bring up the right panel.
    ShowPage(FPageTree->indexOfTopLevelItem(FPageTree->currentItem()));
    ShowSelectedPort();
    FPageTree->setFocus();
    if (lineNumber)
        SelectLine(lineNumber);
}

// Needs the working copy from Prepare. A number that is not found leaves the page and selection as
// they are. For a network line the index is turned into a row: with 3 serial ports, index 4 is row
// 1.
void TSettingsForm::SelectLine(int lineNumber)
{
    const int index = FFormComPorts->IndexByNumber(lineNumber);
    if (index < 0)
        return;
    // The serial ports come first in the working copy, in the order of their list's rows.
    const bool network = FFormComPorts->Items(index).IsNetwork();
    FPageTree->setCurrentItem(FPageTree->topLevelItem(network ? 1 : 0));
    if (network)
        FLines->setCurrentRow(index - SerialCount());
    else
        FPorts->setCurrentRow(index);
    (network ? static_cast<QWidget*>(FLines) : FPorts)->setFocus();
}

void TSettingsForm::ShowPage(int index)
{
    FPages->setCurrentIndex(index);
    // The communication page always shows a port's settings when there are ports.
    if (index == 0 && FPorts->currentRow() < 0 && FPorts->count() > 0)
        FPorts->setCurrentRow(0);
}

// Null when no row is selected or there is no working copy. The pointer leads into that copy and
// dies with it in done, so it is fetched for each use and not kept.
TComPortItem* TSettingsForm::SelectedPort() const
{
    const int row = FPorts->currentRow();
    if (!FFormComPorts || row < 0 || row >= FFormComPorts->Count())
        return nullptr;
    return &FFormComPorts->Items(row);
}

// Lowers FFilling outright instead of restoring its earlier value, so it must not run with a port
// selected inside another fill: the rest of that fill would count as edits.
void TSettingsForm::ShowSelectedPort()
{
    const TComPortItem* port = SelectedPort();
    FPortPanels->setCurrentIndex(port ? 1 : 0);
    if (!port)
        return;
    // Filling the controls is no edit: a rate outside the table shows no selection and stays.
    FFilling = true;
    FBaudrate->setCurrentIndex(TComPortItem::GetBaudrateIndex(port->Baudrate()));
    FTimeout->setValue(port->Timeout);
    FRepeats->setValue(port->RepeatCount);
    FDataFormat->setCurrentIndex(port->DataFormat);
    FFilling = false;
}

void TSettingsForm::PortChecked(QListWidgetItem* item)
{
    // The port whose box was ticked, which need not be the selected one.
    const int row = FPorts->row(item);
    if (!FFilling && FFormComPorts && row >= 0 && row < SerialCount())
        FFormComPorts->Items(row).Active = item->checkState() == Qt::Checked;
}

// The number of serial ports is also the index of the first network line, as long as the serial
// ones come first in the copy. It is counted on each call, so it needs no upkeep when lines are
// added or removed, and is 0 without a copy.
int TSettingsForm::SerialCount() const
{
    int count = 0;
    if (FFormComPorts)
        for (int i = 0; i < FFormComPorts->Count(); ++i)
            count += FFormComPorts->Items(i).IsNetwork() ? 0 : 1;
    return count;
}

TComPortItem* TSettingsForm::SelectedLine() const
{
    const int row = FLines->currentRow();
    if (!FFormComPorts || row < 0 || SerialCount() + row >= FFormComPorts->Count())
        return nullptr;
    return &FFormComPorts->Items(SerialCount() + row);
}

// Rebuilds the list from the working copy and selects the given row, or the last one if the list
// is now shorter: after row 2 of three is removed, qMin(2, 1) selects row 1. An empty list gives
// -1, no selection.
void TSettingsForm::FillLines(int select)
{
    // The earlier value is put back at the end instead of false, since Prepare calls this in the
    // middle of its own fill.
    const bool filling = std::exchange(FFilling, true);
    FLines->clear();
    for (int i = SerialCount(); FFormComPorts && i < FFormComPorts->Count(); ++i) {
        const TComPortItem& line = FFormComPorts->Items(i);
        auto* item = new QListWidgetItem(line.Name());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.Active ? Qt::Checked : Qt::Unchecked);
        FLines->addItem(item);
    }
    FFilling = filling;
    FLines->setCurrentRow(qMin(select, FLines->count() - 1));
    // Called outright because setCurrentRow raises no signal when the row stays the same, as with
    // a list that was empty and still is; the controls must be emptied and disabled then too.
    ShowSelectedLine();
}

// Also serves the case of no line: the controls are disabled and show 500, 3000 and 3. Clearing
// the problem text matters to accept, which takes a non-empty one as a fault in the line now
// selected.
void TSettingsForm::ShowSelectedLine()
{
    const TComPortItem* line = SelectedLine();
    FLineSettings->setEnabled(line != nullptr);
    FRemoveLine->setEnabled(line != nullptr);
    FLineProblem->clear();
    // Without the flag, setting the kind would call LineAddressEdited while the address box still
    // holds the previous line's text, and that address would be written into the line just
    // selected.
    const bool filling = std::exchange(FFilling, true);
    const std::optional<TLineUrl> url = line ? ParseLineUrl(line->Url) : std::nullopt;
    FLineKind->setCurrentIndex(url && url->Rtu ? 1 : 0);
    FLineAddress->setText(url ? url->Address() : QString());
    FLineTimeout->setValue(line ? line->Timeout : 500);
    FConnectTimeout->setValue(line ? line->ConnectTimeout : 3000);
    FLineRepeats->setValue(line ? line->RepeatCount : 3);
    FFilling = filling;
}

void TSettingsForm::AddLine()
{
    if (!FFormComPorts)
        return;
    FFormComPorts->AddNetworkLine(QStringLiteral("tcp://127.0.0.1:502"));
    // Selects the new line, the last row: with 2 serial ports and 3 lines, 5 - 2 - 1 = 2. The
    // address is then marked whole, so that typing replaces it.
    FillLines(FFormComPorts->Count() - SerialCount() - 1);
    FLineAddress->setFocus();
    FLineAddress->selectAll();
}

void TSettingsForm::RemoveLine()
{
    const int row = FLines->currentRow();
    if (!SelectedLine())
        return;
    FFormComPorts->Delete(SerialCount() + row);
    // The same row now holds the line that followed the removed one, so repeated clicks remove one
    // after another; FillLines steps back when the last was removed.
    FillLines(row);
}

// Puts kind and address together into one URL and parses it on every keystroke. Only a URL that
// reads is stored; while the text is half typed, the line keeps its last good address and the
// label says why the new one fails.
void TSettingsForm::LineAddressEdited()
{
    TComPortItem* line = SelectedLine();
    if (!line || FFilling)
        return;
    const QString scheme =
        FLineKind->currentIndex() == 1 ? QStringLiteral("rtu+tcp://") : QStringLiteral("tcp://");
    QString why;
    const std::optional<TLineUrl> url = ParseLineUrl(scheme + FLineAddress->text().trimmed(), &why);
    // In the colour of what failed, readable in the style in force now.
    FLineProblem->setStyleSheet(QStringLiteral("color: %1").arg(FailedColor().name()));
    FLineProblem->setText(url ? QString() : why);
    if (!url)
        return;
    line->Url = url->Text();
    if (QListWidgetItem* item = FLines->currentItem()) {
        // Renaming raises itemChanged, which would otherwise be taken as a tick of the box.
        const bool filling = std::exchange(FFilling, true);
        item->setText(line->Name());
        FFilling = filling;
    }
}

void TSettingsForm::accept()
{
    // A network line whose address does not read is not kept as some other address: the
    // dialog stays, on the line, until it is mended or removed.
    if (SelectedLine() && !FLineProblem->text().isEmpty()) {
        // Looks for the page that holds the address box instead of using a fixed number. Selecting
        // its tree item brings it up through ShowPage, and the selected line stays the same, so
        // its problem text remains in view.
        for (int i = 0; i < FPages->count(); ++i)
            if (FPages->widget(i)->isAncestorOf(FLineAddress))
                FPageTree->setCurrentItem(FPageTree->topLevelItem(i));
        FLineAddress->setFocus();
        FLineAddress->selectAll();
        return;
    }
    // Values typed but not yet committed (the focus is still in the box) count.
    for (QSpinBox* box : {FTimeout, FRepeats, FAddrFrom, FAddrTo, FQDDTimeout, FLineTimeout,
                          FConnectTimeout, FLineRepeats, FWatchHistoryRows})
        box->interpretText();
    FSettings.RelatedProductsSite = FRelatedSite->text().trimmed();
    FSettings.MakerWebPage = FMakerPage->text().trimmed();
    // Has to come after interpretText, whose valueChanged handlers bring the last typed timeouts
    // and repeats into the working copy, and before QDialog::accept, which ends in done and drops
    // that copy.
    FSettings.COMPortsDB().AssignSettings(*FFormComPorts, true, true);
    // Stores the range in order whichever box holds the smaller number: 200 and 10 are saved as 10
    // to 200.
    FSettings.DetectAddrFrom = qMin(FAddrFrom->value(), FAddrTo->value());
    FSettings.DetectAddrTo = qMax(FAddrFrom->value(), FAddrTo->value());
    FSettings.AddDateToDefaultName = FAddDate->isChecked();
    FSettings.QuickDevicesDetection = FAccelerate->isChecked();
    FSettings.QDDTimeout = static_cast<TDetectWaitBox*>(FQDDTimeout)->WaitMs();
    FSettings.WatchHistoryRows = FWatchHistoryRows->value();
    FSettings.SetPreventNewComPorts(FPreventNewComPorts->isChecked());
    // Compared before the setting is overwritten; after the assignment the two would be equal and
    // the refresh would not be asked for. The same holds for the register numbers below.
    if (FShowReadOnlyRegs->isChecked() != FSettings.ShowReadOnlyRegs)
        FRefreshRegisters = true;
    FSettings.ShowReadOnlyRegs = FShowReadOnlyRegs->isChecked();
    if (FShowRegNumbers->isChecked() != FSettings.ShowRegNumbers)
        FRefreshRegisters = true;
    FSettings.ShowRegNumbers = FShowRegNumbers->isChecked();
    QDialog::accept();
}

// OK, Cancel and closing the window all end here. The base class goes first, so whoever listens to
// its finished signal still finds the working copy; after the reset SelectedPort and SelectedLine
// give null, and late signals change nothing.
void TSettingsForm::done(int result)
{
    QDialog::done(result);
    FFormComPorts.reset();
}
