#pragma once
// One simulated serial line: a pseudo-terminal whose far end a thread serves with the devices
// on that line.
#include "simdevice.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct SimPortConfig
{
    int Com = 1;
    // Hold every answer back for the time its request and itself take on a real wire, plus the
    // turnaround, so that timings measured on the pseudo-terminal look like a real line.
    bool WireTime = false;
    int TurnaroundUs = 0;
    // Bits per character on that wire; 0 takes them from the terminal's settings, which on a
    // pseudo-terminal never show parity (the kernel clears it there).
    int WireBits = 0;
    std::vector<SimDeviceConfig> Devices;
};

class SimPort
{
public:
    // Opens the pseudo-terminal and starts serving; throws std::runtime_error when the system
    // refuses a pseudo-terminal. lock guards the devices against the caller's thread.
    SimPort(const SimPortConfig& config, std::mutex& lock, bool verbose);
    ~SimPort();
    SimPort(const SimPort&) = delete;
    SimPort& operator=(const SimPort&) = delete;

    int Com() const { return FCom; }
    // The tty that a master opens.
    QString Path() const { return FPath; }
    // The devices on the line; use them only under the lock given to the constructor.
    std::vector<SimDevice>& Devices() { return FDevices; }
    // Requests heard and dealt with, answers and their delays included.
    size_t Served() const { return FServed; }
    // Waits (up to a second) until every byte that came over the line has been dealt with, so
    // that the devices show what the master has sent so far.
    void WaitHeard() const;

    // Bytes that go out on the line at a set time. A late answer waits here while the line goes
    // on hearing requests and the other devices answer theirs, as on a real bus.
    struct TOutgoing
    {
        std::chrono::steady_clock::time_point Due;
        SimBytes Bytes;
        bool CloseAfter = false; // the port vanishes once they are out
        bool EndsAnswer = false; // the last part of an answer whose request counts as served
    };

private:
    void Run();
    // Deals with the bytes heard so far: whole requests are answered and leave pending.
    void Hear(SimBytes& pending);
    void Handle(const SimBytes& request);
    // Hands the bytes to a device that runs its bootloader; false when none does.
    bool ServeBootloader(const SimBytes& bytes);
    // Schedules the answer; true when it will go out, false when the faults keep it back.
    // countServed: its request counts as served once the answer is out.
    bool Send(SimBytes answer, const SimFaults& faults, size_t requestSize, bool countServed);
    void Schedule(TOutgoing out);
    // Writes what is due; microseconds until the next part is due, -1 when nothing waits.
    int64_t WriteDue();
    void Write(const SimBytes& bytes);
    void Vanish();
    void Log(const char* what, const SimBytes& bytes) const;

    int FCom;
    bool FWireTime;
    int FTurnaroundUs;
    int FWireBits;
    std::vector<SimDevice> FDevices;
    std::mutex& FLock;
    bool FVerbose;
    QString FPath;
    int FMaster = -1, FSlave = -1;
    int FStop[2] = {-1, -1};
    std::atomic<size_t> FServed{0};
    std::atomic<bool> FHearing{false};
    std::atomic<int> FLine{-1}; // FMaster for other threads' questions; -1 once it is closed
    std::deque<TOutgoing> FOutgoing; // by due time; only the line's thread touches it
    std::thread FThread;
};
