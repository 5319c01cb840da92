/*
 * Builds the page for one device's registers: a filtered grid, a details panel with the read and
 * write commands, and a compare panel. Commands go to TRegisterPageTool, whose signals come back
 * here and refill TRegisterModel; typed values take the path from the delegate through the model's
 * Edited signal to the tool. Rules on the shared action controller's state enable the commands,
 * and this page feeds that state with its edited and focused-register flags. The grid sits on
 * TRegisterFilter, so a grid index has to be mapped to the source before the model is asked for
 * its register.
 */
#include "gui/registers/registersframe.h"
#include "gui/base/actionstate.h"
#include "core/app/appsettings.h"
#include "gui/base/boldlabel.h"
#include "gui/base/icons.h"
#include "core/model/device.h"
#include "gui/registers/registerfilter.h"
#include "gui/compare/compareframe.h"
#include "core/workspace/comparetool.h"
#include "gui/registers/registermodel.h"
#include "core/workspace/registerpagetool.h"
#include "gui/registers/registerview.h"
#include "gui/registers/valuedelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Builds the rich text that ShowFilterInfo pops up. The free function calls tr() through
// TRegistersFrame so that its texts share the translation context of that class.
QString filterInfoHtml()
{
    // The syntax is escaped, but the meaning goes in as it is, so a translated meaning must be
    // valid HTML.
    const auto item = [](const char* syntax, const QString& meaning) {
        return QStringLiteral(
                   "<tr><td><b><font color=\"#008000\">%1</font></b></td><td>%2</td></tr>")
            .arg(QString::fromUtf8(syntax).toHtmlEscaped(), meaning);
    };
    QString html = QStringLiteral("<p>") + TRegistersFrame::tr("Ordinary characters (") +
                   QStringLiteral("<b><font color=\"#008000\">abc</font></b>") +
                   TRegistersFrame::tr(
                       ") other than ^ $ . | ( ) [ ] { } * + ? \\ match themselves.<br>"
                       "A character of these is matched literally when a backslash precedes it.") +
                   QStringLiteral("</p><p><b>") + TRegistersFrame::tr("Metacharacters Defined") +
                   QStringLiteral("</b></p><table>");
    html += item("^", TRegistersFrame::tr("Start of a string")) +
            item("$", TRegistersFrame::tr("End of a string")) +
            item(".", TRegistersFrame::tr("Any character")) +
            item("|", TRegistersFrame::tr("Alternation")) +
            item("(...)", TRegistersFrame::tr("Logical grouping of part of an expression")) +
            item("[...]", TRegistersFrame::tr("Explicit set of characters to match")) +
            item("*", TRegistersFrame::tr("0 or more of previous expression")) +
            item("+", TRegistersFrame::tr("1 or more of previous expression")) +
            item("?", TRegistersFrame::tr("0 or 1 of previous expression")) +
            item("\\", TRegistersFrame::tr("Preceding a special matching character"));
    html += QStringLiteral("</table><p><b>") + TRegistersFrame::tr("Character Classes") +
            QStringLiteral("</b></p><table>");
    html += item(".", TRegistersFrame::tr("Matches any character")) +
            item("[aeiou]",
                 TRegistersFrame::tr(
                     "Matches any single character included in the specified set of characters")) +
            item("[^aeiou]",
                 TRegistersFrame::tr(
                     "Matches any single character not in the specified set of characters")) +
            item("[0-9a-fA-F]",
                 TRegistersFrame::tr(
                     "Use of a hyphen (–) allows specification of contiguous character ranges")) +
            item("\\w", TRegistersFrame::tr("Matches any word character")) +
            item("\\W", TRegistersFrame::tr("Matches any nonword character")) +
            item("\\s", TRegistersFrame::tr("Matches any white-space character")) +
            item("\\S", TRegistersFrame::tr("Matches any non-white-space character")) +
            item("\\d", TRegistersFrame::tr("Matches any decimal digit")) +
            item("\\D", TRegistersFrame::tr("Matches any nondigit"));
    // The first sample name matches by the left alternative, the second by the right one in spite
    // of its capital T, since the filter ignores case. The third contains neither phrase.
    html +=
        QStringLiteral("</table><p><b>") + TRegistersFrame::tr("Examples") +
        QStringLiteral("</b></p><p>") +
        QStringLiteral(
            "<b><font color=\"#008000\">(temperature value)|(temperature filtering)</font></b> ") +
        TRegistersFrame::tr(
            "matches \"Current temperature value\" and \"Temperature filtering rate\", but not "
            "\"Current temperature status\"") +
        QStringLiteral("</p>");
    return html;
}
} // namespace

