/*
 * A modal message window with an icon, rich text, an optional check box and a choice of buttons.
 * The constructor makes every button hidden, and SetButtons shows those wanted. CreateCustomDialog
 * sets a window up, then RunModal shows it and returns the button chosen. Clicks and an allowed
 * Escape both pass through Answer, which stores the choice in FAnswer and ends the modal loop.
 */
#include "gui/auxwindows/customdialogform.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {
constexpr int iconSize = 48;

// Names and texts are indexed by TDialogButton, so both arrays must keep the order of its values
// from dbOK to dbCancel.
const char* const buttonNames[] = {"btnOK", "btnYes", "btnNo", "btnAbort", "btnRetry", "btnCancel"};
// The macro only marks the words for the translation tools; tr looks them up when the constructor
// makes the buttons. Its context must be the class name or the lookup finds nothing.
const char* const buttonTexts[] = {QT_TRANSLATE_NOOP("TCustomDialogForm", "OK"),
                                   QT_TRANSLATE_NOOP("TCustomDialogForm", "Yes"),
                                   QT_TRANSLATE_NOOP("TCustomDialogForm", "No"),
                                   QT_TRANSLATE_NOOP("TCustomDialogForm", "Abort"),
                                   QT_TRANSLATE_NOOP("TCustomDialogForm", "Retry"),
                                   QT_TRANSLATE_NOOP("TCustomDialogForm", "Cancel")};

// The value 1 picks the first picture, the warning, hence the minus one. There is no picture for
// diNone, so SetIconType deals with it before coming here.
QPixmap iconPicture(TDialogIcon icon, const QStyle& style)
{
    static const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxInformation};
    return style.standardIcon(pictures[icon - 1]).pixmap(iconSize, iconSize);
}
} // namespace

// The customised frame asks for a title bar and nothing else, which leaves the window without a
// close box.
TCustomDialogForm::TCustomDialogForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CustomDialogForm"));
    setWindowTitle(QApplication::applicationName());

    auto* pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setBackgroundRole(QPalette::Base);
    pnlMain->setAutoFillBackground(true);
    FIcon = new QLabel(pnlMain);
    FIcon->setObjectName(QStringLiteral("imgIcon"));
    FIcon->setFixedSize(iconSize, iconSize);
    FIcon->hide();
    FText = new QLabel(pnlMain);
    FText->setObjectName(QStringLiteral("lblText"));
    // The text is always read as markup, so plain words must be escaped by the caller: a bare "<"
    // could swallow what follows it.
    FText->setTextFormat(Qt::RichText);
    FText->setWordWrap(true);
    FText->setForegroundRole(QPalette::Text);
    FText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* mainLayout = new QHBoxLayout(pnlMain);
    mainLayout->setContentsMargins(12, 12, 12, 12);
    mainLayout->setSpacing(12);
    mainLayout->addWidget(FIcon, 0, Qt::AlignTop);
    mainLayout->addWidget(FText, 1);

    auto* pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->setMinimumHeight(42);
    FNotShowAgain = new QCheckBox(tr("Don't show next time"), pnlBottom);
    FNotShowAgain->setObjectName(QStringLiteral("chbNotShowAgain"));
    auto* pnlButtons = new QWidget(pnlBottom);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttonsLayout = new QHBoxLayout(pnlButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(0);
    // Each button has its own 10 pixel spacer, shown and hidden with it, so hidden buttons leave
    // no gaps. With OK and Cancel shown the row is 75, 10, 75, 10 at the least widths; the last
    // spacer also serves as the right margin, which is why the layout below sets that to 0.
    for (int b = dbOK; b <= dbCancel; ++b) {
        auto* button = new QPushButton(tr(buttonTexts[b]), pnlButtons);
        button->setObjectName(QLatin1String(buttonNames[b]));
        button->setMinimumSize(75, 26);
        // Without this, a button that gets the focus would also become the default. This way Enter
        // stays with the button named in SetDefaultButton.
        button->setAutoDefault(false);
        button->hide();
        // The loop variable is captured by value, so each button keeps its own number after the
        // loop ends.
        connect(button, &QPushButton::clicked, this, [this, b] { Answer(TDialogButton(b)); });
        auto* spacer = new QWidget(pnlButtons);
        spacer->setFixedWidth(10);
        spacer->hide();
        buttonsLayout->addWidget(button);
        buttonsLayout->addWidget(spacer);
        FButtonWidgets[b] = button;
        FSpacers[b] = spacer;
    }
    auto* bottomLayout = new QHBoxLayout(pnlBottom);
    bottomLayout->setContentsMargins(8, 8, 0, 8);
    bottomLayout->addWidget(FNotShowAgain);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(pnlButtons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlMain, 1);
    layout->addWidget(pnlBottom);
    resize(448, 139);
}

