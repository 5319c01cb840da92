#include "modbus/comports.h"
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
    saved.Number = 1;
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports")); // an empty map: no port 1
    TComPortItem live;
    live.Number = 1;
    live.CheckOut();
    ASSERT_EQ(live.COStatus(), csNotExists);
    live.Assign(saved, true);
    EXPECT_EQ(live.COStatus(), csNotExists);

    TComPortItem copy; // a worker's private copy takes the live status
    copy.Assign(live, false);
    EXPECT_EQ(copy.COStatus(), csNotExists);
}
