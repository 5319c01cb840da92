// The master binding over a recording stand-in library: block splits, masks, the baud-rate
// write and the identification reads, request by request.
#include "fakembmaster.h"
#include "core/modbus/statustexts.h"
#include "core/modbus/mbmasterrtu.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <array>
#include <filesystem>
#include <vector>

namespace {

// The stand-in library is built beside this test program.
QString fakeMasterPath()
{
    return QString::fromStdString(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libfakembmaster.so")
            .string());
}

// Gives the tests a second handle on the library that Master loads. Loading the same file twice in
// one process yields one shared instance, so statuses scripted here steer Master's requests, and
// the calls Master makes can be read back here.
class FakeLibrary
{
public:
    FakeLibrary() : FLib(fakeMasterPath()) { FLib.load(); }
    void Reset() { Fn<void (*)()>("fake_reset")(); }
    // Requests take these statuses in order, and those beyond the end of the list succeed. Speed
    // changes take none; their result comes from SpeedResult().
    void Script(std::vector<int> statuses)
    {
        Fn<void (*)(const int*, int)>("fake_script")(statuses.data(), int(statuses.size()));
    }
    void SpeedResult(int r) { Fn<void (*)(int)>("fake_speed_result")(r); }
    // Points into the library's own memory, so a test can both preset what the device holds and
    // look at what was written.
    uint16_t* Registers() { return Fn<uint16_t* (*)()>("fake_registers")(); }
    uint8_t* Report() { return Fn<uint8_t* (*)()>("fake_report")(); }
    // Copies the records out, so a list already fetched stays usable after Reset() or further
    // requests.
    std::vector<fake_call> Calls()
    {
        int n = 0;
        const fake_call* c = Fn<const fake_call* (*)(int*)>("fake_calls")(&n);
        return std::vector<fake_call>(c, c + n);
    }
    // Only the bus requests, without speed changes.
    std::vector<fake_call> Requests()
    {
        std::vector<fake_call> r;
        for (const auto& c : Calls())
            if (c.kind != 's')
                r.push_back(c);
        return r;
    }

private:
    // The symbol is looked up by name and cast unchecked. F must match the function's real
    // signature, because neither compiler nor linker notices a difference.
    template <typename F> F Fn(const char* name) { return reinterpret_cast<F>(FLib.resolve(name)); }
    QLibrary FLib;
};

// Each test starts with an empty record and an open port. Fake is declared first, so it exists
// before Master and is destroyed after it.
class MasterRTU : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fake.Reset();
        ASSERT_TRUE(Master.LibraryLoaded());
        ASSERT_EQ(Master.OpenPort(QStringLiteral("/dev/null")), 1);
    }
    FakeLibrary Fake;
    TMBMasterRTU Master{fakeMasterPath(), nullptr};
};

TEST_F(MasterRTU, BlockSizeSetting)
{
    // 0 and anything above 127 end up as 127; a value between, such as 50, is kept.
    for (const auto& [set, read] :
         {std::pair<int, int>{0, 127}, {128, 127}, {300, 127}, {50, 50}}) {
        Master.SetMaxRegsInBlock(quint16(set));
        EXPECT_EQ(Master.MaxRegsInBlock(), read) << set;
    }
}

TEST_F(MasterRTU, LongReadIsSplitAndAllOrNothing)
{
    for (int i = 0; i < 300; ++i)
        Fake.Registers()[1000 + i] = quint16(i);
    // The filler 0x7777 lies outside the expected values 0 to 299, so an untouched element can be
    // told from one that was read.
    std::vector<quint16> buf(300, 0x7777);
    ASSERT_EQ(Master.ReadHRs(1, 1000, 300, buf.data()), mbsDone);
    const auto calls = Fake.Requests();
    // 300 registers make 127 + 127 + 46, each block starting where the last one ended: 1000, 1127,
    // 1254.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].start, 1000);
    EXPECT_EQ(calls[0].count, 127);
    EXPECT_EQ(calls[1].start, 1127);
    EXPECT_EQ(calls[1].count, 127);
    EXPECT_EQ(calls[2].start, 1254);
    EXPECT_EQ(calls[2].count, 46);
    EXPECT_EQ(buf[299], 299);

    Fake.Reset();
    // The first block succeeds and the second times out. Even the 127 registers already read must
    // not reach the caller's buffer.
    Fake.Script({mbsDone, mbsTimeout});
    std::fill(buf.begin(), buf.end(), 0x7777);
    EXPECT_EQ(Master.ReadHRs(1, 1000, 300, buf.data()), mbsTimeout);
    EXPECT_EQ(Fake.Requests().size(), 2u) << "no request after the failing block";
    EXPECT_EQ(std::count(buf.begin(), buf.end(), 0x7777), 300) << "buffer changed";

    Fake.Reset();
    // The fifth argument sets the block size for this call alone: 100 registers go as 40 + 40 +
    // 20.
    EXPECT_EQ(Master.ReadHRs(1, 0, 100, buf.data(), 40), mbsDone);
    EXPECT_EQ(Fake.Requests().size(), 3u);
    EXPECT_EQ(Fake.Requests()[2].count, 20);
}

