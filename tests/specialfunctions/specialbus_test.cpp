// The factory reset and the unit-symbol writer against a simulated UMX-200 of the demo
// catalogue, whose type lists both functions (the reset with access code A5C3).
#include "firmwarebus.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "qtapp.h"
#include "recordinglog.h"
#include "core/specialfunctions/resetdevice.h"
#include "core/specialfunctions/unitsymbol.h"
#include "core/workers/detectdevices.h"
#include "core/workers/runworker.h"

#include <gtest/gtest.h>

namespace {
constexpr quint16 Filter = 0x11; // 3 by default in the scenario

// Describes the device as JSON. The extra text goes in before the closing brace, so it has to
// begin with a comma or be empty.
std::string Meter(const char* extra = "")
{
    return std::string(R"({"address": 2, "mbid": "0x00C8", "baud": 9600, "registers": {"0x11": 3},
        "ident": {"deviceName": "KVC8", "softMajor": 1, "softMinor": "0x02", "softBuild": 3,
                  "serialHi": "0x0021", "serialLo": "0x0457", "inputTypeExt": "0x13"})") +
           extra + "}";
}

class SpecialOnTheBus : public ::testing::Test
{
protected:
    explicit SpecialOnTheBus(const char* extra = "") : Bus(Meter(extra))
    {
        TestApp();
        Port.Number = 1;
        Port.SetBaudrate(9600);
        Port.Timeout = 150;
        Port.RepeatCount = 0; // the worker's own second try is what counts
    }

    // Identifies the device as the program would have, after writing the filter register.
    TDevice& Identified(quint16 filter = 5)
    {
        // Local to this method, so it is gone before a worker opens the same port.
        TMBMasterRTU master;
        EXPECT_EQ(master.OpenPort(Bus.Bus().PortPath(1)), 1);
        master.SetMBSpeedAndFormat(9600, 0);
        master.SetMBTimeout(150);
        // 5 differs from the default 3, so the register later tells whether the reset took place.
        EXPECT_EQ(master.WriteHRs(2, Filter, 1, &filter), mbsDone);
        TDevice* device = Port.Devices().AddInitialized(2, 0x00C8, ProgramCatalogue());
        EXPECT_NE(device, nullptr);
        // Supplies the serial number, without which no reset query can be prepared, and the input
        // type byte behind the input names.
        EXPECT_TRUE(ReadDeviceInfo(master, *device, 2));
        return *device;
    }

    // Runs the worker to its end; take is the function that fetches the result matching that kind
    // of worker.
    TSpecialResult Run(TMBDeviceThr* worker, TSpecialResult (*take)(TMBDeviceThr&))
    {
        // This failure stands if the termination callback is not called.
        TSpecialResult result{false, QStringLiteral("never ended")};
        // The callback writes to a local by reference, so the worker has to end before this method
        // returns. It also copies the requests, whose statuses the tests read afterwards.
        worker->SetOnTerminate([&](TModbusThr* w) {
            result = take(*static_cast<TMBDeviceThr*>(w));
            Asks = static_cast<TMBDeviceThr*>(w)->RawAsks;
        });
        EXPECT_TRUE(RunToEnd(worker, 60000));
        return result;
    }
    TSpecialResult Reset(TDevice& device)
    {
        const std::optional<TRawAsks> asks =
            PrepareResetQuery(device, ResetAccessCode(ResetFunctionParam(device)));
        // EXPECT does not stop the test, so the next line falls back to an empty list instead of
        // reading an empty optional.
        EXPECT_TRUE(asks);
        return Run(CreateResetWorker(&device, asks.value_or(TRawAsks{}), nullptr), TakeResetResult);
    }
    TSpecialResult WriteSymbol(TDevice& device, int pictureNo, const TUnitPicture& picture)
    {
        return Run(CreatePhUnitWriter(&device, pictureNo, picture, nullptr), TakePhUnitWriteResult);
    }

    quint16 SimFilter()
    {
        quint16 value = 0;
        // 0xDEAD stands for a missing register and matches neither 3 nor 5.
        Bus.Device([&](SimDevice& d) { value = d.Register(Filter).value_or(0xDEAD); });
        return value;
    }
    bool LoggedError(const QString& part) const
    {
        for (const TEventsLogStruct& e : Log.Entries)
            if (e.Category == elcError && e.Description.contains(part))
                return true;
        return false;
    }

    // Declared first, so it is destroyed last, after the port and the log.
    FirmwareBus Bus;
    TComPortItem Port;
    RecordingLog Log;
    // Requests of the latest run, with the status each one ended with.
    TRawAsks Asks;
};

TUnitPicture Diagonal()
{
    TUnitPicture picture;
    // The row starts again at 0 when col reaches Height, so each column has exactly one black
    // pixel and a swapped or shifted column would show.
    for (int col = 0; col < TUnitPicture::Width; ++col)
        picture.SetBlack(col % TUnitPicture::Height, col, true);
    return picture;
}
} // namespace

TEST_F(SpecialOnTheBus, ResetReturnsTheDeviceToItsDefaults)
{
    TDevice& device = Identified();
    // If the register were not 5 here, finding 3 after the reset would prove nothing.
    ASSERT_EQ(SimFilter(), 5);
    const TSpecialResult result = Reset(device);
    EXPECT_TRUE(result.Done) << result.Text.toStdString();
    EXPECT_EQ(SimFilter(), 3);
    ASSERT_FALSE(Log.Entries.isEmpty());
    EXPECT_EQ(Log.Entries.back().Description, result.Text);
    EXPECT_EQ(Log.Entries.back().Category, elcInfo);
}

