/*
 * Checks how settings become rows of main.db and come back, and how port lists become the document
 * stored in one of those rows. The usual path is to plant a row with TMainDBMgr, load it through
 * TAppSettings and compare the property, or to save and then look at the rows. The ObjectDocument
 * tests mostly work on TComPorts and text alone. As main.db is found through TestHome, that object
 * comes first in every test.
 */
#include "core/app/appsettings.h"
#include "core/app/objectdocument.h"
#include "programcatalogue.h"
#include "pty.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Looks a property up in the table that the store itself uses and reads it as a QVariant, so one
// loop can test properties of different types. The name must match exactly here; an unknown one
// fails the test and gives an invalid value.
QVariant propertyValue(TAppSettings& s, const QString& name)
{
    for (const TAtDBName& p : s.DBProperties())
        if (p.Name == name)
            return p.Read();
    ADD_FAILURE() << "no property " << name.toStdString();
    return {};
}

// Names from sqlite_master, where SQLite lists indexes as well as tables. It opens a connection of
// its own, so it sees what is really in the file.
QStringList schemaObjects(const QString& dbPath)
{
    SqliteDatabase db(dbPath);
    SqliteStatement q(db, QStringLiteral("select name from sqlite_master order by name;"));
    QStringList names;
    while (q.Next())
        names << q.Text(0);
    return names;
}

// Gives the number of rows and also fails when a name occurs twice: the two counts are equal only
// while every name is distinct.
int settingRows(const QString& dbPath)
{
    SqliteDatabase db(dbPath);
    SqliteStatement q(
        db, QStringLiteral("select count(*), count(distinct SettingName) from Settings;"));
    q.Next();
    EXPECT_EQ(q.Text(0), q.Text(1)) << "duplicate setting names";
    return q.Text(0).toInt();
}
} // namespace

TEST(SettingsStore, FreshFolderGetsTheSchemaAndReopeningKeepsRows)
{
    TestHome home;
    {
        TMainDBMgr store;
        store.UpdateSetting(QStringLiteral("Kept"), QStringLiteral("value"));
    }
    const QStringList objects = schemaObjects(home.File(QStringLiteral("main.db")));
    for (const char* name : {"Others", "Settings", "settings_name_idx"})
        EXPECT_TRUE(objects.contains(QLatin1String(name))) << name;
    // Opening a file that already has the schema must leave its rows alone. A setting without a
    // row reads as an empty text.
    TMainDBMgr again;
    EXPECT_EQ(again.GetSetting(QStringLiteral("Kept")), QStringLiteral("value"));
    EXPECT_EQ(again.GetSetting(QStringLiteral("Missing")), QString());
}

// With no rows to load, every property keeps its default, so these lines pin the defaults. A
// changed default has to be changed here too.
TEST(SettingsStore, FreshStoreGivesDefaultsAndSavingTwiceKeepsOneRowPerSetting)
{
    TestHome home;
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    EXPECT_EQ(s.LastGUIStyle, QString());
    EXPECT_EQ(s.DetectAddrFrom, 1);
    EXPECT_EQ(s.DetectAddrTo, 253);
    EXPECT_TRUE(s.AddDateToDefaultName);
    EXPECT_TRUE(s.ShowReadOnlyRegs);
    EXPECT_TRUE(s.ShowRegNumbers);
    EXPECT_FALSE(s.QuickDevicesDetection);
    EXPECT_TRUE(s.WriteChangedOnly);
    EXPECT_TRUE(s.ReadAllAfterWriting);
    EXPECT_EQ(s.QDDTimeout, 250);
    EXPECT_FALSE(s.PreventNewComPorts());
    EXPECT_EQ(s.RegsView, 1);
    EXPECT_TRUE(
        s.AppVer.contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))));
    EXPECT_TRUE(s.ShowEmptyComPorts);
    EXPECT_EQ(s.Lang, QStringLiteral("en"));
    EXPECT_EQ(s.RestartAccessCode, ServiceCodes::RestartAccessCode);
    EXPECT_EQ(s.RestartCheckPattern, ServiceCodes::RestartCheckPattern);
    EXPECT_EQ(s.ResetAccessCode, ServiceCodes::ResetAccessCode);
    EXPECT_EQ(s.ResetCheckPattern, ServiceCodes::ResetCheckPattern);
    EXPECT_EQ(s.RelatedProductsSite, QString());
    EXPECT_EQ(s.FirmwareConnectTimeout, 15000);
    EXPECT_EQ(s.ReaddressPause, 300);
    EXPECT_EQ(s.SweepAnswerAllowance, 30);
    EXPECT_EQ(s.QDDAnswerAllowance, 30);
    EXPECT_EQ(s.WatchHistoryRows, 100000);

    ASSERT_TRUE(s.SaveSettings());
    ASSERT_TRUE(s.SaveSettings());
    // One row per stored property, and the second save updates the rows without adding any. A new
    // stored property raises this number.
    EXPECT_EQ(settingRows(home.File(QStringLiteral("main.db"))), 26);
}