TEST_F(MasterRTU, MaskedReadKeepsTheFieldsOfTheLastRegisters)
{
    for (int i = 0; i < 6; ++i)
        Fake.Registers()[10 + i] = 0xFFFF;
    std::array<quint16, 2> two{};
    // The mask holds one 16-bit word per register, the lowest word for the last one. 0x00FF0000
    // therefore gives 0x00FF to register 10 and 0x0000 to register 11.
    ASSERT_EQ(Master.ReadHRs(1, 10, 2, two.data(), 0, 0x00FF0000), mbsDone);
    EXPECT_EQ(two, (std::array<quint16, 2>{0x00FF, 0x0000}));
    // Registers further than four from the end have no mask word and stay as read.
    std::array<quint16, 6> six{};
    // With blocks of two this takes three requests, yet the mask words follow the position in the
    // whole read, not in each block.
    ASSERT_EQ(Master.ReadHRs(1, 10, 6, six.data(), 2, 0x000F00F00F00F000), mbsDone);
    EXPECT_EQ(six, (std::array<quint16, 6>{0xFFFF, 0xFFFF, 0x000F, 0x00F0, 0x0F00, 0xF000}));
}

TEST_F(MasterRTU, MaskedWriteMergesWithTheDevicesBits)
{
    Fake.Registers()[20] = 0x1234;
    const quint16 value = 0xABCD;
    ASSERT_EQ(Master.WriteHRs(1, 20, 1, &value, 0, 0x0F), mbsDone);
    // The device's 0x1234 keeps 0x1230, and the low four bits of 0xABCD add 0xD.
    EXPECT_EQ(Fake.Registers()[20], 0x123D);
    const auto calls = Fake.Requests();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, 'r');
    EXPECT_EQ(calls[1].kind, 'w');

    Fake.Reset();
    Fake.Registers()[20] = 0x1234;
    // The scripted status hits the read that comes before a masked write. Without the device's
    // bits there is nothing to merge, so the read's status is returned.
    Fake.Script({mbsException});
    EXPECT_EQ(Master.WriteHRs(1, 20, 1, &value, 0, 0x0F), mbsException);
    EXPECT_EQ(Fake.Requests().size(), 1u) << "nothing written after a failed read";
    EXPECT_EQ(Fake.Registers()[20], 0x1234);

    // Six registers: the first two carry no mask word and get the device's own values back.
    Fake.Reset();
    for (int i = 0; i < 6; ++i)
        Fake.Registers()[30 + i] = quint16(0x1100 * (i + 1));
    // 1 and 2 must not reach the device, while 3 to 6 fall under the four words of the mask.
    const std::array<quint16, 6> preset{1, 2, 3, 4, 5, 6};
    ASSERT_EQ(Master.WriteHRs(1, 30, 6, preset.data(), 0, 0xFFFFFFFFFFFFFFFF), mbsDone);
    const std::array<quint16, 6> expected{0x1100, 0x2200, 3, 4, 5, 6};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Fake.Registers() + 30));
}

// Unlike a long read, a long write is not all or nothing: blocks sent before the failure are not
// undone. After an error the caller must expect the device to hold part of the new values.
TEST_F(MasterRTU, WriteStopsAtTheFirstFailingBlock)
{
    std::vector<quint16> values(300, 9);
    Fake.Script({mbsDone, mbsCRCError});
    EXPECT_EQ(Master.WriteHRs(1, 0, 300, values.data()), mbsCRCError);
    EXPECT_EQ(Fake.Requests().size(), 2u);
    EXPECT_EQ(Fake.Registers()[126], 9) << "the first block stays written";
    EXPECT_EQ(Fake.Registers()[127], 0);
}

