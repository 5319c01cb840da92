#pragma once
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

class QAction;
class TMBThreads;
class TPortActivity;

// What the enabled state of the window's actions depends on.
struct TGuiState
{
    int SelectedComNumber = 0; // the port of the selected node; 0: none
    bool DeviceSelected = false;
    bool Edited = false; // values edited and not yet written
    bool FocusedRegisterChanged = false;
    QSet<int> BusyPorts; // ports a worker holds
    bool SelectedPortBusy() const
    {
        return SelectedComNumber && BusyPorts.contains(SelectedComNumber);
    }
};

// The one owner of the actions' enabled state: every action has a rule over the state, and every
// change of the selection, the edits or the workers (the registry's busy and free signals)
// recomputes all of them, so no slot has to remember to refresh an action. It is also the window's
// one source for whether a port is busy. For the actions, a port is busy from its worker's start
// until the end handler of its last worker has run.
class TActionStateController : public QObject
{
    Q_OBJECT
public:
    using TRule = std::function<bool(const TGuiState&)>;

    // Listens to the worker registry.
    explicit TActionStateController(TMBThreads& workers, QObject* parent = nullptr);

    // Which ports are busy, shared with the tools; its signals come after the recomputation.
    TPortActivity& Ports() const { return *FPorts; }
    TMBThreads& Workers() const;
    // Whether a worker holds the port now. A worker's end handler may start the port's next job:
    // its own worker has let the port go by then.
    bool IsPortBusy(int comNumber) const;

    // The action is enabled exactly when the rule holds; set at once.
    void AddRule(QAction* action, TRule rule);
    void SetSelection(int comNumber, bool deviceSelected);
    void SetEdited(bool edited);
    void SetFocusedRegisterChanged(bool changed);
    const TGuiState& State() const { return FState; }

signals:
    // After every recomputation, for what depends on the state beyond enabling (checked states,
    // captions).
    void StateChanged(const TGuiState& state);

private:
    void BusyPort(int comNumber);
    void FreedPort(int comNumber);
    void Update();

    TPortActivity* FPorts;
    TGuiState FState;
    QList<std::pair<QAction*, TRule>> FRules;
};