// Each case has a folder of its own, so no row of an earlier case can affect the result. The three
// fields of a case are the property, the text planted in its row, and the value expected after
// loading.
TEST(SettingsStore, StoredTextsConvertByPropertyType)
{
    struct Case
    {
        const char* name;
        const char* stored;
        QVariant expected;
    };
    // A leading $ means hexadecimal: $FE is 15*16+14 = 254 and $78 is 7*16+8 = 120. Text that is
    // no number, or one too large for an int such as 99999999999, makes an integer 0, whereas a
    // boolean and QDDTimeout fall back to their defaults. That is why "maybe" is tried on one
    // option that defaults to true and one that defaults to false. QDDTimeout is exchanged as
    // text, so its expected values are strings.
    const Case cases[] = {
        {"DetectAddrTo", "$FE", 254},
        {"DetectAddrTo", "abc", 0},
        {"DetectAddrTo", "-7", -7},
        {"DetectAddrTo", "", 0},
        {"DetectAddrTo", "99999999999", 0},
        {"ShowRegNumbers", "True", true},
        {"ShowRegNumbers", "tRUE", true},
        {"ShowRegNumbers", "1", true},
        {"ShowRegNumbers", "-1", true},
        {"ShowRegNumbers", "0", false},
        {"ShowRegNumbers", "False", false},
        {"ShowRegNumbers", "", false},
        // Neither number nor True/False: the property keeps its default.
        {"ShowRegNumbers", "maybe", true},
        {"QuickDevicesDetection", "maybe", false},
        {"LastGUIStyle", "Sapphire Kamri", QStringLiteral("Sapphire Kamri")},
        // An empty stored text reads as "0", also for strings.
        {"LastGUIStyle", "", QStringLiteral("0")},
        {"AppVer", "1.2.3.4", QStringLiteral("1.2.3.4")},
        // The automatic wait is a word; numbers read as every integer setting does.
        {"QDDTimeout", "auto", QStringLiteral("auto")},
        {"QDDTimeout", " Auto ", QStringLiteral("auto")},
        {"QDDTimeout", "$78", QStringLiteral("120")},
        {"QDDTimeout", "soon", QStringLiteral("250")},
    };
    for (const Case& c : cases) {
        TestHome home;
        // Written before the settings object exists, through a temporary store that is gone again
        // when the statement ends.
        TMainDBMgr().UpdateSetting(QLatin1String(c.name), QString::fromUtf8(c.stored));
        TAppSettings s{ProgramCatalogue()};
        s.LoadSettings();
        EXPECT_EQ(propertyValue(s, QLatin1String(c.name)), c.expected)
            << c.name << " stored as \"" << c.stored << "\"";
    }
}

// The row's name is all lower case. The value 17 differs from the default of 1, so it can only
// come from that row.
TEST(SettingsStore, SettingNamesCompareWithoutCase)
{
    TestHome home;
    TMainDBMgr().UpdateSetting(QStringLiteral("detectaddrfrom"), QStringLiteral("17"));
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    EXPECT_EQ(s.DetectAddrFrom, 17);
}

// Saving updates the rows of known properties and does not clear the table first, so settings
// stored by a program with more options are kept.
TEST(SettingsStore, RowOfNoPropertyIsIgnoredAndSurvivesASave)
{
    TestHome home;
    TMainDBMgr().UpdateSetting(QStringLiteral("FutureOption"), QStringLiteral("42"));
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    ASSERT_TRUE(s.SaveSettings());
    EXPECT_EQ(s.Store().GetSetting(QStringLiteral("FutureOption")), QStringLiteral("42"));
}

// The stored version wins over the running program's own: after a load and a save the row still
// reads 0.9.1.7.
TEST(SettingsStore, AppVerOfAnEarlierVersionStaysAfterLoadAndSave)
{
    TestHome home;
    TMainDBMgr().UpdateSetting(QStringLiteral("AppVer"), QStringLiteral("0.9.1.7"));
    {
        TAppSettings s{ProgramCatalogue()};
        s.LoadSettings();
        ASSERT_TRUE(s.SaveSettings());
    }
    EXPECT_EQ(TMainDBMgr().GetSetting(QStringLiteral("AppVer")), QStringLiteral("0.9.1.7"));
}

