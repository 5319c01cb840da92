// The Win32 side of the master under Wine: the time of one exchange through a Wine COM port (a
// pseudo-terminal with the simulator on its other end) and over RTU over TCP, against the
// silence that ends an answer at the line's speed. The pseudo-terminal has no wire time, so what
// is left over is what the Win32 serial path, Wine and the simulator add to an exchange.
//   win32_bus_bench [EXCHANGES]     (the simulator's lines come from the bus tests' fixture)
#include "devsimlines.h"
#include "mbmaster.h"

#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
double nowMs()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return 1000.0 * double(count.QuadPart) / double(frequency.QuadPart);
}

// Mean milliseconds of one read of three registers; negative when an exchange failed.
double exchange(const std::string& line, uint8_t address, int count)
{
    mbmaster* master = nullptr;
    if (openMBmaster(&master, line.c_str()) != 1)
        return -1;
    setMBformatAndSpeed(master, 9600, 0);
    setMBtimeouts(master, 300);
    std::array<uint16_t, 3> values{};
    double total = -1;
    if (readHRs(master, address, 0x01, 3, values.data()) == MB_DONE) { // connects, warms up
        const double start = nowMs();
        int done = 0;
        for (; done < count && readHRs(master, address, 0x01, 3, values.data()) == MB_DONE; ++done) {
        }
        total = done == count ? (nowMs() - start) / count : -1;
    }
    closeMBmaster(&master);
    return total;
}
} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // 3.5 characters of 10 bits at 9600 baud end an answer on a serial line.
    const double silence = 3.5 * 10 * 1000.0 / 9600;
    const double serial = exchange(DevsimCom(), 1, count);
    const double network = exchange(DevsimRtuTcp(), 5, count);
    std::printf("Wine COM port at 9600 8N1, %d reads of 3 registers: %.2f ms each; the answer's "
                "closing silence %.2f ms, the rest %.2f ms\n",
                count, serial, silence, serial - silence);
    std::printf("RTU over TCP, %d reads of 3 registers: %.2f ms each\n", count, network);
    return serial > 0 && network > 0 ? 0 : 1;
}
