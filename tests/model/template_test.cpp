/*
 * Checks the text form of a device's settings in both directions. TTemplate::Build writes a header
 * naming the device type and then a commented line per register value. TTemplate::Apply refuses
 * text whose marker names another type, and otherwise sets the registers that its lines address.
 * Most tests use catalogue devices of type 0x00C8, where registers 3 and 6 share address 0x0100
 * and differ in their mask. The last two build devices by hand to get user types, coils and input
 * registers.
 */
#include "fixturecatalogue.h"
#include "core/model/convert.h"
#include "core/model/device.h"
#include "core/model/template.h"
#include "programcatalogue.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
TRawValue s64(qint64 v) { return TRawValue::Make(TRawKind::Signed64, quint64(v)); }

// home is declared first and so destroyed last, after the devices made from its catalogue. reg()
// dereferences the lookup directly, so it may only be asked for IDs that the fixture catalogue
// has.
struct Fixture
{
    TestHome home;
    TDevices devices;
    TDevice* device = nullptr;
    Fixture()
    {
        WriteFixtureCatalogue(home);
        device = devices.AddInitialized(1, 0x00C8, ProgramCatalogue());
    }
    TRegister& reg(int id) { return *device->Regs().FindRegisterByID(id); }
};
} // namespace

TEST(Template, NumberForms)
{
    // A prefix counts only at the very start: 1b11 and 10b1 contain a b but give 0, just as abc
    // does. The last row, a 1 and 40 zeros, would be lost in a 32-bit conversion.
    const struct
    {
        const char* text;
        qint64 value;
    } cases[] = {{"0x1F", 31},     {"0X1F", 31},     {"0b11111", 31}, {"0B11111", 31}, {"31", 31},
                 {"-7", -7},       {"", 0},          {"abc", 0},      {"0x00FF", 255}, {"1b11", 0}, {"10b1", 0},
                 {"0b10000000000000000000000000000000000000000", 1LL << 40}};
    for (const auto& c : cases)
        EXPECT_EQ(TTemplate::Number(QString::fromLatin1(c.text)), c.value) << c.text;
    // A prefix promises a number, so bad digits after it throw, while text without a prefix
    // quietly counts as 0.
    EXPECT_THROW(TTemplate::Number(QStringLiteral("0xZZ")), EConvertError);
}

TEST(Template, SavedTextListsExistingValuesByIdAndKeepsTheRegisterOrder)
{
    Fixture f;
    f.reg(1).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 7));
    f.reg(3).SetCurrentRawValue(s64(-5)); // read-only, mask all bits
    f.reg(6).SetCurrentRawValue(TRawValue::Make(TRawKind::Signed32, 3));
    f.reg(4).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 5));
    // Register 4 has a value, so only this flag can keep it out of the text.
    f.reg(4).Exists = false;
    // Build lists values by ID. The order is noted here to prove that it does not leave the
    // device's own registers re-sorted.
    std::vector<int> before;
    for (int i = 0; i < f.device->Regs().Count(); ++i)
        before.push_back(f.device->Regs().Items(i).ID);

    const QString text = TTemplate::Build(*f.device, QDateTime(QDate(2026, 3, 5), QTime(14, 3)));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The checks below index up to the twelfth line: three header lines, then nine taken by mid.
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("// Quillon v")));
    EXPECT_EQ(lines[1], QStringLiteral("// Date: 2026-03-05 14:03"));
    EXPECT_EQ(lines[2], QStringLiteral("// #Device_0x00C8# - Panel meter"));
    // Each value takes a blank line, a comment with the register's name and the value line.
    // Register 1 is written with its bare address, while registers 3 and 6 at 0x0100 need their
    // masks to be told apart on loading.
    EXPECT_EQ(lines.mid(3, 9), (QStringList{"", "// Address:", "0x0020, 7", "", "// Other (READ ONLY):",
                                            "0x0100:0xFFFFFFFFFFFFFFFF, -5", "", "// Custom value:", "0x0100:0xFFFF, 3"}));
    EXPECT_FALSE(text.contains(QStringLiteral("Flags"))); // not existing
    EXPECT_FALSE(text.contains(QStringLiteral("Plain"))); // no value

    std::vector<int> after;
    for (int i = 0; i < f.device->Regs().Count(); ++i)
        after.push_back(f.device->Regs().Items(i).ID);
    EXPECT_EQ(after, before);

    // With the flag set, date and time are appended down to the second; without it the time is not
    // used, so an empty one will do.
    EXPECT_EQ(TTemplate::DefaultFileName(*f.device, true, QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9))),
              QStringLiteral("Meter*X_260305_140309.qtf"));
    EXPECT_EQ(TTemplate::DefaultFileName(*f.device, false, QDateTime()), QStringLiteral("Meter*X.qtf"));
}