// In memory the automatic wait is a special integer, in the row it is the word auto. Storing the
// bare integer would let it be taken for a time in the next run.
TEST(SettingsStore, TheAutomaticDetectionWaitIsStoredAsAutoAndComesBack)
{
    TestHome home;
    {
        TAppSettings s{ProgramCatalogue()};
        s.QDDTimeout = TAppSettings::QDDTimeoutAuto;
        // Differs from the default of 30, so finding 45 after the reload shows that the value was
        // stored.
        s.QDDAnswerAllowance = 45;
        ASSERT_TRUE(s.SaveSettings());
    }
    EXPECT_EQ(TMainDBMgr().GetSetting(QStringLiteral("QDDTimeout")), QStringLiteral("auto"));
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    EXPECT_EQ(s.QDDTimeout, TAppSettings::QDDTimeoutAuto);
    EXPECT_EQ(s.QDDAnswerAllowance, 45);
}

TEST(SettingsStore, SingleSettingReadAndWrite)
{
    TestHome home;
    TAppSettings s{ProgramCatalogue()};
    s.RegsView = 3;
    EXPECT_TRUE(s.Store().SaveSetting(s, QStringLiteral("RegsView")));
    EXPECT_FALSE(s.Store().SaveSetting(s, QStringLiteral("NoSuchProperty")));
    // Overwrites the property in memory only, so the 3 expected at the end has to come from the
    // row.
    s.RegsView = 0;
    // Only RegsView has been saved, so there is no row for this one. The result false tells a
    // missing row from a loaded value.
    EXPECT_FALSE(s.Store().LoadSetting(s, QStringLiteral("QDDTimeout"))); // no row yet
    EXPECT_TRUE(s.Store().LoadSetting(s, QStringLiteral("RegsView")));
    EXPECT_EQ(s.RegsView, 3);
}

