/*
 * Serves the simulated devices of one line from a thread of its own. Run waits for input, writes
 * queued answers once they are due and gathers incoming bytes in a pending buffer. Hear,
 * HearStream or HearMbap cuts whole requests out of that buffer, Handle offers each to the
 * devices, and Send applies faults and delays before Schedule queues the answer. While the thread
 * runs, this code touches the devices only under FLock; the queue belongs to the thread and needs
 * no lock. Descriptors must be ready before the thread starts and must outlive it.
 */
#include "simport.h"
#include "core/base/deviceconventions.h"
#include "qport/ttyconf.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Silence after which a request of unknown length counts as complete.
constexpr int FrameGapMs = 5;

// Length of the request at the head of the bytes by its function, 0 when not yet known.
size_t RequestLength(const SimBytes& b)
{
    if (b.size() < 2)
        return 0;
    switch (b[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return 8;
    case 17:
        return 4;
    case 43:
        return 7;
    case 15:
    case 16:
        // Seven bytes come before the data and two CRC bytes after it. With b[6] = 4 the request
        // is 13 bytes long.
        return b.size() < 7 ? 0 : size_t(9 + b[6]);
    // Function 8 lands here too, since its echo may have any length; on a serial line the silence
    // measured in Run ends such a request.
    default:
        return 0;
    }
}

bool CrcOk(const SimBytes& f)
{
    // Frames the body again and compares, so the CRC rule stays in SimFramed alone. The size test
    // must come first, as it keeps end() - 2 within the frame.
    return f.size() >= 4 && SimFramed(SimBytes(f.begin(), f.end() - 2)) == f;
}

// The longest RTU frame.
constexpr size_t MaxFrame = 256;

// Length of the request at the head of a byte stream that has no silences to end a frame: by
// the function's fixed length or its byte count; a function of unknown length ends where its
// CRC first closes. 0 when not yet known.
size_t StreamRequestLength(const SimBytes& b)
{
    if (b.size() < 2)
        return 0;
    // at is the index of the byte count, fixed the number of bytes that are not counted by it. 0
    // comes back until the count itself has arrived.
    const auto counted = [&](size_t at, size_t fixed) {
        return b.size() <= at ? 0 : fixed + b[at];
    };
    switch (b[1]) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
        return 8;
    case 7:
    case 11:
    case 12:
    case 17:
        return 4;
    case 15:
    case 16:
        return counted(6, 9);
    case 20:
    case 21:
        return counted(2, 5);
    case 22:
        return 10;
    case 23:
        // Eleven bytes up to and including the count, plus two of CRC: a count of 4 makes a
        // request of 17 bytes.
        return counted(10, 13);
    case 24:
        return 6;
    case 43:
        return 7;
    default:
        // Tries ever longer prefixes, so the shortest one with a matching CRC wins. The cap at
        // MaxFrame bounds the work done on a stream that never matches.
        for (size_t n = 4; n <= std::min(b.size(), MaxFrame); ++n)
            if (CrcOk(SimBytes(b.begin(), b.begin() + long(n))))
                return n;
        return 0;
    }
}
} // namespace

