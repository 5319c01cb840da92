/*
 * Keeps one TGuiState and derives the enabled state of the registered actions from it. The setters
 * and the two port slots each change their part of the state and then call Update, which runs
 * every rule again and afterwards emits StateChanged.
 */
#include "gui/base/actionstate.h"
#include "core/workers/portactivity.h"

#include <QAction>

TActionStateController::TActionStateController(TMBThreads& workers, QObject* parent)
    : QObject(parent), FPorts(new TPortActivity(workers, this))
{
    // Connected before anyone else listens to the activity: the actions are recomputed first.
    connect(FPorts, &TPortActivity::PortBusy, this, &TActionStateController::BusyPort);
    connect(FPorts, &TPortActivity::PortFreed, this, &TActionStateController::FreedPort);
}

TMBThreads& TActionStateController::Workers() const
{
    return FPorts->Workers();
}

bool TActionStateController::IsPortBusy(int comNumber) const
{
    return FPorts->IsPortBusy(comNumber);
}

void TActionStateController::AddRule(QAction* action, TRule rule)
{
    action->setEnabled(rule(FState));
    // An action deleted before the controller drops out of the rules.
    connect(action, &QObject::destroyed, this, [this, action] {
        // Only the address is compared: when destroyed is emitted, the QAction part of the object
        // is already gone and must not be used.
        FRules.removeIf([action](const auto& r) { return r.first == action; });
    });
    FRules.append({action, std::move(rule)});
}

void TActionStateController::SetSelection(int comNumber, bool deviceSelected)
{
    FState.SelectedComNumber = comNumber;
    FState.DeviceSelected = deviceSelected;
    Update();
}

void TActionStateController::SetEdited(bool edited)
{
    FState.Edited = edited;
    Update();
}

void TActionStateController::SetFocusedRegisterChanged(bool changed)
{
    FState.FocusedRegisterChanged = changed;
    Update();
}

void TActionStateController::BusyPort(int comNumber)
{
    FState.BusyPorts.insert(comNumber);
    Update();
}

void TActionStateController::FreedPort(int comNumber)
{
    FState.BusyPorts.remove(comNumber);
    Update();
}

void TActionStateController::Update()
{
    for (const auto& [action, rule] : FRules)
        action->setEnabled(rule(FState));
    // Emitted after the loop, so a receiver finds the actions already matching the state it is
    // given.
    emit StateChanged(FState);
}
