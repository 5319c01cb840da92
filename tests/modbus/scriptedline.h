#pragma once
// A master over an in-memory line: every request goes to a peer function whose answer bytes are
// what the master reads next. An empty input reads as silence, so a timeout costs no time.
#include "mbmaster.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The bytes with their CRC appended, as a slave sends them.
inline Bytes Framed(Bytes b)
{
    const uint16_t crc = calcCRC(b.data(), int(b.size()));
    b.push_back(uint8_t(crc));
    b.push_back(uint8_t(crc >> 8));
    return b;
}

class ScriptedLine
{
public:
    std::function<Bytes(const Bytes& request)> Peer = [](const Bytes&) { return Bytes(); };
    std::deque<uint8_t> Input;
    std::vector<Bytes> Requests;
    bool Failed = false;

    ScriptedLine() { openMBtransport(&Master, &Transport, this); }
    ~ScriptedLine() { closeMBmaster(&Master); }
    ScriptedLine(const ScriptedLine&) = delete;
    ScriptedLine& operator=(const ScriptedLine&) = delete;

    mbmaster* Master = nullptr;

private:
    static ScriptedLine& Self(void* ctx) { return *static_cast<ScriptedLine*>(ctx); }
    static int Read(void* ctx, uint8_t* buf, int len, int)
    {
        auto& s = Self(ctx);
        if (s.Failed)
            return -1;
        int n = 0;
        for (; n < len && !s.Input.empty(); ++n) {
            buf[n] = s.Input.front();
            s.Input.pop_front();
        }
        return n;
    }
    static int Write(void* ctx, const uint8_t* buf, int len)
    {
        auto& s = Self(ctx);
        if (s.Failed)
            return -1;
        s.Requests.emplace_back(buf, buf + len);
        const Bytes answer = s.Peer(s.Requests.back());
        s.Input.insert(s.Input.end(), answer.begin(), answer.end());
        return len;
    }
    static int Configure(void*, int, int) { return 0; }
    static void Close(void*) {}
    static constexpr mb_transport Transport{Read, Write, Configure, Close};
};