// FNetwork is declared before FWireTime and so is already set when the latter's initializer reads
// it; keep that order in the class.
SimPort::SimPort(const SimPortConfig& config, std::mutex& lock, bool verbose)
    : FCom(config.Com), FNetwork(config.TcpPort >= 0), FFraming(config.Framing),
      FWireTime(config.WireTime && !FNetwork), FTurnaroundUs(config.TurnaroundUs),
      FWireBits(config.WireBits), FLock(lock), FVerbose(verbose)
{
    for (const auto& d : config.Devices)
        FDevices.emplace_back(d);
    if (FNetwork) {
        Listen(config.TcpPort);
        FThread = std::thread(&SimPort::Run, this);
        return;
    }
    char name[128];
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0 ||
        ptsname_r(FMaster, name, sizeof name) != 0 || pipe2(FStop, O_CLOEXEC) != 0) {
        Vanish();
        throw std::runtime_error("cannot create a pseudo-terminal");
    }
    // Our own hold on the far end keeps the line up between the masters that come and go.
    FSlave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FSlave < 0 || qtty_configure(FSlave, 9600, QTTY_8N1) != 0) {
        Vanish();
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    // With nobody reading the far end, a blocking write would stall the whole thread once the
    // terminal's buffer is full. Non-blocking, it fails and Write drops the rest.
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FLine = FMaster;
    FPath = QString::fromLocal8Bit(name);
    if (config.Tap > 0) {
        FTap = config.Tap;
        FTapMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        // The order matters: the far end can be opened only after it is unlocked and its name is
        // known, and each step runs only if the one before succeeded.
        if (FTapMaster < 0 || grantpt(FTapMaster) != 0 || unlockpt(FTapMaster) != 0 ||
            ptsname_r(FTapMaster, name, sizeof name) != 0 ||
            (FTapSlave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0 ||
            qtty_configure(FTapSlave, 9600, QTTY_8N1) != 0) {
            Vanish();
            throw std::runtime_error("cannot create the tap's pseudo-terminal");
        }
        FTapPath = QString::fromLocal8Bit(name);
    }
    // Started last, because Run reads the descriptors and the tap without a lock.
    FThread = std::thread(&SimPort::Run, this);
}

SimPort::~SimPort()
{
    // A thread that has already left Run is still joinable, so it is joined here as well. The byte
    // in the pipe wakes ppoll, and the join must come before Vanish closes descriptors that Run
    // uses.
    if (FThread.joinable()) {
        (void)!write(FStop[1], "x", 1);
        FThread.join();
    }
    Vanish();
    for (int fd : FStop)
        if (fd >= 0)
            close(fd);
}

void SimPort::Listen(int port)
{
    const auto fail = [&](const char* what) {
        // Taken before Vanish, whose close calls may change errno.
        const std::string reason = std::strerror(errno);
        Vanish();
        throw std::runtime_error(std::string(what) + " 127.0.0.1:" + std::to_string(port) + ": " +
                                 reason);
    };
    if (pipe2(FStop, O_CLOEXEC) != 0)
        fail("cannot serve");
    FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (FListen < 0)
        fail("cannot open a socket for");
    const int on = 1;
    // Lets a restarted program bind the same port while old connections still linger in the
    // system.
    setsockopt(FListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(uint16_t(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    // The cast to uint16_t above would turn 65537 into port 1, so larger numbers are refused, with
    // an errno set by hand for the message.
    if (port > 0xFFFF)
        errno = EINVAL;
    if (port > 0xFFFF || bind(FListen, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
        listen(FListen, 4) != 0 ||
        getsockname(FListen, reinterpret_cast<sockaddr*>(&at), &size) != 0)
        fail("cannot listen on");
    // getsockname has replaced the requested port with the bound one, which matters when 0 was
    // asked for.
    FTcpPort = ntohs(at.sin_port);
}

QString SimPort::Url() const
{
    if (!Network())
        return {};
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(FFraming == SimFraming::Rtu ? QStringLiteral("rtu+tcp") : QStringLiteral("tcp"))
        .arg(FTcpPort);
}

// Closes the line but not the stop pipe, which the destructor still needs. Setting each descriptor
// to -1 makes a second call harmless and, with FMaster and FListen gone, ends the loop in Run.
void SimPort::Vanish()
{
    // Cleared before the descriptor is closed, so that WaitHeard does not pick up a number that is
    // already closed.
    FLine = -1;
    for (int* fd : {&FMaster, &FSlave, &FListen, &FTapMaster, &FTapSlave}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void SimPort::Run()
{
    using Clock = std::chrono::steady_clock;
    SimBytes pending;
    Clock::time_point heard; // when the last byte of pending came
    while (FMaster >= 0 || FListen >= 0) {
        // Comes first in each round, since it both sends what is due and tells how long to sleep.
        // It may also close the line, hence the second check of the descriptors.
        int64_t timeoutUs = WriteDue();
        if (FMaster < 0 && FListen < 0)
            return;
        if (!pending.empty() && !Network()) {
            // Only a serial line ends a request by silence; on a network, pauses between bytes
            // mean nothing. If the last byte came 2 ms ago, 3000 microseconds are left.
            const auto gapEnd = heard + std::chrono::milliseconds(FrameGapMs);
            const int64_t gapUs =
                std::chrono::ceil<std::chrono::microseconds>(gapEnd - Clock::now()).count();
            if (gapUs <= 0) {
                // Silence ends a frame of unknown function; it still gets its exception.
                if (CrcOk(pending))
                    Handle(pending);
                else
                    CountCrcError();
                pending.clear();
                continue;
            }
            // The earlier event sets the wait: with an answer due in 8000 microseconds and 3000
            // left of the gap, ppoll sleeps 3000.
            if (timeoutUs < 0 || timeoutUs > gapUs)
                timeoutUs = gapUs;
        }
        const timespec ts{time_t(timeoutUs / 1000000), long(timeoutUs % 1000000) * 1000};
        // A network line without a client waits for the next one.
        pollfd fds[2] = {{FMaster >= 0 ? FMaster : FListen, POLLIN, 0}, {FStop[0], POLLIN, 0}};
        const int r = ppoll(fds, 2, timeoutUs < 0 ? nullptr : &ts, nullptr);
        if (r < 0 && errno == EINTR)
            continue;
        // Anything on the stop pipe means that the destructor wants the thread to end.
        if (r < 0 || fds[1].revents)
            return;
        // The wait ran out; the top of the loop writes the due answer or closes the gap.
        if (r == 0)
            continue;
        // Without a client the polled descriptor was the listening socket, so input there is a new
        // connection.
        if (FMaster < 0) {
            Accept();
            continue;
        }
        FHearing = true; // before the read: bytes gone from the line are being dealt with
        uint8_t buf[512];
        const ssize_t n = read(FMaster, buf, sizeof buf);
        if (n > 0) {
            heard = Clock::now();
            // Copied before the request is dealt with, so the tap shows it ahead of its answer.
            Tapped(buf, size_t(n));
            pending.insert(pending.end(), buf, buf + n);
            if (!Network())
                Hear(pending);
            else if (FFraming == SimFraming::Rtu)
                HearStream(pending);
            else
                HearMbap(pending);
        } else if (Network() && (n == 0 || (errno != EINTR && errno != EAGAIN))) {
            // A read of 0 means the client closed the connection. Half a request from it must not
            // be joined to the first bytes of the next client.
            pending.clear();
            HangUp();
        }
        // Lowered only after the requests were handed to the devices, which is what WaitHeard
        // relies on.
        FHearing = false;
    }
}

// Run polls the listening socket only while FMaster is -1, so further clients wait in the system's
// queue until HangUp. If the accept fails, nothing changes and Run polls again.
void SimPort::Accept()
{
    const int client = accept4(FListen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0)
        return;
    // Answers go out as they are made, a split one in its parts.
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    FMaster = client;
    FLine = client;
    Log("client connected", {});
}

void SimPort::HangUp()
{
    Log("client gone", {});
    FLine = -1;
    if (FMaster >= 0)
        close(FMaster);
    FMaster = -1;
    // Answers still waiting were for the client that left; their requests were dealt with.
    for (const auto& out : FOutgoing)
        FServed += out.EndsAnswer;
    // Left in the queue, these bytes would go to the next client.
    FOutgoing.clear();
    std::lock_guard guard(FLock);
    for (auto& device : FDevices)
        if (device.Bootloader())
            device.Bootloader()->Idle(); // a new client starts its requests afresh
}

void SimPort::Hear(SimBytes& pending)
{
    // A bootloader gets the bytes unframed, so they must not pass through the length and CRC
    // checks below.
    if (ServeBootloader(pending)) {
        pending.clear();
        return;
    }
    // Takes as many whole requests as have come and leaves the rest: of 12 bytes starting with
    // function 3, 8 are handled and 4 wait for more.
    for (size_t len; FMaster >= 0 && (len = RequestLength(pending)) && pending.size() >= len;) {
        const SimBytes frame(pending.begin(), pending.begin() + long(len));
        pending.erase(pending.begin(), pending.begin() + long(len));
        if (!CrcOk(frame)) {
            CountCrcError();
            pending.clear(); // out of step with the master: wait for the next silence
            return;
        }
        Handle(frame);
    }
}

void SimPort::HearStream(SimBytes& pending)
{
    if (ServeBootloader(pending)) {
        pending.clear();
        return;
    }
    while (FMaster >= 0 && !pending.empty()) {
        const size_t len = StreamRequestLength(pending);
        if (len == 0) {
            // An unknown length normally means waiting for more bytes, but past the longest frame
            // no prefix can match any more, and waiting would only let the buffer grow.
            if (pending.size() >= MaxFrame)
                pending.clear(); // no frame closes: out of step, start again with what comes
            return;
        }
        if (pending.size() < len)
            return;
        const SimBytes frame(pending.begin(), pending.begin() + long(len));
        pending.erase(pending.begin(), pending.begin() + long(len));
        if (!CrcOk(frame)) {
            CountCrcError();
            pending.clear(); // out of step with the master: start again with what comes
            return;
        }
        Handle(frame);
    }
}

void SimPort::HearMbap(SimBytes& pending)
{
    // Transaction id, protocol id (0 for Modbus), the length of what follows, the unit id.
    constexpr size_t Header = 6;
    while (FMaster >= 0 && pending.size() >= Header) {
        const size_t length = SimWord(pending, 4);
        // The length covers unit id, function and data: at least 2, and at most 254, a full RTU
        // frame without its CRC. A read request has length 6 and takes 12 bytes with the header.
        if (length < 2 || length > MaxFrame - 2) {
            pending.clear();
            HangUp(); // no Modbus TCP: the stream cannot be followed
            return;
        }
        if (pending.size() < Header + length)
            return;
        const SimBytes adu(pending.begin(), pending.begin() + long(Header + length));
        pending.erase(pending.begin(), pending.begin() + long(Header + length));
        if (SimWord(adu, 2) != 0)
            continue; // another protocol's
        // Send copies this into the answer's header while Handle runs, before the next request
        // overwrites it, so delayed answers keep their own id.
        FTransaction = SimWord(adu, 0);
        // The devices take it as the RTU frame it stands for.
        Handle(SimFramed(SimBytes(adu.begin() + Header, adu.end())));
    }
}

void SimPort::WaitHeard() const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        int unread = 0;
        const int line = FLine;
        if (line < 0 || ioctl(line, FIONREAD, &unread) != 0)
            unread = 0;
        // The unread bytes are asked for before the flag is read. Run raises the flag before it
        // reads, so bytes on their way are seen either as unread or through the flag; in the other
        // order they could slip between the two.
        if ((unread == 0 && !FHearing) || std::chrono::steady_clock::now() > until)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

uint32_t SimPort::LineBaud() const
{
    if (Network())
        return SimAnySpeed;
    unsigned baud = 0;
    // The master sets the speed on this same terminal, so our own descriptor of it shows the
    // master's current setting.
    qtty_line(FSlave, &baud, nullptr);
    return baud;
}

void SimPort::CountCrcError()
{
    const uint32_t baud = LineBaud();
    // A network line has no character format, so its devices are told 8N1.
    int format = QTTY_8N1;
    if (!Network())
        qtty_format(FSlave, &format);
    std::lock_guard guard(FLock);
    for (auto& device : FDevices)
        device.HeardCrcError(baud, format);
}

// Every device on the line gets the request and decides for itself whether to answer, so several
// answers may be queued. The request still counts as served only once.
void SimPort::Handle(const SimBytes& request)
{
    const uint32_t baud = LineBaud();
    int format = QTTY_8N1;
    if (!Network())
        qtty_format(FSlave, &format);
    Log("rx", request);
    bool answered = false;
    for (auto& device : FDevices) {
        std::optional<SimBytes> answer;
        SimFaults faults;
        {
            std::lock_guard guard(FLock);
            answer = device.Serve(request, baud, format);
            // Copied under the lock, so that Send can work after the lock is released and the
            // caller's thread may change the device meanwhile.
            faults = device.Faults();
        }
        // Report Slave ID and the identification registers: some firmware takes its time there.
        const bool identification =
            request.size() >= 4 && (request[1] == 17 || (request[1] == 3 && (request[2] << 8 | request[3]) >= IdentificationRegisters::First));
        if (identification)
            faults.DelayMs += faults.IdentDelayMs;
        // Only the first answer that will go out carries the count; later ones get false.
        if (answer && Send(std::move(*answer), faults, request.size(), !answered))
            answered = true;
    }
    // Without an answer there is nothing to wait for, so the request counts at once.
    if (!answered)
        ++FServed;
}

bool SimPort::ServeBootloader(const SimBytes& bytes)
{
    const uint32_t baud = LineBaud();
    SimBytes answer;
    size_t consumed = 0;
    {
        std::lock_guard guard(FLock);
        const auto booting = std::find_if(FDevices.begin(), FDevices.end(),
                                          [](const SimDevice& d) { return d.InBootloader(); });
        // False sends the caller on to its normal framing.
        if (booting == FDevices.end())
            return false;
        answer = booting->BootFeed(bytes, baud, consumed);
    }
    Log("boot rx", bytes);
    // Bootloader answers go out without faults. consumed stands in for the request's length in the
    // wire time.
    if (answer.empty() || !Send(std::move(answer), SimFaults(), consumed, true))
        ++FServed;
    return true;
}

bool SimPort::Send(SimBytes a, const SimFaults& faults, size_t requestSize, bool countServed)
{
    if (faults.Silent)
        return false;
    if (faults.WrongAddress) {
        // The old CRC is cut off and a new one made, so the frame is valid apart from its address;
        // 255 wraps to 0.
        a.resize(a.size() - 2);
        a[0] = uint8_t(a[0] + 1);
        a = SimFramed(a);
    }
    // An answer of 7 RTU bytes loses its CRC, gets length 5 in the header and goes out as 11
    // bytes.
    if (Network() && FFraming == SimFraming::Mbap) {
        // The answer's CRC gives way to the header of the request it answers.
        const size_t length = a.size() - 2;
        a.resize(length);
        a.insert(a.begin(), {uint8_t(FTransaction >> 8), uint8_t(FTransaction), 0, 0,
                             uint8_t(length >> 8), uint8_t(length)});
    }
    // Must follow the address change, whose new framing would repair the damage.
    if (faults.CrcError)
        a.back() ^= 0xFF;
    int64_t delayUs = int64_t(faults.DelayMs) * 1000;
    if (FWireTime) {
        unsigned baud = 9600;
        int bits = 10;
        qtty_line(FSlave, &baud, &bits);
        if (FWireBits > 0)
            bits = FWireBits;
        // An 8-byte request and a 7-byte answer at 10 bits and 9600 baud give 15 * 10 * 1000000 /
        // 9600 = 15625 microseconds. The product is taken in 64 bits because a long frame would
        // overflow 32.
        delayUs += int64_t(requestSize + a.size()) * bits * 1000000 / baud + FTurnaroundUs;
    }
    SimBytes noise;
    for (int i = 0; i < faults.NoiseBytes; ++i)
        noise.push_back(i % 2 ? 0xFF : 0x00);
    // Added after the delay was worked out, so noise does not lengthen it.
    a.insert(a.begin(), noise.begin(), noise.end());
    const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
    if (!faults.CloseMidFrame && faults.SplitGapMs == 0) {
        Schedule({due, std::move(a), false, countServed});
        return true;
    }
    const auto middle = a.begin() + long(a.size() / 2);
    // When the line is to close, this half is all that is sent, so it must carry the count itself.
    // Otherwise the second half does; 7 bytes split into 3 and 4.
    Schedule({due, SimBytes(a.begin(), middle), faults.CloseMidFrame,
              faults.CloseMidFrame && countServed});
    if (!faults.CloseMidFrame)
        Schedule({due + std::chrono::milliseconds(faults.SplitGapMs), SimBytes(middle, a.end()),
                  false, countServed});
    return true;
}

void SimPort::Schedule(TOutgoing out)
{
    // upper_bound puts an answer behind others due at the same moment, so they leave in the order
    // they were made. WriteDue depends on the earliest being in front.
    const auto at = std::upper_bound(FOutgoing.begin(), FOutgoing.end(), out.Due,
                                     [](auto due, const TOutgoing& o) { return due < o.Due; });
    FOutgoing.insert(at, std::move(out));
}

int64_t SimPort::WriteDue()
{
    while (!FOutgoing.empty() && FMaster >= 0) {
        const auto left = FOutgoing.front().Due - std::chrono::steady_clock::now();
        if (left > std::chrono::steady_clock::duration::zero())
            // Rounded up: waking early would only spin.
            return std::chrono::ceil<std::chrono::microseconds>(left).count();
        TOutgoing out = std::move(FOutgoing.front());
        FOutgoing.pop_front();
        if (out.EndsAnswer)
            ++FServed; // before the master can have the answer and ask how many were served
        Write(out.Bytes);
        if (out.CloseAfter) {
            Log("closing the line", {});
            Vanish();
        }
    }
    // Also reached when the line has just closed, with parts perhaps still queued.
    return -1;
}

void SimPort::Tapped(const uint8_t* bytes, size_t size)
{
    if (FTapMaster >= 0)
        (void)!write(FTapMaster, bytes, size);
}

void SimPort::Write(const SimBytes& bytes)
{
    Log("tx", bytes);
    Tapped(bytes.data(), bytes.size());
    size_t done = 0;
    // A write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (done < bytes.size()) {
        // A client that has gone must not take the program with it.
        const ssize_t n =
            Network() ? send(FMaster, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                      : write(FMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (!(n < 0 && errno == EINTR))
            return; // nobody reads the line: the rest is lost, as on a wire
    }
}

void SimPort::Log(const char* what, const SimBytes& bytes) const
{
    if (!FVerbose)
        return;
    if (Network())
        std::fprintf(stderr, "tcp:%d %s", FTcpPort, what);
    else
        std::fprintf(stderr, "COM%d %s", FCom, what);
    for (uint8_t b : bytes)
        std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
}
