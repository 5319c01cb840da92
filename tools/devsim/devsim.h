#pragma once
// The simulated RS-485 bus: the ports of a scenario, each a pseudo-terminal linked into the
// program folder's ports/ map as COM<n>, or a network line on a TCP port of 127.0.0.1, served
// until the object goes.
#include "simport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct SimScenario
{
    std::vector<SimPortConfig> Ports;
};

class DevSim
{
public:
    // Starts every port and writes the links of the serial ones; throws std::runtime_error when
    // a port or a link cannot be made.
    DevSim(const SimScenario& scenario, const QString& programFolder, bool verbose = false);
    // Stops the ports and removes the links it wrote.
    ~DevSim();
    DevSim(const DevSim&) = delete;
    DevSim& operator=(const DevSim&) = delete;

    // The tty of port COM<com>; empty when the scenario has no such serial port.
    QString PortPath(int com) const;
    // The TCP port that the line-th port of the scenario (from 0) listens on, the one it got
    // when any free port would do; 0 when that port is a serial one or there is none.
    int TcpPort(size_t line) const;
    // Where a master reaches each network line (rtu+tcp://127.0.0.1:PORT for RTU frames,
    // tcp://127.0.0.1:PORT for Modbus TCP), in the scenario's order.
    QStringList NetworkUrls() const;
    // Requests that port COM<com> has dealt with so far; lets a test wait until a late answer
    // has gone out instead of guessing how long that takes.
    size_t Served(int com) const;
    // Runs fn on the index-th device of port COM<com> while the bus stands still, to look at
    // its registers or change its faults. False when there is no such device.
    bool WithDevice(int com, size_t index, const std::function<void(SimDevice&)>& fn);

private:
    SimPort* Port(int com) const;

    std::mutex FLock;
    std::vector<std::unique_ptr<SimPort>> FPorts;
    std::vector<QString> FLinks;
};
