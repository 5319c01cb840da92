// The workers on the simulated bus: detection, reading, writing, the logic test and commands.
#include "core/app/appsettings.h"
#include "core/catalogue/usercatalogue.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "qtapp.h"
#include "recordinglog.h"
#include "simline.h"
#include "core/workers/detectdevices.h"
#include "core/workers/devicethr.h"
#include "core/workers/runworker.h"
#include "core/workers/workerresults.h"

#include "core/model/convert.h"
#include "core/modbus/buscapture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {
// Returns the simulator's scenario as JSON with one port, COM 1. devices is the inside of the
// device array. portOptions and rootOptions are pasted in as they stand in front of another key,
// so a non-empty one must end with a comma, as "wireTime": true, does below.
std::string scenario(const char* devices, const char* portOptions = "", const std::string& rootOptions = {})
{
    const QString types =
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db"));
    return std::string(R"({"typesDb": ")") + types.toStdString() + R"(", )" + rootOptions +
           R"("ports": [{"com": 1, )" + portOptions + R"("devices": [)" + devices + "]}]}";
}

// Records the progress of every bar.
class RecordingProgress : public TProgressView
{
public:
    // The view installs itself for as long as it lives, so a test declares it before its worker
    // runs and keeps it until the worker has ended. The destructor takes it out again, otherwise
    // the installed pointer would outlive the object.
    RecordingProgress() { InstallProgressView(this); }
    ~RecordingProgress() override { InstallProgressView(nullptr); }
    // One object stands for every bar: the positions of all bars land in one list in the order
    // they were reported, and Removed counts the removals of all of them together.
    QObject* CreateBar(TModbusThr*, QObject*, const TProgressAppear&) override { return this; }
    void SetPosition(QObject*, double percent) override { Positions.push_back(percent); }
    void SetRect(QObject*, int, int, int, int) override {}
    void RemoveBar(QObject*) override { ++Removed; }
    std::vector<double> Positions;
    int Removed = 0;
};

// Base of the fixtures: a simulated line, a log, settings and a port item that match each other.
// Tests put devices into the port's list, run workers over the bus and compare three views
// afterwards: the register objects, the simulated device and the log texts.
class WorkersOnTheBus : public ::testing::Test
{
protected:
    // The order of the devices matters: simRegister and WithDevice take the index in this list, so
    // by default 0 is the device at address 2 and 1 is the one at 255.
    explicit WorkersOnTheBus(const char* devices = R"({"address": 2, "mbid": "0x00C8"},
                                                      {"address": 255, "mbid": "0x0120"})",
                             const char* portOptions = "", const std::string& rootOptions = {})
        : Line(scenario(devices, portOptions, rootOptions).c_str())
    {
        TestApp();
        EXPECT_TRUE(Line.AddProgramFiles());
        Settings = std::make_unique<TAppSettings>(ProgramCatalogue());
        SetAppSettings(Settings.get());
        // A scan asks 254 and 255 besides this range, so 1 to 3 makes five addresses and progress
        // steps of 20 percent. A test that changes the range must do so before it starts its
        // worker.
        Settings->DetectAddrFrom = 1;
        Settings->DetectAddrTo = 3;
        Port.Number = 1;
        Port.Timeout = 100;
        Port.RepeatCount = 1;
    }
    // The body of the destructor runs before the members are destroyed, so the application's
    // settings pointer is cleared while Settings still exists and never points at a deleted
    // object.
    ~WorkersOnTheBus() override { SetAppSettings(nullptr); }

    // Puts a device into the port's list, which need not match the bus: tests add addresses 9, 10
    // and 100, where no simulated device answers, to stand for silent or formerly known devices.
    TDevice& device(int address, quint16 mbid)
    {
        TDevice* d = Port.Devices().AddInitialized(address, mbid, ProgramCatalogue());
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Reads what the simulated device really holds, past the worker and its register objects. The
    // device is chosen by its index in the scenario, not by address, so the lookup still works
    // after a test has moved it to another address.
    quint16 simRegister(size_t index, quint16 address)
    {
        // 0xDEAD comes back both when the device lacks the register and when the callback does not
        // run, so a comparison with an expected value fails instead of passing by accident on 0.
        quint16 value = 0xDEAD;
        Line.Bus().WithDevice(1, index,
                              [&](SimDevice& d) { value = d.Register(address).value_or(0xDEAD); });
        return value;
    }
    // Runs a device worker to its end and hands its result over to the device and the port. The
    // worker is gone afterwards, so a test that needs the worker's own requests sets its own
    // handler and calls RunToEnd itself. The ASSERT leaves only this function, not the test that
    // called it.
    void run(TMBDeviceThr* worker, const TBaudrateQuestion& ask = {})
    {
        // The question is captured by value, because the handler is kept in the worker and called
        // later, at its end. The cast relies on run taking nothing but a TMBDeviceThr.
        worker->SetOnTerminate(
            [ask](TModbusThr* w) { TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), ask); });
        ASSERT_TRUE(RunToEnd(worker, 60000));
    }
    // Readdressing that rests only briefly between its looks at address 255.
    TMBDetectDevicesThr* readdressing()
    {
        // In this mode the worker goes on until Terminate is called, so each test that uses it
        // needs a condition that stops it, here a timer that polls the count or the log.
        auto* worker = new TMBDetectDevicesThr(&Port, nullptr, dmReaddress);
        worker->SetReaddressPauseMs(20);
        return worker;
    }
    // Returns the descriptions in the order they were logged, which lets a test compare positions
    // to prove that one event came before another.
    QStringList logTexts() const
    {
        QStringList texts;
        for (const auto& e : Log.Entries)
            texts << e.Description;
        return texts;
    }

    // Members are destroyed in reverse order: the port item goes first and the simulated line
    // last, so the line is there for the whole life of the port.
    SimLine Line;
    RecordingLog Log;
    std::unique_ptr<TAppSettings> Settings;
    TComPortItem Port{&ProgramCatalogue()};
};