TEST_F(MasterRTU, BaudrateWriteAnsweredAtTheOldSpeed)
{
    ASSERT_EQ(Master.SetMBSpeed(9600), 0);
    // SetMBSpeed() is itself recorded, so the record is cleared to leave just the calls of the
    // baud-rate write.
    Fake.Reset();
    quint16 code = 8;
    EXPECT_EQ(Master.WriteBaudrateSR(1, 34, code, 19200), mbsDone);
    const auto calls = Fake.Calls();
    ASSERT_EQ(calls.size(), 1u) << "no speed change";
    EXPECT_EQ(calls[0].kind, 'w');
}

TEST_F(MasterRTU, BaudrateWriteUnansweredIsCheckedAtTheNewSpeed)
{
    ASSERT_EQ(Master.SetMBSpeed(9600), 0);
    Fake.Reset();
    // Stands for a device that took the new code although its answer was lost; the check at 19200
    // reads this register.
    Fake.Registers()[34] = 8;
    Fake.Script({mbsTimeout});
    quint16 code = 8;
    EXPECT_EQ(Master.WriteBaudrateSR(1, 34, code, 19200), mbsDone);
    const auto calls = Fake.Calls();
    // Expected order: the write, the change to 19200, the check read, the change back to 9600.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].kind, 's');
    EXPECT_EQ(calls[2].kind, 'r');
    EXPECT_EQ(calls[2].speed, 19200);
    EXPECT_EQ(calls[3].kind, 's');
    EXPECT_EQ(calls[3].speed, 9600) << "back at the speed from before";

    // No answer at the new speed either: its status, and the value stays as it was.
    Fake.Reset();
    // The first timeout goes to the write, the second to the check read at the new speed.
    Fake.Script({mbsTimeout, mbsTimeout});
    code = 8;
    EXPECT_EQ(Master.WriteBaudrateSR(1, 34, code, 19200), mbsTimeout);
    EXPECT_EQ(code, 8);

    // A speed the library refuses: the write's timeout stands.
    Fake.Reset();
    Fake.Script({mbsTimeout});
    Fake.SpeedResult(-1);
    EXPECT_EQ(Master.WriteBaudrateSR(1, 34, code, 19200), mbsTimeout);
    // If the port cannot be moved to the new speed, the check read is not sent, so the write
    // remains the sole request.
    EXPECT_EQ(Fake.Requests().size(), 1u);
}

TEST_F(MasterRTU, ReportSlaveIdArrivesMostSignificantByteFirst)
{
    uint8_t* r = Fake.Report();
    r[0] = 48;
    // 0xFF is the Modbus run indicator for a running device, which IsWorking() reports.
    r[2] = 0xFF;
    // The version is binary-coded decimal, 0x01 0x23 giving 1.23, whereas the build is a plain
    // binary number.
    r[7] = 0x01;
    r[8] = 0x23;
    r[9] = 0x01; // build 456 = 0x01C8
    r[10] = 0xC8;
    // The serial number also reads as decimal digits, with a P after the first four: 00 12 34 56
    // becomes 0012P3456.
    r[25] = 0x00;
    r[26] = 0x12;
    r[27] = 0x34;
    r[28] = 0x56;
    std::unique_ptr<TReportSlave> report;
    ASSERT_EQ(Master.ReadReportSlaveID(1, report), mbsDone);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->SoftVer(), "1.23 (b.456)");
    EXPECT_EQ(report->SerialNumber(), "0012P3456");
    EXPECT_TRUE(report->IsWorking());

    Fake.Script({mbsTimeout});
    EXPECT_EQ(Master.ReadReportSlaveID(1, report), mbsTimeout);
    // A failed read clears the pointer, so the result of the earlier success cannot be mistaken
    // for a new one.
    EXPECT_FALSE(report);
}

