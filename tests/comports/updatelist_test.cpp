/*
 * Builds a folder of port links, some to pseudo-terminals and some to nothing usable, and checks
 * which of them UpdateList turns into list entries. One terminal is held by a PortHolder
 * throughout, so the list has to tell a used port from a free one. Entries added beforehand show
 * that settings survive the update and that absent ports go.
 */
#include "core/modbus/comports.h"
#include "portholder.h"
#include "pty.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ComPorts, UpdateListKeepsPresentAndHeldPortsAndDropsTheRest)
{
    TestHome home;
    TestPty free, held;
    ASSERT_TRUE(free.IsOpen() && held.IsOpen());
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    const auto link = [&](const QString& target, const char* name) {
        ASSERT_TRUE(QFile::link(target, home.File(QStringLiteral("ports/") + QLatin1String(name))));
    };
    link(held.SlavePath(), "COM2");
    link(free.SlavePath(), "COM7");
    link(home.File(QStringLiteral("gone")), "COM3"); // dangling
    QFile plain(home.File(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    link(plain.fileName(), "COM4"); // exists, but no serial port
    PortHolder other(held.SlavePath());
    ASSERT_TRUE(other.Holding());

    TComPorts ports;
    TComPortItem& seven = ports.Add(7);
    seven.SetBaudrate(115200);
    seven.SetDetectedDevices(QStringLiteral("1=$0001"));
    ports.Add(9); // no longer present
    ports.Add(150); // outside the range, not present either

    ports.UpdateList(100, 1);
    // COM2 is newly found and COM7 was already listed. COM3 and COM4 lead to no serial port, and 9
    // and 150 have no link, so two remain.
    ASSERT_EQ(ports.Count(), 2);
    EXPECT_EQ(ports.Items(0).Number, 2);
    EXPECT_EQ(ports.Items(0).COStatus(), csExistsUsed);
    EXPECT_EQ(ports.Items(0).GetFullName(), held.SlavePath());
    EXPECT_EQ(ports.Items(1).Number, 7);
    EXPECT_EQ(ports.Items(1).COStatus(), csExists);
    EXPECT_EQ(ports.Items(1).Baudrate(), 115200u);
    EXPECT_EQ(ports.Items(1).DetectedDevices(), QStringLiteral("1=$0001"));

    QStringList names;
    ports.GetNames(names, false);
    EXPECT_EQ(names, (QStringList{"COM2 (used)", "COM7"}));
    // With true, GetNames leaves out inactive entries. COM2 was never switched on here, so a port
    // found by UpdateList starts active.
    ports.Items(1).Active = false;
    ports.GetNames(names, true);
    EXPECT_EQ(names, QStringList{"COM2 (used)"});
}