// A meter whose pulse counter (a 48-bit register at 40h) holds 5.
class CounterOnTheBus : public WorkersOnTheBus
{
protected:
    // The three words run from high to low: 0 * 65536 * 65536 + 0 * 65536 + 5 = 5. Reading them in
    // the opposite order would give a far larger number.
    CounterOnTheBus()
        : WorkersOnTheBus(R"({"address": 2, "mbid": "0x00C8", "registers": {"0x40": [0, 0, 5]}})")
    {
    }
};

// At 115200 with the line's time on the wire: a meter that answers at once, one that takes 80 ms.
class PromptAndSlowOnTheBus : public WorkersOnTheBus
{
protected:
    PromptAndSlowOnTheBus()
        : WorkersOnTheBus(R"({"address": 2, "mbid": "0x00C8", "baud": 115200},
                             {"address": 3, "mbid": "0x00C8", "baud": 115200,
                              "faults": {"delayMs": 80}})",
                          R"("wireTime": true, )")
    {
        // The port has to use the devices' own rate of 115200. The timeout of 300 leaves room for
        // the answer after 80 ms, so only the quick scan can miss the device at 3.
        Port.SetBaudrate(115200);
        Port.Timeout = 300;
        Settings->QuickDevicesDetection = true;
        Settings->QDDTimeout = TAppSettings::QDDTimeoutAuto;
    }
    // Can be called more than once in a test: each call makes a new worker on the same port, and
    // the port's list is updated from its result.
    void scan()
    {
        auto* worker = new TMBDetectDevicesThr(&Port, nullptr, dmScanAll);
        worker->SetOnTerminate(
            [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
        ASSERT_TRUE(RunToEnd(worker, 60000));
    }
};

// Beside our meter at 2, two devices of another maker, made from the user's type "IO": one
// names itself (at 3), one does not (at 1).
class OtherMakersOnTheBus : public WorkersOnTheBus
{
protected:
    OtherMakersOnTheBus()
        : WorkersOnTheBus(R"({"address": 2, "mbid": "0x00C8"}, {"address": 3, "type": "IO"},
                             {"address": 1, "type": "IO", "deviceId": {}})",
                          "", R"("userTypesDb": ")" + userTypes().toStdString() + R"(", )")
    {
    }
    // Static because it is called while the base class is still being constructed, when no member
    // may be used yet.
    static QString userTypes()
    {
        // The folder is static and lives until the program ends, so the tests of this fixture
        // share one catalogue file. The first call imports the type; later calls find the file and
        // return its path without a second import.
        static QTemporaryDir folder;
        const QString db = folder.filePath(QStringLiteral("usertypes.db"));
        if (!QFile::exists(db))
            TUserCatalogue(db, QString()).Import("address,kind,name,format\r\n0,coil,Relay,bit\r\n",
                                                 QStringLiteral("IO"), false);
        return db;
    }
};

// The index in the scenario is also the order of connection: 0 starts at 255, while 1 and 2 wait
// at 201 and 202, outside the range of 10 to 11 that the test sets.
class ReaddressingOnTheBus : public WorkersOnTheBus
{
protected:
    ReaddressingOnTheBus()
        // The technician connects one device after the other: the later ones wait at
        // addresses nobody asks, and are moved to 255 when their turn comes.
        : WorkersOnTheBus(R"({"address": 255, "mbid": "0x0301"}, {"address": 201, "mbid": "0x0301"},
                             {"address": 202, "mbid": "0x0301"})")
    {
    }
};
} // namespace

// Registration happens in the constructor, not at start: the port counts as busy from the moment a
// worker exists, and becomes free only when that worker has gone.
TEST_F(WorkersOnTheBus, RegistryFindsAWorkerFromCreationUntilItHasGone)
{
    TDevice& d = device(2, 0x00C8);
    auto* worker = new TMBDeviceThr(&d, doReadInfo, std::nullopt, nullptr);
    // The name carries the port and the device address: C1 is COM1 and DA2 is address 2. A
    // detection worker has no single device, so its name ends after the port.
    EXPECT_EQ(worker->ThreadName(), QStringLiteral("TMBDeviceThr_C1_DA2"));
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), worker);
    // The typed lookup also checks the class: port 1 has a worker, but it is not a detection
    // worker, so the result is null.
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber<TMBDetectDevicesThr>(1), nullptr);
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(2), nullptr);
    EXPECT_FALSE(TMBThreads::Instance().WaitForCom(1, 100, false)); // not started: still busy
    run(worker);
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
    EXPECT_TRUE(TMBThreads::Instance().WaitForCom(1, 100, false));
    EXPECT_EQ(d.FReportSlaveStatus, mbsDone);
    EXPECT_EQ(d.SerialNumber(), QStringLiteral("0012P3456"));
}

TEST_F(WorkersOnTheBus, ScanFindsTheDevicesInOrderAndHandsThemOver)
{
    RecordingProgress progress;
    QObject barParent;
    auto* worker = new TMBDetectDevicesThr(&Port, &barParent, dmScanAll);
    EXPECT_EQ(worker->ThreadName(), QStringLiteral("TMBDetectDevicesThr_C1"));
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    ASSERT_TRUE(RunToEnd(worker, 60000));
    // 254, 255, 1, 2, 3
    EXPECT_EQ(progress.Positions, (std::vector<double>{20, 40, 60, 80, 100}));
    EXPECT_GE(progress.Removed, 1);
    // The list is sorted by address and not by the order of finding, so 2 comes before 255
    // although 255 was asked first. This has to be an ASSERT, because Items(0) below needs an
    // entry to exist.
    ASSERT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8;255=$0120"));
    EXPECT_TRUE(Port.WasFullDevicesDetection);
    const TDevice& meter = Port.Devices().Items(0);
    EXPECT_EQ(meter.Name(), QStringLiteral("UMX-200"));
    EXPECT_TRUE(meter.CheckRegs.Tested);
    EXPECT_EQ(simRegister(1, 32), 255); // found at 255 in a scan: nothing written
    const QStringList log = logTexts();
    EXPECT_EQ(log.first(), QStringLiteral("Port COM1 opened successfully"));
    // 255 is probed before the range.
    const qsizetype at255 =
        log.indexOf(QStringLiteral("Device TRC-20 was found at address 255 on COM1 port"));
    const qsizetype at2 =
        log.indexOf(QStringLiteral("Device UMX-200 was found at address 2 on COM1 port"));
    // indexOf gives -1 for a missing text. Without this check a missing entry for 255 would let
    // the comparison below pass for any found entry at 2; a missing entry at 2 fails the
    // comparison by itself.
    ASSERT_GE(at255, 0);
    EXPECT_GT(at2, at255);
}