TEST(Template, SavedFromOneDeviceLoadsIntoAnotherOfTheSameType)
{
    Fixture f;
    f.reg(1).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 17));
    f.reg(2).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 2));
    f.reg(6).SetCurrentRawValue(TRawValue::Make(TRawKind::Signed32, -1234));
    f.reg(5).SetCurrentRawValue(TRawValue::Make(TRawKind::Signed16, -3));
    const QString path = f.home.File(QStringLiteral("saved.qtf"));
    ASSERT_EQ(TTemplate::Save(path, TTemplate::Build(*f.device, QDateTime::currentDateTime())), QString());

    TDevice* other = f.devices.AddInitialized(2, 0x00C8, ProgramCatalogue());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(TTemplate::Apply(*other, TTemplate::Read(path)), TTemplate::lrLoaded);
    // The text carries no kind, so this relies on raw values being equal by number. A loaded value
    // counts as an edit, which is why Changed is true.
    for (int id : {1, 2, 6, 5}) {
        const TRegister& loaded = *other->Regs().FindRegisterByID(id);
        EXPECT_EQ(loaded.CurrentRawValue(), f.reg(id).CurrentRawValue()) << id;
        EXPECT_TRUE(loaded.Changed()) << id;
    }
    EXPECT_TRUE(other->Regs().FindRegisterByID(3)->CurrentRawValue().IsEmpty());
}

TEST(Template, ValueLinesMasksAndMarkers)
{
    Fixture f;
    // Text without a device marker is accepted with no type check. An address without a mask sets
    // both registers at 0x0100, and blanks around the address do no harm.
    ASSERT_EQ(TTemplate::Apply(*f.device, QStringLiteral("// no marker\r\n0x0100 , 5\r\n  0x0020,\r\n")), TTemplate::lrLoaded);
    EXPECT_EQ(f.reg(3).CurrentRawValue(), s64(5)); // any mask
    EXPECT_EQ(f.reg(6).CurrentRawValue(), s64(5));
    EXPECT_EQ(f.reg(1).CurrentRawValue(), s64(0)); // nothing after the comma

    // With the mask only register 6 is set, and register 3 keeps its 5. The second line has a
    // blank in place of the comma, and its 0x1F (31) replaces the 0b11 (3) before it.
    ASSERT_EQ(TTemplate::Apply(*f.device, QStringLiteral("0x0100:0xFFFF, 0b11\n0x0100:0xFFFF 0x1F\n")), TTemplate::lrLoaded);
    EXPECT_EQ(f.reg(6).CurrentRawValue(), s64(31)); // the later line wins
    EXPECT_EQ(f.reg(3).CurrentRawValue(), s64(5));

    // #Device_200# is the decimal form of 0x00C8.
    EXPECT_EQ(TTemplate::Apply(*f.device, QStringLiteral("// #Device_200# - x\n0x0020, 9\n")), TTemplate::lrLoaded);
    EXPECT_EQ(f.reg(1).CurrentRawValue(), s64(9));
    EXPECT_EQ(TTemplate::Apply(*f.device, QStringLiteral("// #Device_0x0102# - x\n0x0020, 1\n")), TTemplate::lrWrongDevice);
    // This marker is wider than 32 bits: cut to its low 32 bits it would be 0xC8 and match the
    // device.
    EXPECT_EQ(TTemplate::Apply(*f.device, QStringLiteral("// #Device_0x1000000C8#\n0x0020, 1\n")), TTemplate::lrWrongDevice);
    EXPECT_EQ(f.reg(1).CurrentRawValue(), s64(9));

    // The lines around the bad one are valid. If values were set while the text is still being
    // parsed, register 1 would end up with 4.
    EXPECT_THROW(TTemplate::Apply(*f.device, QStringLiteral("0x0020, 4\n0x0010, 0xbx\n0x0011, 6\n")), EConvertError);
    EXPECT_EQ(f.reg(1).CurrentRawValue(), s64(9)); // a bad line anywhere: nothing applied
    EXPECT_TRUE(f.reg(5).CurrentRawValue().IsEmpty());

    EXPECT_THROW(TTemplate::Read(f.home.File(QStringLiteral("missing.qtf"))), std::runtime_error);
}

