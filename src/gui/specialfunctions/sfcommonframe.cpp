/*
 * Gives the special function frames their common parts: a main panel, a result label and the rules
 * for using the port. A change of the actions' state reaches the derived frame's
 * actComPortActiveUpdate, which can apply ComPortActive to its actions. When a command runs,
 * FreeDevice checks the port again. FResult is created without a place, so a derived frame has to
 * put it into its layout.
 */
#include "gui/specialfunctions/sfcommonframe.h"
#include "gui/base/actionstate.h"
#include "gui/base/palettecolors.h"
#include "core/workers/modbusthr.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

TSF_CommonFrame::TSF_CommonFrame(TSFShared& shared, QWidget* parent)
    : QWidget(parent), FShared(shared), FMain(new QWidget(this))
{
    FMain->setObjectName(QStringLiteral("pnlMain"));
    FMainLayout = new QVBoxLayout(FMain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FMain);
    FResult = new QLabel;
    FResult->setObjectName(QStringLiteral("lblResult"));
    FResult->setWordWrap(true);
    // Results name images and devices as they call themselves.
    FResult->setTextFormat(Qt::PlainText);
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The slot is pure virtual here, and the connection reaches the derived override. For the same
    // reason this constructor must not call UpdateActions.
    connect(&FShared.Actions, &TActionStateController::StateChanged, this,
            &TSF_CommonFrame::actComPortActiveUpdate);
}

void TSF_CommonFrame::SetDevFunction(const TDevFunction& function)
{
    FDevFunction = function;
}

bool TSF_CommonFrame::ComPortActive(const TGuiState& state) const
{
    const TDevice* device = FShared.Device.get();
    return device && device->ComNumber() > 0 && !state.BusyPorts.contains(device->ComNumber());
}

void TSF_CommonFrame::UpdateActions()
{
    actComPortActiveUpdate(FShared.Actions.State());
}

QAction* TSF_CommonFrame::AddAction(const char* name, const QString& text, const QString& hint)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    addAction(action);
    return action;
}

QToolButton* TSF_CommonFrame::ActionButton(const char* name, QAction* action)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(110);
    return button;
}

std::shared_ptr<TDevice> TSF_CommonFrame::FreeDevice() const
{
    // The copy keeps the device alive for the caller, even if another one is selected meanwhile.
    const std::shared_ptr<TDevice> device = FShared.Device;
    if (!device || device->ComNumber() <= 0 || !device->Parent())
        return nullptr;
    // The actions are disabled while a worker holds the port; one that started meanwhile wins.
    if (FShared.Actions.IsPortBusy(device->ComNumber()))
        return nullptr;
    return device;
}

void TSF_CommonFrame::AfterWorker(std::function<void()> next)
{
    // The queued call runs from the event loop after the present handler has returned, and Qt
    // drops it if the frame is deleted first.
    QMetaObject::invokeMethod(
        this, [next = std::move(next)] { next(); }, Qt::QueuedConnection);
}

void TSF_CommonFrame::ShowResult(bool done, const QString& text)
{
    // The empty style sheet takes back the colour of an earlier failure.
    FResult->setStyleSheet(done ? QString()
                                : QStringLiteral("color: %1;").arg(FailedColor().name()));
    FResult->setText(text);
}

void TSF_CommonFrame::ClearResult()
{
    FResult->clear();
}