// The order of building matters: the actions exist before the header and the details put them on
// buttons, and the grid has its model before its selection model is connected.
TRegistersFrame::TRegistersFrame(TAppSettings& settings, TActionStateController& actions,
                                 TUserQuestions& questions, QWidget* parent)
    : QWidget(parent), FSettings(settings), FActions(actions),
      FTool(new TRegisterPageTool(settings, actions.Ports(), questions, this)),
      FModel(new TRegisterModel(settings, this)), FFilter(new TRegisterFilter(this)),
      FDelegate(new TValueDelegate(this))
{
    setObjectName(QStringLiteral("RegistersFrame"));
    FRead = AddAction("actRead", tr("Read"), tr("Read all registers from\nthe device"), icoRead,
                      Qt::CTRL | Qt::Key_R);
    connect(FRead, &QAction::triggered, this, &TRegistersFrame::ReadDevice);
    FWrite = AddAction("actWrite", tr("Write"), tr("Write registers to\nthe device"), icoWrite,
                       Qt::CTRL | Qt::Key_W);
    connect(FWrite, &QAction::triggered, this, &TRegistersFrame::WriteDevice);
    FOpen = AddAction("actOpen", tr("Open..."), tr("Open template"), icoOpen, Qt::CTRL | Qt::Key_O);
    connect(FOpen, &QAction::triggered, this, [this] {
        EndEdit();
        FTool->OpenTemplate();
    });
    FSaveAs = AddAction("actSaveAs", tr("Save As..."), tr("Save as template"), icoSaveAs,
                        Qt::CTRL | Qt::Key_S);
    // Ending the edit first gives a value still being typed the chance to reach its register and
    // so the saved template.
    connect(FSaveAs, &QAction::triggered, this, [this] {
        EndEdit();
        FTool->SaveTemplateAs();
    });
    FUndo = AddAction("actRegUndo", tr("Undo"), tr("Undo change"), icoUndo);
    // The current index counts the filter's rows, so it is mapped to the model's. Without a
    // current cell the mapped row is -1, RegisterAt gives nullptr and nothing is undone.
    connect(FUndo, &QAction::triggered, this, [this] {
        if (TRegister* reg = FModel->RegisterAt(FFilter->mapToSource(FGrid->currentIndex()).row()))
            FTool->Undo(*reg);
    });
    FUndoAll = AddAction("actRegUndoAll", tr("Undo All"), tr("Undo all changes"), icoUndo,
                         Qt::CTRL | Qt::Key_U);
    connect(FUndoAll, &QAction::triggered, FTool, &TRegisterPageTool::UndoAll);
    FWatch = AddAction("actWatch", tr("Watch"), tr("Live values of the selected registers\nas a trend plot"),
                       icoRead, Qt::CTRL | Qt::Key_L);
    // Nothing is requested without a register. The device goes along as a shared pointer, so a
    // receiver can keep alive what the plain register pointers lead into.
    connect(FWatch, &QAction::triggered, this, [this] {
        EndEdit();
        if (const std::vector<TRegister*> regs = SelectedRegisters(); !regs.empty())
            emit WatchRequested(FModel->Device(), regs);
    });
    FRawRegisters = AddAction("actRawRegisters", tr("Raw registers..."),
                              tr("The device's registers as plain numbers,\nread with the line's master"),
                              icoRead);
    // Unlike the watch, this needs no register: with no current row the request starts at register
    // 0.
    connect(FRawRegisters, &QAction::triggered, this, [this] {
        EndEdit();
        const TRegister* reg = FModel->RegisterAt(FFilter->mapToSource(FGrid->currentIndex()).row());
        if (FModel->Device())
            emit RawRegistersRequested(FModel->Device(), reg ? reg->RegNo : 0);
    });
    FCompare = AddAction("actCompare", tr("Compare"),
                         tr("Compare the device's settings with a template, its type's defaults "
                            "or another device"),
                         icoOpen);
    FCompare->setCheckable(true);
    auto* compare = new TCompareTool(settings, actions.Ports(), questions, this);
    connect(compare, &TCompareTool::StatusMessage, this, &TRegistersFrame::StatusMessage);
    // Made without a parent, it gets one when it is added to the splitter below. Hiding it
    // explicitly keeps it closed when the splitter is shown, until the action is toggled.
    FCompareFrame = new TCompareFrame(*compare);
    FCompareFrame->hide();
    connect(FCompare, &QAction::toggled, FCompareFrame, &QWidget::setVisible);

    const auto device = [](const TGuiState& s) { return s.DeviceSelected; };
    // Reading and writing need a port number above 0 and an idle port. Open and Save As below
    // leave out the number, so they are also enabled for a device without one.
    const auto deviceFree = [](const TGuiState& s) {
        return s.DeviceSelected && s.SelectedComNumber > 0 && !s.SelectedPortBusy();
    };
    FActions.AddRule(FRead, deviceFree);
    FActions.AddRule(FWrite, deviceFree);
    FActions.AddRule(FOpen,
                     [](const TGuiState& s) { return s.DeviceSelected && !s.SelectedPortBusy(); });
    FActions.AddRule(FSaveAs,
                     [](const TGuiState& s) { return s.DeviceSelected && !s.SelectedPortBusy(); });
    // Both undo rules rest on flags from this page: FocusedRegisterChanged is set in FocusChanged,
    // Edited by the handlers of the model's dataChanged and modelReset below.
    FActions.AddRule(FUndo, [device](const TGuiState& s) {
        return device(s) && s.FocusedRegisterChanged && !s.SelectedPortBusy();
    });
    FActions.AddRule(FUndoAll, [device](const TGuiState& s) {
        return device(s) && s.Edited && !s.SelectedPortBusy();
    });
    // A watch waits for the port when other work holds it.
    FActions.AddRule(FWatch, [](const TGuiState& s) { return s.DeviceSelected && s.SelectedComNumber > 0; });
    // The view waits for a busy port itself.
    FActions.AddRule(FRawRegisters,
                     [](const TGuiState& s) { return s.DeviceSelected && s.SelectedComNumber > 0; });

    connect(FTool, &TRegisterPageTool::WorkStarted, this, [this] { setCursor(Qt::BusyCursor); });
    connect(FTool, &TRegisterPageTool::WorkEnded, this, [this] { unsetCursor(); });
    // Values of the run replace what was being typed.
    connect(FTool, &TRegisterPageTool::ResultsComing, this, &TRegistersFrame::CancelEdit);
    connect(FTool, &TRegisterPageTool::ValuesChanged, this, &TRegistersFrame::ValuesChanged);
    connect(FTool, &TRegisterPageTool::DeviceChanged, this, &TRegistersFrame::DeviceChanged);
    connect(FTool, &TRegisterPageTool::PortChanged, this, &TRegistersFrame::PortChanged);
    connect(FTool, &TRegisterPageTool::StatusMessage, this, &TRegistersFrame::StatusMessage);

    FFilter->setSourceModel(FModel);
    FGrid = new TRegisterView;
    FGrid->setAccessibleName(tr("Registers"));
    // The view makes a new selection model here, so the connections to selectionModel() have to
    // come later. The header also has its columns from now on, which the resizing below needs.
    FGrid->setModel(FFilter);
    // The filter leaves the columns as they are, so the model's column numbers serve for the view
    // too.
    FGrid->setItemDelegateForColumn(TRegisterModel::colValue, FDelegate);
    QHeaderView* header = FGrid->header();
    header->setMinimumSectionSize(54);
    header->resizeSection(TRegisterModel::colRegister, 100);
    header->resizeSection(TRegisterModel::colName, 180);
    header->resizeSection(TRegisterModel::colValue, 150);
    header->setStretchLastSection(true);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu shares the page's actions, so the rules above enable and disable its entries as
    // well.
    FRegsMenu = new QMenu(this);
    FRegsMenu->setObjectName(QStringLiteral("pmRegs"));
    FRegsMenu->addAction(FUndo);
    FRegsMenu->addAction(FWatch);
    FRegsMenu->addAction(FRawRegisters);
    // The editor is closed before the index is looked up, because a committed value can change
    // which rows pass the filter and so what lies under the pointer. A row not yet selected
    // becomes current at its unit cell, which cannot be edited.
    connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        FGrid->EndEdit();
        const QModelIndex index = FGrid->indexAt(pos);
        if (!index.isValid())
            return;
        // A click on a selected row keeps the selection for the watch.
        if (!FGrid->selectionModel()->isRowSelected(index.row(), index.parent()))
            FGrid->setCurrentIndex(index.siblingAtColumn(TRegisterModel::colUnit));
        FRegsMenu->popup(FGrid->viewport()->mapToGlobal(pos));
    });
    connect(FGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { FocusChanged(current); });
    connect(FDelegate, &TValueDelegate::MoveToNextRow, FGrid, &TRegisterView::MoveToNextRow);
    connect(FDelegate, &TValueDelegate::Refused, this, [this](const QString& reason) {
        emit StatusMessage(tr("The value was not taken: %1").arg(reason));
    });
    // The tool is the context of this connection although the lambda uses the frame, so the
    // destructor has to cut it separately.
    connect(FModel, &TRegisterModel::Edited, FTool,
            [this](TRegister* reg) { FTool->RegisterEdited(*reg); });
    // FocusChanged runs again for the same cell, as the range and changed flag of its register may
    // be different now. The edited flag is worked out over the model's rows, not just those that
    // changed.
    connect(FModel, &QAbstractItemModel::dataChanged, this, [this] {
        FActions.SetEdited(FModel->AnyChanged());
        FocusChanged(FGrid->currentIndex());
    });
    // A reset does not send dataChanged, so the edited flag is brought up to date here too; an
    // emptied model gives false.
    connect(FModel, &QAbstractItemModel::modelReset, this,
            [this] { FActions.SetEdited(FModel->AnyChanged()); });

    auto* gridAndDetails = new QSplitter(Qt::Horizontal);
    gridAndDetails->setObjectName(QStringLiteral("splDetails"));
    gridAndDetails->setChildrenCollapsible(false);
    gridAndDetails->addWidget(FGrid);
    // Scrolled when the window is low, so that a laptop's screen holds it with the log and the
    // live values open.
    auto* detailsScroll = new QScrollArea;
    detailsScroll->setWidgetResizable(true);
    detailsScroll->setFrameShape(QFrame::NoFrame);
    detailsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailsScroll->setWidget(CreateDetails());
    // Horizontal scrolling is off, so the bar's width is added to that of the panel: with a bar of
    // 17 pixels the minimum is 150 + 17 = 167, and the bar covers nothing when it appears.
    detailsScroll->setMinimumWidth(detailsScroll->widget()->minimumWidth() +
                                   detailsScroll->verticalScrollBar()->sizeHint().width());
    gridAndDetails->addWidget(detailsScroll);
    gridAndDetails->addWidget(FCompareFrame);
    // When the window grows, the grid takes the extra width and the details keep theirs.
    gridAndDetails->setStretchFactor(0, 1);
    gridAndDetails->setStretchFactor(1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateHeader());
    // Both places are made by CreateDetails, so this has to come after that call.
    FTool->SetProgressPlaces(FReadProgress, FWriteProgress);
    layout->addWidget(gridAndDetails, 1);

    connect(&FActions, &TActionStateController::StateChanged, this, &TRegistersFrame::StateChanged);
    SetShowRegNumbers(FSettings.ShowRegNumbers);
}

