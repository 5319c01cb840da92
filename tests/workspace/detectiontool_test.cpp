// Detection and identification on the simulated bus: scans of every port or one, readdressing
// stopped only when the user agrees, and the selected device identified when its port is free.
#include "loopback.h"
#include "recordinglog.h"
#include "toolsonthebus.h"
#include "core/workers/devicethr.h"
#include "core/workers/workerresults.h"
#include "core/workspace/detectiontool.h"

#include <QSignalSpy>
#include <QThread>
#include <algorithm>

namespace {
class DetectionOnTheBus : public ToolsOnTheBus
{
protected:
    QList<int> addresses(int com) const
    {
        QList<int> found;
        const TDevices& devices = port(com).Devices();
        for (int i = 0; i < devices.Count(); ++i)
            found << devices.Items(i).FAddress;
        return found;
    }

    TDetectionTool Tool{*Settings, Ports, Questions};
};
} // namespace

TEST_F(DetectionOnTheBus, DetectAllScansEveryActivePortAndHandsTheDevicesOver)
{
    QSignalSpy started(&Tool, &TDetectionTool::ScanStarting);
    QSignalSpy progress(&Tool, &TDetectionTool::ScanProgress);
    QSignalSpy replaced(&Tool, &TDetectionTool::PortDevicesReplaced);
    Tool.DetectAll(false);
    EXPECT_TRUE(Tool.CheckingPorts()); // the ports are looked for away from this thread
    ASSERT_TRUE(WaitFor([&] { return replaced.count() == 2; }, 30000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(addresses(1), (QList<int>{1, 7}));
    EXPECT_EQ(addresses(2), (QList<int>{3}));
    // Each port's count and share went up as its scan ran, to all of its devices.
    QHash<int, std::pair<int, double>> last;
    for (const QList<QVariant>& p : progress) {
        const int com = p[0].toInt();
        EXPECT_GE(p[1].toInt(), last.value(com).first);
        EXPECT_GE(p[2].toDouble(), last.value(com).second);
        last[com] = {p[1].toInt(), p[2].toDouble()};
    }
    EXPECT_EQ(last.value(1).first, 2);
    EXPECT_EQ(last.value(2).first, 1);
    EXPECT_TRUE(Questions.Asked.isEmpty());
}

TEST_F(DetectionOnTheBus, ReaddressingIsStoppedOnlyWhenTheUserAgrees)
{
    Questions.Script({dbOK, dbNo, dbYes});
    QSignalSpy started(&Tool, &TDetectionTool::ScanStarting);
    Tool.DetectAll(true);
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_TRUE(
        Questions.Asked[0].Html.contains(QStringLiteral("every network you want to readdress")));
    ASSERT_TRUE(WaitFor([&] { return Ports.BusyPorts().size() == 2; }, 10000));
    Tool.DetectAll(true);
    ASSERT_EQ(Questions.Asked.size(), 2);
    EXPECT_TRUE(Questions.Asked[1].Html.contains(QStringLiteral("stop automatic addressing mode")));
    // Stopped, the workers would end within a look at 255 and a rest.
    EXPECT_FALSE(idle(300)) << "No stopped the readdressing";
    Tool.DetectAll(true);
    EXPECT_TRUE(idle());
    EXPECT_EQ(Questions.Asked.size(), 3);
}

TEST_F(DetectionOnTheBus, TheSelectedDeviceIsIdentifiedWhenItsPortIsFreeAndAgainOnRequest)
{
    port(1).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    const std::shared_ptr<TDevice> meter = port(1).Devices().Shared(0);
    const std::shared_ptr<TDevice> controller = port(1).Devices().Shared(1);
    QSignalSpy ready(&Tool, &TDetectionTool::DeviceReady);
    QSignalSpy status(&Tool, &TDetectionTool::StatusMessage);

    // The port is busy reading the controller: the meter is identified once it is free.
    auto* read = new TMBDeviceThr(controller.get(), doReadAll, std::nullopt, nullptr);
    read->SetOnTerminate([controller](TModbusThr* w) {
        TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {});
    });
    read->start();
    Tool.Select(meter);
    ASSERT_FALSE(status.isEmpty());
    EXPECT_TRUE(status.last()[0].toString().contains(QStringLiteral("busy")));
    EXPECT_EQ(ready.count(), 0);
    ASSERT_TRUE(WaitFor([&] { return ready.count() == 1; }, 30000));
    EXPECT_EQ(ready[0][0].value<std::shared_ptr<TDevice>>(), meter);
    EXPECT_TRUE(meter->ReportSlave());
    ASSERT_TRUE(idle());

    // Again on request: the records are forgotten and read anew.
    Tool.Reidentify(meter);
    EXPECT_FALSE(meter->ReportSlave());
    ASSERT_TRUE(WaitFor([&] { return ready.count() == 2; }, 30000));
    EXPECT_TRUE(meter->ReportSlave());
    EXPECT_TRUE(Questions.Asked.isEmpty());
}

TEST_F(DetectionOnTheBus, AScanOfTheSelectedDevicesPortLetsTheSelectionGo)
{
    const std::shared_ptr<TDevice> clc = known(2, 3, "0301");
    QSignalSpy lost(&Tool, &TDetectionTool::SelectionLost);
    Tool.Select(clc);
    ASSERT_TRUE(idle());
    ASSERT_EQ(Tool.Selected(), clc);

    Tool.DetectPort(1, false); // another port's scan leaves it alone
    ASSERT_TRUE(idle());
    EXPECT_EQ(Tool.Selected(), clc);
    EXPECT_EQ(lost.count(), 0);

    Tool.DetectPort(2, false);
    EXPECT_EQ(Tool.Selected(), nullptr);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost[0][0].toInt(), 2);
    ASSERT_TRUE(idle());
    EXPECT_EQ(clc->Parent(), nullptr); // no longer the port's
    EXPECT_EQ(addresses(2), (QList<int>{3}));
}

