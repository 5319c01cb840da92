#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Notices serial adapters being plugged in or out (device nodes in /dev, links in the program's
// ports/ folder) and says so once the set of mapped ports has really changed.
class TPortWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TPortWatcher(QObject* parent = nullptr);

signals:
    // The set of ports changed.
    void PortsChanged();
    // The set of ports changed and no worker uses a port, so the port list can be rebuilt now;
    // while workers run this waits until the last of them has freed its port.
    void PortsChangedWhileFree();

private:
    void Check();
    void Watch();
    QStringList MappedPorts() const;

    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    QStringList FPorts;
    bool FPending = false;
};
