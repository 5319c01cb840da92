#pragma once
// Peers on the loopback for the master's network lines: a scripted one that answers each request
// as the test says; the listener whose handshakes never complete is in loopback.h.
#include "loopback.h"
#include "mbmaster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A request as the peer read it.
struct PeerRequest
{
    Bytes Raw;          // as it came over the line
    Bytes Pdu;          // the address (unit id), the function and its data; no header, no CRC
    uint16_t Tid = 0;   // Modbus TCP's transaction id
    int Connection = 0; // 1 on the first connection the peer accepted
    int Index = 0;      // 0 for the first request the peer read
};

// What the peer does about a request: sends each piece at once, pausing before every piece but
// the first, and then closes the connection when Close. No pieces: silence.
struct PeerReply
{
    std::vector<Bytes> Pieces;
    int PauseMs = 0;
    bool Close = false;
};

// A slave whose register n holds 0x1000 + n: the answer to pdu, as unit and PDU.
inline Bytes GoodAnswer(const Bytes& pdu)
{
    if (pdu[1] == 3) {
        const int start = pdu[2] << 8 | pdu[3], count = pdu[4] << 8 | pdu[5];
        Bytes a{pdu[0], 3, uint8_t(2 * count)};
        for (int i = 0; i < count; ++i) {
            a.push_back(uint8_t((0x1000 + start + i) >> 8));
            a.push_back(uint8_t(start + i));
        }
        return a;
    }
    if (pdu[1] == 16)
        return Bytes(pdu.begin(), pdu.begin() + 6);
    return {pdu[0], 17, 3, 'Q', 0xFF, 0x42};
}

class TcpPeer
{
public:
    enum Framing
    {
        Mbap,
        Rtu
    };

    TcpPeer(Framing framing, std::function<PeerReply(const PeerRequest&)> serve,
            const char* address = "127.0.0.1")
        : FFraming(framing), FServe(std::move(serve))
    {
        sockaddr_storage a{};
        socklen_t len = 0;
        const bool v6 = std::string(address).find(':') != std::string::npos;
        if (v6) {
            auto* a6 = reinterpret_cast<sockaddr_in6*>(&a);
            a6->sin6_family = AF_INET6;
            inet_pton(AF_INET6, address, &a6->sin6_addr);
            len = sizeof *a6;
        } else {
            auto* a4 = reinterpret_cast<sockaddr_in*>(&a);
            a4->sin_family = AF_INET;
            inet_pton(AF_INET, address, &a4->sin_addr);
            len = sizeof *a4;
        }
        FListen = socket(a.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(FListen, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(FListen, 4) != 0 ||
            getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        Port = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&a)->sin6_port
                        : reinterpret_cast<sockaddr_in*>(&a)->sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~TcpPeer()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        close(FListen);
    }
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    // The URL of this peer's line, HOST as given ("127.0.0.1", "localhost", "[::1]").
    std::string Url(const std::string& host = "127.0.0.1") const
    {
        return std::string(FFraming == Mbap ? "tcp://" : "rtu+tcp://") + host + ":" +
               std::to_string(Port);
    }

    // The frame that carries pdu (unit and PDU) in this peer's framing.
    Bytes Frame(const Bytes& pdu, uint16_t tid) const
    {
        if (FFraming == Rtu) {
            Bytes f = pdu;
            const uint16_t crc = calcCRC(f.data(), int(f.size()));
            f.push_back(uint8_t(crc));
            f.push_back(uint8_t(crc >> 8));
            return f;
        }
        const auto n = uint16_t(pdu.size());
        Bytes f{uint8_t(tid >> 8), uint8_t(tid), 0, 0, uint8_t(n >> 8), uint8_t(n)};
        f.insert(f.end(), pdu.begin(), pdu.end());
        return f;
    }
    // The good answer to q, in one piece.
    PeerReply Good(const PeerRequest& q) const { return {{Frame(GoodAnswer(q.Pdu), q.Tid)}}; }

    int Connections() const { return FConnections; }
    int Requests() const { return FRequests; }
    int Port = 0;

private:
    void Run()
    {
        while (!FStop) {
            pollfd p{FListen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int fd = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            const int connection = ++FConnections;
            for (;;) {
                PeerRequest q;
                q.Connection = connection;
                if (!ReadRequest(fd, q))
                    break;
                q.Index = FRequests++;
                const PeerReply reply = FServe(q);
                for (size_t i = 0; i < reply.Pieces.size(); ++i) {
                    if (i > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(reply.PauseMs));
                    send(fd, reply.Pieces[i].data(), reply.Pieces[i].size(), MSG_NOSIGNAL);
                }
                if (reply.Close)
                    break;
            }
            close(fd);
        }
    }
    // False when the connection closed or the peer is stopping.
    bool ReadExactly(int fd, uint8_t* buf, size_t len)
    {
        size_t have = 0;
        while (have < len && !FStop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = recv(fd, buf + have, len - have, 0);
            if (n <= 0)
                return false;
            have += size_t(n);
        }
        return have == len;
    }
    bool ReadRequest(int fd, PeerRequest& q)
    {
        uint8_t b[300];
        if (FFraming == Mbap) {
            if (!ReadExactly(fd, b, 7))
                return false;
            const size_t len = size_t(b[4] << 8 | b[5]);
            q.Tid = uint16_t(b[0] << 8 | b[1]);
            if (len < 2 || len > 260 || !ReadExactly(fd, b + 7, len - 1))
                return false;
            q.Pdu.assign(b + 6, b + 6 + len);
            q.Raw.assign(b, b + 6 + len);
            return true;
        }
        // RTU: the length follows from the function (3, 16 and 17 are all the master sends).
        if (!ReadExactly(fd, b, 2))
            return false;
        size_t len = b[1] == 3 ? 8 : b[1] == 17 ? 4 : 0;
        if (b[1] == 16 && ReadExactly(fd, b + 2, 5))
            len = 9 + b[6];
        const size_t read = b[1] == 16 ? 7 : 2;
        if (len == 0 || !ReadExactly(fd, b + read, len - read))
            return false;
        q.Pdu.assign(b, b + len - 2);
        q.Raw.assign(b, b + len);
        return true;
    }

    const Framing FFraming;
    const std::function<PeerReply(const PeerRequest&)> FServe;
    int FListen = -1;
    std::atomic<bool> FStop{false};
    std::atomic<int> FConnections{0}, FRequests{0};
    std::thread FThread;
};
