// The firmware update worker against simulated devices with their bootloaders.
#include "firmwarebus.h"
#include "model/device.h"
#include "qtapp.h"
#include "specialfunctions/firmwarequestions.h"
#include "specialfunctions/updfirmwarethr.h"
#include "workers/detectdevices.h"
#include "workers/runworker.h"

#include <gtest/gtest.h>

#include <functional>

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
    QObject* CreateBar(TModbusThr*, QObject* parent, const TProgressAppear&) override { return parent; }
    void SetPosition(QObject*, double percent) override { Last = percent; }
    void SetRect(QObject*, int, int, int, int) override {}
    void RemoveBar(QObject*) override { ++Removed; }
    double Last = 0;
    int Removed = 0;
};

class FirmwareUpdate : public ::testing::Test
{
protected:
    explicit FirmwareUpdate(const std::string& device = Umx200Device()) : Bus(device)
    {
        TestApp();
        Port.Number = 1;
        Port.SetBaudrate(19200);
        Port.Timeout = 200;
    }

    // Identifies the device at address 2 as the program would have before offering the update.
    TDevice& Identified()
    {
        TMBMasterRTU master;
        EXPECT_EQ(master.OpenPort(Bus.Bus().PortPath(1)), 1);
        master.SetMBSpeedAndFormat(19200, 0);
        master.SetMBTimeout(200);
        TDevice* device = Port.Devices().AddInitialized(2, 0x00C8);
        EXPECT_NE(device, nullptr);
        EXPECT_TRUE(ReadDeviceInfo(master, *device, 2));
        return *device;
    }

    int Update(TDevice& device)
    {
        auto* worker = new TMBUpdFirmwareThr(&device, std::nullopt, &Bar);
        int result = TMBUpdFirmwareThr::Running;
        worker->SetOnTerminate([&result](TModbusThr* w) { result = static_cast<TMBUpdFirmwareThr*>(w)->Result(); });
        EXPECT_TRUE(RunToEnd(worker, 120000));
        return result;
    }

    SimIdent DeviceIdent()
    {
        SimIdent id;
        Bus.Device([&](SimDevice& d) { id = d.Ident(); });
        return id;
    }
    bool InBootloader()
    {
        bool in = false;
        Bus.Device([&](SimDevice& d) { in = d.InBootloader(); });
        return in;
    }

    FirmwareBus Bus;
    TComPortItem Port;
    QObject Bar;
    RecordingQuestions Questions;
    Progress Bars;
};

class FirmwareUpdateRefused : public FirmwareUpdate
{
protected:
    FirmwareUpdateRefused() : FirmwareUpdate(Umx200Device(R"(, "bootloader": {"refusePages": [5]})")) {}
};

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
    FirmwareUpdateOtherCodes() : FirmwareUpdate(Umx200Device(R"(, "service": {"restartCode": "0x1234"})")) {}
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

TEST_F(FirmwareUpdateSmallBootloader, DeviceWithFewerPagesEndsWithCode6)
{
    ASSERT_EQ(Update(Identified()), SXL_PAGE_RANGE);
    ASSERT_EQ(Questions.Errors.size(), 1);
    EXPECT_TRUE(Questions.Errors[0].endsWith(QStringLiteral("Code: 6")));
    EXPECT_FALSE(InBootloader());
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
