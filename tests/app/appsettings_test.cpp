#include "app/appsettings.h"
#include "platform/registry.h"
#include "pty.h"
#include "recordinglog.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QStringList usbValueNames()
{
    QStringList names;
    for (const QString& id : TAppSettings::USBIdentifiers)
        names << QStringLiteral("IgnoreHWSerNum") + id;
    return names;
}

int presentUsbValues()
{
    const TRegistryKey key(TAppSettings::UsbFlagsKey, false);
    int present = 0;
    for (const QString& name : usbValueNames())
        present += key.ValueExists(name) && key.ReadBinary(name) == QByteArray(1, '\x01');
    return present;
}
} // namespace

TEST(AppSettings, UsbValuesExistOnlyWhileTheProgramRunsWithTheOption)
{
    TestHome home;
    TMainDBMgr().UpdateSetting(QStringLiteral("PreventNewComPorts"), QStringLiteral("1"));
    TRegistryKey(TAppSettings::UsbFlagsKey, true)
        .WriteBinary(QStringLiteral("GlobalDisableSerNumGen"), QByteArray(1, '\x01'));
    {
        TAppSettings s;
        s.LoadSettings();
        EXPECT_TRUE(s.PreventNewComPorts());
        EXPECT_EQ(presentUsbValues(), 3);
        EXPECT_FALSE(TRegistryKey(TAppSettings::UsbFlagsKey, false)
                         .ValueExists(QStringLiteral("GlobalDisableSerNumGen")));
        s.SetPreventNewComPorts(false);
        EXPECT_EQ(presentUsbValues(), 0);
        s.SetPreventNewComPorts(true);
        EXPECT_EQ(presentUsbValues(), 3);
    }
    EXPECT_EQ(presentUsbValues(), 0);
}

TEST(AppSettings, UnwritableRegistryIsReportedAndTheProgramRuns)
{
    TestHome home;
    RecordingLog log;
    // A folder where the store file should be: nothing can be written there.
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("registry.ini")));
    TMainDBMgr().UpdateSetting(QStringLiteral("PreventNewComPorts"), QStringLiteral("True"));
    TAppSettings s;
    s.LoadSettings();
    EXPECT_TRUE(s.PreventNewComPorts());
    ASSERT_EQ(log.Entries.size(), 1);
    EXPECT_EQ(log.Entries[0].Category, elcError);
    EXPECT_TRUE(s.SaveSettings());
}

TEST(AppSettings, SavedPortsComeBackWithTheirSettingsAndGonePortsAreDropped)
{
    TestHome home;
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("ports")));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), home.File(QStringLiteral("ports/COM2"))));

    TComPorts saved;
    TComPortItem& two = saved.Add(2);
    two.SetBaudrate(19200);
    two.SetDetectedDevices(QStringLiteral("1=$0102;17=$0A1F"));
    saved.Add(5).SetBaudrate(57600); // not on this machine any more
    {
        TAppSettings first;
        first.COMPortsDB().AssignSettings(saved, true, true);
        ASSERT_TRUE(first.Store().SaveSettings(first));
    }

    TAppSettings s;
    s.LoadSettings();
    ASSERT_EQ(s.COMPorts().Count(), 1);
    const TComPortItem& live = s.COMPorts().Items(0);
    EXPECT_EQ(live.Number, 2);
    EXPECT_EQ(live.COStatus(), csExists);
    EXPECT_EQ(live.Baudrate(), 19200u);
    EXPECT_EQ(live.DetectedDevices(), QStringLiteral("1=$0102;17=$0A1F"));
    EXPECT_EQ(s.COMPortsDB().Count(), 2);

    ASSERT_TRUE(s.SaveSettings());
    ASSERT_EQ(s.COMPortsDB().Count(), 1);
    EXPECT_EQ(s.COMPortsDB().Items(0).Number, 2);
    EXPECT_FALSE(s.Store().GetSetting(QStringLiteral("COMPortsDB")).contains(QStringLiteral("<Number>5<")));
}