// A scan hears another maker's device where our line registers are missing: it is asked to name
// itself, and the event log says what answers there; one that does not name itself is an
// answer the scan cannot place, as before.
TEST_F(OtherMakersOnTheBus, AScanNamesAnotherMakersDeviceItHears)
{
    auto* worker = new TMBDetectDevicesThr(&Port, nullptr, dmScanAll);
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    ASSERT_TRUE(RunToEnd(worker, 60000));
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8")) << "a device of ours only";
    const QStringList log = logTexts();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Another maker's device answers at address 3 on COM1 port: Quillon devsim IO 1.0; add it "
        "with its register map")))
        << log.join(QLatin1Char('\n')).toStdString();
    // Exactly one entry: the answer at address 1 that names nobody is reported once as an error,
    // and no device is added for it.
    EXPECT_EQ(log.filter(QStringLiteral("Error while device detection at address 1 on COM1")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
    // The two filters combine, so this looks for entries that mention both address 3 and an error.
    // A device that has named itself must not be logged as a failure as well.
    EXPECT_TRUE(log.filter(QStringLiteral("at address 3")).filter(QStringLiteral("Error")).isEmpty());
}

// With only 10 and 11 to give away, the first device goes from 255 to 10, the second to 11, and
// the third finds no free address. It is still counted and listed, at 255.
TEST_F(ReaddressingOnTheBus, DevicesAt255TakeTheNextAddressesUntilTheRangeEnds)
{
    Settings->DetectAddrFrom = 10;
    Settings->DetectAddrTo = 11;
    auto* worker = readdressing();
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    // Runs until stopped: connect the next device once the last one was found, and stop once
    // the third was taken at 255.
    // The count on the port's row follows the readdressing.
    std::set<int> told;
    QTimer poll;
    // The timer serves as the context object, so the lambda runs in the test's thread while
    // RunToEnd handles events, and told is not touched from the worker's side. The set drops
    // repeated reports of the same count.
    QObject::connect(worker, &TMBDetectDevicesThr::Scanned, &poll,
                     [&](int found, double) { told.insert(found); });
    // Starts at 1 because device 0 is at 255 from the beginning. A count equal to connected means
    // that the last connected device has been dealt with: at 1 found, device 1 moves to 255 and
    // connected becomes 2; at 2 found, device 2 follows; at 3 found the worker is stopped. Raising
    // connected at once keeps the next tick from connecting another device on the same count.
    size_t connected = 1;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int found = worker->FoundCount();
        if (found == 3)
            worker->Terminate();
        else if (size_t(found) == connected && connected < 3)
            Line.Bus().WithDevice(1, connected++, [](SimDevice& d) { d.SetAddress(255); });
    });
    poll.start(20);
    ASSERT_TRUE(RunToEnd(worker, 20000)) << logTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("10=$0301;11=$0301;255=$0301"));
    const QStringList log = logTexts();
    EXPECT_TRUE(log.contains(QStringLiteral("Device was readdress from 255 to 10 on COM1 port")));
    EXPECT_TRUE(log.contains(QStringLiteral("Device was readdress from 255 to 11 on COM1 port")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("There are no free addresses to readdress the device 255 on COM1 port")));
    EXPECT_EQ(simRegister(0, 32), 10);
    EXPECT_EQ(simRegister(1, 32), 11);
    EXPECT_EQ(told, (std::set<int>{1, 2, 3}));
}

// A merged read fails as a whole when one register in it is missing. The worker then asks the
// registers singly, so the neighbours still get their values and only the missing one keeps the
// exception.
TEST_F(WorkersOnTheBus, ReadAllMergesAndFallsBackOneByOne)
{
    TDevice& d = device(2, 0x00C8);
    // A register the device does not have, right after three it has: the merged read fails.
    TRegister& missing = d.Regs().Add();
    missing.RegTypeID = 9999;
    missing.RegNo = 0x04;
    missing.RegCount = 1;
    missing.RWAccessMask = 0;
    missing.RegFormat = rfUnsigned16;
    missing.UpdPriority = 80;
    // The priority was set after the register had been added, so the list is sorted again before
    // the worker builds its reads from it. The reference to the register stays in use after the
    // sort.
    d.Regs().SortByUpdPriorityDesc();
    run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr));
    EXPECT_TRUE(d.FWasRead);
    TRegister& baud = *d.Regs().FindRegisterByRegNo(34, 0);
    EXPECT_EQ(baud.LastOpStatus, mbsDone);
    // The device holds the code 6 in register 34, which the format shows as 9600 bit/sec.; the
    // code 8 stands for 19200.
    EXPECT_EQ(baud.RawToStr(baud.DeviceRawValue(), true), QStringLiteral("9600 bit/sec."));
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(32, 0)->DeviceRawValue().ToInt64(), 2);
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(3, 0)->LastOpStatus, mbsDone);
    EXPECT_EQ(missing.LastOpStatus, mbsException);
    EXPECT_EQ(missing.LastOpException, 2);
    // An empty value is passed on purpose: with a failed status the text comes from the exception
    // code, not from the value.
    EXPECT_EQ(missing.RawToStr(TRawValue(), true), QStringLiteral("[Exception: 02h]"));
    const QStringList log = logTexts();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Reading registers of the device at address 2 has been started")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Error while reading register 04h of the device at address 2 "
                                    "([09h] Modbus exception: 02h - Illegal register address)")))
        << log.join(QLatin1Char('\n')).toStdString();
    // One entry and no more: the failure of the merged read is not logged for the registers that
    // succeed when asked singly.
    EXPECT_EQ(log.filter(QStringLiteral("Error while reading")).size(), 1);
}

