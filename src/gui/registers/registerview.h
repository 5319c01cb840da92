#pragma once
#include <QTreeView>

// The register grid's view: moving to a value starts editing it, and the commands can end or
// cancel an edit in progress.
class TRegisterView : public QTreeView
{
    Q_OBJECT
public:
    explicit TRegisterView(QWidget* parent = nullptr);
    bool Editing() const { return state() == EditingState; }
    // The value being typed is dropped; the focus moves to the "Unit" column.
    void CancelEdit();
    // The value being typed is taken when the register takes it; the focus moves to "Unit".
    void EndEdit();
    // The next shown row's value, after Enter.
    void MoveToNextRow();
};
