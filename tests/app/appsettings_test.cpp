/*
 * Saves program settings in one TAppSettings and reads them back in another, to check what
 * main.db, the registry store and the port list keep between runs. Every test makes its TestHome
 * first, because the stores and the ports folder are looked up there. A serial port is simulated
 * by a link in ports that leads to a pseudo-terminal, so the links must stand before LoadSettings
 * looks for ports. Inner blocks end one program's run before the next begins; where two objects
 * live side by side, they stand for two programs sharing one main.db.
 */
#include "core/app/appsettings.h"
#include "core/app/objectdocument.h"
#include "core/catalogue/usercatalogue.h"
#include "core/model/device.h"
#include "core/platform/registry.h"
#include "programcatalogue.h"
#include "pty.h"
#include "recordinglog.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <limits>

namespace {
// One value name per entry of USBIdentifiers, made by appending the identifier to a fixed prefix.
// The USB test expects three of them, so a change to that list changes its counts too.
QStringList usbValueNames()
{
    QStringList names;
    for (const QString& id : TAppSettings::USBIdentifiers)
        names << QStringLiteral("IgnoreHWSerNum") + id;
    return names;
}

// Counts the values that exist and hold exactly the one byte 01. A value with other content counts
// as absent, so a result of 0 does not prove that the key is empty.
int presentUsbValues()
{
    const TRegistryKey key(TAppSettings::UsbFlagsKey, false);
    int present = 0;
    for (const QString& name : usbValueNames())
        present += key.ValueExists(name) && key.ReadBinary(name) == QByteArray(1, '\x01');
    return present;
}
} // namespace

// Follows the count through one run: 3 after loading with the option on, 0 when it is switched
// off, 3 when it is on again, and 0 once the settings object is destroyed.
TEST(AppSettings, UsbValuesExistOnlyWhileTheProgramRunsWithTheOption)
{
    TestHome home;
    TMainDBMgr().UpdateSetting(QStringLiteral("PreventNewComPorts"), QStringLiteral("1"));
    // Planted beforehand under the same key, with a name that is not among the three counted ones.
    // Loading with the option on has to remove it.
    TRegistryKey(TAppSettings::UsbFlagsKey, true)
        .WriteBinary(QStringLiteral("GlobalDisableSerNumGen"), QByteArray(1, '\x01'));
    {
        TAppSettings s{ProgramCatalogue()};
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
    // The closing brace above destroyed the settings while the option was still on, so it is the
    // destructor that has to take the values away.
    EXPECT_EQ(presentUsbValues(), 0);
}

// The option stays on and main.db can still be saved when the registry store cannot be written;
// the only trace is one error in the log.
TEST(AppSettings, UnwritableRegistryIsReportedAndTheProgramRuns)
{
    TestHome home;
    RecordingLog log;
    // A folder where the store file should be: nothing can be written there.
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("registry.ini")));
    TMainDBMgr().UpdateSetting(QStringLiteral("PreventNewComPorts"), QStringLiteral("True"));
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    EXPECT_TRUE(s.PreventNewComPorts());
    // The option stands for several registry values, yet the failure is reported once and not once
    // per value. The assertion also guards the access to entry 0 below.
    ASSERT_EQ(log.Entries.size(), 1);
    EXPECT_EQ(log.Entries[0].Category, elcError);
    EXPECT_TRUE(s.SaveSettings());
}

