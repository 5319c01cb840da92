/*
 * Builds a running SimPort for each port of the scenario and links the serial ones into the ports
 * folder. FPorts keeps the scenario's order, so a line number is an index into it, while COM
 * numbers are looked up through Port(). FLock is shared with every SimPort, and WithDevice holds
 * it while a caller works on a device. The ports are destroyed before their links are removed.
 */
#include "devsim.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <stdexcept>

DevSim::DevSim(const SimScenario& scenario, const QString& programFolder, bool verbose)
{
    const QString portsDir = QDir(programFolder).filePath(QStringLiteral("ports"));
    if (!QDir().mkpath(portsDir))
        throw std::runtime_error("cannot create " + portsDir.toStdString());
    for (const auto& config : scenario.Ports) {
        FPorts.push_back(std::make_unique<SimPort>(config, FLock, verbose));
        if (config.TcpPort >= 0) {
            if (verbose)
                std::fprintf(stderr, "line %zu is %s\n", FPorts.size() - 1,
                             qPrintable(FPorts.back()->Url()));
            continue;
        }
        const QString link = QDir(portsDir).filePath(QStringLiteral("COM%1").arg(config.Com));
        // A link left from an earlier run has to go first, as QFile::link does not replace an
        // existing file.
        QFile::remove(link);
        if (!QFile::link(FPorts.back()->Path(), link))
            throw std::runtime_error("cannot write the link " + link.toStdString());
        // Noted only once it is made, so the destructor removes no link that this object did not
        // write.
        FLinks.push_back(link);
        if (verbose)
            std::fprintf(stderr, "COM%d is %s\n", config.Com, qPrintable(FPorts.back()->Path()));
        if (config.Tap > 0) {
            const QString tap = QDir(portsDir).filePath(QStringLiteral("COM%1").arg(config.Tap));
            QFile::remove(tap);
            if (!QFile::link(FPorts.back()->TapPath(), tap))
                throw std::runtime_error("cannot write the link " + tap.toStdString());
            FLinks.push_back(tap);
        }
    }
}

DevSim::~DevSim()
{
    FPorts.clear();
    for (const auto& link : FLinks)
        QFile::remove(link);
}

SimPort* DevSim::Port(int com) const
{
    for (const auto& p : FPorts)
        if (p->Com() == com)
            return p.get();
    return nullptr;
}

QString DevSim::PortPath(int com) const
{
    const SimPort* p = Port(com);
    return p ? p->Path() : QString();
}

int DevSim::TcpPort(size_t line) const
{
    return line < FPorts.size() ? FPorts[line]->TcpPort() : 0;
}

QStringList DevSim::NetworkUrls() const
{
    QStringList urls;
    for (const auto& p : FPorts)
        if (p->TcpPort() > 0)
            urls << p->Url();
    return urls;
}

size_t DevSim::Served(int com) const
{
    const SimPort* p = Port(com);
    return p ? p->Served() : 0;
}

// fn runs with FLock held, so it must not call WithDevice again: the mutex is not recursive.
bool DevSim::WithDevice(int com, size_t index, const std::function<void(SimDevice&)>& fn)
{
    SimPort* p = Port(com);
    // Waits before taking the lock, because the port was given the same mutex and may need it to
    // get on.
    if (p)
        p->WaitHeard();
    std::lock_guard guard(FLock);
    if (!p || index >= p->Devices().size())
        return false;
    fn(p->Devices()[index]);
    return true;
}
