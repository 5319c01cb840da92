#pragma once
// libmodbus's own Modbus TCP server on a free port of the loopback, in a thread, serving one
// connection at a time: holding registers 100..299, register n holding 0x4000 + n. Over TCP
// libmodbus answers every unit id alike.
#include <modbus/modbus.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

class LibmodbusTcpServer
{
public:
    LibmodbusTcpServer()
    {
        FCtx = modbus_new_tcp("127.0.0.1", 0);
        FListen = FCtx ? modbus_tcp_listen(FCtx, 1) : -1;
        sockaddr_in a{};
        socklen_t len = sizeof a;
        if (FListen < 0 || getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        Port = ntohs(a.sin_port);
        // An idle connection gives the thread a look at FStop every 50 ms.
        modbus_set_indication_timeout(FCtx, 0, 50000);
        FMap = modbus_mapping_new_start_address(0, 0, 0, 0, 100, 200, 0, 0);
        for (int i = 0; i < 200; ++i)
            FMap->tab_registers[i] = uint16_t(0x4000 + 100 + i);
        FThread = std::thread([this] { Serve(); });
    }
    ~LibmodbusTcpServer()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (FMap)
            modbus_mapping_free(FMap);
        if (FListen >= 0)
            close(FListen);
        if (FCtx)
            modbus_free(FCtx);
    }
    LibmodbusTcpServer(const LibmodbusTcpServer&) = delete;
    LibmodbusTcpServer& operator=(const LibmodbusTcpServer&) = delete;

    std::string Url() const { return "tcp://127.0.0.1:" + std::to_string(Port); }
    int Port = 0;

private:
    void Serve()
    {
        std::vector<uint8_t> q(MODBUS_TCP_MAX_ADU_LENGTH);
        while (!FStop) {
            pollfd p{FListen, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || modbus_tcp_accept(FCtx, &FListen) < 0)
                continue;
            while (!FStop) {
                const int n = modbus_receive(FCtx, q.data());
                if (n > 0)
                    modbus_reply(FCtx, q.data(), n, FMap);
                else if (n < 0 && errno != ETIMEDOUT)
                    break; // the client closed the connection
            }
            modbus_close(FCtx);
        }
    }
    modbus_t* FCtx = nullptr;
    modbus_mapping_t* FMap = nullptr;
    int FListen = -1;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};
