// The simulated devices on network lines, as independent clients see them: libmodbus's Modbus TCP
// master, and a raw socket that sends RTU frames in pieces of its own choosing.
#include "simline.h"

#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Devices at different speeds: a network line has none, so all of them answer.
const char* const NetworkLines = R"({"ports": [
  {"tcp": 0, "framing": "rtu", "com": 7, "devices": [
    {"address": 1, "baud": 9600, "registers": {"100": [10, 11, 12]}, "readOnly": [102],
     "refuseReadOnlyWrites": true},
    {"address": 2, "baud": 115200, "registers": {"100": 20}}]},
  {"tcp": 0, "framing": "mbap", "com": 8, "devices": [
    {"address": 1, "baud": 19200, "maxRegs": 10, "registers": {"100": [30, 31, 32]},
     "ident": {"deviceName": "NET-1"}},
    {"address": 9, "baud": 300, "registers": {"100": 90}}]},
  {"com": 3, "devices": [{"address": 1, "baud": 9600}]}]})";

SimBytes Read(uint8_t address, uint16_t start, uint16_t count)
{
    return SimFramed({address, 3, uint8_t(start >> 8), uint8_t(start), 0, uint8_t(count)});
}

// The answer to a read of registers holding these values.
SimBytes ReadAnswer(uint8_t address, std::initializer_list<uint16_t> values)
{
    SimBytes a{address, 3, uint8_t(2 * values.size())};
    for (uint16_t v : values)
        a.insert(a.end(), {uint8_t(v >> 8), uint8_t(v)});
    return SimFramed(a);
}

