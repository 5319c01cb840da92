#include "fixturecatalogue.h"
#include "core/modbus/comports.h"
#include "core/model/devinforecords.h"
#include "core/model/convert.h"
#include "core/model/device.h"
#include "programcatalogue.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {
// The type is of no interest to callers, just the addresses, so all devices share one MBID.
void addAt(TDevices& devices, std::initializer_list<int> addresses)
{
    for (int a : addresses)
        devices.AddInitialized(a, 0x0001, ProgramCatalogue());
}
} // namespace

TEST(Devices, InsertionIndexAndAddresses)
{
    TestHome home;
    TComPortItem port;
    addAt(port.Devices(), {1, 5, 9});
    // The index lies behind a device with the same address: 5 sits at index 1 and gives 2, the
    // same as 6 does.
    for (const auto& [address, index] : std::vector<std::pair<int, int>>{{5, 2}, {0, 0}, {10, 3}, {6, 2}})
        EXPECT_EQ(port.Devices().IndexToInsert(address), index) << address;
    EXPECT_EQ(port.GetFirstFreeAddress(), 2);
    EXPECT_EQ(port.GetLastAddress(), 9);

    // This second owner keeps the device at address 5 alive through its replacement below.
    const std::shared_ptr<TDevice> old = port.Devices().Shared(1);
    TDevice* replaced = port.Devices().AddInitialized(5, 0x0002, ProgramCatalogue());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(port.DetectedDevices(), QStringLiteral("1=$0001;5=$0002;9=$0001"));
    EXPECT_EQ(old->Parent(), nullptr); // still usable by whoever holds it, but off the port
    EXPECT_EQ(old->ComNumber(), -1);
    EXPECT_EQ(replaced->ComNumber(), port.Number);

    TComPortItem empty;
    // An empty port gives 1 for both, so a last address of 1 does not prove that a device is
    // there.
    EXPECT_EQ(empty.GetFirstFreeAddress(), 1);
    EXPECT_EQ(empty.GetLastAddress(), 1);
    TComPortItem full;
    for (int a = 1; a <= 253; ++a)
        full.Devices().AddInitialized(a, 1, ProgramCatalogue());
    // With 1 to 253 all taken, 0 stands for "none free".
    EXPECT_EQ(full.GetFirstFreeAddress(), 0);
}

TEST(Devices, DetectedDevicesTextRoundTrips)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    // The port needs the catalogue here, since SetDetectedDevices creates devices from text and
    // fills in their types.
    TComPortItem port(&ProgramCatalogue());
    port.SetDetectedDevices(QStringLiteral("5=$0A01;1=$00C8"));
    ASSERT_EQ(port.Devices().Count(), 2);
    EXPECT_EQ(port.Devices().Items(0).FAddress, 1);
    EXPECT_EQ(port.Devices().Items(0).Name(), QStringLiteral("Meter*X"));
    EXPECT_EQ(port.Devices().Items(0).Regs().Count(), 6);
    EXPECT_EQ(port.Devices().Items(1).Name(), TDevice::UnknownName()); // not in the catalogue
    EXPECT_EQ(port.DetectedDevices(), QStringLiteral("1=$00C8;5=$0A01"));

    // Entries are sorted as text; of two at one address, the last one sorted wins.
    port.SetDetectedDevices(QStringLiteral("3=$0002;3=$0001;17=$0A1F"));
    // As text "17=" sorts before "3=", and "3=$0001" before "3=$0002", which therefore replaces
    // it. The output is in address order again, 3 before 17.
    EXPECT_EQ(port.DetectedDevices(), QStringLiteral("3=$0002;17=$0A1F"));
    port.SetDetectedDevices(QString());
    EXPECT_EQ(port.Devices().Count(), 0);

    // Entries are applied one by one in sorted order, so address 1 is already in the list when "x"
    // throws, and it stays there.
    EXPECT_THROW(port.SetDetectedDevices(QStringLiteral("1=$0001;x=$0002")), EConvertError);
    EXPECT_EQ(port.DetectedDevices(), QStringLiteral("1=$0001"));

    TComPortItem copy;
    copy.Assign(port, true);
    EXPECT_EQ(copy.DetectedDevices(), port.DetectedDevices());
    // The copy has device objects of its own, so the two ports don't share state.
    EXPECT_NE(&copy.Devices().Items(0), &port.Devices().Items(0));
}

// Devices added by hand as a type of the user's catalogue keep its name, whatever it holds.
TEST(Devices, UserTypeEntriesKeepTheirNames)
{
    // The name is percent-encoded because a semicolon or an equals sign in it would be taken for
    // the separators of the list: %3B is ";", %20 a blank and %3D "=".
    const QString text = QStringLiteral("2=$00C8;7=user:Meter%3B%20X%3D1");
    const auto entries = TDevices::ParseDetectedDevicesText(text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at(2), (TDeviceTypeKey{0x00C8, {}}));
    EXPECT_EQ(entries.at(7), (TDeviceTypeKey{0, QStringLiteral("Meter; X=1")}));
    EXPECT_EQ(TDevices::DetectedDevicesText(entries), text);
    // The prefix needs a name after it; an entry without one is refused rather than read as a
    // catalogue type.
    EXPECT_THROW(TDevices::ParseDetectedDevicesText(QStringLiteral("3=user:")), EConvertError);
}

