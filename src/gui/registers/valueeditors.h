#pragma once
#include "core/model/rawvalue.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <functional>

class QStandardItemModel;
class TRegister;

// The grid's number box: its buttons, arrow keys and mouse wheel step by one step, ten with Ctrl,
// a hundred with Shift, a thousand with both.
class TRegSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    static int Multiplier(Qt::KeyboardModifiers modifiers);
    void stepBy(int steps) override;
    // The register's limits. The box itself takes any number while it is typed (its own range
    // would drop the digits beyond it); the value comes into the limits when editing ends and
    // with every step.
    void SetLimits(double lowest, double highest);
    double Lowest() const { return FLowest; }
    double Highest() const { return FHighest; }
    // The typed value, brought into the limits.
    void Bound();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    double FLowest = -1e15, FHighest = 1e15;
};

// A drop-down list of check boxes, one per value list item; its text is the checked items joined
// by ",". Its menu selects, deselects or inverts all items; items the device sets itself are
// disabled.
class TCheckListCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TCheckListCombo(QWidget* parent = nullptr);
    // An item with the bits it stands for.
    void AddItem(const QString& text, quint64 value, bool enabled);
    void SetCheckedBits(quint64 bits);
    quint64 CheckedBits() const;
    QString CheckedText() const;
    QStandardItemModel* Items() const { return FItems; }
    void SelectAll() { SetAll([](bool) { return true; }); }
    void DeselectAll() { SetAll([](bool) { return false; }); }
    void InvertAll() { SetAll([](bool checked) { return !checked; }); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetAll(const std::function<bool(bool)>& state);
    QStandardItemModel* FItems;
};

// How the grid edits one editor kind: makes the editor, loads the register's value into it and
// takes the value out again, checked against the register.
struct TValueEditorKind
{
    std::function<QWidget*(QWidget* parent, TRegister& reg)> Create;
    std::function<void(QWidget* editor, TRegister& reg, const QString& valueText)> Load;
    // False with the reason when the editor holds no value the register can take.
    std::function<bool(QWidget* editor, TRegister& reg, TRawValue* raw, QString* error)> Store;
};

// The editor of a kind; nullptr for the kinds without one (0, 1, 12 and unknown ones).
const TValueEditorKind* ValueEditorKind(int kind);

// Kind 7 without a value list lists every integer from the minimum to the maximum up to this
// many; a wider range gets a number box.
constexpr qint64 MaxListedIntegers = 1000;
