/*
 * Builds and drives a dialog that reads a range of Modbus registers, writes single values and
 * sends hand-made requests. The widgets only collect input: the work goes to the view tool, and
 * the table model presents what the tool holds. Results come back as signals, and nearly every
 * change of state ends in UpdateButtons, which works out afresh what the user may do. The kind and
 * start boxes hold the range, and the Modicon box is a second way to show and enter the same two
 * values.
 */
#include "gui/raw/rawregistersform.h"
#include "core/base/modiconaddress.h"
#include "core/workers/portactivity.h"
#include "core/workspace/rawregisters.h"
#include "gui/raw/rawregistersmodel.h"
#include "core/workspace/rawviewtool.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Hands back the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class T> T* named(T* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}
} // namespace

TRawRegistersForm::TRawRegistersForm(TAppSettings& settings, TPortActivity& ports,
                                     TUserQuestions& questions, QWidget* parent)
    : QDialog(parent), FTool(new TRawViewTool(settings, ports, questions, this)),
      FModel(new TRawRegistersModel(*FTool, this))
{
    setObjectName(QStringLiteral("frmRawRegisters"));
    setAccessibleName(tr("Raw registers"));

    FLine = named(new QLabel, "lblRawLine", tr("Line"));
    FAddress = named(new QSpinBox, "seRawAddress", tr("Device address"));
    FAddress->setRange(0, 255);
    FKind = named(new QComboBox, "cbRawKind", tr("Register kind"));
    // The item data is the input flag that reading and the Modicon text use, while SetDevice and
    // TakeModicon choose by index. Holding must therefore stay at index 0 and input at index 1.
    FKind->addItem(tr("Holding registers (function 3)"), false);
    FKind->addItem(tr("Input registers (function 4)"), true);
    FStart = named(new QSpinBox, "seRawStart", tr("First register address"));
    FStart->setRange(0, 0xFFFF);
    FModicon = named(new QLineEdit, "edRawModicon", tr("First register as data sheets print it"));
    FModicon->setPlaceholderText(QStringLiteral("40001"));
    FModicon->setToolTip(tr("The first register as data sheets print it: 40001 is holding register 0, "
                            "30001 input register 0"));
    // Measured in the box's own font, so seven digits fit whatever font size is set.
    FModicon->setMaximumWidth(FModicon->fontMetrics().horizontalAdvance(QStringLiteral("4000000")) + 16);
    FCount = named(new QSpinBox, "seRawCount", tr("Number of registers"));
    FCount->setRange(1, TRawViewTool::MaxCount);
    FCount->setValue(64);
    FRead = named(new QPushButton(tr("Read")), "btnRawRead", tr("Read or stop reading"));
    FReading = named(new QComboBox, "cbRawReading", tr("Reading shown in every order"));
    // The item text is the column title up to its first space, and the item data is the format as
    // a number, cast back when the choice changes.
    for (const TMapFormat f : {TMapFormat::F32, TMapFormat::U32, TMapFormat::S32, TMapFormat::F64,
                               TMapFormat::U64, TMapFormat::S64})
        FReading->addItem(RawColumnTitle(rcABCD, f).section(QLatin1Char(' '), 0, 0), int(f));
    FReading->setToolTip(tr("The value each register starts, in the four word and byte orders; the "
                            "plausible ones are marked"));
    FMapOrder = named(new QComboBox, "cbRawMapOrder", tr("Register map format"));
    // The data -1 means no word order. The real orders count from 0, so the handler can tell them
    // apart by sign.
    FMapOrder->addItem(tr("16-bit registers"), -1);
    for (int o = 0; o < WordOrderCount; ++o)
        FMapOrder->addItem(WordOrderName(TWordOrder(o)).toUpper(), o);
    FMapOrder->setToolTip(tr("Save the register map as 16-bit registers, or as the reading in this order"));

    FTable = named(new QTableView, "tvRawRegisters", tr("Registers read"));
    FTable->setModel(FModel);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes the width left over, which is why the loop below stops one column
    // short.
    FTable->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for the values and for the column's title in every language.
    for (int c = 0; c < RawColumnCount - 1; ++c)
        FTable->setColumnWidth(
            c, std::max(c >= rcABCD ? 120 : 72,
                        FTable->horizontalHeader()->fontMetrics().horizontalAdvance(
                            FModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 24));

    FValue = named(new QLineEdit, "edRawValue", tr("Value to write"));
    FValue->setPlaceholderText(tr("42, -1 or 0x2A"));
    FValue->setToolTip(tr("A decimal value (negative for a signed one) or 0x and a hexadecimal "
                          "value"));
    FWrite = named(new QPushButton(tr("Write")), "btnRawWrite",
                   tr("Write the value to the selected register"));
    FWrite->setToolTip(tr("Writes the value to the selected holding register and reads it back"));
    FSave = named(new QPushButton(tr("Save as register map...")), "btnRawSave",
                  tr("Save as register map"));
    FSave->setToolTip(tr("Saves the registers read as the start of a register map (CSV)"));
    FStatus = named(new QLabel, "lblRawStatus", tr("Status"));
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnRawClose"));

    auto* range = new QHBoxLayout;
    // The buddy makes the label's & shortcut move the focus to the widget beside it.
    const auto labelled = [range](const QString& text, QWidget* w) {
        auto* label = new QLabel(text);
        label->setBuddy(w);
        range->addWidget(label);
        range->addWidget(w);
    };
    range->addWidget(FLine);
    labelled(tr("&Address:"), FAddress);
    labelled(tr("&Kind:"), FKind);
    labelled(tr("&Start:"), FStart);
    labelled(tr("&Modicon:"), FModicon);
    labelled(tr("&Count:"), FCount);
    range->addWidget(FRead);
    range->addStretch(1);
    auto* write = new QHBoxLayout;
    auto* valueLabel = new QLabel(tr("&Value:"));
    valueLabel->setBuddy(FValue);
    write->addWidget(valueLabel);
    write->addWidget(FValue);
    write->addWidget(FWrite);
    write->addStretch(1);
    auto* readingLabel = new QLabel(tr("&Reading:"));
    readingLabel->setBuddy(FReading);
    write->addWidget(readingLabel);
    write->addWidget(FReading);
    auto* orderLabel = new QLabel(tr("Map &as:"));
    orderLabel->setBuddy(FMapOrder);
    write->addWidget(orderLabel);
    write->addWidget(FMapOrder);
    write->addWidget(FSave);
    // The widgets were made without a parent and become the dialog's children once their rows join
    // this layout. The findChildren call below finds the buttons only because of that.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(FTable, 1);
    layout->addLayout(write);
    // Creates the request box and the Send button, so it has to run before the first
    // UpdateButtons, which uses both.
    layout->addLayout(CreateRequestRow());
    layout->addWidget(FStatus);
    layout->addWidget(close);
    resize(1000, 600);

    connect(FRead, &QPushButton::clicked, this, &TRawRegistersForm::ReadOrStop);
    connect(FWrite, &QPushButton::clicked, this, &TRawRegistersForm::Write);
    // No default button: Enter in the value box writes and must not press Read (then Stop),
    // and a dialog makes its first auto-default button the default when it is shown.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(FValue, &QLineEdit::returnPressed, this, &TRawRegistersForm::Write);
    connect(FSave, &QPushButton::clicked, FTool, &TRawViewTool::SaveAsRegisterMap);
    connect(FReading, &QComboBox::currentIndexChanged, this,
            [this] { FTool->SetReading(TMapFormat(FReading->currentData().toInt())); });
    connect(FMapOrder, &QComboBox::currentIndexChanged, this, [this] {
        const int o = FMapOrder->currentData().toInt();
        FTool->SetMapOrder(o < 0 ? std::nullopt : std::optional(TWordOrder(o)));
    });
    connect(close, &QDialogButtonBox::rejected, this, &TRawRegistersForm::reject);
    // A new address keeps the line the tool already has.
    connect(FAddress, &QSpinBox::valueChanged, this,
            [this](int address) { FTool->SetDevice(FTool->ComNumber(), address); });
    connect(FStart, &QSpinBox::valueChanged, this, &TRawRegistersForm::ShowModicon);
    connect(FKind, &QComboBox::currentIndexChanged, this, &TRawRegistersForm::ShowModicon);
    connect(FModicon, &QLineEdit::returnPressed, this, &TRawRegistersForm::TakeModicon);
    connect(FTool, &TRawViewTool::StatusMessage, FStatus, &QLabel::setText);
    connect(FTool, &TRawViewTool::RunningChanged, this, &TRawRegistersForm::UpdateButtons);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TRawRegistersForm::UpdateButtons);
    connect(FTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TRawRegistersForm::RowChosen);
    connect(FValue, &QLineEdit::textChanged, this, &TRawRegistersForm::UpdateButtons);
    connect(&ports, &TPortActivity::PortBusy, this, &TRawRegistersForm::UpdateButtons);
    connect(&ports, &TPortActivity::PortFreed, this, &TRawRegistersForm::UpdateButtons);
    // The values set above changed before the signals were connected, so the Modicon text and the
    // buttons need this first update by hand.
    ShowModicon();
    UpdateButtons();
}