// A full scan replaces a line's devices with those it found; devices added by hand as the user's
// types answer no scan and stay, unless the scan found a device at their address.
TEST(Devices, AScanKeepsTheDevicesOfTheUsersTypes)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TDevices previous, found;
    // ASSERT_NE returns from the function it stands in, so a failure here leaves the lambda and
    // not the test.
    const auto add = [](TDevices& list, int address, const char* userType) {
        ASSERT_NE(list.AddInitialized(address, TDeviceTypeKey{0x00C8, QString::fromLatin1(userType)},
                                      ProgramCatalogue()),
                  nullptr);
    };
    add(previous, 1, "");
    add(previous, 20, "Meter");
    add(previous, 30, "Drive");
    add(found, 1, "");
    add(found, 30, "");
    // Address 20 is carried over, 1 is no user type and comes from the scan alone, and at 30 the
    // found device wins over the user's "Drive".
    found.KeepUserTypesOf(previous);
    EXPECT_EQ(found.DetectedDevicesText(), QStringLiteral("1=$00C8;20=user:Meter;30=$00C8"));
    // The device carried over (index 1, address 20) must point to its new list, not to previous.
    EXPECT_EQ(found.Items(1).Parent(), &found);
}

TEST(Devices, NameAndIdentificationFallbacks)
{
    TestHome home;
    TDevices devices;
    TDevice& d = *devices.AddInitialized(3, 0x0777, ProgramCatalogue());
    EXPECT_EQ(d.Name(), TDevice::UnknownName());
    EXPECT_FALSE(d.DetectedOnly());
    EXPECT_EQ(d.SoftVerNum(), -1);
    EXPECT_EQ(d.MaxRegsInBlock(), 0);

    TReportSlaveIDR report{};
    std::memcpy(report.DeviceName, "  AB    ", 8);
    report.MaxRegsCount = 60;
    report.SoftVerMajorBCD = 0x02;
    report.SoftVerMinorBCD2 = 0x05;
    report.SerialNrHiBCD = 0x0012;
    report.SerialNrLoBCD = 0x3456;
    d.SetReportSlave(std::make_unique<TReportSlave>(report));
    // With no catalogue name, the trimmed name from the report is used, and the device then counts
    // as known by detection only.
    EXPECT_EQ(d.Name(), QStringLiteral("AB"));
    EXPECT_TRUE(d.DetectedOnly());
    EXPECT_EQ(d.MaxRegsInBlock(), 60);
    EXPECT_EQ(d.SoftVer(), QStringLiteral("2.05 (b.0)"));
    EXPECT_EQ(d.SerialNumber(), QStringLiteral("0012P3456"));

    // An all-zero register block falls back to the Report Slave values.
    d.SetDevInfo(std::make_unique<THiRegsDevInfo>(THiRegsDevInfoR{}));
    EXPECT_EQ(d.SoftVer(), QStringLiteral("2.05 (b.0)"));
    EXPECT_DOUBLE_EQ(d.SoftVerNum(), 2.05);
    EXPECT_EQ(d.SerialNumberHi(), 0x0012);
    THiRegsDevInfoR info{};
    info.SoftVerMajor_BCD = 0x02;
    info.SoftVerMinor_BCD2 = 0x05;
    info.SoftVerBuild = 12;
    info.SerialHi_BCD = 0x0099;
    d.SetDevInfo(std::make_unique<THiRegsDevInfo>(info));
    // The build digits follow the minor version: 2.05 and build 12 make 2.0512.
    EXPECT_DOUBLE_EQ(d.SoftVerNum(), 2.0512);
    EXPECT_EQ(d.SerialNumberHi(), 0x0099);
    // The fallback works for each half of the serial number: the high word now comes from the
    // registers, while the low word is zero there and still comes from the report.
    EXPECT_EQ(d.SerialNumberLo(), 0x3456);
}

TEST(Devices, NamesStayWithTheLineAndTheTagRegisterIsKnownByItsName)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TComPortItem port(&ProgramCatalogue());
    port.SetDetectedDevices(QStringLiteral("1=$00C8;5=$00C8"));
    port.SetDeviceName(1, QStringLiteral("Pump 3"));
    TDevice& meter = port.Devices().Items(0);
    EXPECT_EQ(meter.UserName(), QStringLiteral("Pump 3"));
    EXPECT_TRUE(port.Devices().Items(1).UserName().isEmpty());

    // A detection's new list, handed over, reads the names of its line.
    TComPortItem scan(&ProgramCatalogue());
    scan.SetDetectedDevices(QStringLiteral("1=$00C8"));
    port.SetDevices(scan.TakeDevices());
    EXPECT_EQ(port.Devices().Items(0).UserName(), QStringLiteral("Pump 3"));
    port.MoveDeviceName(1, 9);
    EXPECT_TRUE(port.Devices().Items(0).UserName().isEmpty());
    EXPECT_EQ(port.DeviceName(9), QStringLiteral("Pump 3"));

    TDevice& d = port.Devices().Items(0);
    TRegister& r = d.Regs().Items(0);
    for (const auto& [name, tag] : {std::pair{"Tag number", true}, {"TAG", true}, {" tag no. ", true},
                                    {"Tag offset", false}, {"Stage", false}}) {
        r.Name = QLatin1String(name);
        EXPECT_EQ(d.TagRegister() == &r, tag) << name;
    }
    r.Name = QStringLiteral("Tag number");
    EXPECT_TRUE(d.TagNumber().isEmpty()) << "not read yet";
    r.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 12));
    EXPECT_EQ(d.TagNumber(), QStringLiteral("12"));
    port.SetDeviceName(1, QStringLiteral("Boiler"));
    EXPECT_EQ(d.Marks(), QStringLiteral("\u201CBoiler\u201D, tag 12"));
    EXPECT_EQ(d.NameAndMarks(), QStringLiteral("%1 (%2)").arg(d.Name(), d.Marks()));
}