// The QWidget base deletes the child widgets after this class's own part is gone, and a slot run
// at that point would use dead members. Here the children still exist, so their connections can be
// cut.
TRegistersFrame::~TRegistersFrame()
{
    // An editor still open ends while the widgets go; what it commits must not reach this frame.
    FModel->disconnect(this);
    // This one has the tool as its receiver, so the line above does not end it.
    FModel->disconnect(FTool);
    FDelegate->disconnect(this);
    FGrid->selectionModel()->disconnect(this);
}

QAction* TRegistersFrame::AddAction(const char* name, const QString& text, const QString& hint,
                                    int icon, const QKeySequence& shortcut)
{
    auto* action = new QAction(SharedIcon(icon), text, this);
    action->setShortcut(shortcut);
    action->setObjectName(QLatin1String(name));
    // The shortcut in the hint, so that it can be learnt where the command is found.
    action->setToolTip(shortcut.isEmpty()
                           ? hint
                           : QStringLiteral("%1 (%2)").arg(hint, shortcut.toString(QKeySequence::NativeText)));
    // The key works wherever the focus is in the window. For that the action has to sit on a
    // widget, which addAction below sees to even for a command without a button.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

QWidget* TRegistersFrame::CreateHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("pnlRegHeader"));
    auto* filterLabel = new QLabel(tr("Filter:"));
    FSearch = new QLineEdit;
    FSearch->setObjectName(QStringLiteral("edtSearch"));
    FSearch->setAccessibleName(tr("Filter"));
    FSearch->setClearButtonEnabled(true);
    // The clear button is a child that the line edit makes when it is enabled, so the loop has to
    // follow setClearButtonEnabled.
    for (QToolButton* clear : FSearch->findChildren<QToolButton*>())
        clear->setAccessibleName(tr("Clear filter"));
    FSearch->setPlaceholderText(tr("Regular expression"));
    FSearch->setToolTip(tr(
        "|\tAlternation.\n{...}\tExplicit quantifier notation.\n[...]\tExplicit set of characters "
        "to "
        "match.\n(...)\tLogical grouping of part of an expression.\n*\t0 or more of previous "
        "expression.\n+\t1 or more of previous expression.\n?\t0 or 1 of previous expression; also "
        "forces minimal matching when an expression might match several strings within a search "
        "string.\n\\\tPreceding one of the above, it makes it a literal instead of a special "
        "character. Preceding a special matching character, see below."));
    filterLabel->setBuddy(FSearch);
    connect(FSearch, &QLineEdit::textChanged, FFilter, &TRegisterFilter::SetPattern);
    auto* info = new QToolButton;
    info->setObjectName(QStringLiteral("btnFilterInfo"));
    info->setText(QStringLiteral("?"));
    info->setToolTip(tr("Filter info"));
    info->setAccessibleName(tr("Filter info"));
    connect(info, &QToolButton::clicked, this, &TRegistersFrame::ShowFilterInfo);
    auto* viewLabel = new QLabel(tr("View:"));
    FView = new QComboBox;
    FView->setObjectName(QStringLiteral("cbRegView"));
    FView->setAccessibleName(tr("View"));
    // The position of an item is the stored setting, 0 for Basic and 1 for Advanced, and the model
    // passes that number to InView. Reordering the items would change the meaning of saved
    // settings.
    FView->addItems({tr("Basic"), tr("Advanced")});
    // Set before the signal is connected, so taking over the saved view does not refill the grid.
    FView->setCurrentIndex(FSettings.RegsView);
    viewLabel->setBuddy(FView);
    // The view decides which registers get a row at all, so the rows are built anew; the setting
    // has to be stored first because the model reads it there.
    connect(FView, &QComboBox::currentIndexChanged, this, [this](int index) {
        FSettings.RegsView = index;
        InitRegsOfFocusedDev();
    });
    // Icons with their captions as hints: the header stays narrow.
    const auto button = [](const char* name, QAction* action) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // Without its dots "Save As..." is announced as "Save As". The button shows no text, so
        // assistive tools depend on this name.
        b->setAccessibleName(action->text().remove(QLatin1Char('.')));
        return b;
    };
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(filterLabel);
    layout->addWidget(FSearch, 1);
    layout->addWidget(info);
    layout->addSpacing(8);
    layout->addWidget(viewLabel);
    layout->addWidget(FView);
    layout->addSpacing(8);
    // In spite of its object name this button undoes all changes; the undo of a single register is
    // in the grid's menu.
    layout->addWidget(button("btnRegUndo", FUndoAll));
    layout->addWidget(button("btnOpen", FOpen));
    layout->addWidget(button("btnSaveAs", FSaveAs));
    layout->addWidget(button("btnCompare", FCompare));
    return header;
}

