#pragma once
#include "core/app/userquestions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// The program's message and question box: simple HTML text, any of six buttons with a chosen
// default, and a check box that lets the user silence a warning for the rest of the run. Shown
// only through a dialog presenter, so tests can answer it.
class TCustomDialogForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCustomDialogForm(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    TDialogIcon IconType() const { return FIconType; }
    void SetIconType(TDialogIcon icon);
    TDialogButtons Buttons() const { return FButtons; }
    void SetButtons(const TDialogButtons& buttons);
    TDialogButton DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(TDialogButton button);
    QCheckBox* NotShowAgain() const { return FNotShowAgain; }
    QPushButton* Button(TDialogButton button) const { return FButtonWidgets[button]; }

    // Runs the dialog modally on the screen; the real presenter's work.
    TDialogButton RunModal();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Answer(TDialogButton button);

    TDialogIcon FIconType = diNone;
    TDialogButtons FButtons;
    TDialogButton FDefaultButton = dbOK;
    TDialogButton FAnswer = dbCancel;
    QLabel* FIcon;
    QLabel* FText;
    QCheckBox* FNotShowAgain;
    std::array<QPushButton*, 6> FButtonWidgets{};
    std::array<QWidget*, 6> FSpacers{};
};

// A dialog kept by its owner and shown again when needed. With a box text, the user can silence
// it for the rest of the run with the "Don't show next time" box (checked as given); without,
// it asks every time.
TCustomDialogForm* CreateCustomDialog(QWidget* owner, const char* name, TDialogIcon icon,
                                      const TDialogButtons& buttons, TDialogButton defaultButton,
                                      const QString& text = QString(),
                                      const QString& boxText = QString(), bool boxChecked = false);
