#include "core/catalogue/typesdbmgr.h"
#include "fixturecatalogue.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "recordinglog.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// FMBID has to be set before InitDevice, since it is all the new device carries to find its row
// by. The manager is a temporary that is gone after that statement, so whatever the tests read
// later must be held by the device itself.
std::unique_ptr<TDevice> loaded(quint16 mbid)
{
    auto device = std::make_unique<TDevice>(nullptr);
    device->FMBID = mbid;
    TTypesDBMgr().InitDevice(*device);
    return device;
}

// Covers the whole content, so a change of a single byte in the catalogue shows as a different
// hash.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
} // namespace

// Functions '1,abc,def;3, x' is split at semicolons into functions and at commas into an ID and
// its parameters. Missing parameters up to five are empty, and the blank in ' x' is kept.
TEST(Catalogue, DeviceRowFillsTheType)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    const auto d = loaded(0x00C8);
    EXPECT_EQ(d->FID, 1);
    EXPECT_EQ(d->FMBIDMask, 0xFFF0);
    EXPECT_EQ(d->Name(), QStringLiteral("Meter*X"));
    // NetInfo is NULL in this row; the name without its asterisk takes its place.
    EXPECT_EQ(d->NetInfo(), QStringLiteral("MeterX"));
    EXPECT_EQ(d->FDesc, QStringLiteral("Panel meter"));
    EXPECT_EQ(d->FFromFirm, QStringLiteral("1.00"));
    EXPECT_EQ(d->MaxRegsInBlock(), 32);
    ASSERT_EQ(d->DevFunctions.size(), 2u);
    EXPECT_EQ(d->DevFunctions[0].ID, 1);
    EXPECT_EQ(d->DevFunctions[0].Params, (std::array<QString, 5>{"abc", "def", "", "", ""}));
    EXPECT_EQ(d->DevFunctions[1].ID, 3);
    EXPECT_EQ(d->DevFunctions[1].Params[0], QStringLiteral(" x"));
    // The result is a position in DevFunctions, not an ID: function 3 is the second entry.
    EXPECT_EQ(d->GetDevFunctionIndexByID(3), 1);
    // From '2=14,15;$10=16': a register number before the equals sign, the type IDs that depend on
    // it after, with $ marking hexadecimal.
    ASSERT_EQ(d->CheckRegs.List.size(), 2u);
    EXPECT_EQ(d->CheckRegs.List[0].CheckRegNo, 2);
    EXPECT_EQ(d->CheckRegs.List[0].DepRegsTypeID, (TRegsArray{14, 15}));
    EXPECT_EQ(d->CheckRegs.List[1].CheckRegNo, 0x10);
    EXPECT_FALSE(d->CheckRegs.Tested);
}