// A client of a network line that writes bytes as it is told and reads what comes back.
class RawClient
{
public:
    explicit RawClient(int port)
    {
        FSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(uint16_t(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(FSocket, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            close(FSocket);
            FSocket = -1;
        }
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return FSocket >= 0; }
    // The line closed the connection: a Receive saw its end.
    bool HungUp() const { return FHungUp; }
    void Close()
    {
        if (FSocket >= 0)
            close(FSocket);
        FSocket = -1;
    }
    bool Send(const SimBytes& bytes)
    {
        return send(FSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // What arrives until count bytes are there or ms have passed.
    SimBytes Receive(size_t count, int ms = 2000)
    {
        SimBytes got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd fd{FSocket, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0)
                break;
            uint8_t buf[256];
            const ssize_t n = recv(FSocket, buf, std::min(sizeof buf, count - got.size()), 0);
            FHungUp = n == 0;
            if (n <= 0)
                break;
            got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

private:
    int FSocket = -1;
    bool FHungUp = false;
};

class NetworkLine : public ::testing::Test
{
protected:
    SimLine Line{NetworkLines};
    int RtuPort() { return Line.Bus().TcpPort(0); }
    int MbapPort() { return Line.Bus().TcpPort(1); }
};

TEST_F(NetworkLine, PortsAreReportedAndOnlySerialOnesLinked)
{
    EXPECT_GT(RtuPort(), 0);
    EXPECT_GT(MbapPort(), 0);
    EXPECT_NE(RtuPort(), MbapPort());
    EXPECT_EQ(Line.Bus().TcpPort(2), 0) << "a serial port";
    EXPECT_EQ(Line.Bus().TcpPort(3), 0) << "no such port";
    EXPECT_EQ(Line.Bus().NetworkUrls(),
              (QStringList{QStringLiteral("rtu+tcp://127.0.0.1:%1").arg(RtuPort()),
                           QStringLiteral("tcp://127.0.0.1:%1").arg(MbapPort())}));
    EXPECT_TRUE(Line.Bus().PortPath(7).isEmpty());
    EXPECT_FALSE(Line.Bus().PortPath(3).isEmpty());
    EXPECT_EQ(QDir(Line.Home().File(QStringLiteral("ports"))).entryList(QDir::System),
              QStringList{QStringLiteral("COM3")});
}

TEST_F(NetworkLine, ModbusTcpAsLibmodbusSeesIt)
{
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", MbapPort());
    ASSERT_NE(ctx, nullptr);
    modbus_set_response_timeout(ctx, 0, 300000);
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);

    std::array<uint16_t, 3> regs{};
    modbus_set_slave(ctx, 1);
    ASSERT_EQ(modbus_read_registers(ctx, 100, 3, regs.data()), 3) << modbus_strerror(errno);
    EXPECT_EQ(regs, (std::array<uint16_t, 3>{30, 31, 32}));
    const std::array<uint16_t, 2> values{0xBEEF, 7};
    ASSERT_EQ(modbus_write_registers(ctx, 101, 2, values.data()), 2);
    ASSERT_EQ(modbus_read_registers(ctx, 100, 3, regs.data()), 3);
    EXPECT_EQ(regs, (std::array<uint16_t, 3>{30, 0xBEEF, 7}));

    uint8_t ident[MODBUS_MAX_PDU_LENGTH] = {};
    ASSERT_EQ(modbus_report_slave_id(ctx, sizeof ident, ident), 48);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&ident[16]), 5), "NET-1");

    // What a serial device refuses, it refuses here too.
    const struct
    {
        const char* what;
        std::function<int()> request;
        int error;
    } refused[] = {
        {"function 6", [&] { return modbus_write_register(ctx, 100, 1); }, EMBXILFUN},
        {"absent register", [&] { return modbus_read_registers(ctx, 300, 1, regs.data()); },
         EMBXILADD},
        {"more than it takes",
         [&] {
             std::array<uint16_t, 11> many{};
             return modbus_read_registers(ctx, 100, 11, many.data());
         },
         EMBXILVAL},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        errno = 0;
        EXPECT_EQ(c.request(), -1);
        EXPECT_EQ(errno, c.error) << modbus_strerror(errno);
    }

    // The unit id is the address, whatever speed the device is set to; a new address applies
    // after the answer.
    modbus_set_slave(ctx, 9);
    ASSERT_EQ(modbus_read_registers(ctx, 100, 1, regs.data()), 1);
    EXPECT_EQ(regs[0], 90);
    const uint16_t address = 12;
    ASSERT_EQ(modbus_write_registers(ctx, SimDevice::RegAddress, 1, &address), 1);
    EXPECT_EQ(modbus_read_registers(ctx, 100, 1, regs.data()), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    modbus_flush(ctx);
    modbus_set_slave(ctx, 12);
    EXPECT_EQ(modbus_read_registers(ctx, 100, 1, regs.data()), 1);

    modbus_close(ctx);
    modbus_free(ctx);
}

TEST_F(NetworkLine, RtuFramesEndByTheirLengthNotBySilence)
{
    RawClient client(RtuPort());
    ASSERT_TRUE(client.Connected());

    // A request in two writes, the gap far longer than the silence that ends a serial frame.
    const SimBytes read = Read(1, 100, 3);
    ASSERT_TRUE(client.Send(SimBytes(read.begin(), read.begin() + 3)));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ASSERT_TRUE(client.Send(SimBytes(read.begin() + 3, read.end())));
    EXPECT_EQ(client.Receive(11), ReadAnswer(1, {10, 11, 12}));

    // Two requests in one write, to devices at different speeds, and a write of several
    // registers whose length its byte count tells, split inside that count.
    SimBytes two = Read(1, 101, 1);
    const SimBytes second = Read(2, 100, 1);
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_TRUE(client.Send(two));
    SimBytes both = ReadAnswer(1, {11});
    const SimBytes secondAnswer = ReadAnswer(2, {20});
    both.insert(both.end(), secondAnswer.begin(), secondAnswer.end());
    EXPECT_EQ(client.Receive(both.size()), both);

    const SimBytes write = SimFramed({1, 16, 0, 100, 0, 2, 4, 0x12, 0x34, 0x56, 0x78});
    ASSERT_TRUE(client.Send(SimBytes(write.begin(), write.begin() + 6)));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_TRUE(client.Send(SimBytes(write.begin() + 6, write.end())));
    EXPECT_EQ(client.Receive(8), SimFramed({1, 16, 0, 100, 0, 2}));
    Line.Bus().WithDevice(7, 0, [](SimDevice& d) { EXPECT_EQ(d.Register(101), 0x5678); });

    // Functions our devices lack, of known length (6) and of a length only the CRC tells
    // (0x41), get their exception; a refused write its own.
    const struct
    {
        SimBytes request, answer;
    } exceptions[] = {
        {SimFramed({1, 6, 0, 100, 0, 1}), SimFramed({1, 0x86, 1})},
        {SimFramed({2, 0x41, 1, 2, 3}), SimFramed({2, 0xC1, 1})},
        {SimFramed({1, 16, 0, 102, 0, 1, 2, 0, 1}), SimFramed({1, 0x90, 8})},
    };
    for (const auto& c : exceptions) {
        ASSERT_TRUE(client.Send(c.request));
        EXPECT_EQ(client.Receive(c.answer.size()), c.answer);
    }

    // A damaged frame is dropped; the stream is taken up again with the next write.
    SimBytes damaged = Read(1, 100, 1);
    damaged.back() ^= 0xFF;
    ASSERT_TRUE(client.Send(damaged));
    EXPECT_TRUE(client.Receive(1, 150).empty());
    ASSERT_TRUE(client.Send(Read(2, 100, 1)));
    EXPECT_EQ(client.Receive(7), ReadAnswer(2, {20}));
}

TEST_F(NetworkLine, ClientsOneAfterTheOther)
{
    {
        RawClient first(RtuPort());
        ASSERT_TRUE(first.Connected());
        ASSERT_TRUE(first.Send(SimFramed({1, 16, 0, 100, 0, 1, 2, 0, 42})));
        ASSERT_EQ(first.Receive(8).size(), 8u);
        // Leaves with half a request said and a late answer still to come.
        Line.Bus().WithDevice(7, 1, [](SimDevice& d) { d.Faults().DelayMs = 300; });
        ASSERT_TRUE(first.Send(Read(2, 100, 1)));
        const SimBytes half = Read(1, 100, 1);
        ASSERT_TRUE(first.Send(SimBytes(half.begin(), half.begin() + 4)));
    }
    RawClient second(RtuPort());
    ASSERT_TRUE(second.Connected());
    // Its request is not glued to the first client's half one, and the answer the first
    // client left behind never reaches it.
    ASSERT_TRUE(second.Send(Read(1, 100, 1)));
    EXPECT_EQ(second.Receive(7), ReadAnswer(1, {42}));
    EXPECT_TRUE(second.Receive(1, 500).empty());
    EXPECT_EQ(Line.Bus().Served(7), 3u) << "the write, the read left behind, this read";

    // Modbus TCP too takes a client after another.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        modbus_t* ctx = modbus_new_tcp("127.0.0.1", MbapPort());
        modbus_set_slave(ctx, 1);
        modbus_set_response_timeout(ctx, 0, 300000);
        ASSERT_EQ(modbus_connect(ctx), 0);
        uint16_t value = 0;
        EXPECT_EQ(modbus_read_registers(ctx, 100, 1, &value), 1);
        EXPECT_EQ(value, 30);
        modbus_close(ctx);
        modbus_free(ctx);
    }
}

TEST_F(NetworkLine, NonModbusTcpHeaderDropsTheClient)
{
    RawClient client(MbapPort());
    ASSERT_TRUE(client.Connected());
    // A length of 0 cannot be followed: the line hangs up instead of guessing.
    ASSERT_TRUE(client.Send({0, 1, 0, 0, 0, 0, 1, 3}));
    EXPECT_TRUE(client.Receive(1, 2000).empty());
    EXPECT_TRUE(client.HungUp());

    // A request of another protocol is passed over; the Modbus one behind it is answered.
    RawClient next(MbapPort());
    ASSERT_TRUE(next.Connected());
    ASSERT_TRUE(next.Send({0, 5, 0, 1, 0, 6, 1, 3, 0, 100, 0, 1, //
                           0, 6, 0, 0, 0, 6, 9, 3, 0, 100, 0, 1}));
    EXPECT_EQ(next.Receive(11), (SimBytes{0, 6, 0, 0, 0, 5, 9, 3, 2, 0, 90}));
}

TEST(NetworkScenario, RefusesWhatANetworkLineCannotBe)
{
    TestHome home;
    const char* const wrong[] = {
        R"({"ports": [{"tcp": 70000, "devices": []}]})",
        R"({"ports": [{"tcp": -1, "devices": []}]})",
        R"({"ports": [{"tcp": 0, "framing": "ascii", "devices": []}]})",
        R"({"ports": [{"tcp": 0, "wireTime": true, "devices": []}]})",
    };
    for (const char* json : wrong)
        EXPECT_THROW(ParseScenario(json, home.Path()), std::runtime_error) << json;
    const SimScenario s = ParseScenario(R"({"ports": [{"tcp": 5020, "devices": []},
        {"tcp": "0", "framing": "mbap", "devices": []}]})",
                                        home.Path());
    EXPECT_EQ(s.Ports.at(0).TcpPort, 5020);
    EXPECT_EQ(s.Ports.at(0).Framing, SimFraming::Rtu);
    EXPECT_EQ(s.Ports.at(1).TcpPort, 0);
    EXPECT_EQ(s.Ports.at(1).Framing, SimFraming::Mbap);
}