// What another maker's device said to Read Device Identification is kept with it in main.db,
// a refusal too (it is not asked again); a device that did not answer is asked next time.
TEST(AppSettings, OtherMakersDevicesKeepTheirIdentificationInMainDb)
{
    TestHome home;
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("ports")));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), home.File(QStringLiteral("ports/COM2"))));
    // The port's device text below names its type as user:IO, so the type is imported before the
    // settings that have to build those devices.
    TUserCatalogue().Import(QByteArrayLiteral("address,kind,name,format\r\n0,coil,Relay,bit\r\n"),
                            QStringLiteral("IO"), false);
    {
        TAppSettings first{ProgramCatalogue()};
        first.LoadSettings();
        TComPortItem& line = first.COMPorts().Items(first.COMPorts().IndexByNumber(2));
        line.SetDetectedDevices(QStringLiteral("9=user:IO;10=user:IO;11=user:IO"));
        TDevices& devices = line.Devices();
        ASSERT_EQ(devices.Count(), 3);
        devices.Items(0).FDeviceIdStatus = mbsDone;
        // The texts contain the characters ; , = and : that also separate the parts of the stored
        // form, a letter outside ASCII, and an object with an empty value. All of it has to come
        // back unchanged.
        devices.Items(0).FDeviceId = {{0, QStringLiteral("Acme; Söhne")}, {1, QStringLiteral("IO-8,a=b:c")}, {0x80, {}}};
        devices.Items(1).FDeviceIdStatus = mbsException;
        // The one status of the three that is not kept: after the reload this device has -1, the
        // state of a device not asked yet.
        devices.Items(2).FDeviceIdStatus = mbsTimeout;
        ASSERT_TRUE(first.SaveSettings());
    }
    TAppSettings next{ProgramCatalogue()};
    next.LoadSettings();
    TDevices& devices = next.COMPorts().Items(next.COMPorts().IndexByNumber(2)).Devices();
    ASSERT_EQ(devices.Count(), 3);
    EXPECT_EQ(devices.Items(0).FDeviceIdStatus, mbsDone);
    EXPECT_EQ(devices.Items(0).FDeviceId,
              (TDeviceIdObjects{{0, QStringLiteral("Acme; Söhne")}, {1, QStringLiteral("IO-8,a=b:c")}, {0x80, {}}}));
    EXPECT_EQ(devices.Items(1).FDeviceIdStatus, mbsException);
    EXPECT_TRUE(devices.Items(1).FDeviceId.empty());
    EXPECT_EQ(devices.Items(2).FDeviceIdStatus, -1) << "asked again";

    // A text that is none gives nothing to anyone.
    devices.SetDeviceIdText(QStringLiteral("9=x;10=4:zz=1;12=4:0=Other"));
    // None of the three entries may change anything: 9=x has no status, zz is no object number,
    // and address 12 is not on this line, which holds 9, 10 and 11.
    EXPECT_EQ(devices.Items(0).DeviceIdObject(0), QStringLiteral("Acme; Söhne"));
    EXPECT_EQ(devices.Items(1).FDeviceIdStatus, mbsException);
}

// COM2 has a link in the ports folder and COM5 has none. Loading puts only COM2 in the live list
// but leaves both in COMPortsDB; the next save drops COM5 from there and from the stored text.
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
    // This port has a baud rate but no devices. A missing port that does have devices outlives a
    // save, as the unplugged adapter in the settings store tests shows.
    saved.Add(5).SetBaudrate(57600); // not on this machine any more
    {
        TAppSettings first{ProgramCatalogue()};
        // Fills the saved list directly and writes it through the store.
        // TAppSettings::SaveSettings would drop the missing COM5 before the test could load it.
        first.COMPortsDB().AssignSettings(saved, true, true);
        ASSERT_TRUE(first.Store().SaveSettings(first));
    }

    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    ASSERT_EQ(s.COMPorts().Count(), 1);
    const TComPortItem& live = s.COMPorts().Items(0);
    EXPECT_EQ(live.Number, 2);
    EXPECT_EQ(live.COStatus(), csExists);
    EXPECT_EQ(live.Baudrate(), 19200u);
    EXPECT_EQ(live.DetectedDevices(), QStringLiteral("1=$0102;17=$0A1F"));
    // Loading does not prune the saved list; that happens only in the save that follows.
    EXPECT_EQ(s.COMPortsDB().Count(), 2);

    ASSERT_TRUE(s.SaveSettings());
    ASSERT_EQ(s.COMPortsDB().Count(), 1);
    EXPECT_EQ(s.COMPortsDB().Items(0).Number, 2);
    EXPECT_FALSE(s.Store().GetSetting(QStringLiteral("COMPortsDB")).contains(QStringLiteral("<Number>5<")));
}

