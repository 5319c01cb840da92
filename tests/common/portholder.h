/*
 * Forks a child that opens the port and reports the outcome as one byte through a pipe. The
 * constructor waits for that byte, so Holding() is settled once it returns. The child then sleeps
 * with the port open until the destructor kills and reaps it.
 */
#pragma once
// Another process that holds a serial port exclusively until this object is destroyed.
#include "qport/portmap.h"

#include <QString>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

class PortHolder
{
public:
    explicit PortHolder(const QString& path)
    {
        const QByteArray p = path.toLocal8Bit();
        int ready[2];
        if (pipe(ready) != 0)
            return;
        FPid = fork();
        if (FPid == 0) {
            const int fd = qport_open_exclusive(p.constData());
            const char ok = fd >= 0 ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            pause(); // until killed
            _exit(0);
        }
        ::close(ready[1]);
        char ok = '0';
        // The parent's write end is already closed, so a child that dies early gives end of file
        // here instead of a hang.
        FHolding = FPid > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~PortHolder()
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

    bool Holding() const { return FHolding; }

private:
    pid_t FPid = -1;
    bool FHolding = false;
};
