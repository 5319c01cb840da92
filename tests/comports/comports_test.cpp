#include "core/modbus/comports.h"
#include "core/model/device.h"
#include "core/model/devicecatalogue.h"
#include "testhome.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(ComPortItem, BaudrateWriteRoundsDownToTheTable)
{
    const struct
    {
        quint32 written, stored;
    } cases[] = {{100, 9600},      {109, 9600},      {110, 110},       {14400, 14400},
                 {14401, 14400},   {20000, 19200},   {57600, 57600},   {300000, 256000},
                 {1000000, 256000}, {0, 9600},       {127999, 115200}, {4294967295u, 256000}};
    for (const auto& c : cases) {
        TComPortItem item;
        item.SetBaudrate(38400);
        item.SetBaudrate(c.written);
        EXPECT_EQ(item.Baudrate(), c.stored) << c.written;
    }
}

TEST(ComPortItem, BaudrateIndexAndNames)
{
    EXPECT_EQ(TComPortItem::GetBaudrateIndex(57600), 10);
    EXPECT_EQ(TComPortItem::GetBaudrateIndex(110), 0);
    EXPECT_EQ(TComPortItem::GetBaudrateIndex(256000), 13);
    EXPECT_EQ(TComPortItem::GetBaudrateIndex(56000), -1);
    EXPECT_EQ(ComDataFormatNames(), (QStringList{"8N1", "8N2", "8E1", "8O1"}));
    EXPECT_EQ(ComDataFormatName(cff8E1), QStringLiteral("8E1"));
    EXPECT_EQ(ComDataFormatFromValueName(QStringLiteral("cff8O1")), cff8O1);
    EXPECT_FALSE(ComDataFormatFromValueName(QStringLiteral("8O1")).has_value());
    TComPortItem item;
    item.Number = 12;
    EXPECT_EQ(item.Name(), QStringLiteral("COM12"));
}

TEST(ComPortItem, AssignWithAndWithoutDevices)
{
    TestHome home; // devices are looked up in its (empty) catalogue
    TComPortItem source;
    source.Number = 4;
    source.SetBaudrate(19200);
    source.Timeout = 900;
    source.RepeatCount = 1;
    source.DataFormat = cff8N2;
    source.Active = false;
    source.WasFullDevicesDetection = true;
    source.SetDetectedDevices(QStringLiteral("1=$0102"));

    TComPortItem withDevices;
    withDevices.Assign(source, true);
    EXPECT_EQ(withDevices.Number, 4);
    EXPECT_EQ(withDevices.Baudrate(), 19200u);
    EXPECT_EQ(withDevices.Timeout, 900);
    EXPECT_EQ(withDevices.RepeatCount, 1);
    EXPECT_EQ(withDevices.DataFormat, cff8N2);
    EXPECT_FALSE(withDevices.Active);
    EXPECT_TRUE(withDevices.WasFullDevicesDetection);
    EXPECT_EQ(withDevices.DetectedDevices(), QStringLiteral("1=$0102"));

    TComPortItem without;
    without.SetDetectedDevices(QStringLiteral("9=$0001"));
    without.WasFullDevicesDetection = true;
    without.Assign(source, false);
    EXPECT_EQ(without.Baudrate(), 19200u);
    EXPECT_EQ(without.DetectedDevices(), QStringLiteral("9=$0001"));
    EXPECT_FALSE(without.WasFullDevicesDetection);
}