QWidget* TRegistersFrame::CreateDetails()
{
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("pnlDetails"));
    // The constructor reads this minimum to work out the width of the scroll area around the
    // panel.
    details->setMinimumWidth(150);
    FRange = new QLabel;
    FRange->setObjectName(QStringLiteral("lblRange"));
    FDescr = new QLabel;
    FDescr->setObjectName(QStringLiteral("lblDescr"));
    FDescr->setWordWrap(true);
    FDescr->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* readWrite = new QWidget;
    readWrite->setObjectName(QStringLiteral("pnlReadWrite"));
    const auto commandButton = [](const char* name, QAction* action) {
        auto* b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return b;
    };
    const auto progressArea = [](const char* name) {
        auto* area = new QWidget;
        area->setObjectName(QLatin1String(name));
        // A fixed height reserves the place, so the controls below do not move when progress
        // appears or goes.
        area->setFixedHeight(10);
        // The layout attaches itself to its parent, which then owns it, so no pointer is kept.
        new QVBoxLayout(area);
        area->layout()->setContentsMargins(0, 0, 0, 0);
        return area;
    };
    FReadProgress = progressArea("pnlReadProgr");
    FWriteProgress = progressArea("pnlWriteProgr");
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    FChangedOnly = new QCheckBox(tr("Changed only"));
    FChangedOnly->setObjectName(QStringLiteral("chbWriteChangedOnly"));
    FChangedOnly->setChecked(FSettings.WriteChangedOnly);
    // clicked reports the user's action and not setChecked, so a change made by code would not be
    // stored in the settings.
    connect(FChangedOnly, &QCheckBox::clicked, this,
            [this](bool on) { FSettings.WriteChangedOnly = on; });
    FReadAfterWriting = new QCheckBox(tr("Read all after writing"));
    FReadAfterWriting->setObjectName(QStringLiteral("chbReadAllAfterWriting"));
    FReadAfterWriting->setChecked(FSettings.ReadAllAfterWriting);
    connect(FReadAfterWriting, &QCheckBox::clicked, this,
            [this](bool on) { FSettings.ReadAllAfterWriting = on; });
    auto* rw = new QVBoxLayout(readWrite);
    rw->setContentsMargins(0, 0, 0, 0);
    rw->addWidget(commandButton("btnRead", FRead));
    rw->addWidget(FReadProgress);
    rw->addWidget(line);
    rw->addWidget(commandButton("btnWrite", FWrite));
    rw->addWidget(FWriteProgress);
    rw->addWidget(FChangedOnly);
    rw->addWidget(FReadAfterWriting);

    auto* layout = new QVBoxLayout(details);
    layout->setContentsMargins(6, 2, 4, 4);
    layout->addWidget(BoldLabel(tr("Register details:")));
    layout->addWidget(FRange);
    // The description takes the spare height, which keeps the read and write controls at the
    // bottom.
    layout->addWidget(FDescr, 1);
    layout->addWidget(readWrite);
    return details;
}