// The constructor itself has to throw, before anything is written. The file is closed by the inner
// block first, so its bytes are on disk when SQLite looks at them, and they are compared again
// afterwards.
TEST(SettingsStore, FileThatIsNoDatabaseStopsStartUpAndStaysUntouched)
{
    TestHome home;
    const QString path = home.File(QStringLiteral("main.db"));
    const QByteArray content(4096, 'x');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    try {
        TAppSettings s{ProgramCatalogue()};
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "opened a file that is no database";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Cannot open database")))
            << e.what();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
}

// Line breaks of both kinds between the elements, and blanks around the 7, must not matter. The
// second port has only a number, so its other properties show the defaults.
TEST(ObjectDocument, TwoPortsOneWithoutDevicesAnyWhitespace)
{
    TestHome home;
    const QString document = QStringLiteral(
        "<TComPorts><TComPortItem>\n  <DetectedDevices>1=$0102;17=$0A1F</DetectedDevices>"
        "<Number>3</Number><Baudrate>19200</Baudrate><Timeout>800</Timeout>"
        "<RepeatCount>1</RepeatCount><DataFormat>cff8E1</DataFormat><Active>False</Active>"
        "</TComPortItem>\r\n\t<TComPortItem>\n<Number>\n 7 "
        "\n</Number>\n</TComPortItem></TComPorts>");
    TComPorts ports;
    // Must be gone after reading: the document replaces the serial ports in the list and does not
    // add to them.
    ports.Add(99);
    ASSERT_TRUE(ReadObjectDocument(document, ports));
    ASSERT_EQ(ports.Count(), 2);
    const TComPortItem& a = ports.Items(0);
    EXPECT_EQ(a.Number, 3);
    EXPECT_EQ(a.DetectedDevices(), QStringLiteral("1=$0102;17=$0A1F"));
    EXPECT_EQ(a.Baudrate(), 19200u);
    EXPECT_EQ(a.Timeout, 800);
    EXPECT_EQ(a.RepeatCount, 1);
    EXPECT_EQ(a.DataFormat, cff8E1);
    EXPECT_FALSE(a.Active);
    const TComPortItem& b = ports.Items(1);
    EXPECT_EQ(b.Number, 7);
    EXPECT_TRUE(b.DetectedDevices().isEmpty());
    EXPECT_EQ(b.Baudrate(), 9600u); // defaults for the missing elements
    EXPECT_EQ(b.Timeout, 500);
    EXPECT_TRUE(b.Active);
}

TEST(ObjectDocument, WrittenDocumentRoundTripsAndOmitsEmptyDevices)
{
    TestHome home;
    TComPorts ports;
    TComPortItem& with = ports.Add(2);
    with.SetDetectedDevices(QStringLiteral("5=$0001"));
    with.SetBaudrate(115200);
    with.DataFormat = cff8O1;
    ports.Add(4).Active = false;

    const QString document = WriteObjectDocument(ports);
    // Two ports are written but only port 2 has devices, so port 4 gets no such element at all.
    EXPECT_EQ(document.count(QStringLiteral("<DetectedDevices>")), 1);
    EXPECT_TRUE(document.contains(QStringLiteral("<DataFormat>cff8O1</DataFormat>")));
    EXPECT_TRUE(document.contains(QStringLiteral("<Active>False</Active>")));

    TComPorts back;
    ASSERT_TRUE(ReadObjectDocument(document, back));
    ASSERT_EQ(back.Count(), 2);
    // Comparing the texts covers every stored element at once, including those the test does not
    // name.
    EXPECT_EQ(WriteObjectDocument(back), document);
}

// One list holds both kinds of line, but they are written to and read from separate documents.
// TLineKind selects the kind; without it the serial ports are meant.
TEST(ObjectDocument, NetworkLinesAreStoredApartFromTheSerialPorts)
{
    TestHome home;
    TComPorts ports;
    ports.Add(3).SetBaudrate(19200);
    TComPortItem& line = ports.AddNetworkLine(QStringLiteral("tcp://10.0.0.9:502"));
    line.ConnectTimeout = 900;
    line.SetDetectedDevices(QStringLiteral("2=$0120"));

    const QString serial = WriteObjectDocument(ports);
    const QString network = WriteObjectDocument(ports, TLineKind::Network);
    EXPECT_FALSE(serial.contains(QStringLiteral("tcp://")));
    EXPECT_EQ(serial.count(QStringLiteral("<TComPortItem>")), 1);
    EXPECT_EQ(network.count(QStringLiteral("<TComPortItem>")), 1);
    EXPECT_TRUE(network.contains(QStringLiteral("<ConnectTimeout>900</ConnectTimeout>")));
    EXPECT_FALSE(network.contains(QStringLiteral("<Baudrate>")));

    // Each kind is read into the list without touching the other.
    TComPorts back;
    ASSERT_TRUE(ReadObjectDocument(serial, back));
    ASSERT_TRUE(ReadObjectDocument(network, back, TLineKind::Network));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(WriteObjectDocument(back), serial);
    EXPECT_EQ(WriteObjectDocument(back, TLineKind::Network), network);
    // Reading the serial document a second time replaces port 3 and keeps the network line, so the
    // count stays 2 and does not become 3.
    ASSERT_TRUE(ReadObjectDocument(serial, back));
    EXPECT_EQ(back.Count(), 2);

    // A stored line without a usable address, or with a serial port's number, is no line.
    const QString broken = QStringLiteral(
        "<TComPorts><TComPortItem><Number>1001</Number><Url>modbus://x:1</Url></TComPortItem>"
        "<TComPortItem><Number>4</Number><Url>tcp://x:502</Url></TComPortItem>"
        "<TComPortItem><Number>1002</Number><Url>tcp://y:502</Url></TComPortItem></TComPorts>");
    ASSERT_TRUE(ReadObjectDocument(broken, back, TLineKind::Network));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Items(1).Name(), QStringLiteral("tcp://y:502"));
}

