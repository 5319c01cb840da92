// The binding with the real library from the program folder, on the simulated bus.
#include "core/modbus/buscapture.h"
#include "core/modbus/comports.h"
#include "core/modbus/statustexts.h"
#include "core/modbus/mbmasterrtu.h"
#include "simline.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

namespace {

// Runs the Modbus master binding against simulated devices, so that identification, long and
// masked transfers and speed changes are checked over a bus and not only as library calls. The
// JSON built here describes port 2; the fixture hands it to the simulator, links the library into
// the simulator's home folder and opens the port at 19200 8E1, as the devices expect. The tests
// then address a device and compare status and data. Device 1 holds three times the register
// number in registers 0 to 299, device 5 refuses multiple writes and device 7 changes its speed at
// once.
std::string Scenario()
{
    std::string regs;
    for (int i = 0; i < 300; ++i)
        regs += (i ? "," : "") + std::to_string(i * 3);
    return R"({"ports": [{"com": 2, "devices": [
      {"address": 1, "baud": 19200, "format": "8E1", "registers": {"0": [)" +
           regs + R"(]}},
      {"address": 7, "baud": 19200, "format": "8E1", "baudSwitch": "atOnce"},
      {"address": 5, "baud": 19200, "format": "8E1", "refuseMultipleWrites": true,
       "registers": {"10": [0, 0, 0, 0]}}]}]})";
}

class MasterRTUOnTheBus : public ::testing::Test
{
protected:
    // The link must exist before the binding is constructed, because the library has to be loaded
    // right after that; hence Master is a pointer filled here and not a plain member. A failed
    // ASSERT in SetUp keeps the test body from running.
    void SetUp() override
    {
        const QString lib = QDir(qEnvironmentVariable("QUILLON_BIN_DIR"))
                                .filePath(QStringLiteral("libmbmaster.so"));
        ASSERT_TRUE(QFile::link(lib, Line.Home().File(QStringLiteral("libmbmaster.so"))));
        Master = std::make_unique<TMBMasterRTU>();
        ASSERT_TRUE(Master->LibraryLoaded());
        TComPortItem port;
        port.Number = 2;
        port.SetBaudrate(19200);
        port.DataFormat = cff8E1;
        // Success is 1 for OpenPort but 0 for the speed setters.
        ASSERT_EQ(Master->OpenPort(port.GetFullName()), 1);
        ASSERT_EQ(Master->SetMBSpeedAndFormat(int(port.Baudrate()), port.DataFormat), 0);
        Master->SetMBTimeout(150);
        Master->SetMBNoRetry(1);
    }
    // Declared before Master, so the simulated line outlives the binding that talks over it.
    SimLine Line{Scenario().c_str()};
    std::unique_ptr<TMBMasterRTU> Master;
};

TEST_F(MasterRTUOnTheBus, IdentifiesADevice)
{
    std::unique_ptr<TReportSlave> report;
    ASSERT_EQ(Master->ReadReportSlaveID(1, report), mbsDone);
    EXPECT_EQ(report->SerialNumber(), "0012P3456");
    EXPECT_EQ(report->SoftVer(), "1.23 (b.456)");
    EXPECT_EQ(report->ManufacturerName(), "QUILL");
    EXPECT_EQ(report->DeviceName(), "SIM-1");
    std::unique_ptr<THiRegsDevInfo> hi;
    ASSERT_EQ(Master->ReadHiRegsDevInfo(1, hi), mbsDone);
    EXPECT_EQ(hi->SerialNumber(), "0012P3456");
    EXPECT_EQ(hi->SoftVer(), "1.23 (b.456)");
}

