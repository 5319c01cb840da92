/*
 * Turns bursts of folder events into one comparison of the port map: a directory change starts the
 * FSettle timer, and when it runs out Check compares a fresh MappedPorts list with FPorts. A real
 * difference is signalled at once through PortsChanged; PortsChangedWhileFree follows directly or,
 * by way of FPending, after the last worker's port is freed.
 */
#include "core/doctor/portwatcher.h"
#include "core/platform/programfolder.h"
#include "qport/portmap.h"
#include "core/workers/modbusthr.h"

#include <QDir>
#include <QFileInfo>

TPortWatcher::TPortWatcher(QObject* parent) : QObject(parent), FPorts(MappedPorts())
{
    // udev creates the node, then its links and permissions: look once things have settled.
    FSettle.setSingleShot(true);
    // A further folder event restarts the 300 ms, so a burst ends in one Check after its last
    // event.
    FSettle.setInterval(300);
    connect(&FSettle, &QTimer::timeout, this, &TPortWatcher::Check);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FSettle,
            qOverload<>(&QTimer::start));
    connect(&TMBThreads::Instance(), &TMBThreads::PortFreed, this, [this] {
        if (FPending && TMBThreads::Instance().Count() == 0) {
            FPending = false;
            emit PortsChangedWhileFree();
        }
    });
    Watch();
}

void TPortWatcher::Watch()
{
    // The ports/ folder may appear later (a simulator starting): its parent is watched too.
    const QStringList folders{QStringLiteral("/dev"), ProgramFolder(),
                              ProgramFile(QStringLiteral("ports"))};
    // Runs again from Check: QFileSystemWatcher drops a folder that was deleted, so a recreated
    // one has to be added anew.
    for (const QString& folder : folders)
        if (QDir(folder).exists() && !FWatcher.directories().contains(folder))
            FWatcher.addPath(folder);
}

QStringList TPortWatcher::MappedPorts() const
{
    QStringList ports;
    const QByteArray folder = ProgramFolder().toLocal8Bit();
    for (int n = 1; n <= QPORT_MAX_COM; ++n) {
        char path[4096];
        if (qport_path(folder.constData(), n, path, sizeof path) == 0) {
            // A link of the explicit map outlives its unplugged adapter.
            const QString device = QString::fromLocal8Bit(path);
            // The question mark makes unplugging visible to the comparison: COM3=/dev/ttyUSB0
            // becomes COM3=/dev/ttyUSB0? while the mapping itself stays.
            ports << QStringLiteral("COM%1=%2%3")
                         .arg(n)
                         .arg(device, QFileInfo::exists(device) ? QString() : QStringLiteral("?"));
        }
    }
    return ports;
}

void TPortWatcher::Check()
{
    Watch();
    const QStringList ports = MappedPorts();
    if (ports == FPorts)
        return;
    FPorts = ports;
    emit PortsChanged();
    if (TMBThreads::Instance().Count() == 0)
        emit PortsChangedWhileFree();
    else
        FPending = true;
}
