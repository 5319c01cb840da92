#pragma once
#include <QObject>
#include <QSet>

class TMBThreads;

// Which ports are busy, for everything that acts on the GUI thread: a port is busy from its
// worker's start until the end handler of its last worker has run. The window's action state
// and the workspace tools share one of these, so they never disagree about a port.
class TPortActivity : public QObject
{
    Q_OBJECT
public:
    // Listens to the worker registry.
    explicit TPortActivity(TMBThreads& workers, QObject* parent = nullptr);

    TMBThreads& Workers() const { return FWorkers; }
    // Whether a worker holds the port now. A worker's end handler may start the port's next job:
    // its own worker has let the port go by then.
    bool IsPortBusy(int comNumber) const;
    // The ports busy as the signals have told them.
    const QSet<int>& BusyPorts() const { return FBusy; }

signals:
    // A worker took the port; the port's last worker has ended and its end handler has run.
    void PortBusy(int comNumber);
    void PortFreed(int comNumber);

private:
    void BusyPort(int comNumber);
    void FreedPort(int comNumber);

    TMBThreads& FWorkers;
    QSet<int> FBusy;
};