// FindRegisterByID goes by RNo of DevRegs, while RegTypeID is the ID of the Regs row behind it.
// Register 6, for example, is row 12 of Regs.
TEST(Catalogue, RegisterColumnsFollowTheirRules)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    const auto d = loaded(0x00C8);
    const TRegisters& regs = d->Regs();
    ASSERT_EQ(regs.Count(), 6);
    // Priority descending, then address.
    std::vector<int> order;
    for (int i = 0; i < regs.Count(); ++i)
        order.push_back(regs.Items(i).ID);
    // The priorities are 10, 9, 5, 5, 1, 1. Registers 3 and 6 tie on both priority and address
    // $100, and 4 precedes 5 because $10 is below $11.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 6, 4, 5}));

    const TRegister& value = *regs.FindRegisterByID(6);
    EXPECT_EQ(value.RegTypeID, 12);
    EXPECT_EQ(value.RegNo, 0x100);
    // The column holds -2: the sign becomes Separated and the count is its absolute value.
    EXPECT_EQ(value.RegCount, 2);
    EXPECT_TRUE(value.Separated);
    EXPECT_EQ(value.Mask, 0xFFFFu);
    EXPECT_EQ(value.RegFormat, rfSigned32);
    EXPECT_EQ(value.Point, -1);
    EXPECT_EQ(value.MinValue, -1000);
    EXPECT_EQ(value.MaxValueCode, QStringLiteral("R[0]*2"));
    EXPECT_EQ(value.Name, QStringLiteral("Custom value"));
    EXPECT_EQ(value.Desc, QStringLiteral("Shared desc"));
    // Views '0;3' sets one bit for each number listed.
    EXPECT_EQ(value.FViews, (1u << 0) | (1u << 3));
    // SrcRegs is '30;$0010;$0999'. A plain number is kept as a type ID, a $ number is an address
    // to be resolved: $0010 belongs to type 14, and $0999 to no register, which leaves -1. The -1
    // holds the place so that later sources keep their positions.
    EXPECT_EQ(value.SrcRegsTypeID, (TRegsArray{30, 14, -1}));
    EXPECT_EQ(value.RegsToReadTypeID, TRegsArray{11});
    for (int type : {30, 14, 11})
        EXPECT_TRUE(regs.IsInAllSrcRegsTypeID(type)) << type;
    // The placeholder for an unresolved address must not count as a source.
    EXPECT_FALSE(regs.IsInAllSrcRegsTypeID(-1));

    // Two rows share RNo 3: the one without FromFirm (it exists on every firmware) is taken.
    const TRegister& shared = *regs.FindRegisterByID(3);
    EXPECT_EQ(shared.RegTypeID, 13);
    EXPECT_EQ(shared.FromFirm, QString());
    EXPECT_EQ(shared.Mask, ~0ULL);
    // The Format column holds a script instead of a number, so the format stays undefined and the
    // text goes to RegFormatCode. Point, MinValue and MaxValue divide numbers from scripts in the
    // same way.
    EXPECT_EQ(shared.RegFormat, rfUndefined);
    EXPECT_EQ(shared.RegFormatCode, QStringLiteral("if True then Result := 3"));
    EXPECT_EQ(shared.Point, 0);
    EXPECT_EQ(shared.PointCode, QStringLiteral("if IType = 1 then Result := -2"));
    EXPECT_EQ(shared.MinValueCode, QStringLiteral("x"));
    EXPECT_EQ(shared.FViews, 0u); // view 40 sets none
    EXPECT_TRUE(shared.IsReadOnly());

    const TRegister& baud = *regs.FindRegisterByID(2);
    EXPECT_EQ(baud.Name, QStringLiteral("Baud rate")); // a blank custom name does not count
    ASSERT_TRUE(baud.ValueList);
    QStringList names;
    baud.ValueList->GetNames(names);
    // Limits 0..3: "$10" casts to 0 and passes, stored as 16; 9 is above the limit.
    EXPECT_EQ(names, (QStringList{"9600 bit/s", "115 200 bit/s", "38 400 bit/s", "hex sixteen"}));
    EXPECT_EQ(baud.ValueList->Items[3].Value, 16u);
    EXPECT_EQ(d->GetBaudrateFromRegValue(true), 9600u); // no value reads as 0, listed as 9600
    // The cast is needed because regs is a const reference; the device behind it is not const, so
    // writing to the register is allowed.
    const_cast<TRegister&>(baud).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 1));
    EXPECT_EQ(d->GetBaudrateFromRegValue(true), 115200u);
    // With false the current value 1 is left out of account, and the answer remains 9600.
    EXPECT_EQ(d->GetBaudrateFromRegValue(false), 9600u);
    const_cast<TRegister&>(baud).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 3));
    EXPECT_EQ(d->GetBaudrateFromRegValue(true), 0u); // no list item for 3

    const TRegister& plain = *regs.FindRegisterByID(5);
    EXPECT_EQ(plain.Mask, 0u);
    EXPECT_EQ(plain.RegFormat, rfUndefined);
    EXPECT_EQ(plain.RegFormatCode, QStringLiteral("0"));
    EXPECT_FALSE(plain.ValueList);
}

// A second load has to update registers in place: pointers taken after the first one stay valid,
// and nothing is added twice.
TEST(Catalogue, LoadingTwiceUpdatesTheSameRegisters)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    auto d = loaded(0x00C8);
    TRegister* first = d->Regs().FindRegisterByID(6);
    TTypesDBMgr().InitDevice(*d);
    EXPECT_EQ(d->Regs().Count(), 6);
    EXPECT_EQ(d->Regs().FindRegisterByID(6), first);
}

