/*
 * Makes the widgets in which the grid edits register values and turns what the user enters into
 * raw values. ValueEditorKind finds an editor kind in a table that makeKinds fills; an entry holds
 * the functions Create, Load and Store. Load and Store cast the widget to the type Create made, so
 * the three must come from the same entry and run in that order. Number, text and date editors
 * store through ValueFromText, while lists and check boxes build the raw number themselves and
 * store through storeItemValue. TRegSpinBox and TCheckListCombo are the two custom widgets used.
 */
#include "gui/registers/valueeditors.h"
#include "core/base/deviceconventions.h"
#include "core/model/convert.h"
#include "core/model/datetimevalue.h"
#include "core/model/registers.h"
#include "core/model/valuecheck.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

int TRegSpinBox::Multiplier(Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    // The pair is tested first, because the Shift test would also hold with both keys down and
    // give 100 instead of 1000.
    return ctrl && shift ? 1000 : shift ? 100 : ctrl ? 10 : 1;
}

void TRegSpinBox::SetLimits(double lowest, double highest)
{
    FLowest = lowest;
    FHighest = highest;
    // The box's own range is never narrower than -1e15 to 1e15. Limits of 0 to 50 leave it there,
    // so 700 can be typed in full and Bound then makes it 50. A highest limit of 2e18 widens the
    // range, since setValue would otherwise cut at 1e15.
    setRange(std::min(lowest, -1e15), std::max(highest, 1e15));
}

void TRegSpinBox::Bound()
{
    // createSpin turns keyboard tracking off, so value() can still be the number from before the
    // typing; interpretText takes in the typed text first.
    interpretText();
    // std::clamp needs FLowest not to be above FHighest, so SetLimits must be given them in that
    // order.
    setValue(std::clamp(value(), FLowest, FHighest));
}

void TRegSpinBox::stepBy(int steps)
{
    Bound(); // a typed value out of range comes back into it first
    // The base class multiplies by the single step: at a step of 0.1, one press with Ctrl moves
    // the value by 1. It stops only at the wide range of the box, hence the clamp that follows.
    QDoubleSpinBox::stepBy(steps * Multiplier(QGuiApplication::keyboardModifiers()));
    setValue(std::clamp(value(), FLowest, FHighest));
}

void TRegSpinBox::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120, so 240 gives two steps up and -120 one step down.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        Bound();
        // The base method is called, not the override, which would apply the multiplier a second
        // time: Ctrl would then step by 100 instead of 10.
        QDoubleSpinBox::stepBy(steps * Multiplier(event->modifiers()));
        setValue(std::clamp(value(), FLowest, FHighest));
    }
    // Accepted even when no step was made, so the wheel does not go on to scroll the parent behind
    // the editor.
    event->accept();
}

TCheckListCombo::TCheckListCombo(QWidget* parent) : QComboBox(parent), FItems(new QStandardItemModel(this))
{
    setModel(FItems);
    setMaxVisibleItems(8);
    // Mouse events of the list arrive at its viewport. Qt runs the filter installed last first, so
    // this one sees a release before the combo's own handling, which would close the list.
    view()->viewport()->installEventFilter(this);
}

void TCheckListCombo::AddItem(const QString& text, quint64 value, bool enabled)
{
    auto* item = new QStandardItem(text);
    // SetCheckedBits and CheckedBits read the value back from this role.
    item->setData(QVariant::fromValue(value), Qt::UserRole);
    // Without ItemIsEnabled, clicks and SetAll pass the item by. SetCheckedBits does not look at
    // the flag, so a disabled item still shows the loaded state.
    item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    FItems->appendRow(item);
}

