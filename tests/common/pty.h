#pragma once
// A pseudo-terminal pair for tests: the slave side stands in for a serial port.
#include <QString>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

class TestPty
{
public:
    TestPty()
    {
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster >= 0 && grantpt(FMaster) == 0 && unlockpt(FMaster) == 0)
            FSlave = QString::fromLocal8Bit(ptsname(FMaster));
    }
    ~TestPty()
    {
        if (FMaster >= 0)
            ::close(FMaster);
    }
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    bool IsOpen() const { return !FSlave.isEmpty(); }
    int Master() const { return FMaster; }
    QString SlavePath() const { return FSlave; }

private:
    int FMaster = -1;
    QString FSlave;
};