TEST(AppSettings, NetworkLinesComeBackAndLeaveTheSavedSerialPortsAsTheyWere)
{
    TestHome home;
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("ports")));
    ASSERT_TRUE(QFile::link(pty.SlavePath(), home.File(QStringLiteral("ports/COM2"))));
    QString serialBefore;
    {
        TAppSettings first{ProgramCatalogue()};
        first.LoadSettings();
        // Taken before the network lines are added, so it describes the serial ports alone and can
        // be compared with the text after the reload.
        serialBefore = WriteObjectDocument(first.COMPorts());
        TComPortItem& line = first.COMPorts().AddNetworkLine(QStringLiteral("rtu+tcp://cabinet-gw:4001"));
        line.ConnectTimeout = 1500;
        line.SetDetectedDevices(QStringLiteral("5=$00C8"));
        first.COMPorts().AddNetworkLine(QStringLiteral("tcp://[fd00::7]:502")).Active = false;
        ASSERT_TRUE(first.SaveSettings());
    }
    // A program that knows only serial ports finds its list as it was.
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    const QString serialStored = s.Store().GetSetting(QStringLiteral("COMPortsDB"));
    EXPECT_FALSE(serialStored.contains(QStringLiteral("tcp://")));
    // WriteObjectDocument writes serial ports unless told otherwise, so the two network lines now
    // in the list must leave this text the same.
    EXPECT_EQ(WriteObjectDocument(s.COMPorts()), serialBefore);

    // COM2 comes first, followed by the two network lines in the order they were added, numbered
    // upwards from FirstNetworkNumber.
    ASSERT_EQ(s.COMPorts().Count(), 3);
    const TComPortItem& gateway = s.COMPorts().Items(1);
    EXPECT_EQ(gateway.Number, TComPortItem::FirstNetworkNumber);
    EXPECT_EQ(gateway.Name(), QStringLiteral("rtu+tcp://cabinet-gw:4001"));
    EXPECT_EQ(gateway.ConnectTimeout, 1500);
    // A network line counts as existing although nothing in this test listens at its address.
    EXPECT_EQ(gateway.COStatus(), csExists);
    EXPECT_EQ(gateway.DetectedDevices(), QStringLiteral("5=$00C8"));
    const TComPortItem& other = s.COMPorts().Items(2);
    EXPECT_EQ(other.Number, TComPortItem::FirstNetworkNumber + 1);
    EXPECT_EQ(other.GetFullName(), QStringLiteral("tcp://[fd00::7]:502"));
    EXPECT_FALSE(other.Active);
}

// A saved line may carry any number, the largest an int holds too: a line added beside it gets a
// number of its own, and both come back as they were.
TEST(AppSettings, ALineAddedBesideTheLargestNumberGetsAFreeOne)
{
    TestHome home;
    // Numbering by "largest plus one" would overflow an int here, so the new line has to find a
    // free number at or above FirstNetworkNumber in another way.
    constexpr int Largest = std::numeric_limits<int>::max();
    {
        TAppSettings first{ProgramCatalogue()};
        TComPorts saved;
        saved.Add(Largest).Url = QStringLiteral("tcp://10.0.0.1:502");
        saved.Add(TComPortItem::FirstNetworkNumber).Url = QStringLiteral("tcp://10.0.0.2:502");
        first.COMPortsDB().AssignNetworkLines(saved, false);
        ASSERT_TRUE(first.Store().SaveSettings(first));
    }
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    const int added = s.COMPorts().AddNetworkLine(QStringLiteral("tcp://10.0.0.3:502")).Number;
    EXPECT_GE(added, TComPortItem::FirstNetworkNumber);
    EXPECT_NE(added, Largest);
    EXPECT_NE(added, TComPortItem::FirstNetworkNumber);
    ASSERT_TRUE(s.SaveSettings());

    TAppSettings again{ProgramCatalogue()};
    again.LoadSettings();
    // Keyed by number, so the order of the list does not matter. Two lines sharing a number would
    // overwrite each other, and the map would come out shorter than the expected three entries.
    QMap<int, QString> lines;
    for (int i = 0; i < again.COMPorts().Count(); ++i)
        if (again.COMPorts().Items(i).IsNetwork())
            lines.insert(again.COMPorts().Items(i).Number, again.COMPorts().Items(i).Url);
    EXPECT_EQ(lines, (QMap<int, QString>{
                         {TComPortItem::FirstNetworkNumber, QStringLiteral("tcp://10.0.0.2:502")},
                         {added, QStringLiteral("tcp://10.0.0.3:502")},
                         {Largest, QStringLiteral("tcp://10.0.0.1:502")}}));
}