namespace {
struct RefusedReset
{
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
    const char* extra;
    // Changes the simulated device once it is identified; null leaves it as it is.
    void (*afterIdentification)(SimDevice&);
    const char* text;
};

class ResetRefused : public SpecialOnTheBus, public ::testing::WithParamInterface<RefusedReset>
{
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() already works
    // in the initialiser.
    ResetRefused() : SpecialOnTheBus(GetParam().extra) {}
};
} // namespace

TEST_P(ResetRefused, ShowsAsFailedAndChangesNothing)
{
    TDevice& device = Identified();
    // Comes after the identification, which needs answers itself and would fail with the line
    // already silent.
    if (GetParam().afterIdentification)
        Bus.Device(GetParam().afterIdentification);
    const TSpecialResult result = Reset(device);
    EXPECT_FALSE(result.Done);
    EXPECT_TRUE(result.Text.contains(QLatin1String(GetParam().text))) << result.Text.toStdString();
    EXPECT_TRUE(result.Text.contains(QLatin1String("not restored")));
    EXPECT_EQ(SimFilter(), 5);
    EXPECT_TRUE(LoggedError(result.Text));
}

// The first device expects 0x1111 but is sent A5C3 from the catalogue. The second accepts the
// unlock and refuses the reset itself. The third ignores enough requests to outlast the worker's
// second try, so it reports the same text as a wrong code.
INSTANTIATE_TEST_SUITE_P(
    Device, ResetRefused,
    ::testing::Values(RefusedReset{"WrongAccessCode", R"(, "service": {"resetCode": "0x1111"})",
                                   nullptr, "did not unlock"},
                      RefusedReset{"RefusedCommand", R"(, "refuseReset": true)", nullptr,
                                   "refused the factory reset"},
                      RefusedReset{"Unheard", "", [](SimDevice& d) { d.Faults().IgnoreNext = 100; },
                                   "did not unlock"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SpecialOnTheBus, ResetLostOnTheLineIsSentAgain)
{
    TDevice& device = Identified();
    // Set after the identification, so the count starts with the unlock. The port repeats nothing,
    // so the lost reset can only arrive through the worker's own second try.
    Bus.Device([](SimDevice& d) {
        d.Faults().IgnoreAfter = 1; // the unlock is served, the first reset goes unheard
        d.Faults().IgnoreNext = 1;
    });
    const TSpecialResult result = Reset(device);
    EXPECT_TRUE(result.Done) << result.Text.toStdString();
    EXPECT_EQ(SimFilter(), 3);
}

TEST_F(SpecialOnTheBus, WrittenSymbolArrivesInThePictureOfItsInput)
{
    TDevice& device = Identified();
    const QStringList inputs = PhUnitInputNames(device);
    // Input type 0x13 gives UN1, Temperature and Humidity before MB1. The list counts from 0 and
    // pictures from 1, so index 3 is picture 4.
    ASSERT_EQ(inputs.indexOf(QStringLiteral("MB1")), 3); // picture 4
    const TSpecialResult result = WriteSymbol(device, 4, Diagonal());
    EXPECT_TRUE(result.Done) << result.Text.toStdString();
    Bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.Picture(4), Diagonal().ColumnWords());
        // Another input's picture stays blank, so the picture number was respected.
        EXPECT_EQ(d.Picture(1), TUnitPicture().ColumnWords());
        EXPECT_EQ(d.SymbolStores(), 1u);
    });
}

namespace {
class SymbolPartRefused : public SpecialOnTheBus
{
protected:
    // The simulated device refuses the second of the picture's three parts.
    SymbolPartRefused() : SpecialOnTheBus(R"(, "refuseSymbolPart": 2)") {}
};
} // namespace

TEST_F(SymbolPartRefused, StopsBeforeTheStoreCommand)
{
    TDevice& device = Identified();
    const TSpecialResult result = WriteSymbol(device, 1, Diagonal());
    EXPECT_FALSE(result.Done);
    // Requests alternate between announcing a part and sending its eight column words, with the
    // store command last. Part 2 is announced by Asks[2] and sent by Asks[3], which is step 4
    // counted from 1.
    EXPECT_TRUE(result.Text.contains(QLatin1String("step 4 of 7"))) << result.Text.toStdString();
    ASSERT_EQ(Asks.size(), 7u);
    EXPECT_EQ(Asks[2].Status, mbsDone);
    EXPECT_EQ(Asks[3].Status, mbsException);
    // A status of -1 marks a request that was not carried out; each write depends on the one
    // before it, so the refusal stops the rest.
    EXPECT_EQ(Asks[6].Status, -1) << "the store command was not sent";
    Bus.Device([](SimDevice& d) {
        EXPECT_EQ(d.SymbolStores(), 0u);
        // Part 1 was accepted, yet the picture stays blank because nothing was stored.
        EXPECT_EQ(d.Picture(1), TUnitPicture().ColumnWords());
    });
    EXPECT_TRUE(LoggedError(result.Text));
}