void TCheckListCombo::SetCheckedBits(quint64 bits)
{
    for (int i = 0; i < FItems->rowCount(); ++i) {
        const quint64 value = FItems->item(i)->data(Qt::UserRole).toULongLong();
        // All bits of an item must be set: an item of 6 is unchecked for bits 2 and checked for
        // bits 7. Zero is ruled out separately, since (bits & 0) == 0 holds for any bits and would
        // check the item every time.
        FItems->item(i)->setCheckState(value != 0 && (bits & value) == value ? Qt::Checked : Qt::Unchecked);
    }
    // The closed box shows the checked items only through paintEvent, so a change of check states
    // has to ask for a repaint.
    update();
}

quint64 TCheckListCombo::CheckedBits() const
{
    // The values are combined with OR, not added, so items may overlap: checked items of 1 and 3
    // give 3, not 4.
    quint64 bits = 0;
    for (int i = 0; i < FItems->rowCount(); ++i)
        if (FItems->item(i)->checkState() == Qt::Checked)
            bits |= FItems->item(i)->data(Qt::UserRole).toULongLong();
    return bits;
}

QString TCheckListCombo::CheckedText() const
{
    QStringList texts;
    for (int i = 0; i < FItems->rowCount(); ++i)
        if (FItems->item(i)->checkState() == Qt::Checked)
            texts << FItems->item(i)->text();
    return texts.join(QLatin1Char(','));
}

void TCheckListCombo::SetAll(const std::function<bool(bool)>& state)
{
    for (int i = 0; i < FItems->rowCount(); ++i) {
        QStandardItem* item = FItems->item(i);
        // Disabled items keep their check state, and CheckedBits still counts them when they are
        // checked.
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(state(item->checkState() == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
    }
    update();
}

void TCheckListCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A combo box would show its current item here; the joined texts of the checked items take
    // that place before the label is drawn.
    option.currentText = CheckedText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TCheckListCombo::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu can live on the stack because exec returns only after it has closed.
    QMenu menu(this);
    connect(menu.addAction(tr("Select all")), &QAction::triggered, this, &TCheckListCombo::SelectAll);
    connect(menu.addAction(tr("Deselect all")), &QAction::triggered, this, &TCheckListCombo::DeselectAll);
    connect(menu.addAction(tr("Invert all")), &QAction::triggered, this, &TCheckListCombo::InvertAll);
    menu.exec(event->globalPos());
}

bool TCheckListCombo::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the list ticks the item and keeps the list open for the next one.
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The position is relative to the viewport, as indexAt expects. A click below the last row
        // gives an invalid index and so no item.
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (QStandardItem* item = FItems->itemFromIndex(index); item && (item->flags() & Qt::ItemIsEnabled)) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            update();
        }
        // Swallowed for disabled items and empty space too, so such a click does not close the
        // list either.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

