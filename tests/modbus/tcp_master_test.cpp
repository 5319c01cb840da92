// The master over network lines, against scripted peers on the loopback: URLs, framing over a
// stream, late and stale answers, gateways, dropped and failed connections, interrupts.
#include "mbtcp.h"
#include "tcppeer.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Master
{
public:
    explicit Master(const std::string& url, int timeoutMs = 300, int repeats = 1)
    {
        Opened = openMBmaster(&M, url.c_str());
        setMBtimeouts(M, timeoutMs);
        setMBnoRetry(M, repeats);
    }
    ~Master() { closeMBmaster(&M); }
    Master(const Master&) = delete;
    Master& operator=(const Master&) = delete;

    // Reads one register: the status, and the value in *value on MB_DONE.
    int Read(uint16_t reg, uint16_t* value, uint8_t slave = 1)
    {
        return readHRs(M, slave, reg, 1, value);
    }
    mbmaster* M = nullptr;
    int Opened = 0;
};

// The answer to a read of one register at reg with the value given, as unit and PDU.
Bytes ReadAnswer(uint16_t value, uint8_t unit = 1)
{
    return {unit, 3, 2, uint8_t(value >> 8), uint8_t(value)};
}

Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(TcpMasterUrls, OpenWithoutConnectingOrFailAtOnce)
{
    // Nothing listens at these: opening must not connect.
    for (const char* url :
         {"tcp://127.0.0.1:502", "tcp://localhost:1", "TCP://Gateway-1.example.com:65535",
          "rtu+tcp://192.0.2.7:4001", "tcp://[::1]:502", "rtu+tcp://[fe80::1%eth0]:4001",
          "tcp://[::ffff:192.0.2.1]:0502"}) {
        SCOPED_TRACE(url);
        mbmaster* m = nullptr;
        ASSERT_EQ(openMBmaster(&m, url), 1);
        EXPECT_EQ(getMBreconnects(m), 0);
        // Serial settings are taken and mean nothing here.
        EXPECT_EQ(setMBformatAndSpeed(m, 19200, 2), 0);
        EXPECT_EQ(setMBspeed(m, 115200), 0);
        EXPECT_EQ(setCharSpace(m, 5), 0);
        EXPECT_EQ(setMBconnectTimeout(m, 100), 0);
        EXPECT_EQ(setMBconnectTimeout(m, 0), MB_INVALID);
        EXPECT_EQ(closeMBmaster(&m), 1);
    }
    for (const char* url :
         {"tcp://",           "tcp://:502",         "tcp://host",          "tcp://host:",
          "tcp://host:0",     "tcp://host:65536",   "tcp://host:5o2",      "tcp://host:502/",
          "tcp://::1:502",    "tcp://[::1]",        "tcp://[::1:502",      "tcp://[]:502",
          "tcp://[host]:502", "tcp://[::1%]:502",   "tcp://user@host:502", "tcp://ho st:502",
          "udp://host:502",   "rtu+udp://host:502", "tcp://[::1]x:502",    "tcp:/host:502"}) {
        SCOPED_TRACE(url);
        mbmaster* m = nullptr;
        EXPECT_EQ(openMBmaster(&m, url), MB_INVALID);
        EXPECT_EQ(m, nullptr);
    }
    EXPECT_EQ(interruptMBmaster(nullptr), MB_INVALID);
    EXPECT_EQ(getMBreconnects(nullptr), MB_INVALID);
}

