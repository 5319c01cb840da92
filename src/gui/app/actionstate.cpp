#include "app/actionstate.h"
#include "workers/modbusthr.h"

#include <QAction>

TActionStateController::TActionStateController(QObject* parent) : QObject(parent)
{
    connect(&TMBThreads::Instance(), &TMBThreads::PortBusy, this,
            &TActionStateController::PortBusy);
    connect(&TMBThreads::Instance(), &TMBThreads::PortFreed, this,
            &TActionStateController::PortFreed);
}

void TActionStateController::AddRule(QAction* action, TRule rule)
{
    action->setEnabled(rule(FState));
    // An action deleted before the controller drops out of the rules.
    connect(action, &QObject::destroyed, this, [this, action] {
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

void TActionStateController::SetEditCount(int count)
{
    FState.EditCount = count;
    Update();
}

void TActionStateController::SetFocusedRegisterChanged(bool changed)
{
    FState.FocusedRegisterChanged = changed;
    Update();
}

void TActionStateController::PortBusy(int comNumber)
{
    FState.BusyPorts.insert(comNumber);
    Update();
}

void TActionStateController::PortFreed(int comNumber)
{
    // An end handler may have started the port's next worker already.
    if (TMBThreads::Instance().FindThreadByComNumber(comNumber))
        return;
    FState.BusyPorts.remove(comNumber);
    Update();
}

void TActionStateController::Update()
{
    for (const auto& [action, rule] : FRules)
        action->setEnabled(rule(FState));
    emit StateChanged(FState);
}
