// The search of a port at every line setting on the simulated bus: what answers where, that the
// search writes nothing, and bringing a device found and its port together.
#include "toolsonthebus.h"
#include "core/workspace/detectiontool.h"
#include "core/workspace/sweeptool.h"

#include <QSignalSpy>

namespace {
// COM1 is a line at 9600 8N1 with a meter of its own at address 1, a meter set to 38400 8E1 at
// address 5 and a controller at 19200 8E1 that answers the other formats at its speed with
// noise; on COM2 two devices share address 3 at different speeds.
QByteArray sweepScenario()
{
    const QString types =
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return QStringLiteral(R"({"typesDb": "%1", "ports": [
        {"com": 1, "devices": [
          {"address": 1, "mbid": "0x00C8"},
          {"address": 5, "mbid": "0x00C8", "baud": 38400, "format": "8E1",
           "ident": {"serialHi": "0x0099", "serialLo": "0x0001"}},
          {"address": 6, "mbid": "0x0120", "baud": 19200, "format": "8E1",
           "faults": {"otherFormatNoise": true}}]},
        {"com": 2, "devices": [
          {"address": 3, "mbid": "0x0301"},
          {"address": 3, "mbid": "0x00C8", "baud": 57600}]}]})")
        .arg(types)
        .toUtf8();
}

class SweepOnTheBus : public ToolsOnTheBus
{
protected:
    SweepOnTheBus() : ToolsOnTheBus(sweepScenario())
    {
        Settings->DetectAddrFrom = 1;
        Settings->DetectAddrTo = 6;
    }

    // Sweeps and waits for the end; true when the sweep went through every setting.
    bool sweep(int com, const std::vector<quint32>& bauds,
               const std::vector<TComDataFormat>& formats = {})
    {
        QSignalSpy ended(&Tool, &TSweepTool::Ended);
        if (!Tool.Start(com, bauds, formats) || !WaitFor([&] { return ended.count() == 1; }, 60000))
            return false;
        return idle() && ended[0][0].toBool();
    }
    // "address setting kind" of each finding.
    QStringList findings() const
    {
        QStringList list;
        for (const TSweepFinding& f : Tool.Findings())
            list << QStringLiteral("%1 %2 %3%4")
                        .arg(f.Address)
                        .arg(f.Setting.Text(),
                             f.Kind == TSweepFinding::fkDevice ? f.TypeName : QStringLiteral("noise"),
                             f.AtTwoSettings ? QStringLiteral(" twice") : QString());
        return list;
    }
    int indexOf(int address, quint32 baud) const
    {
        for (size_t i = 0; i < Tool.Findings().size(); ++i)
            if (Tool.Findings()[i].Address == address && Tool.Findings()[i].Setting.Baud == baud)
                return int(i);
        return -1;
    }
    std::pair<uint32_t, int> simSetting(int com, size_t index)
    {
        std::pair<uint32_t, int> s;
        Line.Bus().WithDevice(com, index, [&](SimDevice& d) { s = {d.Baud(), d.Format()}; });
        return s;
    }

    TSweepTool Tool{*Settings, Ports, Questions};
};
} // namespace

TEST_F(SweepOnTheBus, FindsTheDeviceAtItsOwnSettingOnlyAndWritesNothing)
{
    QSignalSpy started(&Tool, &TSweepTool::Started);
    QSignalSpy progress(&Tool, &TSweepTool::Progress);
    ASSERT_TRUE(sweep(1, {9600, 38400}));
    EXPECT_EQ(findings(), (QStringList{"1 9600 8N1 UMX-200", "5 38400 8E1 UMX-200"}));
    const TSweepFinding& meter = Tool.Findings()[1];
    EXPECT_EQ(meter.MBID, 0x00C8);
    EXPECT_TRUE(meter.SerialNumber.contains(QStringLiteral("0099"))) << meter.SerialNumber.toStdString();
    EXPECT_FALSE(meter.Firmware.isEmpty());
    // The progress named each setting as it came, and the time left fell to nothing.
    ASSERT_EQ(started.count(), 1);
    EXPECT_GT(started[0][1].toLongLong(), 0);
    QStringList tried;
    qint64 lastLeft = started[0][1].toLongLong();
    for (const QList<QVariant>& p : progress) {
        if (!tried.contains(p[0].toString()))
            tried << p[0].toString();
        EXPECT_LE(p[2].toLongLong(), lastLeft);
        lastLeft = p[2].toLongLong();
    }
    EXPECT_EQ(tried, (QStringList{"9600 8N1", "9600 8N2", "9600 8E1", "9600 8O1", "38400 8N1",
                                  "38400 8N2", "38400 8E1", "38400 8O1"}));
    EXPECT_EQ(lastLeft, 0);
    EXPECT_DOUBLE_EQ(progress.last()[1].toDouble(), 100.0);
    // Nothing was written: not the devices, not the port, not its device list.
    EXPECT_EQ(simSetting(1, 1), (std::pair<uint32_t, int>{38400, 2}));
    EXPECT_EQ(port(1).Baudrate(), 9600u);
    EXPECT_EQ(port(1).DataFormat, cff8N1);
    EXPECT_EQ(port(1).Devices().Count(), 0);
    EXPECT_TRUE(Questions.Asked.isEmpty());

    // A detection at the line's own setting does not see it.
    TDetectionTool detection(*Settings, Ports, Questions);
    QSignalSpy replaced(&detection, &TDetectionTool::PortDevicesReplaced);
    detection.DetectPort(1, false);
    ASSERT_TRUE(WaitFor([&] { return replaced.count() == 1; }, 30000));
    ASSERT_TRUE(idle());
    ASSERT_EQ(port(1).Devices().Count(), 1);
    EXPECT_EQ(port(1).Devices().Items(0).FAddress, 1);
}