namespace {
// A program folder with the ports COM1 and COM2 on pseudo-terminals.
class TwoPortHome
{
public:
    // Uses EXPECT_TRUE because the ASSERT macros return from the function on failure, which a
    // constructor does not allow. A failed link therefore shows up again later, when a test looks
    // for the port.
    TwoPortHome()
    {
        EXPECT_TRUE(QDir(Home.Path()).mkdir(QStringLiteral("ports")));
        EXPECT_TRUE(QFile::link(One.SlavePath(), Home.File(QStringLiteral("ports/COM1"))));
        EXPECT_TRUE(QFile::link(Two.SlavePath(), Home.File(QStringLiteral("ports/COM2"))));
    }
    // The index goes straight into Items, so the number must be on the list already: call it after
    // LoadSettings. The reference belongs to the list in s.
    static TComPortItem& port(TAppSettings& s, int number) { return s.COMPorts().Items(s.COMPorts().IndexByNumber(number)); }

    TestHome Home;
    TestPty One, Two;
};
} // namespace

// Both programs load before either saves, so b saves last without having seen a's changes. Its
// COM1 still has no devices and its DetectAddrTo is still the loaded value; neither may replace
// the 2=$00C8 and the 50 that a stored. Only what a program changed since loading is written over
// the other's data.
TEST(AppSettings, TwoProgramsSavingSideBySideKeepEachOthersChanges)
{
    TwoPortHome home;
    TAppSettings a{ProgramCatalogue()}, b{ProgramCatalogue()};
    a.LoadSettings();
    b.LoadSettings();
    TwoPortHome::port(a, 1).SetDetectedDevices(QStringLiteral("2=$00C8"));
    a.DetectAddrTo = 50;
    TwoPortHome::port(b, 2).SetDetectedDevices(QStringLiteral("7=$0120"));
    TwoPortHome::port(b, 2).SetBaudrate(19200);
    ASSERT_TRUE(a.SaveSettings());
    ASSERT_TRUE(b.SaveSettings());

    TAppSettings c{ProgramCatalogue()};
    c.LoadSettings();
    EXPECT_EQ(TwoPortHome::port(c, 1).DetectedDevices(), QStringLiteral("2=$00C8"));
    EXPECT_EQ(TwoPortHome::port(c, 2).DetectedDevices(), QStringLiteral("7=$0120"));
    EXPECT_EQ(TwoPortHome::port(c, 2).Baudrate(), 19200u);
    EXPECT_EQ(c.DetectAddrTo, 50);

    // A change of the same port by the later program wins; a dropped device stays dropped.
    TwoPortHome::port(c, 1).SetDetectedDevices(QString());
    // An emptied device list is a change like any other: the merge must not bring COM1's device
    // back from the stored text.
    ASSERT_TRUE(c.SaveSettings());
    TAppSettings d{ProgramCatalogue()};
    d.LoadSettings();
    EXPECT_EQ(TwoPortHome::port(d, 1).DetectedDevices(), QString());
    EXPECT_EQ(TwoPortHome::port(d, 2).DetectedDevices(), QStringLiteral("7=$0120"));
}

// With an unreadable types.db no device can be built, but the text naming them must pass through
// two saves unharmed.
TEST(AppSettings, SavedDevicesSurviveAStartWithoutACatalogueAndAreBuiltOnce)
{
    TwoPortHome home;
    RecordingLog log;
    QFile broken(home.Home.File(QStringLiteral("types.db")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x')); // no database
    broken.close();
    {
        TAppSettings first{ProgramCatalogue()};
        first.LoadSettings();
        TwoPortHome::port(first, 1).SetDetectedDevices(QStringLiteral("17=$0A1F;1=$0102"));
        ASSERT_TRUE(first.SaveSettings());
    }
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    // Asking for the devices is what would build them. The count is 0, and the save after it must
    // still write the text and not an empty list.
    EXPECT_EQ(TwoPortHome::port(s, 1).Devices().Count(), 0); // nothing to show without the catalogue
    ASSERT_TRUE(s.SaveSettings());
    int built = 0;
    for (const auto& e : log.Entries)
        built += e.Description.contains(QStringLiteral("is kept but not shown"));
    // One message for each of the addresses 17 and 1, counted over both programs so far. Building
    // the list a second time would raise it to 4.
    EXPECT_EQ(built, 2);

    TAppSettings again{ProgramCatalogue()};
    again.LoadSettings();
    // Set as 17 before 1, the text comes back ordered by address.
    EXPECT_EQ(TwoPortHome::port(again, 1).DetectedDevices(), QStringLiteral("1=$0102;17=$0A1F"));
}
