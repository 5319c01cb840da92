#pragma once
// A stand-in serial line for the loader: what it writes goes to a simulated bootloader, whose
// answers a test may reshape; waits cost nothing but are added up.
extern "C" {
#include "bpline.h"
}
#include "simboot.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TestLine
{
public:
    explicit TestLine(const SimBootConfig& config = {}, uint8_t major = 0x01, uint8_t minor = 0x02,
                      uint16_t build = 3)
        : Boot(config, major, minor, build)
    {
        current = this;
        bp_use_line(&ops);
    }
    ~TestLine()
    {
        bp_use_line(nullptr);
        current = nullptr;
    }

    // The answer the line delivers for one request and the bootloader's own answer to it.
    std::function<SimBytes(const SimBytes& request, const SimBytes& answer)> Shape;

    SimBootloader Boot;
    bool OpenFails = false;
    int Opens = 0;
    unsigned Baud = 0;
    unsigned WaitedMs = 0;
    struct Request
    {
        uint8_t first;
        size_t size;
        unsigned baud;
    };
    std::vector<Request> Requests;
    bool Rts = false;
    bool ReadWithRts = false; // a read began while RTS was still up

    // Requests that began with this byte.
    int Count(uint8_t first) const
    {
        int n = 0;
        for (const Request& r : Requests)
            n += r.first == first;
        return n;
    }

private:
    static inline TestLine* current = nullptr;
    std::deque<uint8_t> FInput;

    static int Open(unsigned)
    {
        if (current->OpenFails)
            return -1;
        ++current->Opens;
        return 0;
    }
    static void Close() {}
    static void SetBaud(unsigned baud) { current->Baud = baud; }
    static void Purge() { current->FInput.clear(); }
    static void SetRts(int on) { current->Rts = on != 0; }
    static void Write(const uint8_t* data, size_t n)
    {
        const SimBytes request(data, data + n);
        current->Requests.push_back({data[0], n, current->Baud});
        size_t used = 0;
        SimBytes answer = current->Boot.Feed(request, current->Baud, used);
        if (current->Shape)
            answer = current->Shape(request, answer);
        current->FInput.insert(current->FInput.end(), answer.begin(), answer.end());
    }
    static size_t Read(uint8_t* buf, size_t max, const uint8_t* tail, size_t tailLen)
    {
        current->ReadWithRts |= current->Rts;
        size_t n = 0;
        for (; n < max && !current->FInput.empty(); ++n) {
            buf[n] = current->FInput.front();
            current->FInput.pop_front();
        }
        const bool whole =
            tailLen > 0 && n >= tailLen && std::equal(tail, tail + tailLen, buf + n - tailLen);
        if (n < max)
            current->WaitedMs += whole ? 1 : 35; // a short quiet gap, or the read's timeout
        return n;
    }
    static void Sleep(unsigned ms) { current->WaitedMs += ms; }

    static constexpr bp_line ops = {Open, Close, SetBaud, Purge, SetRts, Write, Read, Sleep};
};