// The program serves the scenario's first port over TCP when told so on its command line.
TEST(NetworkProgram, TcpOptionServesTheFirstPortAndReportsIt)
{
    TestHome home;
    QFile scenario(home.File(QStringLiteral("bus.json")));
    ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
    scenario.write(R"({"ports": [{"com": 4, "devices": [
        {"address": 1, "baud": 19200, "registers": {"100": [10, 11, 12]}}]},
        {"com": 5, "devices": []}]})");
    scenario.close();
    const QString program =
        qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-devsim");

    QProcess sim;
    sim.start(program,
              {QStringLiteral("--home"), home.Path(), QStringLiteral("--tcp"), QStringLiteral("0"),
               QStringLiteral("--framing"), QStringLiteral("mbap"), scenario.fileName()});
    ASSERT_TRUE(sim.waitForReadyRead(20000)) << sim.readAllStandardError().constData();
    const QString ready = QString::fromLocal8Bit(sim.readLine().trimmed());
    const QRegularExpression form(QStringLiteral(R"(^ready tcp://127\.0\.0\.1:(\d+)$)"));
    const auto match = form.match(ready);
    ASSERT_TRUE(match.hasMatch()) << ready.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.File(QStringLiteral("ports/COM4"))));
    EXPECT_TRUE(QFileInfo(home.File(QStringLiteral("ports/COM5"))).isSymLink());

    modbus_t* ctx = modbus_new_tcp("127.0.0.1", match.captured(1).toInt());
    modbus_set_slave(ctx, 1);
    modbus_set_response_timeout(ctx, 0, 500000);
    ASSERT_EQ(modbus_connect(ctx), 0);
    std::array<uint16_t, 3> regs{};
    EXPECT_EQ(modbus_read_registers(ctx, 100, 3, regs.data()), 3);
    EXPECT_EQ(regs, (std::array<uint16_t, 3>{10, 11, 12}));
    modbus_close(ctx);
    modbus_free(ctx);

    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(20000));
    EXPECT_EQ(sim.exitCode(), 0);

    // Options it cannot follow.
    const QStringList wrong[] = {
        {QStringLiteral("--framing"), QStringLiteral("mbap"), scenario.fileName()},
        {QStringLiteral("--tcp"), QStringLiteral("port"), scenario.fileName()},
        {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--framing"),
         QStringLiteral("ascii"), scenario.fileName()},
    };
    for (const auto& args : wrong) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        p.start(program, QStringList{QStringLiteral("--home"), home.Path()} + args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << "never ready";
    }
}

} // namespace