namespace {
double pow10(int exponent)
{
    return std::pow(10.0, exponent);
}

// A raw limit in the units the register shows.
double shownLimit(TRegister& reg, qint64 raw)
{
    // Point is an exponent of ten: with Point -2, an interpreted value of 1250 is shown as 12.5.
    return VariantToDouble(reg.ValInterpreterFromRaw(QVariant(raw))) * pow10(reg.Point);
}

QWidget* createSpin(QWidget* parent, TRegister& reg)
{
    auto* spin = new TRegSpinBox(parent);
    spin->setAlignment(Qt::AlignRight);
    spin->setKeyboardTracking(false);
    // Point -2 gives two decimals and a step of 0.01; Point 1 gives no decimals and a step of 10.
    spin->setDecimals(reg.Point < 0 ? -reg.Point : 0);
    spin->setSingleStep(pow10(reg.Point));
    qint64 min = 0, max = 0;
    QString error;
    // Equal limits (a register the catalogue gives none) set no range.
    if (reg.TryGetLimits(&min, &max, &error) && min != max) {
        // Conversion to shown units may reverse the order of the raw limits, and the clamping in
        // the box needs the lower one first.
        double lo = shownLimit(reg, min), hi = shownLimit(reg, max);
        if (lo > hi)
            std::swap(lo, hi);
        spin->SetLimits(lo, hi);
    } else {
        // A failed lookup of the limits ends here too, and its error text is dropped: the register
        // can still be edited.
        spin->SetLimits(-1e15, 1e15);
    }
    return spin;
}

void loadSpin(QWidget* editor, TRegister&, const QString& text)
{
    // Text that is no number loads as 0. setValue cuts only at the wide range, so a value outside
    // the register's limits is shown as it is until a step or storeSpin calls Bound.
    static_cast<TRegSpinBox*>(editor)->setValue(LocaleTextToDouble(text.trimmed()).value_or(0));
}

bool storeSpin(QWidget* editor, TRegister& reg, TRawValue* raw, QString* error)
{
    auto* spin = static_cast<TRegSpinBox*>(editor);
    spin->Bound();
    // The number goes back as text with the box's decimals and locale, so it takes the same
    // conversion as typed text.
    return ValueFromText(reg, spin->textFromValue(spin->value()), raw, error);
}

bool storeText(const QString& text, TRegister& reg, TRawValue* raw, QString* error)
{
    return ValueFromText(reg, text, raw, error);
}

// A list item's value as the register's raw value.
bool storeItemValue(quint64 value, TRegister& reg, TRawValue* raw, QString* error)
{
    *raw = TRawValue::Make(WriteKindOf(reg.GetRegFormat()), value);
    // *raw is already set when the limit check fails, so callers must go by the returned bool.
    return ValueWithinLimits(reg, *raw, error);
}

QComboBox* listCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The opened list may be wider than the combo, which helps long descriptions in a narrow cell.
    combo->view()->setMinimumWidth(250);
    return combo;
}

void selectValue(QComboBox* combo, const TRegister& reg)
{
    // findData gives -1 for a value that is not listed, which leaves the combo without a
    // selection.
    combo->setCurrentIndex(combo->findData(QVariant::fromValue(reg.CurrentRawValue().ToUInt64())));
}

bool storeSelected(QWidget* editor, TRegister& reg, TRawValue* raw, QString* error)
{
    auto* combo = static_cast<QComboBox*>(editor);
    // Without a selection currentData is empty and would convert to 0, a value nobody chose, so
    // storing is refused with a reason.
    if (combo->currentIndex() < 0) {
        *error = QCoreApplication::translate("TRegister", "No item is chosen");
        return false;
    }
    return storeItemValue(combo->currentData().toULongLong(), reg, raw, error);
}

bool integersListed(TRegister& reg, qint64* min, qint64* max)
{
    QString error;
    // The difference is one less than the count: 0 to 999 makes 1000 entries and is listed, 0 to
    // 1000 makes 1001 and is not.
    return reg.TryGetLimits(min, max, &error) && *min < *max && *max - *min < MaxListedIntegers;
}

QDateTime readDateTime(const QString& text, const TDateForm& form)
{
    // Text that cannot be read as a date starts the editor at the present moment.
    return DateTimeFromText(text, form).value_or(QDateTime::currentDateTime());
}

TValueEditorKind dateKind(int kind)
{
    // The pointer is used without a check, so kind must be one that DateFormOf knows. The
    // functions below keep a reference to the form, which therefore has to live as long as the
    // table of kinds.
    const TDateForm& form = *DateFormOf(kind);
    return {[&form, kind](QWidget* parent, TRegister&) -> QWidget* {
                // QDateEdit and QTimeEdit derive from QDateTimeEdit, so Load and Store can cast
                // all three to that class.
                QDateTimeEdit* edit = kind == evtDate   ? new QDateEdit(parent)
                                      : kind == evtTime ? new QTimeEdit(parent)
                                                                  : new QDateTimeEdit(parent);
                edit->setDisplayFormat(QLatin1String(form.Display));
                edit->setCalendarPopup(kind == evtDate);
                return edit;
            },
            [&form](QWidget* editor, TRegister&, const QString& text) {
                static_cast<QDateTimeEdit*>(editor)->setDateTime(readDateTime(text, form));
            },
            [&form](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                // The text to store is written with the form's Digits pattern, not with the
                // Display pattern the user sees.
                return storeText(static_cast<QDateTimeEdit*>(editor)->dateTime().toString(QLatin1String(form.Digits)), reg,
                                 raw, error);
            }};
}