TEST_F(WorkersOnTheBus, AddressWriteGoesToAFreeAddressOnly)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& address = *d.Regs().FindRegisterByRegNo(32, 0);
    // A device value of 2 beside a current value of 255 makes the register a changed one, and
    // SetRegsToRaw needs such an edit to build a write request from.
    address.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    address.SetCurrentRawValue(
        TRawValue::Make(TRawKind::Unsigned16, 255)); // the controller's address
    run(new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr) /* requests built below */);
    // The worker above had no requests: build them as the workspace does.
    auto* taken = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
    taken->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    run(taken);
    // The refusal comes from the program and not from the device: the worker sees that 255 is in
    // use and does not write, so the simulated register stays at 2. The log shows this status as
    // 100h, outside the one-byte range of Modbus exception codes.
    EXPECT_EQ(address.LastOpStatus, mbsAddressTaken);
    EXPECT_EQ(simRegister(0, 32), 2);
    EXPECT_EQ(d.FAddress, 2);
    EXPECT_TRUE(
        logTexts().contains(QStringLiteral("Error while writing register 20h of the device at "
                                           "address 2 ([100h] Conflict with other device)")));

    address.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 7));
    auto* free = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
    free->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    run(free);
    EXPECT_EQ(address.LastOpStatus, mbsDone);
    EXPECT_EQ(simRegister(0, 32), 7);
    // After a successful address write the device object and the port's list must both follow to
    // 7, otherwise later requests would still go to 2, where nobody answers.
    EXPECT_EQ(d.FAddress, 7);
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("7=$00C8"));
}

// A refused value survives exactly one read, so that the user still sees the edit beside its
// error. The next read replaces it with the device's value, and so does the first read if the edit
// was undone before it.
TEST_F(WorkersOnTheBus, ARefusedValueStaysAnEditThroughTheReadThatFollowsOnly)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& address = *d.Regs().FindRegisterByRegNo(32, 0);
    const auto u16 = [](quint16 v) { return TRawValue::Make(TRawKind::Unsigned16, v); };
    const auto writeAddress = [&](quint16 value) {
        address.SetCurrentRawValue(u16(value));
        auto* worker = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
        worker->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
        run(worker);
    };
    const auto read = [&] { run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr)); };
    address.SetDeviceRawValue(u16(2));

    writeAddress(255); // the controller's: refused
    read();
    EXPECT_TRUE(address.Changed());
    EXPECT_EQ(address.CurrentRawValue().ToInt64(), 255);
    // The read did fetch the device's value of 2; only the edit and the status of the refused
    // write were left in place beside it.
    EXPECT_EQ(address.DeviceRawValue().ToInt64(), 2);
    EXPECT_EQ(address.LastOpStatus, mbsAddressTaken);
    read(); // a later read shows the device's value
    EXPECT_FALSE(address.Changed());
    EXPECT_EQ(address.LastOpStatus, mbsDone);

    writeAddress(255);
    address.RevertChanged(); // undone before the read
    read();
    EXPECT_FALSE(address.Changed());
    EXPECT_EQ(address.LastOpStatus, mbsDone);
}

TEST_F(WorkersOnTheBus, BaudRateWriteIsConfirmedAtTheNewSpeed)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& baud = *d.Regs().FindRegisterByRegNo(34, 0);
    baud.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 6));
    baud.SetCurrentRawValue(baud.StrToRaw(QStringLiteral("19200 bit/sec.")));
    auto* worker = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
    worker->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    quint32 asked = 0;
    // The question is asked with the new rate in bits per second, not with the register's code.
    // Answering true moves the port to 19200 too, so that port and device keep the same speed.
    run(worker, [&](quint32 rate) {
        asked = rate;
        return true;
    });
    EXPECT_EQ(baud.LastOpStatus, mbsDone);
    EXPECT_EQ(asked, 19200u);
    EXPECT_EQ(Port.Baudrate(), 19200u);
    EXPECT_EQ(simRegister(0, 34), 8);
}

TEST_F(WorkersOnTheBus, LogicTestRestoresTheOldValue)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& input = *d.Regs().FindRegisterByRegNo(0x10, 0);
    // The old value is taken from the simulated device itself, so the comparison at the end proves
    // that the worker wrote back what was really there.
    const quint16 before = simRegister(0, 0x10);
    input.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, before));
    input.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    auto* worker = new TMBDeviceThr(&d, doLogicTest, std::nullopt, nullptr);
    // Fills RegsToUpdateRaw with the registers that are to be read while the input holds its test
    // value. It must be called before the worker starts.
    worker->PrepareLogicTest(input.RegTypeID);
    ASSERT_EQ(worker->RegsToUpdateRaw.size(), 2u); // 0x01 and 0x03
    const size_t servedBefore = Line.Bus().Served(1);
    run(worker);
    EXPECT_EQ(simRegister(0, 0x10), before);
    EXPECT_GE(Line.Bus().Served(1) - servedBefore, 4u); // read, write, reads, write back
    EXPECT_EQ(input.CurrentRawValue().ToInt64(), 2);    // the new value stays as a change
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(0x03, 0)->LastOpStatus, mbsDone);
}