// Read, write and Report Slave ID over both framings and every kind of host, with the frames on
// the wire checked byte for byte.
TEST(TcpMaster, RequestsAndAnswersOverEveryKindOfLine)
{
    const struct
    {
        TcpPeer::Framing framing;
        const char* listen;
        const char* host;
    } cases[] = {{TcpPeer::Mbap, "127.0.0.1", "127.0.0.1"},
                 {TcpPeer::Rtu, "127.0.0.1", "localhost"},
                 {TcpPeer::Mbap, "::1", "[::1]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        std::vector<Bytes> wire;
        std::unique_ptr<TcpPeer> peer;
        peer = std::make_unique<TcpPeer>(
            c.framing,
            [&](const PeerRequest& q) {
                wire.push_back(q.Raw);
                return peer->Good(q);
            },
            c.listen);
        Master m(peer->Url(c.host));
        ASSERT_EQ(m.Opened, 1);
        std::vector<uint16_t> regs(MB_MAX_REGS);
        ASSERT_EQ(readHRs(m.M, 0x11, 0, 10, regs.data()), MB_DONE);
        EXPECT_EQ(regs[9], 0x1009);
        ASSERT_EQ(readHRs(m.M, 0x11, 0xFF00, MB_MAX_REGS, regs.data()), MB_DONE);
        EXPECT_EQ(regs[126], uint16_t(0x1000 + 0xFF00 + 126));
        const std::array<uint16_t, 2> values{0x000A, 0x0102};
        ASSERT_EQ(writeHRs(m.M, 0x11, 1, 2, values.data()), MB_DONE);
        std::array<uint8_t, MB_REPORT_SLAVE_SIZE> report{};
        ASSERT_EQ(readReportSlaveID(m.M, 0x11, report.data()), MB_DONE);
        EXPECT_EQ(report[0], 3);
        EXPECT_EQ(report[1], 'Q');
        EXPECT_EQ(getMBreconnects(m.M), 0);
        peer.reset(); // joins the peer's thread: wire is complete

        ASSERT_EQ(wire.size(), 4u);
        const Bytes read{0x11, 0x03, 0x00, 0x00, 0x00, 0x0A};
        const Bytes write{0x11, 0x10, 0x00, 0x01, 0x00, 0x02, 0x04, 0x00, 0x0A, 0x01, 0x02};
        if (c.framing == TcpPeer::Rtu) {
            EXPECT_EQ(wire[0], (Bytes{0x11, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC7, 0x5D}));
            EXPECT_EQ(wire[2].size(), write.size() + 2);
            EXPECT_TRUE(std::equal(write.begin(), write.end(), wire[2].begin()));
        } else {
            // Transaction ids 1, 2, 3...; protocol 0; the length of unit and PDU.
            EXPECT_EQ(wire[0], Cat({0, 1, 0, 0, 0, 6}, read));
            EXPECT_EQ(wire[2], Cat({0, 3, 0, 0, 0, 11}, write));
            EXPECT_EQ(wire[3], (Bytes{0, 4, 0, 0, 0, 2, 0x11, 17}));
        }
    }
}

// A device answers the first read after its timeout, right when the next read has gone out: the
// late answer fits the next read in every field but the id and must not be taken for it.
TEST(TcpMaster, LateAnswerIsThrownAwayAndReadingGoesOn)
{
    TcpPeer peer(TcpPeer::Mbap, [&](const PeerRequest& q) -> PeerReply {
        if (q.Index == 0)
            return {}; // answered with the next one
        if (q.Index == 1)
            return {{peer.Frame(ReadAnswer(0xDEAD), uint16_t(q.Tid - 1)),
                     peer.Frame(GoodAnswer(q.Pdu), q.Tid)},
                    50};
        return peer.Good(q);
    });
    Master m(peer.Url());
    uint16_t value = 0;
    EXPECT_EQ(m.Read(0, &value), MB_TIMEOUT);
    EXPECT_EQ(m.Read(1, &value), MB_DONE);
    EXPECT_EQ(value, 0x1001);
    EXPECT_EQ(m.Read(2, &value), MB_DONE);
    EXPECT_EQ(value, 0x1002);
    EXPECT_EQ(peer.Connections(), 1) << "a timeout keeps the connection";
    EXPECT_EQ(getMBreconnects(m.M), 0);
}

// The answer to a first attempt that comes in the window of the repeat answers the request; the
// repeat's own answer, which comes later still, is thrown away by the next request.
TEST(TcpMaster, AnswerToAnEarlierAttemptAnswersTheRepeat)
{
    TcpPeer peer(TcpPeer::Mbap, [&](const PeerRequest& q) -> PeerReply {
        switch (q.Index) {
        case 0:
            return {};
        case 1: // the repeat, with the same register: the first attempt's answer comes
            return {{peer.Frame(GoodAnswer(q.Pdu), uint16_t(q.Tid - 1))}};
        case 2: // the next read: the repeat's answer, then its own
            return {{peer.Frame(ReadAnswer(0xDEAD), uint16_t(q.Tid - 1)),
                     peer.Frame(GoodAnswer(q.Pdu), q.Tid)},
                    50};
        default:
            return peer.Good(q);
        }
    });
    Master m(peer.Url(), 300, 2);
    uint16_t value = 0;
    EXPECT_EQ(m.Read(7, &value), MB_DONE);
    EXPECT_EQ(value, 0x1007);
    EXPECT_EQ(peer.Requests(), 2);
    EXPECT_EQ(m.Read(8, &value), MB_DONE);
    EXPECT_EQ(value, 0x1008);
    EXPECT_EQ(peer.Requests(), 3);
}

// Gateways that put their own transaction id on the answers.
TEST(TcpMaster, GatewayThatRewritesIds)
{
    const struct Case
    {
        const char* name;
        std::function<std::vector<Bytes>(const TcpPeer&, const PeerRequest&)> answer;
        int status;
        bool own; // the value read is the register's own
    } cases[] = {
        {"constant 0",
         [](const TcpPeer& p, const PeerRequest& q) {
             return std::vector<Bytes>{p.Frame(GoodAnswer(q.Pdu), 0)};
         },
         MB_DONE, true},
        {"constant 4242h",
         [](const TcpPeer& p, const PeerRequest& q) {
             return std::vector<Bytes>{p.Frame(GoodAnswer(q.Pdu), 0x4242)};
         },
         MB_DONE, true},
        {"the right id waiting behind a foreign one",
         [](const TcpPeer& p, const PeerRequest& q) {
             return std::vector<Bytes>{
                 Cat(p.Frame(ReadAnswer(0xDEAD), 0x4242), p.Frame(GoodAnswer(q.Pdu), q.Tid))};
         },
         MB_DONE, true},
        {"a foreign id on a frame that does not fit",
         [](const TcpPeer& p, const PeerRequest&) {
             return std::vector<Bytes>{p.Frame(ReadAnswer(0xDEAD, 2), 0x4242)};
         },
         MB_TIMEOUT, false},
        {"an exception",
         [](const TcpPeer& p, const PeerRequest&) {
             return std::vector<Bytes>{p.Frame({1, 0x83, 0x0B}, 0)};
         },
         MB_EXCEPTION, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TcpPeer peer(TcpPeer::Mbap,
                     [&](const PeerRequest& q) -> PeerReply { return {c.answer(peer, q)}; });
        Master m(peer.Url(), 200);
        for (uint16_t reg = 0; reg < 3; ++reg) {
            uint16_t value = 0xAAAA;
            EXPECT_EQ(m.Read(reg, &value), c.status);
            EXPECT_EQ(value, c.own ? 0x1000 + reg : 0xAAAA);
        }
    }
}

// A rewriting gateway's constant may be the id of a request still owed an answer: a frame with
// that id is that late answer, however well it fits, and is not taken. Once it has come, the id
// is owed no longer.
TEST(TcpMaster, OwedIdIsNeverTakenAsAGatewaysOwn)
{
    TcpPeer peer(TcpPeer::Mbap, [&](const PeerRequest& q) -> PeerReply {
        if (q.Index == 0)
            return {};
        return {{peer.Frame(GoodAnswer(q.Pdu), 1)}};
    });
    Master m(peer.Url(), 200);
    uint16_t value = 0xAAAA;
    EXPECT_EQ(m.Read(0, &value), MB_TIMEOUT); // id 1, owed from now on
    EXPECT_EQ(m.Read(1, &value), MB_TIMEOUT);
    EXPECT_EQ(value, 0xAAAA);
    EXPECT_EQ(m.Read(2, &value), MB_DONE);
    EXPECT_EQ(value, 0x1002);
}

// A gateway that writes one id into every answer, the id of a request still owed an answer: an
// answer of another unit, or to another function, cannot be that request's and is taken.
TEST(TcpMaster, OneIdOnEveryAnswerStillAnswersOtherUnitsAndFunctions)
{
    for (const uint8_t silentUnit : {255, 12}) {
        SCOPED_TRACE(silentUnit == 255 ? "another unit" : "another function");
        TcpPeer peer(TcpPeer::Mbap, [&](const PeerRequest& q) -> PeerReply {
            if (q.Index == 1)
                return {}; // id 2 goes unanswered
            return {{peer.Frame(GoodAnswer(q.Pdu), 2)}};
        });
        Master m(peer.Url(), 200);
        uint16_t value = 0xAAAA;
        EXPECT_EQ(m.Read(0, &value, 12), MB_DONE);            // id 1
        EXPECT_EQ(m.Read(0, &value, silentUnit), MB_TIMEOUT); // id 2, owed from now on
        std::array<uint8_t, MB_REPORT_SLAVE_SIZE> report{};
        EXPECT_EQ(readReportSlaveID(m.M, 12, report.data()), MB_DONE);
        EXPECT_EQ(report[1], 'Q');
        if (silentUnit == 255)
            for (uint16_t reg = 1; reg <= 2; ++reg) {
                EXPECT_EQ(m.Read(reg, &value, 12), MB_DONE);
                EXPECT_EQ(value, 0x1000 + reg);
            }
    }
}

// TCP keeps no gaps and no frame boundaries: an answer may come in pieces, and a stale frame may
// come along with an answer. Neither may matter.
TEST(TcpMaster, StreamCutsAndStaleFramesDoNotMatter)
{
    for (const auto framing : {TcpPeer::Rtu, TcpPeer::Mbap}) {
        SCOPED_TRACE(framing == TcpPeer::Rtu ? "RTU" : "MBAP");
        TcpPeer peer(framing, [&](const PeerRequest& q) -> PeerReply {
            const Bytes answer = peer.Frame(GoodAnswer(q.Pdu), q.Tid);
            if (q.Index == 0) { // in pieces, gaps far longer than any between characters
                std::vector<Bytes> pieces;
                for (const auto& [from, to] : {std::pair{0, 1}, {1, 3}, {3, 5}, {5, -1}})
                    pieces.emplace_back(answer.begin() + from,
                                        to < 0 ? answer.end() : answer.begin() + to);
                return {pieces, 40};
            }
            if (q.Index == 1) // with a stale answer of the same shape behind it
                return {{Cat(answer, peer.Frame(ReadAnswer(0xDEAD), q.Tid))}};
            return peer.Good(q);
        });
        Master m(peer.Url(), 400);
        uint16_t value = 0;
        EXPECT_EQ(m.Read(1, &value), MB_DONE);
        EXPECT_EQ(value, 0x1001);
        EXPECT_EQ(m.Read(2, &value), MB_DONE);
        EXPECT_EQ(value, 0x1002);
        EXPECT_EQ(m.Read(3, &value), MB_DONE);
        EXPECT_EQ(value, 0x1003);
    }
}

// A connection that closes: in the middle of an answer the request fails and is not repeated;
// while the line rests, nobody notices. Either way the next request connects anew.
TEST(TcpMaster, ClosedConnectionIsMadeAnewByTheNextRequest)
{
    for (const auto framing : {TcpPeer::Rtu, TcpPeer::Mbap})
        for (const bool midAnswer : {true, false}) {
            SCOPED_TRACE(std::string(framing == TcpPeer::Rtu ? "RTU " : "MBAP ") +
                         (midAnswer ? "in the middle of an answer" : "while idle"));
            TcpPeer peer(framing, [&](const PeerRequest& q) -> PeerReply {
                if (q.Connection > 1)
                    return peer.Good(q);
                const Bytes answer = peer.Frame(GoodAnswer(q.Pdu), q.Tid);
                if (midAnswer)
                    return {{Bytes(answer.begin(), answer.begin() + 4)}, 0, true};
                return {{answer}, 0, true};
            });
            Master m(peer.Url(), 300, 3);
            uint16_t value = 0xAAAA;
            EXPECT_EQ(m.Read(1, &value), midAnswer ? MB_OTHER_ERROR : MB_DONE);
            EXPECT_EQ(value, midAnswer ? 0xAAAA : 0x1001);
            EXPECT_EQ(getMBlineError(m.M), midAnswer ? MB_LINE_CLOSED : MB_LINE_OK);
            EXPECT_EQ(peer.Requests(), 1);
            EXPECT_EQ(getMBreconnects(m.M), 0);
            if (!midAnswer)
                std::this_thread::sleep_for(200ms); // the line rests; the peer's close arrives
            EXPECT_EQ(m.Read(2, &value), MB_DONE);
            EXPECT_EQ(value, 0x1002);
            EXPECT_EQ(peer.Connections(), 2);
            EXPECT_EQ(getMBreconnects(m.M), 1);
            EXPECT_EQ(getMBlineError(m.M), MB_LINE_OK);
        }
}

// An answer cut off by the response timeout leaves the stream out of step: its rest may come
// when the next request has gone out. The connection goes with it, and the next request gets a
// new one and its own answer.
TEST(TcpMaster, AnswerCutOffByTheTimeoutDropsTheConnection)
{
    for (const auto framing : {TcpPeer::Rtu, TcpPeer::Mbap}) {
        SCOPED_TRACE(framing == TcpPeer::Rtu ? "RTU" : "MBAP");
        Bytes rest; // of the first answer, sent with the next one on the same connection
        TcpPeer peer(framing, [&](const PeerRequest& q) -> PeerReply {
            if (q.Connection > 1)
                return peer.Good(q);
            if (q.Index == 0) {
                const Bytes answer = peer.Frame(GoodAnswer(q.Pdu), q.Tid);
                rest.assign(answer.begin() + 3, answer.end());
                return {{Bytes(answer.begin(), answer.begin() + 3)}};
            }
            return {{Cat(rest, peer.Frame(ReadAnswer(0xDEAD), q.Tid))}};
        });
        Master m(peer.Url(), 200);
        uint16_t value = 0;
        EXPECT_EQ(m.Read(1, &value), MB_OTHER_ERROR);
        EXPECT_EQ(m.Read(2, &value), MB_DONE);
        EXPECT_EQ(value, 0x1002);
        EXPECT_EQ(getMBreconnects(m.M), 1);
    }
}

// Exceptions 0Ah and 0Bh come from gateways about the devices behind them: exceptions like any.
// A line that fails afterwards leaves the last exception code as it was.
TEST(TcpMaster, GatewayExceptionsAndFailedConnections)
{
    std::unique_ptr<TcpPeer> peer;
    peer = std::make_unique<TcpPeer>(TcpPeer::Mbap, [&](const PeerRequest& q) -> PeerReply {
        return {{peer->Frame({q.Pdu[0], 0x83, uint8_t(q.Index == 0 ? 0x0A : 0x0B)}, q.Tid)}};
    });
    Master m(peer->Url(), 300, 3);
    uint16_t value = 0;
    EXPECT_EQ(m.Read(0, &value), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(m.M), 10);
    EXPECT_EQ(m.Read(0, &value), MB_EXCEPTION);
    EXPECT_EQ(getLastExceptionCode(m.M), 11);
    EXPECT_EQ(peer->Requests(), 2) << "an exception is not repeated";
    peer.reset(); // the connection closes, and nothing listens on the port any more
    EXPECT_EQ(m.Read(0, &value), MB_OTHER_ERROR);
    EXPECT_EQ(getLastExceptionCode(m.M), 11);
}

// Connections that cannot be made end the request with a failure, without waiting for the
// connect timeout where nothing is to be waited for.
TEST(TcpMaster, ConnectFailuresEndFast)
{
    const struct
    {
        const char* name;
        std::string url;
        int connectTimeoutMs;
        double boundS;
        int lineError;
    } cases[] = {
        {"refused", "tcp://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), 10000, 2, MB_LINE_REFUSED},
        {"refused over RTU", "rtu+tcp://localhost:" + std::to_string(ClosedLoopbackPort()), 10000, 2,
         MB_LINE_REFUSED},
        // However long a name server takes, the lookup gets no more than the connect timeout.
        {"unresolvable name", "tcp://nosuchhost.invalid:502", 1000, 5, MB_LINE_NO_NAME},
        // The handshake never completes: the connect timeout ends it.
        {"connect timeout", "", 200, 5, MB_LINE_NO_ANSWER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeafListener deaf;
        Master m(c.url.empty() ? deaf.Url() : c.url, 300, 3);
        ASSERT_EQ(setMBconnectTimeout(m.M, c.connectTimeoutMs), 0);
        uint16_t value = 0xAAAA;
        const auto start = Clock::now();
        EXPECT_EQ(m.Read(0, &value), MB_OTHER_ERROR);
        EXPECT_LT(SecondsSince(start), c.boundS);
        EXPECT_EQ(value, 0xAAAA);
        EXPECT_EQ(getLastExceptionCode(m.M), 0);
        EXPECT_EQ(getMBreconnects(m.M), 0);
        EXPECT_EQ(getMBlineError(m.M), c.lineError);
    }
}

// A name server that answers only when the test lets it: every name stands for 127.0.0.1, or
// for nothing.
struct SlowNameServer
{
    static SlowNameServer& Get()
    {
        static SlowNameServer server;
        return server;
    }
    static int Lookup(const char*, const char* port, const addrinfo* hints, addrinfo** list)
    {
        SlowNameServer& s = Get();
        std::unique_lock lock(s.Lock);
        ++s.Running;
        s.MostAtOnce = std::max(s.MostAtOnce, s.Running);
        ++s.Lookups;
        s.Changed.wait(lock, [&] { return s.Answer; });
        const bool found = s.Found;
        --s.Running;
        ++s.Finished;
        s.Changed.notify_all();
        lock.unlock();
        addrinfo numeric = *hints;
        numeric.ai_flags |= AI_NUMERICHOST;
        return found ? getaddrinfo("127.0.0.1", port, &numeric, list) : EAI_NONAME;
    }
    void Reset(bool found)
    {
        std::lock_guard lock(Lock);
        Answer = false;
        Found = found;
        Running = MostAtOnce = Lookups = Finished = 0;
    }
    // Lets the lookups answer and waits until they have.
    void AnswerNow()
    {
        std::unique_lock lock(Lock);
        Answer = true;
        Changed.notify_all();
        Changed.wait(lock, [&] { return Finished == Lookups; });
    }
    std::mutex Lock;
    std::condition_variable Changed;
    bool Answer = false, Found = true;
    int Running = 0, MostAtOnce = 0, Lookups = 0, Finished = 0;
};

// A name lookup that outlasts the connect timeout goes on, one per line, and the next request
// takes its result: the line connects once the name server has answered, or says that the name
// does not resolve. Meanwhile each request says that the lookup still runs.
TEST(TcpMaster, SlowNameLookupIsWaitedForOnceAndItsResultTaken)
{
    TcpPeer peer(TcpPeer::Mbap, [&](const PeerRequest& q) { return peer.Good(q); });
    mb_tcp_set_lookup(&SlowNameServer::Lookup);
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "not found");
        SlowNameServer& names = SlowNameServer::Get();
        names.Reset(found);
        Master m(peer.Url("slow-gateway.example"), 300, 3);
        ASSERT_EQ(setMBconnectTimeout(m.M, 50), 0);
        uint16_t value = 0xAAAA;
        for (int request = 0; request < 3; ++request) {
            EXPECT_EQ(m.Read(1, &value), MB_OTHER_ERROR);
            EXPECT_EQ(getMBlineError(m.M), MB_LINE_LOOKING_UP);
        }
        names.AnswerNow();
        EXPECT_EQ(m.Read(1, &value), found ? MB_DONE : MB_OTHER_ERROR);
        EXPECT_EQ(getMBlineError(m.M), found ? MB_LINE_OK : MB_LINE_NO_NAME);
        EXPECT_EQ(value, found ? 0x1001 : 0xAAAA);
        EXPECT_EQ(names.Lookups, 1);
        EXPECT_EQ(names.MostAtOnce, 1);
    }
    // A line closed while its lookup runs leaves the lookup to end alone.
    SlowNameServer::Get().Reset(true);
    {
        Master m(peer.Url("slow-gateway.example"), 300, 1);
        ASSERT_EQ(setMBconnectTimeout(m.M, 50), 0);
        uint16_t value = 0;
        EXPECT_EQ(m.Read(1, &value), MB_OTHER_ERROR);
    }
    SlowNameServer::Get().AnswerNow();
    mb_tcp_set_lookup(nullptr);
}

// Another thread ends a request that waits, for a connection or for an answer, long before its
// timeout would.
TEST(TcpMaster, InterruptEndsTheRunningRequest)
{
    DeafListener deaf;
    TcpPeer silent(TcpPeer::Mbap, [](const PeerRequest&) { return PeerReply{}; });
    for (const auto& [name, url] :
         {std::pair{"connecting", deaf.Url()}, std::pair{"awaiting the answer", silent.Url()}}) {
        SCOPED_TRACE(name);
        Master m(url, 10000, 3);
        setMBconnectTimeout(m.M, 10000);
        std::thread interrupter([&] {
            std::this_thread::sleep_for(100ms);
            EXPECT_EQ(interruptMBmaster(m.M), 0);
        });
        uint16_t value = 0xAAAA;
        const auto start = Clock::now();
        EXPECT_EQ(m.Read(0, &value), MB_OTHER_ERROR);
        EXPECT_LT(SecondsSince(start), 2.0);
        interrupter.join();
        EXPECT_EQ(value, 0xAAAA);
    }
}

// An interrupt that comes between two requests ends the next one, so that a caller who asks a
// worker to stop never misses it; the request after that runs as usual.
TEST(TcpMaster, InterruptBetweenRequestsEndsTheNextOne)
{
    TcpPeer peer(TcpPeer::Rtu, [&](const PeerRequest& q) { return peer.Good(q); });
    Master m(peer.Url());
    uint16_t value = 0;
    ASSERT_EQ(m.Read(0, &value), MB_DONE);
    ASSERT_EQ(interruptMBmaster(m.M), 0);
    ASSERT_EQ(interruptMBmaster(m.M), 0);
    EXPECT_EQ(m.Read(1, &value), MB_OTHER_ERROR);
    EXPECT_EQ(m.Read(2, &value), MB_DONE);
    EXPECT_EQ(value, 0x1002);
    EXPECT_EQ(peer.Requests(), 2);
}

} // namespace