QMap<int, TValueEditorKind> makeKinds()
{
    const TValueEditorKind spin{createSpin, loadSpin, storeSpin};
    QMap<int, TValueEditorKind> kinds;
    kinds[evtString] = {[](QWidget* parent, TRegister&) -> QWidget* {
                    auto* edit = new QLineEdit(parent);
                    edit->setMaxLength(1024);
                    return edit;
                },
                [](QWidget* editor, TRegister&, const QString& text) {
                    // Selected, so that what is typed replaces the old text.
                    static_cast<QLineEdit*>(editor)->setText(text);
                    static_cast<QLineEdit*>(editor)->selectAll();
                },
                [](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                    return storeText(static_cast<QLineEdit*>(editor)->text(), reg, raw, error);
                }};
    kinds[evtPickString] = {[](QWidget* parent, TRegister& reg) -> QWidget* {
                    QComboBox* combo = listCombo(parent);
                    // Editable, so the listed descriptions are suggestions and other text can be
                    // typed as well.
                    combo->setEditable(true);
                    if (reg.ValueList)
                        for (const TValueListItem& item : reg.ValueList->Items)
                            combo->addItem(item.Desc);
                    return combo;
                },
                [](QWidget* editor, TRegister&, const QString& text) { static_cast<QComboBox*>(editor)->setCurrentText(text); },
                [](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                    return storeText(static_cast<QComboBox*>(editor)->currentText(), reg, raw, error);
                }};
    kinds[evtMemo] = {[](QWidget* parent, TRegister&) -> QWidget* { return new QPlainTextEdit(parent); },
                [](QWidget* editor, TRegister&, const QString& text) {
                    static_cast<QPlainTextEdit*>(editor)->setPlainText(text);
                    static_cast<QPlainTextEdit*>(editor)->selectAll();
                },
                [](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                    // QPlainTextEdit has no maximum length to set, so the text is cut here to the
                    // 1024 characters the line edit allows.
                    return storeText(static_cast<QPlainTextEdit*>(editor)->toPlainText().left(1024), reg, raw, error);
                }};
    kinds[evtFloat] = spin;
    kinds[evtNumber] = spin;
    // Values as numbers; without a list every integer of the range, or a number box for a wide one.
    kinds[evtValueList] = {[spin](QWidget* parent, TRegister& reg) -> QWidget* {
                    qint64 min = 0, max = 0;
                    // integersListed runs only when there is no value list, and it fills min and
                    // max for the loop below.
                    if (!reg.ValueList && !integersListed(reg, &min, &max))
                        return spin.Create(parent, reg);
                    // In the integer list the data is a quint64, the type selectValue searches
                    // for. A negative number wraps around, -1 becoming 2 to the power of 64 less
                    // 1, while its label keeps the sign.
                    QComboBox* combo = listCombo(parent);
                    if (reg.ValueList)
                        for (const TValueListItem& item : reg.ValueList->Items)
                            combo->addItem(QString::number(item.Value), QVariant::fromValue(item.Value));
                    else
                        for (qint64 n = min; n <= max; ++n)
                            combo->addItem(QString::number(n), QVariant::fromValue(quint64(n)));
                    return combo;
                },
                [spin](QWidget* editor, TRegister& reg, const QString& text) {
                    // The widget's type tells which way Create went, so the limits need not be
                    // looked up again.
                    if (qobject_cast<TRegSpinBox*>(editor))
                        return spin.Load(editor, reg, text);
                    selectValue(static_cast<QComboBox*>(editor), reg);
                },
                [spin](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                    if (qobject_cast<TRegSpinBox*>(editor))
                        return spin.Store(editor, reg, raw, error);
                    return storeSelected(editor, reg, raw, error);
                }};
    kinds[evtValueListStr] = {[](QWidget* parent, TRegister& reg) -> QWidget* {
                    QComboBox* combo = listCombo(parent);
                    // Without a value list the combo stays empty, so storeSelected has nothing to
                    // store and returns false.
                    if (reg.ValueList)
                        for (const TValueListItem& item : reg.ValueList->Items)
                            combo->addItem(item.Desc, QVariant::fromValue(item.Value));
                    return combo;
                },
                [](QWidget* editor, TRegister& reg, const QString&) { selectValue(static_cast<QComboBox*>(editor), reg); },
                storeSelected};
    for (int kind : {evtDate, evtTime, evtDateTime})
        kinds[kind] = dateKind(kind);
    kinds[evtCheckboxList] = {[](QWidget* parent, TRegister& reg) -> QWidget* {
                     auto* combo = new TCheckListCombo(parent);
                     if (reg.ValueList)
                         for (const TValueListItem& item : reg.ValueList->Items)
                             combo->AddItem(item.Desc, item.Value, !reg.IsReadOnlyCheckbox(item.PosID));
                     return combo;
                 },
                 [](QWidget* editor, TRegister& reg, const QString&) {
                     static_cast<TCheckListCombo*>(editor)->SetCheckedBits(reg.CurrentRawValue().ToUInt64());
                 },
                 [](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                     auto* combo = static_cast<TCheckListCombo*>(editor);
                     // Bits that no item stands for keep their state.
                     quint64 items = 0;
                     if (reg.ValueList)
                         for (const TValueListItem& item : reg.ValueList->Items)
                             items |= item.Value;
                     // With a current value of 0x91, items covering 0x0F and 0x06 checked, 0x90 is
                     // kept and the result is 0x96.
                     const quint64 bits = (reg.CurrentRawValue().ToUInt64() & ~items) | combo->CheckedBits();
                     return storeItemValue(bits, reg, raw, error);
                 }};
    // A coil: checked is 1, and the box names the state it shows.
    kinds[evtCheckbox] = {[](QWidget* parent, TRegister& reg) -> QWidget* {
                     auto* box = new QCheckBox(parent);
                     box->setAutoFillBackground(true);
                     // The function holds a reference to the register, which must therefore
                     // outlive the box. With the box as context, the connection ends when the box
                     // is deleted.
                     const auto stateText = [&reg, box](bool on) {
                         const QString text = reg.ValueList ? reg.ValueList->FindDescByValue(on ? 1 : 0) : QString();
                         // Without a description for the state, the box shows the bare 1 or 0.
                         box->setText(text.isEmpty() ? QString::number(on ? 1 : 0) : text);
                         box->setAccessibleName(reg.Name);
                     };
                     QObject::connect(box, &QCheckBox::toggled, box, stateText);
                     // A new box is unchecked and has emitted nothing yet, so its first text is
                     // set by hand.
                     stateText(false);
                     return box;
                 },
                 [](QWidget* editor, TRegister& reg, const QString&) {
                     auto* box = static_cast<QCheckBox*>(editor);
                     // toggled comes only with a change. For an unchecked box and a register at 0,
                     // the first call checks it and the second unchecks it, which sets the text
                     // for 0; for a register at 1, the first call already sets the right text.
                     box->setChecked(!box->isChecked()); // the text follows even when the state does not change
                     box->setChecked(reg.CurrentRawValue().ToUInt64() != 0);
                 },
                 [](QWidget* editor, TRegister& reg, TRawValue* raw, QString* error) {
                     return storeItemValue(static_cast<QCheckBox*>(editor)->isChecked() ? 1 : 0, reg, raw, error);
                 }};
    return kinds;
}
} // namespace

const TValueEditorKind* ValueEditorKind(int kind)
{
    // Built on the first call and not changed afterwards, so the returned pointers stay valid
    // while the program runs.
    static const QMap<int, TValueEditorKind> kinds = makeKinds();
    const auto found = kinds.constFind(kind);
    return found == kinds.constEnd() ? nullptr : &*found;
}