TEST_F(DetectionOnTheBus, AnUnreachableNetworkLineEndsItsScanAndStopEndsAConnectAtOnce)
{
    DeafListener deaf;
    // A few failed connects in a row end the scan; it does not try every address. Its end in
    // the event log says why.
    const struct
    {
        std::string url;
        const char* why;
    } cases[] = {
        {deaf.Url(), "the host did not answer"},
        {"tcp://127.0.0.1:" + std::to_string(ClosedLoopbackPort()), "the connection was refused"},
        {"rtu+tcp://nosuchhost.invalid:4001", "the host name does not resolve"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TComPortItem& line = Settings->COMPorts().AddNetworkLine(QString::fromStdString(c.url));
        RecordingLog log;
        line.ConnectTimeout = 100;
        Settings->DetectAddrTo = 253;
        QSignalSpy progress(&Tool, &TDetectionTool::ScanProgress);
        Tool.DetectPort(line.Number, false);
        ASSERT_TRUE(idle());
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_LT(progress.last()[2].toDouble(), 10.0);
        const QString ended = QStringLiteral("%1 cannot be reached: %2")
                                  .arg(QString::fromStdString(c.url), QLatin1String(c.why));
        EXPECT_TRUE(std::any_of(
            log.Entries.begin(), log.Entries.end(),
            [&](const TEventsLogStruct& e) {
                return e.Category == elcError && e.Description.startsWith(ended) &&
                       e.Description.contains(QStringLiteral("the detection on it stopped"));
            }))
            << ended.toStdString();
        EXPECT_FALSE(line.WasFullDevicesDetection);
    }
    TComPortItem& line = Settings->COMPorts().AddNetworkLine(QString::fromStdString(deaf.Url()));

    // Stop does not wait for a connect that would take ten seconds.
    line.ConnectTimeout = 10000;
    Tool.DetectPort(line.Number, false);
    ASSERT_TRUE(Ports.IsPortBusy(line.Number));
    QThread::msleep(100); // the first connect is under way
    Tool.DetectPort(line.Number, false); // a second command on a busy line stops its worker
    EXPECT_TRUE(idle(5000));
}

TEST_F(DetectionOnTheBus, ADeviceLeavesItsLineOnlyWhenTheUserAgrees)
{
    port(1).SetDetectedDevices(QStringLiteral("1=$00C8;7=$0120"));
    const std::shared_ptr<TDevice> controller = port(1).Devices().Shared(1);
    QSignalSpy replaced(&Tool, &TDetectionTool::PortDevicesReplaced);
    Questions.Script({dbNo});
    EXPECT_FALSE(Tool.RemoveDevice(controller));
    EXPECT_EQ(port(1).Devices().Count(), 2);
    ASSERT_EQ(Questions.Asked.size(), 1);
    EXPECT_TRUE(Questions.Asked[0].Html.contains(QStringLiteral("address 7"))) << Questions.Asked[0].Html.toStdString();
    Questions.Script({dbYes});
    EXPECT_TRUE(Tool.RemoveDevice(controller));
    ASSERT_EQ(port(1).Devices().Count(), 1);
    EXPECT_EQ(port(1).Devices().Items(0).FAddress, 1);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_TRUE(port(1).DetectedDevices().startsWith(QStringLiteral("1=")))
        << "kept so in main.db: " << port(1).DetectedDevices().toStdString();
}