// First checks that any name survives the stored form, then that a rename here and a new name from
// elsewhere both end up in the merged document.
TEST(ObjectDocument, DeviceNamesRoundTripWithAnyCharacterAndMergeWithAnotherProgramsChanges)
{
    TestHome home;
    TComPorts ports;
    TComPortItem& port = ports.Add(2);
    port.SetDetectedDevices(QStringLiteral("5=$0001;7=$0001"));
    // The part ";2=x" would look like an entry for address 2 if the name were stored as it stands.
    // DeviceName(2) is therefore checked to be empty after the reload.
    port.SetDeviceName(5, QStringLiteral(" K\u00FChler;2=x\n ")); // one line, trimmed
    port.SetDeviceName(7, QStringLiteral("Pump 3"));
    port.SetDeviceName(7, QString()); // taken away
    ports.Add(4);
    const QString loaded = WriteObjectDocument(ports);
    EXPECT_EQ(loaded.count(QStringLiteral("<DeviceNames>")), 1) << "none for a port without names";

    TComPorts back;
    ASSERT_TRUE(ReadObjectDocument(loaded, back));
    EXPECT_EQ(back.Items(0).DeviceName(5), QStringLiteral("K\u00FChler;2=x"));
    EXPECT_TRUE(back.Items(0).DeviceName(7).isEmpty());
    EXPECT_TRUE(back.Items(0).DeviceName(2).isEmpty());
    EXPECT_EQ(WriteObjectDocument(back), loaded);

    // Another program named a device of port 4 meanwhile; this one renamed on port 2.
    TComPorts theirs;
    ASSERT_TRUE(ReadObjectDocument(loaded, theirs));
    // Port 4 has no detected device at address 1; the name is kept all the same.
    theirs.Items(1).SetDeviceName(1, QStringLiteral("Boiler"));
    back.Items(0).SetDeviceName(5, QStringLiteral("Cooler"));
    TComPorts merged;
    // The arguments are the common starting text, this program's text and the other program's
    // text. The first one lets the merge see that only port 2 changed here and only port 4 there.
    ASSERT_TRUE(ReadObjectDocument(MergeObjectDocuments(loaded, WriteObjectDocument(back), WriteObjectDocument(theirs)), merged));
    EXPECT_EQ(merged.Items(0).DeviceName(5), QStringLiteral("Cooler"));
    EXPECT_EQ(merged.Items(1).DeviceName(1), QStringLiteral("Boiler"));
}

// The document breaks off before its closing tags. The whole list is then dropped, including the
// port 3 that was already readable, while the other rows load as usual.
TEST(ObjectDocument, MalformedDocumentLeavesNoPortsAndLosesNoOtherSetting)
{
    TestHome home;
    {
        TMainDBMgr store;
        store.UpdateSetting(QStringLiteral("COMPortsDB"),
                            QStringLiteral("<TComPorts><TComPortItem><Number>3</Number>"));
        store.UpdateSetting(QStringLiteral("DetectAddrFrom"), QStringLiteral("5"));
    }
    TAppSettings s{ProgramCatalogue()};
    s.LoadSettings();
    EXPECT_EQ(s.COMPortsDB().Count(), 0);
    EXPECT_EQ(s.DetectAddrFrom, 5);
}

// Three stages: the adapter is removed during a run, the next run starts and saves without it,
// then it is plugged in again. Its settings must come through both saves made in its absence.
TEST(SettingsStore, APortUnpluggedKeepsItsDevicesInTheListAndInMainDbUntilItIsBack)
{
    TestHome home;
    TestPty adapter;
    ASSERT_TRUE(adapter.IsOpen());
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    const QString link = home.File(QStringLiteral("ports/COM5"));
    ASSERT_TRUE(QFile::link(adapter.SlavePath(), link));
    // Nothing in this test adds the type user:EM-3%20meter to a catalogue; the text has to be kept
    // all the same.
    const QString devices = QStringLiteral("1=$00C8;20=user:EM-3%20meter");
    {
        TAppSettings s{ProgramCatalogue()};
        s.LoadSettings();
        const int i = s.COMPorts().IndexByNumber(5);
        ASSERT_GE(i, 0);
        s.COMPorts().Items(i).SetBaudrate(38400);
        s.COMPorts().Items(i).SetDetectedDevices(devices);
        // Unplugged while the program runs, and it ends before the adapter is back.
        ASSERT_TRUE(QFile::remove(link));
        // Looks for ports again after the link is gone. COM5 leaves the live list, yet the save
        // below still has to write its devices and baud rate.
        s.COMPorts().UpdateList(100, 1);
        EXPECT_LT(s.COMPorts().IndexByNumber(5), 0);
        ASSERT_TRUE(s.SaveSettings());
    }
    {
        TAppSettings s{ProgramCatalogue()};
        s.LoadSettings(); // started without it
        EXPECT_LT(s.COMPorts().IndexByNumber(5), 0);
        // The harder of the two saves: in this run COM5 has never been in the live list, so its
        // data can come only from what was loaded.
        ASSERT_TRUE(s.SaveSettings());
        ASSERT_TRUE(QFile::link(adapter.SlavePath(), link));
        // Finding the port again gives it the saved baud rate and devices at once, without another
        // LoadSettings.
        s.COMPorts().UpdateList(100, 1); // plugged in again
        const int i = s.COMPorts().IndexByNumber(5);
        ASSERT_GE(i, 0);
        EXPECT_EQ(s.COMPorts().Items(i).Baudrate(), 38400u);
        EXPECT_EQ(s.COMPorts().Items(i).DetectedDevices(), devices);
        EXPECT_EQ(s.COMPorts().Items(i).COStatus(), csExists);
    }
}