void TRegistersFrame::SetShowRegNumbers(bool show)
{
    // Just the view hides the column. The address stays in the filter text, so a register can
    // still be found by it.
    FGrid->setColumnHidden(TRegisterModel::colRegister, !show);
}

// Expects a device; ClearDevice serves for showing none. A value still being typed belongs to the
// rows about to go, so it is dropped.
void TRegistersFrame::ShowDevice(const std::shared_ptr<TDevice>& device)
{
    CancelEdit();
    if (!device->FWasRead)
        FModel->Clear();
    FModel->InitRegisters(device);
    FTool->ShowDevice(device);
    FCompareFrame->SetDevice(device);
    // Comes last because the tool can answer for the port of the new device only after its own
    // ShowDevice.
    FModel->SetLocked(FTool->PortBusy());
}

void TRegistersFrame::ClearDevice()
{
    CancelEdit();
    FTool->ClearDevice();
    FCompareFrame->SetDevice(nullptr);
    FModel->Clear();
    // An invalid index empties the range and the description and clears the focused-register flag,
    // which turns off Undo.
    FocusChanged({});
}

// Builds the rows anew for the same device after a setting such as the view has changed. The tool
// and the compare panel keep their device, and without a device nothing happens.
void TRegistersFrame::InitRegsOfFocusedDev()
{
    if (const std::shared_ptr<TDevice> device = FModel->Device()) {
        CancelEdit();
        FModel->InitRegisters(device);
        FModel->SetLocked(FTool->PortBusy());
    }
}