TEST_F(MasterRTU, HighRegistersInThreeGroups)
{
    // Laid out from 0xFFF0: the serial number in the first two registers, version 2.05 at 0xFFF3,
    // build 12 at 0xFFF4 and the data memory at 0xFFF6.
    const quint16 info[] = {0x0012, 0x3456, 0x0102, 0x0205, 12, 4, 512};
    std::copy(std::begin(info), std::end(info), Fake.Registers() + 0xFFF0);
    std::unique_ptr<THiRegsDevInfo> hi;
    ASSERT_EQ(Master.ReadHiRegsDevInfo(1, hi), mbsDone);
    ASSERT_TRUE(hi);
    EXPECT_EQ(hi->SoftVer(), "2.05 (b.12)");
    EXPECT_EQ(hi->SerialNumber(), "0012P3456");
    EXPECT_EQ(hi->DevInfoR.DataMemory, 512);
    const auto calls = Fake.Requests();
    ASSERT_EQ(calls.size(), 3u);
    // The version group is read first, because without it there is no result at all.
    EXPECT_EQ(calls[0].start, 0xFFF3);
    EXPECT_EQ(calls[1].start, 0xFFF0);
    EXPECT_EQ(calls[2].start, 0xFFF5);
    EXPECT_EQ(calls[2].count, 9);

    // Version group fails: nothing. Serial group fails: zeros there, the rest kept.
    Fake.Reset();
    std::copy(std::begin(info), std::end(info), Fake.Registers() + 0xFFF0);
    Fake.Script({mbsException});
    EXPECT_EQ(Master.ReadHiRegsDevInfo(1, hi), mbsException);
    EXPECT_FALSE(hi);
    Fake.Script({mbsDone, mbsTimeout, mbsTimeout});
    // Done here promises only the version group. Callers must be ready for an empty serial number
    // and zero fields.
    ASSERT_EQ(Master.ReadHiRegsDevInfo(1, hi), mbsDone);
    EXPECT_EQ(hi->SerialNumber(), "");
    EXPECT_EQ(hi->DevInfoR.ModbusID_BCD, 0);
    EXPECT_EQ(hi->DevInfoR.Channels, 0);
    // The numeric form puts the build behind the version: 2.05 and 12 make 2.0512.
    EXPECT_EQ(hi->SoftVerNum(), 2.0512);
}

TEST_F(MasterRTU, SpeedIsRememberedOnlyWhenAccepted)
{
    EXPECT_EQ(Master.SetMBSpeedAndFormat(19200, 2), 0);
    Fake.SpeedResult(-1);
    EXPECT_EQ(Master.SetMBSpeed(38400), -1);
    // The remembered speed is now 0; a timed-out baud-rate write restores that.
    Fake.SpeedResult(0);
    Fake.Reset();
    Fake.Script({mbsTimeout});
    quint16 code = 9;
    Master.WriteBaudrateSR(1, 34, code, 38400);
    // The last call is the speed change that restores the remembered value. It shows that the
    // refused 38400 also wiped the 19200 accepted before it.
    EXPECT_EQ(Fake.Calls().back().speed, 0);
}

// The home folder has no library in it, so the default constructor finds none. Calls then return
// -1 and leave the caller's data alone. As -1 is not zero, OpenPort() has to be compared with 1
// and not just tested for truth.
TEST(MasterRTUWithoutLibrary, EveryOperationIsImpossible)
{
    TestHome home;
    TMBMasterRTU master;
    EXPECT_FALSE(master.LibraryLoaded());
    EXPECT_EQ(master.OpenPort(QStringLiteral("/dev/null")), -1);
    EXPECT_EQ(master.ClosePort(), -1);
    quint16 reg = 5;
    EXPECT_EQ(master.ReadHRs(1, 0, 1, &reg), -1);
    EXPECT_EQ(master.WriteHRs(1, 0, 1, &reg), -1);
    EXPECT_EQ(master.WriteBaudrateSR(1, 34, reg, 9600), -1);
    EXPECT_EQ(master.SetMBSpeed(9600), -1);
    EXPECT_EQ(master.GetLastExceptionCode(), -1);
    std::unique_ptr<TReportSlave> report;
    EXPECT_EQ(master.ReadReportSlaveID(1, report), -1);
    EXPECT_EQ(reg, 5);
    EXPECT_EQ(MBStatusToText(master.OpenPort("x"), false), "Unknown");
}

TEST(MasterRTUTexts, StatusAndExceptionTexts)
{
    // The prefix is the status in upper-case hexadecimal with at least two digits; a negative
    // status appears as its 32-bit unsigned pattern.
    EXPECT_EQ(MBStatusToText(7, true), "[07h] CRC error");
    EXPECT_EQ(MBStatusToText(5, true), "[05h] Timeout exceed");
    EXPECT_EQ(MBStatusToText(5, false), "Timeout exceed");
    EXPECT_EQ(MBStatusToText(256, true), "[100h] Conflict with other device");
    EXPECT_EQ(MBStatusToText(-1, true), "[FFFFFFFFh] Unknown");
    EXPECT_EQ(MBExceptionCodeToText(2), "02h - Illegal register address");
    EXPECT_EQ(MBExceptionCodeToText(0xA0),
              "A0h - Possible exceed of upper border range, see manual");
    // An unknown exception still shows its code, so it can be looked up.
    EXPECT_EQ(MBExceptionCodeToText(0x61), "61h - Unknown exception, see manual");
}

} // namespace
