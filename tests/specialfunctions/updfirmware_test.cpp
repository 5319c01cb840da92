// The firmware update worker against simulated devices with their bootloaders.
#include "firmwarebus.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "qtapp.h"
#include "core/specialfunctions/firmwarequestions.h"
#include "core/specialfunctions/updfirmwarethr.h"
#include "core/workers/detectdevices.h"
#include "core/workers/runworker.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {
class RecordingQuestions : public TFirmwareQuestions
{
public:
    RecordingQuestions() { InstallFirmwareQuestions(this); }
    ~RecordingQuestions() override { InstallFirmwareQuestions(nullptr); }
    bool AskManualRestart(const QString&) override
    {
        ++RestartQuestions;
        return OnRestartQuestion ? OnRestartQuestion() : false;
    }
    void ShowUploadError(const QString& text) override { Errors << text; }
    std::function<bool()> OnRestartQuestion;
    int RestartQuestions = 0;
    QStringList Errors;
};

class Progress : public TProgressView
{
public:
    Progress() { InstallProgressView(this); }
    ~Progress() override { InstallProgressView(nullptr); }
    QObject* CreateBar(TModbusThr*, QObject* parent, const TProgressAppear&) override
    {
        return parent;
    }
    void SetPosition(QObject*, double percent) override
    {
        Last = percent;
        if (OnPosition)
            OnPosition(percent);
    }
    void SetRect(QObject*, int, int, int, int) override {}
    void RemoveBar(QObject*) override { ++Removed; }
    double Last = 0;
    int Removed = 0;
    std::function<void(double)> OnPosition; // runs on the GUI thread while the worker waits
};

class FirmwareUpdate : public ::testing::Test
{
protected:
    explicit FirmwareUpdate(const std::string& device = Umx200Device(),
                            const std::string& com2Devices = "")
        : Bus(device, com2Devices)
    {
        TestApp();
        for (int com : {1, 2}) {
            TComPortItem& port = com == 1 ? Port : Port2;
            port.Number = com;
            port.SetBaudrate(19200);
            port.Timeout = 200;
        }
    }

    // Identifies a device as the program would have before offering the update.
    TDevice& Identified(TComPortItem& port, quint8 address = 2)
    {
        TMBMasterRTU master;
        EXPECT_EQ(master.OpenPort(Bus.Bus().PortPath(port.Number)), 1);
        master.SetMBSpeedAndFormat(19200, 0);
        master.SetMBTimeout(200);
        TDevice* device = port.Devices().AddInitialized(address, 0x00C8, ProgramCatalogue());
        EXPECT_NE(device, nullptr);
        EXPECT_TRUE(ReadDeviceInfo(master, *device, address));
        return *device;
    }
    TDevice& Identified() { return Identified(Port); }

    // Runs an update for each device at once; their results in the same order.
    std::vector<int> Update(const std::vector<TDevice*>& devices)
    {
        std::vector<int> results(devices.size(), TMBUpdFirmwareThr::Running);
        std::vector<TModbusThr*> workers;
        for (size_t i = 0; i < devices.size(); ++i) {
            auto* worker = new TMBUpdFirmwareThr(devices[i], std::nullopt, &Bar);
            if (ConnectTimeoutMs)
                worker->SetConnectTimeoutMs(ConnectTimeoutMs);
            if (RequestTimeoutMs)
                worker->SetRequestTimeoutMs(RequestTimeoutMs);
            worker->SetOnTerminate([&results, i](TModbusThr* w) {
                results[i] = static_cast<TMBUpdFirmwareThr*>(w)->Result();
            });
            workers.push_back(worker);
        }
        EXPECT_TRUE(RunToEnd(workers, 120000));
        return results;
    }
    int Update(TDevice& device) { return Update(std::vector<TDevice*>{&device}).front(); }

    SimIdent DeviceIdent(int com = 1, size_t index = 0)
    {
        SimIdent id;
        Bus.Device([&](SimDevice& d) { id = d.Ident(); }, com, index);
        return id;
    }
    bool InBootloader(int com = 1, size_t index = 0)
    {
        bool in = false;
        Bus.Device([&](SimDevice& d) { in = d.InBootloader(); }, com, index);
        return in;
    }

    FirmwareBus Bus;
    int ConnectTimeoutMs = 0; // the workers' connect window; 0: the program's
    int RequestTimeoutMs = 0; // how long the workers' requests wait for answers; 0: the program's
    TComPortItem Port, Port2;
    QObject Bar;
    RecordingQuestions Questions;
    Progress Bars;
};

