// The capture point on the simulated bus: each frame with what became of it, on a serial line
// with its faults and on a network line, and the pcap file as tshark reads it.
#include "core/capture/framedecode.h"
#include "core/capture/tracefile.h"
#include "core/modbus/mbmasterrtu.h"
#include "core/workers/listenthr.h"
#include "qtapp.h"
#include "simline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// On COM1 each address stands for one outcome: 1 answers, 2 spoils its CRC, 3 stays silent and 4
// answers after 250 ms, later than the timeout set in Open(). Tap 9 is the port on which the
// listener test overhears COM1. The network line has address 5 alone, so a request to 6 times out.
const char* Scenario = R"({"ports": [
  {"com": 1, "tap": 9, "devices": [{"address": 1, "registers": {"0x100": [9600, 2]}},
                         {"address": 2, "registers": {"0x100": 1}, "faults": {"crcError": true}},
                         {"address": 3, "faults": {"silent": true}},
                         {"address": 4, "registers": {"0x100": 1}, "faults": {"delayMs": 250}}]},
  {"tcp": 0, "framing": "mbap", "devices": [{"address": 5, "registers": {"0x100": 7}}]}]})";

// The capture is one object for the whole process, while the bus is built anew for each test. Seen
// is the reading position: Taken() returns what was numbered after it and moves it on, so each
// check sees the frames of its own step.
class CaptureOnTheBus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Line.AddProgramFiles());
        Capture.SetEnabled(true);
        // Sequence numbers run on from test to test; starting at the last one keeps earlier frames
        // out of the first Taken().
        Seen = Capture.LastSeq();
    }
    void TearDown() override { Capture.SetEnabled(false); }

    // The expected frames rest on these settings: 150 ms lies below the delay of address 4, and
    // with a retry setting of 1 an unanswered request shows up once in the capture. The frames
    // carry the line name given here.
    std::unique_ptr<TMBMasterRTU> Open(const QString& path, const QString& line)
    {
        auto master = std::make_unique<TMBMasterRTU>();
        EXPECT_EQ(master->OpenPort(path, line), 1);
        master->SetMBSpeedAndFormat(9600, 0);
        master->SetMBTimeout(150);
        master->SetMBNoRetry(1);
        return master;
    }
    // What the capture got since the last call, as "outcome summary" lines.
    std::vector<TBusFrame> Taken()
    {
        TBusCapture::TTake take = Capture.Since(Seen);
        EXPECT_EQ(take.Lost, 0u);
        if (!take.Frames.empty())
            Seen = take.Frames.back().Seq;
        return take.Frames;
    }
    static std::vector<std::string> Outcomes(const std::vector<TBusFrame>& frames)
    {
        std::vector<std::string> said;
        for (const TBusFrame& f : frames)
            // How long a silence lasted is the clock's business, not the capture's.
            said.push_back(TFrameDecode::OutcomeText(f.Outcome).toStdString() +
                           (f.Outcome == TFrameOutcome::Timeout
                                ? ""
                                : ": " + TFrameDecode::Summary(f).toStdString()));
        return said;
    }

    SimLine Line{Scenario};
    TBusCapture& Capture = TBusCapture::Instance();
    quint64 Seen = 0;
};