// The tool is told first, because the line name is read from it and because a changed address box
// calls the tool again with the tool's current port. Setting the box first would pair the new
// address with the old port. The direct call is also needed when the address stays the same, since
// the box then sends no signal.
void TRawRegistersForm::SetDevice(int comNumber, int address, int start, bool input)
{
    FTool->SetDevice(comNumber, address);
    const QString line = FTool->LineName();
    FLine->setText(tr("Line %1").arg(line));
    setWindowTitle(tr("Raw registers on %1").arg(line));
    FAddress->setValue(address);
    FStart->setValue(start);
    FKind->setCurrentIndex(input ? 1 : 0);
    UpdateButtons();
}

// The row is returned without a parent, and the caller's layout takes it over.
QLayout* TRawRegistersForm::CreateRequestRow()
{
    FPdu = named(new QLineEdit, "edRawPdu", tr("Hand-made request"));
    FPdu->setPlaceholderText(tr("03 00 10 00 02"));
    FPdu->setToolTip(tr("Any function code and its data in hex, sent with the line's framing"));
    FSend = named(new QPushButton(tr("Send")), "btnRawSend", tr("Send the hand-made request"));
    FAnswer = named(new QLabel, "lblRawAnswer", tr("Answer to the hand-made request"));
    FAnswer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FAnswer->setWordWrap(true);
    // Enter in the box arrives here even while the button is disabled, so the button's state is
    // checked for both ways of sending.
    const auto send = [this] {
        if (FSend->isEnabled())
            FTool->SendRequest(FPdu->text());
    };
    connect(FSend, &QPushButton::clicked, this, send);
    connect(FPdu, &QLineEdit::returnPressed, this, send);
    connect(FPdu, &QLineEdit::textChanged, this, &TRawRegistersForm::UpdateButtons);
    connect(FTool, &TRawViewTool::RequestEnded, this, [this] {
        FAnswer->setText(FTool->RequestLines().join(QLatin1Char('\n')));
        // The accessible name stays fixed, so the answer itself is passed to screen readers as the
        // description.
        FAnswer->setAccessibleDescription(FAnswer->text());
    });
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("Re&quest:"));
    label->setBuddy(FPdu);
    row->addWidget(label);
    row->addWidget(FPdu, 1);
    row->addWidget(FSend);
    row->addWidget(FAnswer, 2);
    return row;
}