// The input is read before it is written, since the old value is needed to restore it. When that
// read gets no answer the worker stops there: no write is tried, and the status of -1 says that
// none was done.
TEST_F(WorkersOnTheBus, LogicTestOnASilentDeviceWritesNothing)
{
    TDevice& d = device(9, 0x00C8); // nobody answers at 9
    TRegister& input = *d.Regs().FindRegisterByRegNo(0x10, 0);
    input.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    auto* worker = new TMBDeviceThr(&d, doLogicTest, std::nullopt, nullptr);
    worker->PrepareLogicTest(input.RegTypeID);
    run(worker);
    EXPECT_EQ(input.LastOpStatus, -1);
    EXPECT_EQ(logTexts().filter(QStringLiteral("Error while writing")).size(), 0);
}

// A command runs only if the commands it names as prerequisites have succeeded. Command 1 fails
// with an exception, so 2, which names 1, is not sent and keeps -1, while 3 names none and is
// carried out despite the earlier failure.
TEST_F(WorkersOnTheBus, CommandsWaitForTheirPrerequisites)
{
    TDevice& d = device(2, 0x00C8);
    auto* worker = new TMBDeviceThr(&d, doDoCommands, std::nullopt, nullptr);
    worker->RawAsks = {MakeRawAsk(1, 0x7000, atWrite, {}, {1}, false, 1, 0),  // no such register
                       MakeRawAsk(2, 0x0015, atWrite, {1}, {3}, false, 1, 0), // only after 1
                       MakeRawAsk(3, 0x0015, atRead, {}, {}, false, 1, 0)};
    TRawAsks results;
    // The requests are copied in the handler, the last moment at which the worker can be used; it
    // no longer exists once RunToEnd has returned.
    worker->SetOnTerminate(
        [&](TModbusThr* w) { results = static_cast<TMBDeviceThr*>(w)->RawAsks; });
    ASSERT_TRUE(RunToEnd(worker, 60000));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Status, mbsException);
    EXPECT_EQ(results[1].Status, -1);
    EXPECT_EQ(results[2].Status, mbsDone);
    const QStringList log = logTexts();
    // A status of -1 printed as an unsigned 32-bit number is FFFFFFFFh, and it has no text of its
    // own, hence Unknown.
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Error while perform the command #2 of the device at address 2 ([FFFFFFFFh] Unknown)")))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Sending a special command of the device at address 2 has been done")));
}

namespace {
class OlderFirmwareOnTheBus : public WorkersOnTheBus
{
protected:
    // Firmware 1.03 (build 0): registers from 1.05 on are missing; a refused readdress at 255.
    OlderFirmwareOnTheBus()
        : WorkersOnTheBus(
              R"({"address": 2, "mbid": "0x00C8", "ident": {"softMajor": 1, "softMinor": "0x03", "softBuild": 0}},
                             {"address": 255, "mbid": "0x0301", "readOnly": [32], "refuseReadOnlyWrites": true})")
    {
    }
};
} // namespace

TEST_F(OlderFirmwareOnTheBus, IdentificationMarksRegistersTheDeviceLacks)
{
    TDevice& d = device(2, 0x00C8);
    // Each entry pairs a register to probe with the types that depend on it. Register 7000h
    // answers with exception 2, so the type at 40h is marked as missing; register 0001h answers,
    // so the type at 44h stays.
    d.CheckRegs.List = {
        {0x7000, {d.Regs().FindRegisterByRegNo(0x40, 0)->RegTypeID}},  // answered with exception 2
        {0x0001, {d.Regs().FindRegisterByRegNo(0x44, 0)->RegTypeID}}}; // answered
    run(new TMBDeviceThr(&d, doReadInfo, std::nullopt, nullptr));
    EXPECT_DOUBLE_EQ(d.SoftVerNum(), 1.03);
    // The firmware version decides here without any probe: 1.03 is below 1.05, so register 15h
    // does not exist, and it is above 1.02, so register 36 does.
    EXPECT_FALSE(d.Regs().FindRegisterByRegNo(0x15, 0)->Exists); // from firmware 1.05
    EXPECT_TRUE(d.Regs().FindRegisterByRegNo(36, 0)->Exists);    // from firmware 1.02
    EXPECT_FALSE(d.Regs().FindRegisterByRegNo(0x40, 0)->Exists);
    EXPECT_TRUE(d.Regs().FindRegisterByRegNo(0x44, 0)->Exists);
    EXPECT_TRUE(d.CheckRegs.Tested);
}

TEST_F(OlderFirmwareOnTheBus, RefusedReaddressLogsAndAddsNoDevice)
{
    Settings->DetectAddrFrom = 10;
    Settings->DetectAddrTo = 11;
    auto* worker = readdressing();
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The log gives the signal to stop, because a refused device is not added and the count of
        // found devices cannot be used.
        if (!logTexts().filter(QStringLiteral("can not be readdress")).isEmpty())
            worker->Terminate();
    });
    poll.start(20);
    ASSERT_TRUE(RunToEnd(worker, 20000));
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Device can not be readdress from 255 to 10 on COM1 port (Modbus exception: "
                       "08h - No write permission - see \"mbAc\" register)")))
        << logTexts().join(QLatin1Char('\n')).toStdString();
    // Unlike a device for which no address was free, one that refuses its new address is not
    // listed at 255 either.
    EXPECT_EQ(Port.DetectedDevices(), QString());
}

// A stopped scan must not drop devices it had no chance to ask: 100 stays in the list beside the
// two that were found, and the detection is not marked as a full one.
TEST_F(WorkersOnTheBus, StoppedScanHandsOverWhatItFound)
{
    device(100, 0x00C8); // found earlier, beyond where the scan stops
    // The range is long so that the stop comes in time: after 255 and 2 are found, the 97 silent
    // addresses from 3 to 99 at 50 ms each take nearly five seconds, while the timer looks every
    // 10 ms.
    Settings->DetectAddrTo = 253;
    Settings->QuickDevicesDetection = true;
    Settings->QDDTimeout = 50;
    auto* worker = new TMBDetectDevicesThr(&Port, nullptr, dmScanAll);
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (worker->FoundCount() == 2)
            worker->Terminate();
    });
    poll.start(10);
    ASSERT_TRUE(RunToEnd(worker, 60000));
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8;100=$00C8;255=$0120"));
    EXPECT_FALSE(Port.WasFullDevicesDetection);
}