TEST_F(MasterRTUOnTheBus, LongAndMaskedRequests)
{
    std::vector<quint16> regs(300);
    ASSERT_EQ(Master->ReadHRs(1, 0, 300, regs.data()), mbsDone);
    // A request carries at most 127 registers, so 126 and 127 lie on either side of a block
    // border: 126 * 3 = 378 and 127 * 3 = 381.
    EXPECT_EQ(regs[126], 378);
    EXPECT_EQ(regs[127], 381);
    EXPECT_EQ(regs[299], 897);

    const quint16 value = 0xFFFF;
    ASSERT_EQ(Master->WriteHRs(1, 100, 1, &value, 0, 0x0F00), mbsDone); // 300 = 0x012C
    quint16 back = 0;
    ASSERT_EQ(Master->ReadHRs(1, 100, 1, &back), mbsDone);
    // The bits outside the mask survive: 0x012C without 0x0F00 is 0x002C, and 0xFFFF & 0x0F00 adds
    // 0x0F00.
    EXPECT_EQ(back, 0x0F2C);

    // Asks for registers 250 to 300, one past the last defined. The status says only that the
    // device refused; the reason comes from GetLastExceptionCode().
    EXPECT_EQ(Master->ReadHRs(1, 250, 51, regs.data()), mbsException);
    EXPECT_EQ(Master->GetLastExceptionCode(), 2);
    EXPECT_EQ(MBExceptionCodeToText(Master->GetLastExceptionCode()),
              "02h - Illegal register address");
}

// The functions of the requests captured since seq.
std::vector<int> FunctionsSince(quint64 seq)
{
    // In an RTU frame byte 0 is the address and byte 1 the function code. Replies repeat the
    // function, so counting them too would double the list.
    std::vector<int> functions;
    for (const TBusFrame& f : TBusCapture::Instance().Since(seq).Frames)
        if (f.IsRequest())
            functions.push_back(quint8(f.Bytes.at(1)));
    return functions;
}

// A device without function 16 is written register by register with function 6 once it has
// refused it, and from then on straight away; the others keep function 16.
TEST_F(MasterRTUOnTheBus, DeviceThatRefusesMultipleWritesIsWrittenOneByOne)
{
    TBusCapture::Instance().SetEnabled(true);
    const quint64 start = TBusCapture::Instance().LastSeq();
    const quint16 values[3] = {7, 8, 0xFFFF};
    ASSERT_EQ(Master->WriteHRs(5, 10, 3, values), mbsDone);
    // The refused 16 is followed by one function 6 for each of the three values, and the caller
    // still gets mbsDone.
    EXPECT_EQ(FunctionsSince(start), (std::vector<int>{16, 6, 6, 6}));
    std::vector<quint16> back(4);
    ASSERT_EQ(Master->ReadHRs(5, 10, 4, back.data()), mbsDone);
    EXPECT_EQ(back, (std::vector<quint16>{7, 8, 0xFFFF, 0}));

    // A masked write merges into what the device holds, and goes as function 6 at once.
    const quint64 later = TBusCapture::Instance().LastSeq();
    const quint16 low = 0x0005;
    ASSERT_EQ(Master->WriteHRs(5, 12, 1, &low, 0, 0x000F), mbsDone);
    EXPECT_EQ(FunctionsSince(later), (std::vector<int>{3, 6}));
    ASSERT_EQ(Master->ReadHRs(5, 12, 1, back.data()), mbsDone);
    // Register 12 held 0xFFFF: 0xFFF0 is kept and the low four bits become 5.
    EXPECT_EQ(back[0], 0xFFF5);

    const quint64 other = TBusCapture::Instance().LastSeq();
    ASSERT_EQ(Master->WriteHRs(1, 0, 2, values), mbsDone);
    EXPECT_EQ(FunctionsSince(other), (std::vector<int>{16}));
    TBusCapture::Instance().SetEnabled(false);
}

TEST_F(MasterRTUOnTheBus, BaudrateChangeOfADeviceThatSwitchesAtOnce)
{
    quint16 code = 9; // 38400
    // Done does not require an answer at 19200: after a timeout the binding reads the register at
    // 38400 and then restores the old speed.
    EXPECT_EQ(Master->WriteBaudrateSR(7, SimDevice::RegBaud, code, 38400), mbsDone);
    EXPECT_EQ(code, 9);
    // The port is back at 19200, where the device no longer listens.
    quint16 reg = 0;
    EXPECT_EQ(Master->ReadHRs(7, SimDevice::RegBaud, 1, &reg), mbsTimeout);
    ASSERT_EQ(Master->SetMBSpeed(38400), 0);
    EXPECT_EQ(Master->ReadHRs(7, SimDevice::RegBaud, 1, &reg), mbsDone);
}

} // namespace