TEST(Template, UnsignedValuesAboveTheSignedRangeRoundTrip)
{
    Fixture f;
    TDevice* other = f.devices.AddInitialized(2, 0x00C8, ProgramCatalogue());
    ASSERT_NE(other, nullptr);
    // The values lie around 2^63 - 1, the top of the signed range. Read through a signed number,
    // those above it would come back negative and no longer equal the original.
    for (const quint64 value : {1ULL << 63, (1ULL << 63) + 1, ~0ULL, (1ULL << 63) - 1, 0ULL}) {
        const TRawValue raw = TRawValue::Make(TRawKind::Unsigned64, value);
        f.reg(5).SetCurrentRawValue(raw);
        ASSERT_EQ(
            TTemplate::Apply(*other, TTemplate::Build(*f.device, QDateTime::currentDateTime())),
            TTemplate::lrLoaded);
        EXPECT_EQ(other->Regs().FindRegisterByID(5)->CurrentRawValue(), raw) << value;
    }
}

TEST(Template, LineBreaksInNamesStayInTheirCommentLines)
{
    Fixture f;
    TDevice* other = f.devices.AddInitialized(2, 0x00C8, ProgramCatalogue());
    ASSERT_NE(other, nullptr);
    f.reg(1).SetCurrentRawValue(TRawValue::Make(TRawKind::Unsigned16, 7));
    for (const char16_t* lineBreak : {u"\r\n", u"\n", u"\r", u"\u2028", u"\v", u"\f", u"\u0085"}) {
        const QString br = QString::fromUtf16(lineBreak);
        // If the break survived, the rest of the name would start a line of its own and be read as
        // a value for register 5.
        f.device->FDesc = QStringLiteral("Panel") + br + QStringLiteral("0x0011, 99");
        f.reg(1).Name = QStringLiteral("Address") + br + QStringLiteral("0x0011 , 98") + br;
        const QString text = TTemplate::Build(*f.device, QDateTime::currentDateTime());
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 6)
            << text.toStdString(); // 3 header lines, 3 per value
        other->Regs().FindRegisterByID(5)->SetCurrentRawValue(TRawValue());
        ASSERT_EQ(TTemplate::Apply(*other, text), TTemplate::lrLoaded);
        EXPECT_EQ(other->Regs().FindRegisterByID(1)->CurrentRawValue(), f.reg(1).CurrentRawValue());
        EXPECT_TRUE(other->Regs().FindRegisterByID(5)->CurrentRawValue().IsEmpty())
            << text.toStdString();
    }
}