class FirmwareUpdateRefused : public FirmwareUpdate
{
protected:
    FirmwareUpdateRefused()
        : FirmwareUpdate(Umx200Device(R"(, "bootloader": {"refusePages": [5]})"))
    {
    }
};

// A bootloader of version 1: 512 pages, too few for the image, whose info page is page 1019.
class FirmwareUpdateSmallBootloader : public FirmwareUpdate
{
protected:
    FirmwareUpdateSmallBootloader()
        : FirmwareUpdate(R"({"address": 2, "mbid": "0x00C8", "baud": 19200,
                             "ident": {"deviceName": "KVC8", "bootMajor": 1}})")
    {
    }
};

class FirmwareUpdateOtherCodes : public FirmwareUpdate
{
protected:
    FirmwareUpdateOtherCodes()
        : FirmwareUpdate(Umx200Device(R"(, "service": {"restartCode": "0x1234"})"))
    {
    }
};

// A device whose bootloader tells who it is but never connects.
class FirmwareUpdateNoConnection : public FirmwareUpdate
{
protected:
    FirmwareUpdateNoConnection()
        : FirmwareUpdate(Umx200Device(R"(, "bootloader": {"noEcho": true})"))
    {
    }
};

// A device whose identification record names no device.
class FirmwareUpdateNameless : public FirmwareUpdate
{
protected:
    FirmwareUpdateNameless()
        : FirmwareUpdate(R"({"address": 2, "mbid": "0x00C8", "baud": 19200,
                             "ident": {"deviceName": "", "bootloader": "BL2561", "bootMajor": 2}})")
    {
    }
};

// A device whose name selects the image for serial numbers 0010P0000 to 0019P9999, while it has
// serial number 0020P0001.
class FirmwareUpdateOtherSeries : public FirmwareUpdate
{
protected:
    FirmwareUpdateOtherSeries()
        : FirmwareUpdate(R"({"address": 2, "mbid": "0x00C8", "baud": 19200,
                             "ident": {"deviceName": "KV140", "serialHi": "0x0020", "serialLo": "0x0001",
                                       "bootloader": "BL2561", "bootMajor": 2}})")
    {
    }
};

// The same device type on two ports.
class FirmwareUpdateTwoPorts : public FirmwareUpdate
{
protected:
    FirmwareUpdateTwoPorts() : FirmwareUpdate(Umx200Device(), Umx200Device()) {}
};

// The device at address 2 does not take the restart request; another device of its type is at
// address 3 of the same line.
class FirmwareUpdateOtherBootloader : public FirmwareUpdate
{
protected:
    FirmwareUpdateOtherBootloader()
        : FirmwareUpdate(Umx200Device(R"(, "service": {"restartCode": "0x1234"})") + "," +
                         R"({"address": 3, "mbid": "0x00C8", "baud": 19200,
                             "ident": {"deviceName": "KVC8", "serialHi": "0x0098", "serialLo": "0x7654",
                                       "bootloader": "BL2561", "bootMajor": 2}})")
    {
    }
};

// A device that takes a while to restart and does not answer the restart request. The request
// waits 100 ms for its answer, so a repeat would reach the restarting device; its bootloader comes
// after more than one round of connection attempts (about 450 ms).
class FirmwareUpdateSlowRestart : public FirmwareUpdate
{
protected:
    FirmwareUpdateSlowRestart() : FirmwareUpdate(Umx200Device(R"(, "restartMs": 700)"))
    {
        RequestTimeoutMs = 100;
    }
};
} // namespace

TEST_F(FirmwareUpdate, ProgramsTheImageAndTheDeviceRunsIt)
{
    TDevice& device = Identified();
    EXPECT_EQ(device.SoftVer(), QStringLiteral("1.02 (b.3)"));
    ASSERT_EQ(Update(device), 0);
    EXPECT_FALSE(InBootloader());
    const SimIdent id = DeviceIdent();
    EXPECT_EQ(id.SoftMajor, 0x01);
    EXPECT_EQ(id.SoftMinor, 0x10);
    EXPECT_EQ(id.SoftBuild, 7);
    EXPECT_DOUBLE_EQ(Bars.Last, 100);
    EXPECT_EQ(Bars.Removed, 1);
    EXPECT_TRUE(Questions.Errors.isEmpty());
    EXPECT_EQ(Questions.RestartQuestions, 0);
    Bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Bootloader()->WriteBaud(), 38400u) << "a 19200 baud port programs at 38400";
        EXPECT_EQ(d.Bootloader()->PagesWritten(), 25u);
    });
}