// The key is compared as text, so '$c8' does not match although it is the same number. A type that
// isn't found is no error: the device just stays unknown, with ID 0 and no registers.
TEST(Catalogue, KeysAreExactTextAndUnknownTypesStayUnknown)
{
    TestHome home;
    WriteFixtureCatalogue(home, QStringLiteral("DELETE FROM Devices WHERE ID=1;"));
    const auto d = loaded(0x00C8); // only "$c8" is left, which is not the key "$00C8"
    EXPECT_EQ(d->FID, 0);
    EXPECT_EQ(d->Name(), TDevice::UnknownName());
    EXPECT_EQ(d->Regs().Count(), 0);
    EXPECT_FALSE(d->DetectedOnly());
}

// MBIDs print in decimal: $0300 is 768, and both '$00C8' and '$c8' are 200. The row with ID -1
// appears in none of the lists.
TEST(Catalogue, TypeLists)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TTypesDBMgr db;
    const auto names = [](const TDevicesSimpleInfo& list) {
        QStringList n;
        for (const auto& i : list)
            n << QStringLiteral("%1:%2").arg(i.MBID).arg(i.Name);
        return n;
    };
    EXPECT_EQ(names(db.GetSupportedDevices(true)), QStringList{"200:Meter*X"});
    EXPECT_EQ(names(db.GetDetectableDevices(true)), (QStringList{"768:Detect only", "200:Lower case key"}));
    EXPECT_EQ(names(db.GetDetectableDevices(false)), (QStringList{"768:Detect only", "200:Lower case key"}));
}

TEST(Catalogue, ErrorsDropTheDeviceWithALogEntryAndNeverWriteTheCatalogue)
{
    // Each statement spoils one column of an otherwise good catalogue: a word or a NULL where a
    // number belongs, a bad element inside a list, or a CheckRegs entry without its equals sign.
    const char* faults[] = {
        "UPDATE Regs SET RegNo='abc' WHERE ID=10;",
        "UPDATE Regs SET RW=NULL WHERE ID=11;",
        "UPDATE DevRegs SET Views='0;x' WHERE RNo=1;",
        "UPDATE Regs SET SrcRegs='1;two' WHERE ID=12;",
        "UPDATE Devices SET CheckRegs='2' WHERE ID=1;",
    };
    // A new TestHome in each round keeps one fault from adding to the next.
    for (const char* fault : faults) {
        TestHome home;
        WriteFixtureCatalogue(home, QString::fromLatin1(fault));
        // Taken after the fixture is written and before the load, so the comparison below sees
        // writes by the load alone.
        const QByteArray before = fileHash(home.File(QStringLiteral("types.db")));
        RecordingLog log;
        TDevices devices;
        EXPECT_EQ(devices.AddInitialized(7, 0x00C8, ProgramCatalogue()), nullptr) << fault;
        EXPECT_EQ(devices.Count(), 0);
        // Must be an ASSERT, as the next lines index Entries[0].
        ASSERT_EQ(log.Entries.size(), 1) << fault;
        EXPECT_EQ(log.Entries[0].Category, elcError);
        EXPECT_TRUE(log.Entries[0].Description.contains(QStringLiteral("$00C8"))) << log.Entries[0].Description.toStdString();
        EXPECT_EQ(fileHash(home.File(QStringLiteral("types.db"))), before) << fault;
    }
}

TEST(Catalogue, FileThatIsNoDatabaseDropsTheDevice)
{
    TestHome home;
    QFile f(home.File(QStringLiteral("types.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'z'));
    // Closing flushes the bytes, so the load meets the full 2048 and not an empty file.
    f.close();
    RecordingLog log;
    TDevices devices;
    EXPECT_EQ(devices.AddInitialized(1, 0x00C8, ProgramCatalogue()), nullptr);
    EXPECT_EQ(log.Entries.size(), 1);
}