// Gives the registers in the order the grid shows them. The list is empty when no row is selected
// or current, which the watch action tests for.
std::vector<TRegister*> TRegistersFrame::SelectedRegisters() const
{
    std::vector<TRegister*> regs;
    QModelIndexList rows = FGrid->selectionModel()->selectedRows();
    // With no row selected, the current one stands in for the selection.
    if (rows.isEmpty() && FGrid->currentIndex().isValid())
        rows << FGrid->currentIndex();
    // The selection may list rows in the order they were picked: row 5 and then row 2 come out as
    // 2, 5.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        if (TRegister* reg = FModel->RegisterAt(FFilter->mapToSource(index).row()))
            regs.push_back(reg);
    return regs;
}

void TRegistersFrame::ReadDevice()
{
    // The values read will replace those in the grid, so the typed one is dropped and not
    // committed.
    CancelEdit();
    FTool->Read();
}

// Opens the template at once if the device was already read, or if there is none and the tool has
// to deal with that. Otherwise the device is read first and the template waits for the end of that
// work.
void TRegistersFrame::LoadTemplate(const QString& file)
{
    EndEdit();
    const std::shared_ptr<TDevice> device = Device();
    if (!device || device->FWasRead) {
        FTool->OpenTemplate(file);
        return;
    }
    // This object is the context of the connection, so deleting it ends the connection after a
    // single WorkEnded. It is deleted later because its own slot is still running at that point.
    // The connection is made before the read starts, so that an early end is not missed.
    auto* once = new QObject(this);
    connect(FTool, &TRegisterPageTool::WorkEnded, once, [this, once, device, file] {
        once->deleteLater();
        // During the work the user may have gone to another device, or the read may not have
        // succeeded; in both cases the template is not opened. The captured pointer keeps the
        // first device alive for this comparison.
        if (Device() == device && device->FWasRead)
            FTool->OpenTemplate(file);
    });
    ReadDevice();
}

