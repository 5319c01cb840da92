#pragma once
// Loopback ports for network lines in tests: one where nothing listens, and a listener whose
// handshakes never complete.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A port of the loopback on which nothing listens: bound, asked for its number and let go.
inline int ClosedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), len);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// A listener whose queue is full: a connection to it never completes, as to a host that does not
// answer, without sending anything beyond the loopback.
class DeafListener
{
public:
    DeafListener()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        FListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bind(FListen, reinterpret_cast<sockaddr*>(&a), len);
        listen(FListen, 0);
        getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
        Port = ntohs(a.sin_port);
        // The one connection the queue takes, never accepted.
        FFiller = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connect(FFiller, reinterpret_cast<sockaddr*>(&a), len);
    }
    ~DeafListener()
    {
        close(FFiller);
        close(FListen);
    }
    DeafListener(const DeafListener&) = delete;
    DeafListener& operator=(const DeafListener&) = delete;

    std::string Url() const { return "tcp://127.0.0.1:" + std::to_string(Port); }
    int Port = 0;

private:
    int FListen = -1, FFiller = -1;
};