TEST_F(CaptureOnTheBus, EachFrameOfASerialLineWithItsOutcome)
{
    auto master = Open(Line.Bus().PortPath(1), "COM1");
    quint16 regs[2] = {};
    std::vector<TBusFrame> all;
    // Runs one request, compares the frames it left and appends them to all, which later becomes
    // the pcap file. The order of the steps therefore fixes the frame numbers tshark reports.
    auto step = [&](auto request, std::vector<std::string> expected) {
        request();
        const std::vector<TBusFrame> frames = Taken();
        EXPECT_EQ(Outcomes(frames), expected);
        all.insert(all.end(), frames.begin(), frames.end());
        for (const TBusFrame& f : frames)
            EXPECT_EQ(f.Line, "COM1");
        return frames;
    };
    const auto answered = step([&] { master->ReadHRs(1, 0x100, 2, regs); },
                               {"Request: Read holding 0100h ×2", "Answer: 2 values"});
    EXPECT_GT(answered[1].WaitUs, 0);
    EXPECT_EQ(ValuesOf(PduOf(answered[1])), (QVector<quint16>{9600, 2}));
    // The scenario gives address 1 no register 7000h, so the device answers with exception 2.
    step([&] { master->ReadHRs(1, 0x7000, 1, regs); },
         {"Request: Read holding 7000h ×1", "Exception: exception 02h - Illegal register address"});
    step([&] { master->ReadHRs(2, 0x100, 1, regs); }, {"Request: Read holding 0100h ×1", "CRC error: CRC error"});
    step([&] { master->ReadHRs(3, 0x100, 1, regs); }, {"Request: Read holding 0100h ×1", "Timeout"});
    // The late answer of address 4 is thrown away before its next request, never taken.
    step([&] { master->ReadHRs(4, 0x100, 1, regs); }, {"Request: Read holding 0100h ×1", "Timeout"});
    // The late answer is 7 bytes: address, function, byte count, one register of 2 bytes and 2 of
    // CRC. The write times out too, as its answer is delayed as well.
    step([&] { master->WriteHRs(4, 0x100, 1, regs); },
         {"Thrown away: thrown away: a late answer or noise, 7 bytes", "Request: Write 0100h ×1",
          "Timeout"});

    // Wireshark's command-line reader decodes the capture as Modbus RTU, without any setting.
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (scripts/setup installs it)";
    TTraceFile trace;
    QString error;
    const QString file = Line.Home().File(QStringLiteral("bus.pcap"));
    ASSERT_TRUE(trace.Open(file, error));
    trace.Write(all);
    ASSERT_TRUE(trace.Close(error));
    QProcess p;
    // Each row is protocol, unit, function, exception code and request frame; a field the frame
    // lacks stays empty between its commas.
    p.start(tshark, {"-r", file, "-T", "fields", "-E", "separator=,", "-e", "_ws.col.Protocol", "-e",
                     "mbrtu.unit_id", "-e", "modbus.func_code", "-e", "modbus.exception_code",
                     "-e", "modbus.request_frame"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The steps left 13 frames, 3 of them timeouts, which makes 10 rows. The late answer of
    // address 4 is row 9 and points to row 8, the read it belongs to.
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A row per frame with bytes (a silence has none); answers name the frame of their request,
    // and so does the late answer that was thrown away.
    EXPECT_EQ(rows.join(" | ").toStdString(), QStringList({"Modbus RTU,1,3,,", "Modbus RTU,1,3,,1", "Modbus RTU,1,3,,",
                                 "Modbus RTU,1,3,2,", "Modbus RTU,2,3,,", "Modbus RTU,2,3,,5",
                                 "Modbus RTU,3,3,,", "Modbus RTU,4,3,,", "Modbus RTU,4,3,,8",
                                 "Modbus RTU,4,16,,"}).join(" | ").toStdString())
        << QString::fromUtf8(p.readAllStandardError()).toStdString();
}

TEST_F(CaptureOnTheBus, ModbusTcpFramesAsTheyWentOverTheWire)
{
    const QString url = Line.Bus().NetworkUrls().at(0);
    auto master = Open(url, url);
    quint16 reg = 0;
    ASSERT_EQ(master->ReadHRs(5, 0x100, 1, &reg), mbsDone);
    ASSERT_EQ(master->ReadHRs(6, 0x100, 1, &reg), mbsTimeout);
    const std::vector<TBusFrame> frames = Taken();
    EXPECT_EQ(Outcomes(frames), (std::vector<std::string>{"Request: Read holding 0100h ×1", "Answer: 1 value",
                                                          "Request: Read holding 0100h ×1",
                                                          "Timeout"}));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].Wire, TFrameWire::Mbap);
    EXPECT_EQ(frames[0].Line, url);
    // Transaction 0001, protocol 0000, length 0005, then unit 05, function 03, 2 data bytes and
    // the value 0007. The length counts from the unit on, and Modbus TCP has no CRC.
    EXPECT_EQ(frames[1].Bytes.toHex(), "0001000000050503020007");
    EXPECT_EQ(PduOf(frames[2]).Address, 6);
}

TEST_F(CaptureOnTheBus, AListenerHearsWhatAnotherMasterSaysAndSendsNothing)
{
    TestApp(); // the workers end through the event loop
    TComPortItem tap;
    tap.Number = 9;
    auto* listener = new TListenThr(&tap);
    listener->start();
    auto master = Open(Line.Bus().PortPath(1), "COM1");
    quint16 regs[2] = {};
    // Asked until the listener, which starts on its own thread, has heard a whole exchange.
    QElapsedTimer waited;
    waited.start();
    std::vector<std::string> heard;
    while (waited.elapsed() < 20000) {
        ASSERT_EQ(master->ReadHRs(1, 0x100, 2, regs), mbsDone);
        QCoreApplication::processEvents();
        for (const TBusFrame& f : Taken())
            if (f.Line == "COM9")
                heard.push_back(TFrameDecode::Summary(f).toStdString());
        // Stops on an answer with at least one frame before it, so that the last two are a request
        // and its answer even if the listener came in halfway through an exchange.
        if (heard.size() >= 2 && heard.back() == "2 values")
            break;
    }
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "Read holding 0100h ×2");
    EXPECT_EQ(heard.back(), "2 values");
    // Taken after the master's last request: a rise from here on would come from the listener.
    const size_t served = Line.Bus().Served(1);
    listener->Terminate();
    ASSERT_TRUE(TMBThreads::Instance().StopAll(20000));
    EXPECT_EQ(Line.Bus().Served(1), served) << "the listener sent nothing";
}

} // namespace
