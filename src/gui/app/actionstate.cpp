/*
 * Keeps actions enabled or disabled by rules over one shared state: the selection, edits and busy
 * ports. Each setter or port signal changes FState and calls Update, which runs the rules again
 * and announces the state.
 */
#include "app/actionstate.h"
#include "workers/modbusthr.h"

#include <QAction>

TActionStateController::TActionStateController(TMBThreads& workers, QObject* parent)
    : QObject(parent), FWorkers(workers)
{
    connect(&FWorkers, &TMBThreads::PortBusy, this, &TActionStateController::BusyPort);
    connect(&FWorkers, &TMBThreads::PortFreed, this, &TActionStateController::FreedPort);
}

bool TActionStateController::IsPortBusy(int comNumber) const
{
    return FWorkers.FindThreadByComNumber(comNumber) != nullptr;
}

void TActionStateController::AddRule(QAction* action, TRule rule)
{
    // Applied at once, so a new action does not wait for the next change of state.
    action->setEnabled(rule(FState));
    // An action deleted before the controller drops out of the rules.
    connect(action, &QObject::destroyed, this, [this, action] {
        // The pointer is only compared here, never followed, as the action is already being
        // destroyed.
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
    // The state and actions are updated before the signal goes on, so its listeners find them
    // current.
    FState.BusyPorts.insert(comNumber);
    Update();
    emit PortBusy(comNumber);
}

void TActionStateController::FreedPort(int comNumber)
{
    // An end handler may have started the port's next worker already.
    if (FWorkers.FindThreadByComNumber(comNumber))
        return;
    FState.BusyPorts.remove(comNumber);
    Update();
    emit PortFreed(comNumber);
}

void TActionStateController::Update()
{
    for (const auto& [action, rule] : FRules)
        action->setEnabled(rule(FState));
    emit StateChanged(FState);
}