TEST_F(PromptAndSlowOnTheBus, TheAutomaticWaitFitsTheLineAndLeavesSlowDevicesToTheNormalScan)
{
    TBusCapture& capture = TBusCapture::Instance();
    capture.SetEnabled(true);
    // The capture is shared by the whole program and may hold earlier frames. The sequence number
    // taken here limits Since to the frames of this scan.
    const quint64 before = capture.LastSeq();
    scan();
    capture.SetEnabled(false);
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8"));
    // 15 bytes at 115200 8N1 round up to 2 ms, and the allowance of 30 ms: far below the fixed
    // wait of 250 ms the setting has by default.
    int timeouts = 0;
    for (const TBusFrame& f : capture.Since(before).Frames)
        if (f.Outcome == TFrameOutcome::Timeout) {
            ++timeouts;
            // 15 bytes of 10 bits are 150 bits, which take 1.3 ms at 115200 and count as 2 ms.
            // With the allowance of 30 ms the wait is at least 32 ms, or 32000 in microseconds.
            EXPECT_GE(f.WaitUs, 32000);
            EXPECT_LT(f.WaitUs, 250000);
        }
    EXPECT_GE(timeouts, 3); // 254, 255 and 1 at least

    // The same port is scanned again with its normal timeout of 300, long enough for the answer
    // after 80 ms, so the device at 3 now joins the list.
    Settings->QuickDevicesDetection = false;
    scan();
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8;3=$00C8"));
}

TEST_F(WorkersOnTheBus, AFullReadAsksEveryRegisterOnceWithTheLineRegistersInsideABlock)
{
    TDevice& d = device(2, 0x00C8);
    // Identification runs before the capture is switched on, so its own reads do not count as
    // second requests for the same registers.
    run(new TMBDeviceThr(&d, doReadInfo, std::nullopt, nullptr));
    TBusCapture& capture = TBusCapture::Instance();
    capture.SetEnabled(true);
    const quint64 before = capture.LastSeq();
    run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr));
    capture.SetEnabled(false);
    std::map<int, int> asked; // register -> how often a request covered it
    for (const TBusFrame& f : capture.Since(before).Frames)
        if (f.IsRequest() && f.Bytes.size() == 8 && f.Bytes[1] == 3) {
            // Both numbers have the high byte first, and the casts keep bytes from 80h up from
            // turning negative. For example, 00 20 00 05 gives start 32 and count 5, which covers
            // registers 32 to 36.
            const int start = quint8(f.Bytes[2]) << 8 | quint8(f.Bytes[3]);
            const int count = quint8(f.Bytes[4]) << 8 | quint8(f.Bytes[5]);
            for (int r = start; r < start + count; ++r)
                ++asked[r];
        }
    for (const auto& [reg, times] : asked)
        EXPECT_EQ(times, 1) << "register " << reg;
    // Two bit fields share register 14h, yet one request must serve both; a request for each field
    // would make the count above 2.
    EXPECT_EQ(asked.count(0x14), 1u); // its two bit fields
    EXPECT_EQ(asked.count(0x22), 1u);
    // Both bit fields of 0014h and the line's registers got their values from the blocks.
    for (int i = 0; i < d.Regs().Count(); ++i) {
        const TRegister& r = d.Regs().Items(i);
        if (r.RegNo == 0x14 || (r.RegNo >= 0x20 && r.RegNo <= 0x24))
            EXPECT_EQ(r.LastOpStatus, mbsDone) << r.Name.toStdString();
    }
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(32, 0)->DeviceRawValue().ToInt64(), 2);
}

class ReaddressingBesideOthers : public WorkersOnTheBus
{
protected:
    // A new device at 255, and one at 11 that the port's list does not know.
    ReaddressingBesideOthers()
        : WorkersOnTheBus(R"({"address": 255, "mbid": "0x0301"}, {"address": 11, "mbid": "0x0301"})")
    {
    }
};

// Each address is ruled out in its own way: 10 is in the port's list although nobody answers
// there, and 11 is not in the list but answers on the bus. So the new device gets 12.
TEST_F(ReaddressingBesideOthers, AnAddressInUseIsNeverHandedOut)
{
    device(10, 0x0301); // known from an earlier detection, switched off now
    Settings->DetectAddrFrom = 10;
    Settings->DetectAddrTo = 12;
    auto* worker = readdressing();
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (worker->FoundCount() == 1)
            worker->Terminate();
    });
    poll.start(20);
    ASSERT_TRUE(RunToEnd(worker, 20000)) << logTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(simRegister(0, 32), 12);
    EXPECT_EQ(simRegister(1, 32), 11);
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Address 11 on COM1 port is used by another device and is skipped")));
    // The run adds to what the port knew.
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("10=$0301;12=$0301"));
}

// Terminate does not break off a request in progress: the first block is completed and keeps its
// result, and the requests after it are not sent.
TEST_F(WorkersOnTheBus, TerminationStopsTheReadAtTheNextRequest)
{
    TDevice& d = device(2, 0x00C8);
    // Asked to stop as soon as the first block is in.
    class StopAtFirstProgress : public RecordingProgress
    {
    public:
        TModbusThr* Worker = nullptr;
        void SetPosition(QObject* bar, double percent) override
        {
            RecordingProgress::SetPosition(bar, percent);
            // The position is recorded before the stop, so the list holds the one report that
            // caused it, and any later report would show up as a second entry.
            Worker->Terminate();
        }
    } progress;
    QObject barParent;
    auto* worker = new TMBDeviceThr(&d, doReadAll, std::nullopt, &barParent);
    // Set before RunToEnd starts the worker, since the first progress report already uses the
    // pointer.
    progress.Worker = worker;
    TRawAsks results;
    worker->SetOnTerminate(
        [&](TModbusThr* w) { results = static_cast<TMBDeviceThr*>(w)->RawAsks; });
    ASSERT_TRUE(RunToEnd(worker, 60000));
    ASSERT_GT(results.size(), 2u);
    EXPECT_EQ(progress.Positions.size(), 1u);
    EXPECT_EQ(results.front().Status, mbsDone);
    EXPECT_EQ(results.back().Status, -1); // never sent
}