void TRegistersFrame::WriteDevice()
{
    // Unlike a read, a write ends the edit and does not cancel it, so that the value in the open
    // editor can go to the device with the others.
    EndEdit();
    FTool->Write();
}

std::shared_ptr<TDevice> TRegistersFrame::Device() const
{
    // The tool is asked here, while other methods ask the model; ShowDevice and ClearDevice hand
    // the device to both, and a new path has to do the same.
    return FTool->Device();
}

void TRegistersFrame::EndEdit()
{
    if (FGrid->Editing())
        FGrid->EndEdit();
}

void TRegistersFrame::CancelEdit()
{
    if (FGrid->Editing())
        FGrid->CancelEdit();
}

void TRegistersFrame::StateChanged(const TGuiState& state)
{
    // 0 stands for no device and leaves the grid unlocked, as does a device without a port number
    // above 0.
    const int com = FModel->Device() ? FModel->Device()->ComNumber() : 0;
    // SetLocked returns early when nothing changes. That matters here, as its dataChanged leads to
    // the handler that sets flags on FActions, from within a call that FActions itself started.
    FModel->SetLocked(com > 0 && state.BusyPorts.contains(com));
}

// Runs for a new current cell and again when the data under the same cell changes. The index is
// one of the filter's; an invalid one clears the details.
void TRegistersFrame::FocusChanged(const QModelIndex& current)
{
    TRegister* reg =
        current.isValid() ? FModel->RegisterAt(FFilter->mapToSource(current).row()) : nullptr;
    FRange->setText(reg ? current.siblingAtColumn(0).data(TRegisterModel::RangeRole).toString()
                        : QString());
    FDescr->setText(reg ? reg->Desc : QString());
    FActions.SetFocusedRegisterChanged(reg && reg->Changed());
}

// The refill keeps the register pointers it has, and InitRegisters fetches new ones. So
// registersNew has to be true when the device's registers were replaced, or the rows would point
// to the old ones.
void TRegistersFrame::ValuesChanged(bool registersNew)
{
    if (registersNew)
        FModel->InitRegisters(FModel->Device());
    else
        FModel->UpdateRegNodesData();
    // A reset sends no dataChanged that would refresh the details, so they are set here from the
    // cell that is current now.
    FocusChanged(FGrid->currentIndex());
}

void TRegistersFrame::ShowFilterInfo()
{
    // A tooltip opens a little below and to the right of the point given, so moving the point back
    // by 5 pixels brings it closer to the pointer.
    QToolTip::showText(QCursor::pos() - QPoint(5, 5), filterInfoHtml(), this);
}
