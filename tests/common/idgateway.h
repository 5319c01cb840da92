#pragma once
// A Modbus TCP gateway on the loopback that does not echo transaction ids: it passes each
// request on to a Modbus TCP peer behind it (the simulator) as it came and puts its own constant
// id on every answer, as some gateways do. One client at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class IdRewritingGateway
{
public:
    IdRewritingGateway(int upstreamPort, uint16_t answerId)
        : FUpstreamPort(upstreamPort), FId(answerId)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(FListen, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(FListen, 4) != 0 ||
            getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        Port = ntohs(a.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~IdRewritingGateway()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        close(FListen);
    }
    IdRewritingGateway(const IdRewritingGateway&) = delete;
    IdRewritingGateway& operator=(const IdRewritingGateway&) = delete;

    std::string Url() const { return "tcp://127.0.0.1:" + std::to_string(Port); }
    int Port = 0;

private:
    void Run()
    {
        while (!FStop) {
            pollfd p{FListen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const int client = accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int upstream = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            at.sin_port = htons(uint16_t(FUpstreamPort));
            if (connect(upstream, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0)
                Relay(client, upstream);
            close(upstream);
            close(client);
        }
    }
    // Requests go up unchanged; answers come down, each frame with the gateway's id.
    void Relay(int client, int upstream)
    {
        std::vector<uint8_t> answers;
        while (!FStop) {
            pollfd p[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            if (poll(p, 2, 20) <= 0)
                continue;
            uint8_t buf[512];
            if (p[0].revents) {
                const ssize_t n = recv(client, buf, sizeof buf, 0);
                if (n <= 0 || send(upstream, buf, size_t(n), MSG_NOSIGNAL) != n)
                    return;
            }
            if (p[1].revents) {
                const ssize_t n = recv(upstream, buf, sizeof buf, 0);
                if (n <= 0)
                    return;
                answers.insert(answers.end(), buf, buf + n);
                // Whole frames only: the header's length tells where each ends.
                while (answers.size() >= 6) {
                    const size_t size = 6 + size_t(answers[4] << 8 | answers[5]);
                    if (answers.size() < size)
                        break;
                    answers[0] = uint8_t(FId >> 8);
                    answers[1] = uint8_t(FId);
                    if (send(client, answers.data(), size, MSG_NOSIGNAL) != ssize_t(size))
                        return;
                    answers.erase(answers.begin(), answers.begin() + ptrdiff_t(size));
                }
            }
        }
    }

    const int FUpstreamPort;
    const uint16_t FId;
    int FListen = -1;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};