// Both requests carry the same register number, so a retry that looked them up by address alone
// could take one for the other. Only the second one is lost here, and both must end as done.
TEST_F(WorkersOnTheBus, FailedRequestsSharingAnAddressAreEachRetried)
{
    TDevice& d = device(2, 0x00C8);
    // Relay delay and relay hysteresis: two bit fields of register 14h.
    const std::vector<TRegister*> fields = d.Regs().FindRegistersByRegNo(0x14, 0);
    ASSERT_EQ(fields.size(), 2u);
    // Bit fields keep their bits in place: the hysteresis of 5 in the high byte is 500h.
    const TRawValue delay = TRawValue::Make(TRawKind::Unsigned16, 30),
                    hysteresis = TRawValue::Make(TRawKind::Unsigned16, 0x0500);
    fields[0]->SetCurrentRawValue(delay);
    fields[1]->SetCurrentRawValue(hysteresis);
    // The device misses the second field's first request, so that one is sent again on its own.
    class MissAfterFirst : public RecordingProgress
    {
    public:
        SimLine* Line = nullptr;
        void SetPosition(QObject* bar, double percent) override
        {
            // The first report comes after the first request, so the fault hits the second one.
            // The check has to stand before the base call, which adds the position and makes the
            // list non-empty; later reports then set no further fault.
            if (Positions.empty())
                Line->Bus().WithDevice(1, 0, [](SimDevice& sim) { sim.Faults().IgnoreNext = 1; });
            RecordingProgress::SetPosition(bar, percent);
        }
    } progress;
    progress.Line = &Line;
    QObject barParent;
    auto* writer = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, &barParent);
    writer->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    ASSERT_EQ(writer->RawAsks.size(), 2u);
    run(writer);
    EXPECT_EQ(fields[0]->LastOpStatus, mbsDone);
    EXPECT_EQ(fields[1]->LastOpStatus, mbsDone);

    run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr));
    EXPECT_EQ(fields[0]->DeviceRawValue(), delay);
    EXPECT_EQ(fields[1]->DeviceRawValue(), hysteresis);
    // Both fields end up in one register: the delay of 30 is 1Eh in the low byte and the
    // hysteresis of 5 is the high byte, together 051Eh. Writing one field must not clear the
    // other.
    EXPECT_EQ(simRegister(0, 0x14), 0x051E);
}

TEST_F(CounterOnTheBus, A48BitValueIsTheNumberOnTheDevice)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& counter = *d.Regs().FindRegisterByRegNo(0x40, 0);
    run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr));
    EXPECT_EQ(counter.RawToStr(counter.DeviceRawValue(), true), QStringLiteral("5"));

    // A typed value goes out as the same number (the counter itself is read-only).
    const TRawValue typed = counter.StrToRaw(QStringLiteral("70000"));
    // 70000 is 1 * 65536 + 4464, and 4464 is 1170h, so the three words are 0, 1 and 1170h with the
    // highest first.
    EXPECT_EQ(BufferFromImage(ValueImage(typed, counter.GetRegFormat()), counter.RegCount),
              (TBuffer{0, 1, 0x1170}));
}

TEST_F(WorkersOnTheBus, AnAddressWrittenOnItsOwnMovesTheWorkerToo)
{
    TDevice& d = device(2, 0x00C8);
    TRegister& address = *d.Regs().FindRegisterByRegNo(32, 0);
    TRegister& filter = *d.Regs().FindRegisterByRegNo(0x10, 0);
    address.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 7));
    filter.SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    auto* writer = new TMBDeviceThr(&d, doWriteSelected, std::nullopt, nullptr);
    writer->RawAsks = SetRegsToRaw(doWriteSelected, d.Regs(), true);
    ASSERT_EQ(writer->RawAsks.size(), 2u);
    // The address write is first; its own request is lost once, so it goes again on the
    // one-by-one path. The register after it must then go to the new address.
    std::stable_sort(
        writer->RawAsks.begin(), writer->RawAsks.end(),
        [](const TRawAsk& a, const TRawAsk& b) { return a.RegNo == 32 && b.RegNo != 32; });
    Line.Bus().WithDevice(1, 0, [](SimDevice& sim) { sim.Faults().IgnoreNext = 1; });
    run(writer);
    EXPECT_EQ(simRegister(0, 32), 7);
    EXPECT_EQ(d.FAddress, 7);
    // Nobody answers at address 2 any more once the address is written, so this write can succeed
    // only if the worker has gone on with address 7.
    EXPECT_EQ(filter.LastOpStatus, mbsDone);
    EXPECT_EQ(simRegister(0, 0x10), 2);
}

TEST_F(WorkersOnTheBus, APortIsClosedAndFreeWhenItsWorkHasEnded)
{
    TDevice& d = device(2, 0x00C8);
    QStringList events;
    QObject context;
    // The registry outlives the test, so the connection is tied to context. It is declared after
    // events and destroyed before it, which ends the connection while the list still exists.
    QObject::connect(&TMBThreads::Instance(), &TMBThreads::PortFreed, &context,
                     [&](int com) { events << QStringLiteral("COM%1 free").arg(com); });
    auto* first = new TMBDeviceThr(&d, doReadInfo, std::nullopt, nullptr);
    // Becomes null when the worker is deleted, which lets the test see below whether the second
    // worker is still there.
    QPointer<TMBDeviceThr> second;
    first->SetOnTerminate([&](TModbusThr*) {
        events << QStringLiteral("first ended");
        EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
        // Started at once: the port must open.
        second = new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr);
        second->SetOnTerminate([&](TModbusThr* w) {
            TakeDeviceWorkerResult(*static_cast<TMBDeviceThr*>(w), {});
            events << QStringLiteral("second ended");
        });
        second->start();
    });
    ASSERT_TRUE(RunToEnd(first, 60000));
    // The loop below is left only through the destroyed signal. If the second worker had already
    // gone, there would be no signal left to wait for.
    ASSERT_TRUE(second);
    QEventLoop loop;
    QObject::connect(second, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // The handler of the first worker runs before the port is reported as free, and the second
    // worker started inside that handler does not suppress the report. Each worker frees the port
    // once.
    EXPECT_EQ(events, (QStringList{"first ended", "COM1 free", "second ended", "COM1 free"}));
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(32, 0)->LastOpStatus, mbsDone);
}