QString TCustomDialogForm::Text() const
{
    return FText->text();
}

void TCustomDialogForm::SetText(const QString& text)
{
    FText->setText(text);
    // Screen readers get the words without the markup.
    FText->setAccessibleName(QTextDocumentFragment::fromHtml(text).toPlainText());
}

void TCustomDialogForm::SetIconType(TDialogIcon icon)
{
    FIconType = icon;
    if (icon == diNone) {
        FIcon->hide();
        return;
    }
    // The picture comes from the dialog's current style, so the icon matches the look in use when
    // this is called.
    FIcon->setPixmap(iconPicture(icon, *style()));
    FIcon->show();
}

void TCustomDialogForm::SetButtons(const TDialogButtons& buttons)
{
    // An unchanged set needs no work, because FButtons mirrors what is shown. Buttons must
    // therefore be shown or hidden only through this method.
    if (buttons == FButtons)
        return;
    FButtons = buttons;
    for (int b = dbOK; b <= dbCancel; ++b) {
        const bool shown = buttons.count(TDialogButton(b)) > 0;
        FButtonWidgets[b]->setVisible(shown);
        FSpacers[b]->setVisible(shown);
    }
}

// Also decides where the focus goes when the window is shown. The button should be among those
// given to SetButtons, as that is not checked here.
void TCustomDialogForm::SetDefaultButton(TDialogButton button)
{
    FDefaultButton = button;
    for (int b = dbOK; b <= dbCancel; ++b)
        FButtonWidgets[b]->setDefault(b == button);
}

TDialogButton TCustomDialogForm::RunModal()
{
    // Set before each run, so an answer from an earlier run cannot be returned, and a loop that
    // ends without Answer counts as Cancel.
    FAnswer = dbCancel;
    exec();
    return FAnswer;
}

void TCustomDialogForm::reject()
{
    // Escape answers Cancel, and only where Cancel is offered: without a close box there is no
    // other way out than the buttons.
    if (FButtons.count(dbCancel))
        Answer(dbCancel);
}

void TCustomDialogForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at show time, after the base class has handled the event, so the default button has the
    // focus whatever order the setters were called in.
    FButtonWidgets[FDefaultButton]->setFocus();
}

void TCustomDialogForm::Answer(TDialogButton button)
{
    FAnswer = button;
    // The dialog code is Accepted for every button, Cancel included. It tells nothing about the
    // choice; only FAnswer does.
    done(QDialog::Accepted);
}

// Makes a window ready for RunModal but does not show it. The owner, when there is one, deletes it
// in the end; with a null owner that is left to the caller.
TCustomDialogForm* CreateCustomDialog(QWidget* owner, const char* name, TDialogIcon icon,
                                      const TDialogButtons& buttons, TDialogButton defaultButton,
                                      const QString& text, const QString& boxText, bool boxChecked)
{
    auto* d = new TCustomDialogForm(owner);
    d->setObjectName(QLatin1String(name));
    d->SetIconType(icon);
    d->SetButtons(buttons);
    d->SetDefaultButton(defaultButton);
    d->SetText(text);
    // An empty boxText means no check box. It is then unticked as well, even when boxChecked is
    // true, so that code reading the box later does not find a tick the user never saw.
    d->NotShowAgain()->setVisible(!boxText.isEmpty());
    d->NotShowAgain()->setChecked(!boxText.isEmpty() && boxChecked);
    if (!boxText.isEmpty())
        d->NotShowAgain()->setText(boxText);
    return d;
}
