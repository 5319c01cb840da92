#pragma once
// One simulated line: a pseudo-terminal whose far end a thread serves with the devices on that
// line, or a TCP port on 127.0.0.1 that serves them to one client at a time, as a serial device
// server or a Modbus TCP gateway would.
#include "simdevice.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// How requests and answers travel over a network line.
enum class SimFraming
{
    Rtu, // RTU frames with their CRC, as a serial device server passes them on
    Mbap // Modbus TCP: the MBAP header, whose unit id is the device address, and no CRC
};

struct SimPortConfig
{
    // The line's number: COM<n> of a serial line; a network line is never linked, the number
    // only names it.
    int Com = 1;
    // Served over TCP on this port of 127.0.0.1 instead of a pseudo-terminal; 0 takes any free
    // port, -1 makes a serial line. A network line has no speed: every device hears it.
    int TcpPort = -1;
    SimFraming Framing = SimFraming::Rtu;
    // Hold every answer back for the time its request and itself take on a real wire, plus the
    // turnaround, so that timings measured on the pseudo-terminal look like a real line.
    bool WireTime = false;
    int TurnaroundUs = 0;
    // Bits per character on that wire; 0 takes them from the terminal's settings.
    int WireBits = 0;
    // A serial line's tap: a further pseudo-terminal, linked as COM<Tap>, that carries a copy of
    // everything said on the line, requests and answers, as a listener on the wire hears it.
    // 0: none.
    int Tap = 0;
    std::vector<SimDeviceConfig> Devices;
};

class SimPort
{
public:
    // Opens the pseudo-terminal or the TCP port and starts serving; throws std::runtime_error
    // when the system refuses either. lock guards the devices against the caller's thread.
    SimPort(const SimPortConfig& config, std::mutex& lock, bool verbose);
    ~SimPort();
    SimPort(const SimPort&) = delete;
    SimPort& operator=(const SimPort&) = delete;

    int Com() const { return FCom; }
    // The tty that a master opens; empty for a network line.
    QString Path() const { return FPath; }
    // The tty of the line's tap; empty when it has none.
    QString TapPath() const { return FTapPath; }
    int Tap() const { return FTap; }
    // The TCP port a network line listens on (the one it got, when any free port would do);
    // 0 for a serial line.
    int TcpPort() const { return FTcpPort; }
    // Where a master reaches a network line: rtu+tcp://127.0.0.1:PORT for RTU frames over TCP,
    // tcp://127.0.0.1:PORT for Modbus TCP; empty for a serial line.
    QString Url() const;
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
    bool Network() const { return FNetwork; }
    void Listen(int port);
    void Run();
    // Takes the next client of a network line.
    void Accept();
    // The client of a network line has gone, or spoke no Modbus TCP: what it asked and what
    // waits for it are forgotten, and the line waits for the next client.
    void HangUp();
    // Deals with the bytes heard so far: whole requests are answered and leave pending.
    void Hear(SimBytes& pending);
    // The same for a network line, where the length of a request tells where it ends.
    void HearStream(SimBytes& pending);
    void HearMbap(SimBytes& pending);
    uint32_t LineBaud() const;
    void Handle(const SimBytes& request);
    // A frame heard with a damaged CRC, for the devices' counters.
    void CountCrcError();
    // Hands the bytes to a device that runs its bootloader; false when none does.
    bool ServeBootloader(const SimBytes& bytes);
    // Schedules the answer; true when it will go out, false when the faults keep it back.
    // countServed: its request counts as served once the answer is out.
    bool Send(SimBytes answer, const SimFaults& faults, size_t requestSize, bool countServed);
    void Schedule(TOutgoing out);
    // Writes what is due; microseconds until the next part is due, -1 when nothing waits.
    int64_t WriteDue();
    void Write(const SimBytes& bytes);
    // A copy for the tap; a listener that does not keep up loses bytes, as on a wire.
    void Tapped(const uint8_t* bytes, size_t size);
    void Vanish();
    void Log(const char* what, const SimBytes& bytes) const;

    int FCom;
    bool FNetwork;
    SimFraming FFraming;
    bool FWireTime;
    int FTurnaroundUs;
    int FWireBits;
    std::vector<SimDevice> FDevices;
    std::mutex& FLock;
    bool FVerbose;
    QString FPath;
    int FTcpPort = 0;
    // The pseudo-terminal's two ends; on a network line FMaster is the client's connection
    // (-1 while none is there) and FListen the socket that takes the clients.
    int FMaster = -1, FSlave = -1, FListen = -1;
    int FTap = 0;
    int FTapMaster = -1, FTapSlave = -1; // the tap's pseudo-terminal, as FMaster and FSlave
    QString FTapPath;
    uint16_t FTransaction = 0; // of the Modbus TCP request being answered
    int FStop[2] = {-1, -1};
    std::atomic<size_t> FServed{0};
    std::atomic<bool> FHearing{false};
    std::atomic<int> FLine{-1};      // FMaster for other threads' questions; -1 once it is closed
    std::deque<TOutgoing> FOutgoing; // by due time; only the line's thread touches it
    std::thread FThread;
};