// The user's own types share MBID 0: a template names its type and loads into that type only.
// Input registers are measurements: neither saved nor loaded, though they share their addresses
// with holding registers.
// A coil shares its address with a holding register: each line sets only its own kind. Coils that
// cannot be written and discrete inputs are states, not settings.
TEST(Template, CoilsAreSettingsOfTheirOwnBesideHoldingRegisters)
{
    // Makes a holding register, a coil and a discrete input that share address 3, and a read-only
    // coil at address 4. The values are set as device values, not as edits, so Build is asked for
    // tvDevice below.
    const auto module = [] {
        auto device = std::make_unique<TDevice>(nullptr);
        device->FUserType = QStringLiteral("IO");
        const struct
        {
            bool input, bit, readOnly;
            int address, value;
        } objects[] = {{false, false, false, 3, 500}, {false, true, false, 3, 1}, {false, true, true, 4, 1},
                       {true, true, true, 3, 1}};
        int id = 0;
        for (const auto& o : objects) {
            TRegister& r = device->Regs().Add();
            r.ID = r.RegTypeID = ++id;
            r.RegNo = quint16(o.address);
            r.RegCount = 1;
            r.RegFormat = rfUnsigned16;
            r.Input = o.input;
            r.Bit = o.bit;
            r.RWAccessMask = o.readOnly ? 1 : 0;
            r.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, quint64(o.value)));
        }
        return device;
    };
    auto saved = module();
    const QString text = TTemplate::Build(*saved, QDateTime::currentDateTime(), TTemplate::tvDevice);
    EXPECT_EQ(text.count(QStringLiteral("0x0003, ")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n0x0003, 500\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nCO 0x0003, 1\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0x0004"))) << "a coil that cannot be written is a state";

    auto loaded = module();
    // Setting a device value also replaces any edit. All four registers start at 0 and unchanged,
    // so what is checked below can only come from the text.
    for (int i = 0; i < loaded->Regs().Count(); ++i)
        loaded->Regs().Items(i).SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 0));
    ASSERT_EQ(TTemplate::Apply(*loaded, text), TTemplate::lrLoaded);
    EXPECT_EQ(loaded->Regs().Items(0).CurrentRawValue().ToInt64(), 500);
    EXPECT_EQ(loaded->Regs().Items(1).CurrentRawValue().ToInt64(), 1);
    EXPECT_FALSE(loaded->Regs().Items(2).Changed());
    EXPECT_FALSE(loaded->Regs().Items(3).Changed());
    EXPECT_EQ(TTemplate::Named(*loaded, text).size(), 2u);
}

TEST(Template, UserTypesAreToldApartAndInputRegistersAreNoSettings)
{
    // The two registers share address 0: a writable holding register with 7 and a read-only input
    // register with 50. Devices made here differ only in their type name.
    const auto meter = [](const QString& type) {
        auto device = std::make_unique<TDevice>(nullptr);
        device->FUserType = type;
        for (const bool input : {false, true}) {
            TRegister& r = device->Regs().Add();
            r.ID = r.RegTypeID = input ? 2 : 1;
            r.RegNo = 0;
            r.RegCount = 1;
            r.RegFormat = rfUnsigned16;
            r.Input = input;
            r.RWAccessMask = input ? 1 : 0;
            r.SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, input ? 50 : 7));
        }
        return device;
    };
    auto saved = meter(QStringLiteral("Meter; 3 phases"));
    const QString text = TTemplate::Build(*saved, QDateTime::currentDateTime(), TTemplate::tvDevice);
    EXPECT_TRUE(text.contains(QStringLiteral("0x0000, 7"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0x0000, 50"))) << text.toStdString();
    // The semicolon, the blanks and the digit belong to the name, which must come back whole.
    EXPECT_EQ(TTemplate::UserType(text), QStringLiteral("Meter; 3 phases"));

    auto other = meter(QStringLiteral("Drive"));
    EXPECT_EQ(TTemplate::Apply(*other, text), TTemplate::lrWrongDevice);
    auto same = meter(QStringLiteral("Meter; 3 phases"));
    // Any value but 7 will do here, so that the 7 below proves the load.
    same->Regs().Items(0).SetDeviceRawValue(TRawValue::Make(TRawKind::Unsigned16, 1));
    ASSERT_EQ(TTemplate::Apply(*same, text), TTemplate::lrLoaded);
    EXPECT_EQ(same->Regs().Items(0).CurrentRawValue().ToInt64(), 7);
    EXPECT_FALSE(same->Regs().Items(1).Changed()) << "the input register keeps what was read";
    TDevice shipped(nullptr); // MBID 0 too, but of the shipped catalogue
    EXPECT_EQ(TTemplate::Apply(shipped, text), TTemplate::lrWrongDevice)
        << "a shipped type's device takes no user type's template";
}