// The cast loses nothing, as the start box is limited to 0 to 0xFFFF. Setting the text does not
// emit returnPressed, so this cannot loop back into TakeModicon.
void TRawRegistersForm::ShowModicon()
{
    FModicon->setText(ModiconText({FKind->currentData().toBool(), false, quint16(FStart->value())}));
}

// An entry of 30001 selects the input kind and start 0. Changing either box rewrites the text
// through ShowModicon, which does no harm as the entry is already parsed. The last call puts the
// current range back when the entry gave no result, and tidies the text when neither box changed.
void TRawRegistersForm::TakeModicon()
{
    if (const auto modicon = FTool->RangeFromModicon(FModicon->text())) {
        FKind->setCurrentIndex(modicon->Input ? 1 : 0);
        FStart->setValue(modicon->Address);
    }
    ShowModicon();
}

int TRawRegistersForm::CurrentRow() const
{
    const QModelIndex current = FTable->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// One button does both jobs, and the tool's running state decides which, not the button's text.
void TRawRegistersForm::ReadOrStop()
{
    if (FTool->Running()) {
        FTool->Stop();
        return;
    }
    FTool->Read(FKind->currentData().toBool(), FStart->value(), FCount->value());
}

// Also reached by Enter in the value box, whatever the Write button's state, so the row is checked
// again. The address comes from the register that was read, not from the start box, which may have
// changed since.
void TRawRegistersForm::Write()
{
    const int row = CurrentRow();
    if (row < 0 || !FTool->CanWrite(row))
        return;
    FTool->Write(FTool->Registers()[size_t(row)].Address, FValue->text());
}

void TRawRegistersForm::RowChosen()
{
    // The register's value to start from.
    const int row = CurrentRow();
    // A row without a value leaves the typed text alone.
    if (row >= 0 && FTool->Registers()[size_t(row)].HasValue())
        FValue->setText(FTool->RowTexts(row).value(rcUnsigned));
    // Needed even after setText, which sends no signal when the text is the same, although the new
    // row may differ in whether it can be written.
    UpdateButtons();
}

// Works everything out from the tool and the boxes and keeps no state of its own, so it may be
// called at any time and in any order once the widgets exist.
void TRawRegistersForm::UpdateButtons()
{
    const bool running = FTool->Running();
    FRead->setText(running ? tr("Stop") : tr("Read"));
    // Stays enabled during a read, whatever CanStart says, so that the read can be stopped.
    FRead->setEnabled(running || FTool->CanStart());
    // Locked while running, so the address handler cannot switch the tool's device in the middle
    // of a read.
    for (QWidget* w : std::initializer_list<QWidget*>{FAddress, FKind, FStart, FModicon, FCount})
        w->setEnabled(!running);
    // CanWrite is asked with -1 when no row is current.
    FWrite->setEnabled(FTool->CanWrite(CurrentRow()) && !FValue->text().trimmed().isEmpty());
    // Modbus input registers are read-only.
    FValue->setEnabled(!FTool->Input());
    FSend->setEnabled(FTool->CanStart() && !FPdu->text().trimmed().isEmpty());
    const auto& regs = FTool->Registers();
    // One register with a value is enough to save; an empty list gives false.
    FSave->setEnabled(!running && std::any_of(regs.begin(), regs.end(),
                                              [](const TRawRegister& r) { return r.HasValue(); }));
}

// The Close button and Escape both end here, so a running read is told to stop before the dialog
// goes away.
void TRawRegistersForm::reject()
{
    FTool->Stop();
    QDialog::reject();
}