TEST_F(FirmwareUpdateRefused, RefusedPageEndsWithItsCodeAndQuitsTheBootloader)
{
    ASSERT_EQ(Update(Identified()), SXL_WRITE_NAK);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(Questions.Errors[0].startsWith(QStringLiteral("Firmware uploading error!")));
    EXPECT_TRUE(Questions.Errors[0].endsWith(QStringLiteral(" Code: 9")));
    EXPECT_FALSE(InBootloader()) << "the quit sequence went out";
    EXPECT_EQ(DeviceIdent().SoftMinor, 0x02);
}

TEST_F(FirmwareUpdateSmallBootloader, ImageLargerThanTheFlashIsRefusedBeforeAnythingIsErased)
{
    TDevice& device = Identified();
    const QString before = device.SoftVer();
    ASSERT_EQ(Update(device), TMBUpdFirmwareThr::ImageTooLarge);
    ASSERT_EQ(Questions.Errors.size(), 1);
    const QString& error = Questions.Errors[0];
    EXPECT_TRUE(error.contains(QStringLiteral("up to page 1019")) &&
                error.contains(QStringLiteral("512 pages")))
        << error.toStdString();
    Bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Bootloader()->PagesErased(), 0u);
        EXPECT_EQ(d.Bootloader()->PagesWritten(), 0u);
    });
    EXPECT_FALSE(InBootloader()) << "the device was sent out of its bootloader";
    // It runs its old firmware and answers on the bus again.
    device.SetReportSlave(nullptr);
    device.SetDevInfo(nullptr);
    device.FDevInfoStatus = device.FReportSlaveStatus = -1;
    TMBMasterRTU master;
    ASSERT_EQ(master.OpenPort(Bus.Bus().PortPath(1)), 1);
    master.SetMBSpeedAndFormat(19200, 0);
    master.SetMBTimeout(200);
    ASSERT_TRUE(ReadDeviceInfo(master, device, 2));
    EXPECT_EQ(device.SoftVer(), before);
}

TEST_F(FirmwareUpdateOtherSeries, ImageForOtherSerialNumbersIsNotWritten)
{
    TDevice& device = Identified();
    const size_t heard = Bus.Bus().Served(1);
    EXPECT_EQ(Update(device), TMBUpdFirmwareThr::SerialOutOfRange);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(
        Questions.Errors[0].contains(QStringLiteral("for serial numbers 0010P0000 to 0019P9999")) &&
        Questions.Errors[0].contains(QStringLiteral("0020P0001")))
        << Questions.Errors[0].toStdString();
    EXPECT_EQ(Bus.Bus().Served(1), heard) << "the device was sent nothing";
    EXPECT_FALSE(InBootloader());
}

TEST_F(FirmwareUpdate, CancelledUploadSaysSoAndQuitsTheBootloader)
{
    TDevice& device = Identified();
    Bars.OnPosition = [](double percent) {
        if (percent >= 10)
            TMBThreads::Instance().TerminateAll();
    };
    EXPECT_EQ(Update(device), TMBUpdFirmwareThr::Cancelled);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(
        Questions.Errors[0].startsWith(QStringLiteral("The firmware update was cancelled after ")))
        << Questions.Errors[0].toStdString();
    EXPECT_FALSE(Questions.Errors[0].contains(QStringLiteral("Code:")));
    EXPECT_FALSE(InBootloader());
    Bus.Device([](SimDevice& d) { EXPECT_GT(d.Bootloader()->PagesErased(), 0u); });
}

TEST_F(FirmwareUpdateOtherCodes, RefusedRestartAsksForAManualOne)
{
    TDevice& device = Identified();
    EXPECT_EQ(Update(device), TMBUpdFirmwareThr::NotStarted) << "the user said no";
    EXPECT_EQ(Questions.RestartQuestions, 1);
    EXPECT_TRUE(Questions.Errors.isEmpty());
    EXPECT_FALSE(InBootloader());

    // The user restarts the device into its bootloader by hand and says yes.
    Questions.OnRestartQuestion = [this] {
        Bus.Device([](SimDevice& d) { d.EnterBootloader(); });
        return true;
    };
    EXPECT_EQ(Update(device), 0);
    EXPECT_EQ(DeviceIdent().SoftMinor, 0x10);
}