TEST(ComPorts, AssignSettingsWithAndWithoutValidation)
{
    TestHome home; // devices are looked up in its (empty) catalogue
    TComPorts source;
    source.Add(2).SetBaudrate(19200);
    source.Add(5).Timeout = 100;
    source.Items(1).SetDetectedDevices(QStringLiteral("3=$0003"));

    TComPorts kept;
    kept.Add(1);
    kept.Add(5);
    kept.AssignSettings(source, false, true);
    ASSERT_EQ(kept.Count(), 2); // only ports in both lists change
    EXPECT_EQ(kept.Items(0).Number, 1);
    EXPECT_EQ(kept.Items(0).Timeout, 500);
    EXPECT_EQ(kept.Items(1).Timeout, 100);
    EXPECT_EQ(kept.Items(1).DetectedDevices(), QStringLiteral("3=$0003"));

    TComPorts exact;
    exact.Add(1);
    exact.Add(5).SetDetectedDevices(QStringLiteral("7=$0007"));
    exact.AssignSettings(source, true, false);
    ASSERT_EQ(exact.Count(), 2); // becomes the source's set of ports
    EXPECT_EQ(exact.IndexByNumber(1), -1);
    EXPECT_EQ(exact.Items(exact.IndexByNumber(2)).Baudrate(), 19200u);
    EXPECT_EQ(exact.Items(exact.IndexByNumber(5)).DetectedDevices(), QStringLiteral("7=$0007"));
    EXPECT_EQ(exact.IndexByName(QStringLiteral("COM5")), exact.IndexByNumber(5));
    EXPECT_EQ(exact.IndexByName(QStringLiteral("com5")), -1);
}

TEST(ComPortItem, AssignKeepsAStatusFoundOnThisMachine)
{
    TComPortItem saved; // loaded from the store: never checked
    saved.Number = 99;
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports")); // an empty map: no port 99
    TComPortItem live;
    live.Number = 99;
    live.CheckOut();
    ASSERT_EQ(live.COStatus(), csNotExists);
    live.Assign(saved, true);
    EXPECT_EQ(live.COStatus(), csNotExists);

    TComPortItem copy; // a worker's private copy takes the live status
    copy.Assign(live, false);
    EXPECT_EQ(copy.COStatus(), csNotExists);
}

namespace {
// Names every device it fills after itself, so that a test sees which catalogue built it.
struct NamingCatalogue : TDeviceCatalogue
{
    explicit NamingCatalogue(const char* name) : Name(QString::fromLatin1(name)) {}
    bool InitDevice(TDevice& Device) const override
    {
        Device.FName = Name;
        ++Calls;
        return true;
    }
    QString Name;
    mutable int Calls = 0;
};
} // namespace

TEST(ComPorts, DevicesAreBuiltFromTheCatalogueTheListWasHanded)
{
    NamingCatalogue live("live"), other("other");
    TComPorts ports(&live);
    TComPortItem& port = ports.Add(3);
    port.SetDetectedDevices(QStringLiteral("1=$0001;2=$0002"));
    EXPECT_EQ(live.Calls, 0); // built when first asked for
    ASSERT_EQ(port.Devices().Count(), 2);
    EXPECT_EQ(port.Devices().Items(1).Name(), QStringLiteral("live"));
    EXPECT_EQ(port.Devices().Items(1).ComNumber(), 3);
    port.Number = 4; // the devices read the port's number, not a copy of it
    EXPECT_EQ(port.Devices().Items(1).ComNumber(), 4);
    auto found = std::make_unique<TDevices>(); // a detection's list, handed over
    TDevice& detected = *found->AddInitialized(9, 0x0009, other);
    port.SetDevices(std::move(found));
    EXPECT_EQ(detected.ComNumber(), 4);
    EXPECT_EQ(detected.Name(), QStringLiteral("other"));

    // A list without a catalogue carries its devices as text...
    TComPorts carried;
    carried.Add(4).SetDetectedDevices(QStringLiteral("5=$0005"));
    EXPECT_EQ(carried.Items(0).Devices().Count(), 0);
    EXPECT_EQ(carried.Items(0).DetectedDevices(), QStringLiteral("5=$0005"));
    // ...until it copies a list that has one, as the settings dialog's copy does.
    carried.AssignSettings(ports, false, false);
    ASSERT_EQ(carried.Items(0).Devices().Count(), 1);
    EXPECT_EQ(carried.Items(0).Devices().Items(0).Name(), QStringLiteral("live"));

    // A worker's copy of a port takes the port's; a list handed its own keeps it.
    TComPortItem copy;
    copy.Assign(port, false);
    EXPECT_EQ(copy.Catalogue(), &live);
    TComPorts own(&other);
    own.AssignSettings(ports, true, true);
    ASSERT_EQ(own.Items(0).Devices().Count(), 1);
    EXPECT_EQ(own.Items(0).Devices().Items(0).Name(), QStringLiteral("other"));
}