namespace {
// A worker whose work throws what the catalogue or a script may throw.
class ThrowingWorker : public TModbusThr
{
public:
    ThrowingWorker(TComPortItem* port, QObject* barParent, std::function<void()> fail)
        : TModbusThr("ThrowingWorker", port, std::nullopt, barParent), FFail(std::move(fail))
    {
    }

protected:
    // Opens the port and shows progress before it throws, so that ending the worker has both an
    // open port and a visible bar to clear away.
    void Execute() override
    {
        OpenComPort();
        SetProgress(50);
        FFail();
    }

private:
    std::function<void()> FFail;
};
} // namespace

TEST_F(WorkersOnTheBus, AnExceptionEndsTheWorkerCleanly)
{
    const struct
    {
        std::function<void()> fail;
        QString logged;
    } cases[] = {
        {[] { throw EConvertError(QStringLiteral("'x' is not a valid integer value")); },
         QStringLiteral(
             "The work on port COM1 was stopped by an error: 'x' is not a valid integer value")},
        {[] { throw 42; }, QStringLiteral("The work on port COM1 was stopped by an unknown error")},
    };
    for (const auto& c : cases) {
        RecordingProgress progress;
        QObject barParent;
        auto* worker = new ThrowingWorker(&Port, &barParent, c.fail);
        bool finished = false;
        // The flag is read inside the handler, because the worker must already count as finished
        // when its handler is called and may not be used after RunToEnd.
        worker->SetOnTerminate([&](TModbusThr* w) { finished = w->Finished(); });
        ASSERT_TRUE(RunToEnd(worker, 60000));
        EXPECT_TRUE(finished);
        EXPECT_EQ(progress.Removed, 1);
        EXPECT_EQ(TMBThreads::Instance().Count(), 0);
        EXPECT_TRUE(logTexts().contains(c.logged))
            << logTexts().join(QLatin1Char('\n')).toStdString();
    }
    // The port was closed: it opens again.
    TDevice& d = device(2, 0x00C8);
    run(new TMBDeviceThr(&d, doReadAll, std::nullopt, nullptr));
    EXPECT_EQ(d.Regs().FindRegisterByRegNo(32, 0)->LastOpStatus, mbsDone);
}

TEST_F(WorkersOnTheBus, TheRegistryOutlivesThePortItemAndStopsEveryWorkerOnShutdown)
{
    // A port item of its own instead of the fixture's Port, because the test destroys it while the
    // worker is running.
    auto port = std::make_unique<TComPortItem>(&ProgramCatalogue());
    port->Number = 1;
    port->Timeout = 100;
    port->RepeatCount = 1;
    // Readdressing runs until it is stopped.
    auto* worker = new TMBDetectDevicesThr(port.get(), nullptr, dmReaddress);
    bool ended = false;
    worker->SetOnTerminate([&](TModbusThr*) { ended = true; });
    worker->start();
    port.reset(); // the settings dialog dropped the port meanwhile
    // The registry finds the worker by the port's number even though the port item is gone. From
    // here on the worker pointer is only compared.
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), worker);
    // Stops the workers and waits up to the given time for them to end. The result is true only if
    // they did, and the handlers have run by then, as ended shows.
    EXPECT_TRUE(TMBThreads::Instance().StopAll(20000));
    EXPECT_TRUE(ended);
    EXPECT_EQ(TMBThreads::Instance().FindThreadByComNumber(1), nullptr);
}

namespace {
// A meter that identifies itself slowly at address 2, and one that answers everything late at 3:
// the first one found teaches the scan to wait long enough for the second.
class SlowIdentificationOnTheBus : public WorkersOnTheBus
{
protected:
    // The order of the addresses matters: the meter at 2 is found before 3 is asked, so the wait
    // learned from its slow identification is in force in time for the second meter.
    SlowIdentificationOnTheBus()
        : WorkersOnTheBus(R"({"address": 2, "mbid": "0x00C8", "faults": {"identDelayMs": 90}},
                             {"address": 3, "mbid": "0x00C8", "faults": {"delayMs": 60}})")
    {
        Port.Timeout = 300;
        Settings->QuickDevicesDetection = true;
        Settings->QDDTimeout = TAppSettings::QDDTimeoutAuto;
    }
};
} // namespace

TEST_F(SlowIdentificationOnTheBus, AFoundDeviceThatAnswersLateWidensTheWaitForTheRestOfTheScan)
{
    // The meter at 2 is heard within the short wait and then needs 90 ms to identify itself. That
    // lengthens the wait for the addresses after it, so the answer after 60 ms at 3 is still
    // heard.
    auto* worker = new TMBDetectDevicesThr(&Port, nullptr, dmScanAll);
    worker->SetOnTerminate(
        [](TModbusThr* w) { TakeDetectionResult(*static_cast<TMBDetectDevicesThr*>(w)); });
    ASSERT_TRUE(RunToEnd(worker, 60000));
    // 60 ms is beyond the allowance of 30 ms: only what the meter at 2 taught finds it.
    EXPECT_EQ(Port.DetectedDevices(), QStringLiteral("2=$00C8;3=$00C8"));
}