TEST_F(FirmwareUpdate, DeviceWithoutImageIsNotTouched)
{
    TDevice& device = Identified();
    device.DevFunctions.clear(); // its type names no loader library
    EXPECT_EQ(Update(device), TMBUpdFirmwareThr::NotStarted);
    EXPECT_EQ(Questions.RestartQuestions, 0);
    EXPECT_TRUE(Questions.Errors.isEmpty());
    EXPECT_FALSE(InBootloader());
}

TEST_F(FirmwareUpdateNameless, DeviceWithoutANameIsNotOfferedTheDefaultImage)
{
    EXPECT_EQ(Update(Identified()), TMBUpdFirmwareThr::NotStarted);
    EXPECT_EQ(Questions.RestartQuestions, 0);
    EXPECT_TRUE(Questions.Errors.isEmpty());
    EXPECT_FALSE(InBootloader());
    EXPECT_EQ(DeviceIdent().SoftMinor, SimIdent().SoftMinor) << "the firmware it runs stays";
}

TEST_F(FirmwareUpdateTwoPorts, SecondUpdateThroughTheLoaderIsRefusedBeforeItSendsAnything)
{
    TDevice& first = Identified(Port);
    TDevice& second = Identified(Port2);
    const size_t heardOnCom2 = Bus.Bus().Served(2);
    // The second update starts while the first one programs its device.
    int secondResult = TMBUpdFirmwareThr::Running;
    bool secondStarted = false;
    Bars.OnPosition = [&](double) {
        if (!std::exchange(secondStarted, true))
            secondResult = Update(second);
    };
    ASSERT_EQ(Update(first), 0);
    Bars.OnPosition = nullptr;
    EXPECT_EQ(secondResult, TMBUpdFirmwareThr::LoaderBusy);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(Questions.Errors[0].startsWith(
        QStringLiteral("Another firmware update is using libbootpack.so")))
        << Questions.Errors[0].toStdString();
    EXPECT_EQ(DeviceIdent(1).SoftMinor, 0x10);
    EXPECT_EQ(DeviceIdent(2).SoftMinor, 0x02);
    EXPECT_FALSE(InBootloader(1));
    EXPECT_FALSE(InBootloader(2));
    EXPECT_EQ(Bus.Bus().Served(2), heardOnCom2) << "nothing was sent to the refused device";

    // The loader is free again afterwards.
    EXPECT_EQ(Update(second), 0);
}

TEST_F(FirmwareUpdateOtherBootloader, OnlyTheRestartedDeviceIsProgrammed)
{
    TDevice& device = Identified();
    // The user says yes, but it is the other device that sits in its bootloader.
    Questions.OnRestartQuestion = [this] {
        Bus.Device([](SimDevice& d) { d.EnterBootloader(); }, 1, 1);
        return true;
    };
    EXPECT_EQ(Update(device), TMBUpdFirmwareThr::OtherDevice);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(Questions.Errors[0].contains(
        QStringLiteral("belongs to another device (KVC8, serial number 0098P7654)")))
        << Questions.Errors[0].toStdString();
    Bus.Device([](SimDevice& d) { EXPECT_EQ(d.Bootloader()->PagesWritten(), 0u); }, 1, 1);
    EXPECT_EQ(DeviceIdent(1, 1).SoftMinor, SimIdent().SoftMinor) << "the firmware it runs stays";
    EXPECT_FALSE(InBootloader(1, 0));
}

TEST_F(FirmwareUpdateSlowRestart, RestartRequestIsSentOnce)
{
    ASSERT_EQ(Update(Identified()), 0);
    unsigned heard = 99;
    Bus.Device([&](SimDevice& d) { heard = d.HeardWhileRestarting(); });
    EXPECT_EQ(heard, 0u) << "the restart request was repeated into the restarting device";
    EXPECT_EQ(DeviceIdent().SoftMinor, 0x10);
}

TEST_F(FirmwareUpdateNoConnection, NothingIsProgrammedWithoutAConnection)
{
    ConnectTimeoutMs = 1000; // a few connection attempts prove it as well as the full window
    // Each attempt got as far as the identifying answer, which the library keeps.
    EXPECT_EQ(Update(Identified()), SXL_NOT_CONNECTED);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(Questions.Errors[0].endsWith(QStringLiteral("Code: 12")));
    Bus.Device([](SimDevice& d) { EXPECT_EQ(d.Bootloader()->PagesWritten(), 0u); });
}
