/*
 * Runs a Python Modbus TCP server as a child process for the lifetime of one object. The
 * constructor ties two pipes to the child's standard input and output, spawns it, then blocks
 * until its first line arrives, its output ends or 60 seconds pass. That line carries the TCP
 * port, so a Port of 0 means the server did not come up. The destructor closes the input pipe as
 * the request to stop, then reaps the child.
 */
#pragma once
// pymodbus's TCP server (tests/modbus/pymodbus_server.py), an independent peer for our master.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// pymodbus_server.py under Debian's Python, which has pymodbus (a python3 earlier on PATH may
// not). It ends when we close its standard input.
class PymodbusServer
{
public:
    explicit PymodbusServer(const char* framer)
    {
        const char* source = std::getenv("QUILLON_SOURCE_DIR");
        const std::string script =
            std::string(source ? source : ".") + "/tests/modbus/pymodbus_server.py";
        int in[2], out[2];
        // Close-on-exec keeps our ends out of the child. If it inherited in[1], it would hold its
        // own standard input open and never see it end. The copies that dup2 makes as 0 and 1 lose
        // the flag.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const char* argv[] = {"/usr/bin/python3", script.c_str(), framer, nullptr};
        if (posix_spawn(&FPid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // While this end stays open here, read() below could not report end of file for a child
        // that died early.
        close(out[1]);
        FStdin = in[1];
        // "listening PORT" once it accepts connections; Python and pymodbus take a while to load.
        std::string line;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (FPid > 0 && line.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < give_up) {
            pollfd p{out[0], POLLIN, 0};
            char buf[64];
            // Waits in slices of 100 ms, so that a silent child cannot outlast the deadline.
            if (poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0)
                break;
            line.append(buf, size_t(n));
        }
        close(out[0]);
        // For "listening 5020" atoi starts behind the 10 characters of the prefix and gives 5020.
        // Other output leaves Port at 0.
        if (line.rfind("listening ", 0) == 0)
            Port = std::atoi(line.c_str() + 10);
    }
    ~PymodbusServer()
    {
        close(FStdin);
        if (FPid <= 0)
            return;
        // Allows 100 times 50 ms, about 5 seconds, to end unforced. Once this call has reaped the
        // child, the next waitpid returns -1, not 0, so no signal goes to a pid that is no longer
        // ours.
        for (int i = 0; i < 100 && waitpid(FPid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(FPid, nullptr, WNOHANG) == 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    PymodbusServer(const PymodbusServer&) = delete;
    PymodbusServer& operator=(const PymodbusServer&) = delete;

    int Port = 0;

private:
    pid_t FPid = -1;
    int FStdin = -1;
};