TEST_F(SweepOnTheBus, NoiseAtAnotherFormatIsToldApartFromADeviceAndAnAddressAtTwoSettingsIsFlagged)
{
    ASSERT_TRUE(sweep(1, {19200}, {cff8N1, cff8E1}));
    EXPECT_EQ(findings(), (QStringList{"6 19200 8N1 noise", "6 19200 8E1 TRC-20"}));
    EXPECT_FALSE(Tool.CanFollow(0)) << "noise is no device to follow";

    ASSERT_TRUE(sweep(2, {9600, 57600}, {cff8N1}));
    EXPECT_EQ(findings(), (QStringList{"3 9600 8N1 CLC-4 twice", "3 57600 8N1 UMX-200 twice"}));
    EXPECT_FALSE(Tool.CanFollow(0)) << "it answers at its port's setting already";
    EXPECT_TRUE(Tool.CanFollow(1));
}

TEST_F(SweepOnTheBus, TheDeviceFollowsTheLineOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(sweep(1, {38400}, {cff8E1}));
    const int meter = indexOf(5, 38400);
    ASSERT_GE(meter, 0);
    Questions.Script({dbNo, dbYes});
    Tool.DeviceFollowsLine(meter);
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_TRUE(Questions.Asked[0].Html.contains(QStringLiteral("38400 8E1")));
    EXPECT_TRUE(idle());
    EXPECT_EQ(simSetting(1, 1), (std::pair<uint32_t, int>{38400, 2}));

    QSignalSpy changed(&Tool, &TSweepTool::PortChanged);
    Tool.DeviceFollowsLine(meter);
    ASSERT_TRUE(idle());
    EXPECT_EQ(simSetting(1, 1), (std::pair<uint32_t, int>{9600, 0}));
    EXPECT_EQ(simRegister(1, 1, 34), 6); // the list value of 9600 baud
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(port(1).Devices().Count(), 1);
    EXPECT_EQ(port(1).Devices().Items(0).FAddress, 5);
    EXPECT_EQ(Tool.Findings()[size_t(meter)].Setting.Text(), QStringLiteral("9600 8N1"));
    EXPECT_FALSE(Tool.CanFollow(meter));
    // The port kept its setting.
    EXPECT_EQ(port(1).Baudrate(), 9600u);
}

TEST_F(SweepOnTheBus, ThePortFollowsTheDevice)
{
    ASSERT_TRUE(sweep(1, {38400}, {cff8E1}));
    Questions.Script({dbYes});
    Tool.PortFollowsDevice(indexOf(5, 38400));
    EXPECT_EQ(port(1).Baudrate(), 38400u);
    EXPECT_EQ(port(1).DataFormat, cff8E1);
    ASSERT_EQ(port(1).Devices().Count(), 1);
    EXPECT_EQ(port(1).Devices().Items(0).Name(), QStringLiteral("UMX-200"));
    EXPECT_EQ(simSetting(1, 1), (std::pair<uint32_t, int>{38400, 2})) << "the device is untouched";
}

TEST_F(SweepOnTheBus, StopEndsTheSweepAtOnce)
{
    Settings->DetectAddrTo = 247;
    QSignalSpy ended(&Tool, &TSweepTool::Ended);
    QSignalSpy progress(&Tool, &TSweepTool::Progress);
    ASSERT_TRUE(Tool.Start(1, {}, {}));
    ASSERT_TRUE(WaitFor([&] { return progress.count() > 3; }, 10000));
    Tool.Stop();
    // The probe under way ends within its wait, far below a second at 9600 baud.
    ASSERT_TRUE(WaitFor([&] { return ended.count() == 1; }, 2000));
    EXPECT_FALSE(ended[0][0].toBool());
    EXPECT_TRUE(idle());
}

TEST_F(SweepOnTheBus, ADeviceThatAcknowledgesButKeepsItsSettingIsFoundWhereItReallyAnswers)
{
    ASSERT_TRUE(sweep(1, {38400}, {cff8E1}));
    const int meter = indexOf(5, 38400);
    ASSERT_GE(meter, 0);
    Line.Bus().WithDevice(1, 1, [](SimDevice& d) { d.Faults().LineSettingAtPowerUp = true; });
    QSignalSpy status(&Tool, &TSweepTool::StatusMessage);
    Questions.Script({dbYes});
    Tool.DeviceFollowsLine(meter);
    ASSERT_TRUE(WaitFor([&] {
        return !status.isEmpty() && status.last()[0].toString().contains(QStringLiteral("still answers"));
    }, 30000)) << (status.isEmpty() ? "" : status.last()[0].toString().toStdString());
    EXPECT_TRUE(status.last()[0].toString().contains(QStringLiteral("38400 8E1")));
    EXPECT_TRUE(idle());
    EXPECT_EQ(simRegister(1, 1, 34), 6) << "the write was taken";
    EXPECT_EQ(port(1).Devices().Count(), 0) << "not on the line's list: it does not answer there";
    EXPECT_EQ(Tool.Findings()[size_t(meter)].Setting.Text(), QStringLiteral("38400 8E1"));
    EXPECT_TRUE(Tool.CanFollow(meter));
}
