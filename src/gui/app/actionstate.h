#pragma once
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

class QAction;

// What the enabled state of the window's actions depends on.
struct TGuiState
{
    int SelectedComNumber = 0; // the port of the selected node; 0: none
    bool DeviceSelected = false;
    int EditCount = 0;   // values edited and not yet written
    bool FocusedRegisterChanged = false;
    QSet<int> BusyPorts; // ports a worker holds
    bool SelectedPortBusy() const
    {
        return SelectedComNumber && BusyPorts.contains(SelectedComNumber);
    }
};

// The one owner of the actions' enabled state: every action has a rule over the state, and every
// change of the selection, the edits or the workers (the registry's busy and free signals)
// recomputes all of them, so no slot has to remember to refresh an action.
class TActionStateController : public QObject
{
    Q_OBJECT
public:
    using TRule = std::function<bool(const TGuiState&)>;

    // Listens to the worker registry.
    explicit TActionStateController(QObject* parent = nullptr);

    // The action is enabled exactly when the rule holds; set at once.
    void AddRule(QAction* action, TRule rule);
    void SetSelection(int comNumber, bool deviceSelected);
    void SetEditCount(int count);
    void SetFocusedRegisterChanged(bool changed);
    const TGuiState& State() const { return FState; }

signals:
    // After every recomputation, for what depends on the state beyond enabling (checked states,
    // captions).
    void StateChanged(const TGuiState& state);

private:
    void PortBusy(int comNumber);
    void PortFreed(int comNumber);
    void Update();

    TGuiState FState;
    QList<std::pair<QAction*, TRule>> FRules;
};
