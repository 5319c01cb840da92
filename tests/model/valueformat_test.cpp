/*
 * Checks how a TRegister turns raw values into shown text and typed text back into raw values.
 * RawToStr and StrToRaw work from the register's format, decimal point, editor, value list and
 * read script, and both follow the default locale, which is shared by the whole process and so is
 * set through LocaleScope. The Try methods report through a result and an error text what the
 * plain ones throw. Further tests cover units, limits, defaults, change tracking and the lookups
 * and sorting of TRegisters.
 */
#include "core/model/convert.h"
#include "rawvalues.h"
#include "core/model/device.h"
#include "core/model/valuecheck.h"

#include <QLocale>
#include <limits>
#include <gtest/gtest.h>

namespace {
// Make takes the bits as unsigned, so a negative number is passed in its two's complement form.
TRawValue s16(qint64 v) { return TRawValue::Make(TRawKind::Signed16, quint64(v)); }

// The destructor sets the C locale and not the one before it. Nested scopes therefore all end in
// C, and an outer scope's locale does not return when an inner one closes.
struct LocaleScope
{
    explicit LocaleScope(QLocale l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// Replaces the register's list; the items are numbered from 0 in the order given.
void addItems(TRegister& r, std::initializer_list<std::pair<quint64, const char*>> items)
{
    r.ValueList = std::make_unique<TValueList>(&r);
    int pos = 0;
    for (const auto& [value, desc] : items)
        r.ValueList->Items.push_back({1, pos++, value, QString::fromUtf8(desc)});
}
} // namespace

TEST(ValueFormat, StatusTextsComeFirstWithIncludeError)
{
    TRegisters regs(nullptr);
    TRegister& r = regs.Add();
    r.RegFormat = rfUnsigned16;
    // The value is 17 in each row, so the text depends on the status alone. An exception shows its
    // own code and not the status, and a register never read shows as write only when its access
    // mask is 4.
    const struct
    {
        int status, exception;
        quint32 rw;
        const char* shown;
    } cases[] = {{-1, 0, 0, "[Not initialized]"},
                 {-1, 0, 4, "[Write only]"},
                 {mbsTimeout, 0, 0, "[Error: 05h]"},
                 {mbsException, 2, 0, "[Exception: 02h]"},
                 {mbsAddressTaken, 0, 0, "[Error: 100h]"},
                 {mbsDone, 0, 0, "17"}};
    for (const auto& c : cases) {
        r.LastOpStatus = c.status;
        r.LastOpException = c.exception;
        r.RWAccessMask = c.rw;
        EXPECT_EQ(r.RawToStr(u16(17), true), QString::fromLatin1(c.shown)) << c.status;
        // Without the flag the status plays no part, even after an error.
        EXPECT_EQ(r.RawToStr(u16(17), false), QStringLiteral("17"));
    }
}

TEST(ValueFormat, RawToStrByPointEditorAndPlainText)
{
    LocaleScope c(QLocale::c());
    TRegisters regs(nullptr);
    // Point is a power of ten: 1234 with -2 shows 12.34, and 12 with 2 shows 1200. An empty value
    // shows as 0.0 with one decimal but as no text without decimals. Editor 12 gives hexadecimal
    // with at least two digits, so 10 becomes 0Ah.
    const struct
    {
        TRegFormat format;
        int point, editor;
        TRawValue raw;
        const char* shown;
    } cases[] = {
        {rfSigned16, -1, 0, s16(-5), "-0.5"},
        {rfUnsigned16, -2, 0, u16(1234), "12.34"},
        {rfUnsigned16, 2, 0, u16(12), "1200"},
        {rfSigned16, -1, 0, TRawValue(), "0.0"},
        {rfUnsigned16, 0, 12, u16(255), "FFh"},
        {rfUnsigned16, 0, 12, u16(10), "0Ah"},
        {rfSigned32, 0, 0, TRawValue::Make(TRawKind::Signed32, quint64(-70000)), "-70000"},
        {rfUnsigned64, 0, 0, TRawValue::Make(TRawKind::Unsigned64, ~0ULL), "18446744073709551615"},
        {rfUnsigned16, 0, 0, TRawValue(), ""},
        // Halves of the shown precision round to even: 0.125 is exact in binary.
        {rfSigned32, -3, 0, TRawValue::Make(TRawKind::Signed32, 125), "0.125"},
    };
    for (const auto& k : cases) {
        TRegister& r = regs.Add();
        r.RegFormat = k.format;
        r.Point = k.point;
        r.Editor = k.editor;
        EXPECT_EQ(r.RawToStr(k.raw, false), QString::fromLatin1(k.shown)) << k.shown;
    }
    // The decimal comma must hold in both directions, or a shown text could not be typed back.
    LocaleScope german(QLocale(QLocale::German));
    TRegister& r = regs.Add();
    r.RegFormat = rfSigned16;
    r.Point = -1;
    EXPECT_EQ(r.RawToStr(s16(-5), false), QStringLiteral("-0,5"));
    EXPECT_EQ(r.StrToRaw(QStringLiteral("-0,5")), s16(-5));
}

TEST(ValueFormat, StrToRawRoundsHalvesToEvenAndMakesTheFormatsKind)
{
    LocaleScope c(QLocale::c());
    TRegisters regs(nullptr);
    // StrToRaw checks no range: -1 in an unsigned format wraps to all bits set, and it is
    // ValueFromText that refuses it. With Point 1 the text 12 means 1.2 steps of ten and rounds to
    // 1. A stream takes no typed value at all.
    const struct
    {
        TRegFormat format;
        int point;
        const char* text;
        TRawValue raw;
    } cases[] = {
        {rfUnsigned16, -2, "12.34", u16(1234)},
        {rfUnsigned16, 0, "12.5", u16(12)},
        {rfUnsigned16, 0, "13.5", u16(14)},
        {rfUnsigned16, 0, "abc", TRawValue()},
        {rfUnsigned16, 0, "", TRawValue()},
        {rfSigned16, 0, "-1", s16(-1)},
        {rfUndefined, 0, "-1", u16(0xFFFF)},
        {rfUnsigned32, 0, "-1", TRawValue::Make(TRawKind::Unsigned32, 0xFFFFFFFFu)},
        {rfSigned48, 0, "-2", TRawValue::Make(TRawKind::Signed64, quint64(-2))},
        {rfU2x1000_U1_U1, 1, "12", TRawValue::Make(TRawKind::Unsigned64, 1)},
        {rfStream, 0, "5", TRawValue()},
    };
    for (const auto& k : cases) {
        TRegister& r = regs.Add();
        r.RegFormat = k.format;
        r.Point = k.point;
        const TRawValue got = r.StrToRaw(QString::fromLatin1(k.text));
        EXPECT_EQ(got, k.raw) << k.text;
        // Equality ignores the kind, so it has to be compared separately.
        EXPECT_EQ(got.Kind(), k.raw.Kind()) << k.text;
    }
}

TEST(ValueFormat, ListsAndCheckLists)
{
    TRegisters regs(nullptr);
    TRegister& list = regs.Add();
    list.RegFormat = rfList;
    addItems(list, {{0, "Off"}, {3, "On"}});
    EXPECT_EQ(list.RawToStr(u16(3), false), QStringLiteral("On"));
    // A value in no item shows as empty text, not as its number.
    EXPECT_EQ(list.RawToStr(u16(7), false), QString());
    EXPECT_EQ(list.StrToRaw(QStringLiteral("On")), u16(3));
    EXPECT_TRUE(list.StrToRaw(QStringLiteral("on")).IsEmpty()); // case matters; no -9999 garbage

    TRegister& check = regs.Add();
    check.RegFormat = rfCheckList;
    // The comma separates items, so a text that contains one is put in backticks, and a backtick
    // inside is doubled. The value 11 is 1 + 2 + 8 and shows the first, second and last item.
    addItems(check, {{1, "One"}, {2, "Two, with comma"}, {4, "Four"}, {8, "Back`tick"}});
    EXPECT_EQ(check.RawToStr(u16(5), false), QStringLiteral("One,Four"));
    EXPECT_EQ(check.RawToStr(u16(11), false), QStringLiteral("One,`Two, with comma`,`Back``tick`"));
    EXPECT_EQ(check.StrToRaw(QStringLiteral("One,Four")), u16(5));
    EXPECT_EQ(check.StrToRaw(QStringLiteral("Four,`Two, with comma`")), u16(6));
    // One unknown name voids the whole text; the known part is not taken alone.
    EXPECT_TRUE(check.StrToRaw(QStringLiteral("One,Five")).IsEmpty());
}

TEST(ValueFormat, CheckListTextsRoundTripForEverySetOfItems)
{
    TRegisters regs(nullptr);
    TRegister& check = regs.Add();
    check.RegFormat = rfCheckList;
    // The texts hold what could upset the splitting: commas, backticks, double quotes, leading
    // blanks and a lone comma. The item of value 0 sets no bit, so it must not alter the value
    // read back.
    addItems(check, {{0, "Always"},
                     {1, "Plain"},
                     {2, "Two, with comma"},
                     {4, "Back`tick"},
                     {8, "\"Quoted\""},
                     {16, " blank, `both`,"},
                     {32, ","}});
    // Six items carry a bit each, so 0 to 63 covers every combination.
    for (quint64 bits = 0; bits < 64; ++bits) {
        const QString shown = check.RawToStr(u16(bits), false);
        EXPECT_EQ(check.StrToRaw(shown), u16(bits)) << shown.toStdString();
    }
}

TEST(ValueFormat, TypedNumbersWithGroupSeparatorsAreNoValue)
{
    TRegisters regs(nullptr);
    TRegister& r = regs.Add();
    r.RegFormat = rfUnsigned32;
    // In English 1,250 could be meant as 1250 or as 1.25, so it gives no value instead of a guess.
    // With three decimals 1.250 is 1250 steps. German swaps the two signs.
    const struct
    {
        QLocale::Language language;
        int point;
        const char* text;
        TRawValue raw;
    } cases[] = {
        {QLocale::English, 0, "1,250", TRawValue()},
        {QLocale::English, -3, "1,250", TRawValue()},
        {QLocale::English, 0, "1,250,000", TRawValue()},
        {QLocale::English, 0, "1250", TRawValue::Make(TRawKind::Unsigned32, 1250)},
        {QLocale::English, -3, "1.250", TRawValue::Make(TRawKind::Unsigned32, 1250)},
        {QLocale::German, 0, "1.250", TRawValue()},
        {QLocale::German, 0, "1.250.000", TRawValue()},
        {QLocale::German, -3, "1,250", TRawValue::Make(TRawKind::Unsigned32, 1250)},
    };
    for (const auto& c : cases) {
        LocaleScope locale{QLocale(c.language)};
        r.Point = c.point;
        EXPECT_EQ(r.StrToRaw(QString::fromLatin1(c.text)), c.raw) << c.text << " " << c.language;
    }
    // A script's text result takes the locale's decimal separator or a full stop, but no groups.
    LocaleScope english{QLocale(QLocale::English)};
    EXPECT_THROW(VariantToDouble(QStringLiteral("1,250")), EConvertError);
    LocaleScope german{QLocale(QLocale::German)};
    // A full stop is taken here even in German, unlike in typed text, where 1.250 gave no value.
    EXPECT_EQ(VariantToDouble(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(VariantToDouble(QStringLiteral("1,5")), 1.5);
}

TEST(ValueFormat, HexadecimalShowsTheRegistersOwnWidth)
{
    TRegisters regs(nullptr);
    // The digits follow the register count, not the kind of the raw value: -3 held in 64 bits
    // shows as FFFDh in a single register. With a count of 0 an undefined format still shows 16
    // bits. Small values are not filled up to the full width, so 255 is FFh.
    const struct
    {
        TRegFormat format;
        quint16 regCount;
        TRawValue raw;
        const char* shown;
    } cases[] = {
        {rfUndefined, 1, s16(qint16(0xC000)), "C000h"},
        {rfUndefined, 0, s16(-1), "FFFFh"},
        {rfUndefined, 1, TRawValue::Make(TRawKind::Signed64, quint64(-3)),
         "FFFDh"}, // from a template
        {rfSigned16, 1, s16(-2), "FFFEh"},
        {rfUnsigned16, 1, u16(255), "FFh"},
        {rfSigned32, 2, TRawValue::Make(TRawKind::Signed32, quint64(-1)), "FFFFFFFFh"},
        {rfSigned48, 3, TRawValue::Make(TRawKind::Signed64, quint64(-1)), "FFFFFFFFFFFFh"},
        {rfSigned64, 4, TRawValue::Make(TRawKind::Signed64, quint64(-1)), "FFFFFFFFFFFFFFFFh"},
        {rfUnsigned64, 4, TRawValue::Make(TRawKind::Unsigned64, 1ULL << 63), "8000000000000000h"},
    };
    for (const auto& c : cases) {
        TRegister& r = regs.Add();
        r.RegFormat = c.format;
        r.RegCount = c.regCount;
        r.Editor = 12;
        EXPECT_EQ(r.RawToStr(c.raw, false), QString::fromLatin1(c.shown)) << c.shown;
    }
}

TEST(ValueFormat, ShownHalvesRoundAwayFromZeroTypedHalvesToEven)
{
    LocaleScope c(QLocale::c());
    TRegisters regs(nullptr);
    TRegister& r = regs.Add();
    r.RegFormat = rfSigned16;
    r.ReadCode = QStringLiteral("R[0] / 10");
    // The script divides by 10 before Point applies: raw 25 gives 2.5, and with Point -1 that is
    // 0.25, shown as 0.3. Raw 2675 gives 2.675, which must show as 2.68 although the nearest
    // double lies just below the half. Raw -4 gives -0.4 and shows as 0 without a sign.
    const struct
    {
        int point;
        qint16 raw;
        const char* shown;
    } cases[] = {
        {0, 125, "13"},     {0, 135, "14"},    {0, -125, "-13"}, {0, 124, "12"},
        {0, -4, "0"},       {-1, 25, "0.3"},   {-1, 15, "0.2"},  {-1, -25, "-0.3"},
        {-2, 2675, "2.68"}, {-1, 995, "10.0"}, {-1, 994, "9.9"}, {-3, 5, "0.001"},
        {2, 125, "1250"},
    };
    for (const auto& k : cases) {
        r.Point = k.point;
        EXPECT_EQ(r.RawToStr(s16(k.raw), false), QString::fromLatin1(k.shown))
            << k.raw << " " << k.point;
    }
    // Typed halves go to the even neighbour, judged on the typed digits.
    r.ReadCode.clear();
    // The text 1.015 with two decimals is 101.5 steps and goes to 102, but multiplied as a double
    // it falls just below the half and would give 101. A positive Point divides: 125 with Point 1
    // is 12.5 and goes to 12.
    const struct
    {
        int point;
        const char* text;
        qint16 raw;
    } typed[] = {{0, "12.5", 12},    {0, "-12.5", -12},  {0, "13.5", 14}, {-2, "2.675", 268},
                 {-2, "1.015", 102}, {-2, "1.025", 102}, {-1, "0.25", 2}, {-3, "-0.0005", 0},
                 {1, "125", 12},     {1, "135", 14},     {2, "1e3", 10}};
    for (const auto& k : typed) {
        r.Point = k.point;
        EXPECT_EQ(r.StrToRaw(QString::fromLatin1(k.text)), s16(k.raw)) << k.text << " " << k.point;
    }
}

TEST(ValueFormat, TryConversionsReportFailuresInsteadOfThrowing)
{
    LocaleScope c(QLocale::c());
    TRegisters regs(nullptr);
    TRegister& r = regs.Add();
    r.RegFormat = rfSigned64;
    QString text, error;
    TRawValue raw;

    EXPECT_TRUE(r.TryStrToRaw(QStringLiteral("12"), &raw, &error));
    EXPECT_EQ(raw, TRawValue::Make(TRawKind::Signed64, 12));
    // StrToRaw answers such text with an empty value and no exception; the Try form counts that as
    // a failure and names the text.
    EXPECT_FALSE(r.TryStrToRaw(QStringLiteral("abc"), &raw, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("abc"))) << error.toStdString();
    EXPECT_THROW(r.StrToRaw(QStringLiteral("1e30")), EConvertError); // beyond 64 bits
    // Cleared before each failing call, so that an old message cannot pass for a new one.
    error.clear();
    EXPECT_FALSE(r.TryStrToRaw(QStringLiteral("1e30"), &raw, &error));
    EXPECT_FALSE(error.isEmpty());

    r.ReadCode = QStringLiteral("'no number'");
    r.Point = -1;
    EXPECT_THROW(r.RawToStr(TRawValue::Make(TRawKind::Signed64, 5), false), EConvertError);
    error.clear();
    EXPECT_FALSE(r.TryRawToStr(TRawValue::Make(TRawKind::Signed64, 5), false, &text, &error));
    EXPECT_FALSE(error.isEmpty());
    r.ReadCode.clear();
    EXPECT_TRUE(r.TryRawToStr(TRawValue::Make(TRawKind::Signed64, 5), false, &text, &error));
    EXPECT_EQ(text, QStringLiteral("0.5"));

    // The part after R= must be a number, so x makes the rule fail.
    r.ValueUnits = QStringLiteral("R=x;0=V");
    QString unit;
    error.clear();
    EXPECT_FALSE(r.TryGetValueUnit(&unit, &error));
    EXPECT_FALSE(error.isEmpty());
    r.ValueUnits = QStringLiteral("V");
    EXPECT_TRUE(r.TryGetValueUnit(&unit, &error));
    EXPECT_EQ(unit, QStringLiteral("V"));

    qint64 low = 0, high = 0;
    r.MinValue = -5;
    r.MaxValueCode = QStringLiteral("'no number'");
    error.clear();
    EXPECT_FALSE(r.TryGetLimits(&low, &high, &error));
    EXPECT_FALSE(error.isEmpty());
    // In a limit's script R[0] is the stored limit: 3 + 7 gives 10. The lower limit has no script
    // and stays as stored.
    r.MaxValueCode = QStringLiteral("R[0] + 7");
    r.MaxValue = 3;
    EXPECT_TRUE(r.TryGetLimits(&low, &high, &error));
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 10);
}

TEST(ValueFormat, UnitRules)
{
    TRegisters regs(nullptr);
    // own is still used after selector is added, so Add must leave references to earlier registers
    // valid.
    TRegister& own = regs.Add();
    own.RegNo = 0x10;
    TRegister& selector = regs.Add();
    selector.RegNo = 0x25;
    selector.ValueUnits = QStringLiteral("R=0;0=°C;1=°F");
    selector.SetCurrentRawValue(u16(1));
    // R=0 picks the unit by the register's own value, and R=$25 by the value of the register at
    // hexadecimal address 25, here 1. Without choices of its own, R=$25 takes over that register's
    // unit. An unlisted value, an empty value or an unknown address gives no unit. With nothing
    // after R= the text is no rule and shows as it stands.
    const struct
    {
        const char* rule;
        TRawValue ownValue;
        const char* unit;
    } cases[] = {
        {"", u16(0), ""},
        {"V", u16(0), "V"},
        {"kW h", u16(0), "kW h"},
        {"R=0;0=V;1=mV", u16(1), "mV"},
        {"R=0;0=V;1=mV", u16(2), ""},
        {"R=0;0=V;1=mV", TRawValue(), ""},
        {"R=$25;0=A;1=B", u16(0), "B"},
        {"R=$25", u16(0), "°F"},
        {"r=-1;0=V", u16(0), ""},
        {"R=$99;0=V", u16(0), ""},
        {"R=;0=V", u16(0), "R=;0=V"},
    };
    for (const auto& c : cases) {
        own.ValueUnits = QString::fromUtf8(c.rule);
        own.SetCurrentRawValue(c.ownValue);
        EXPECT_EQ(own.GetValueUnit(), QString::fromUtf8(c.unit)) << c.rule;
    }
    own.ValueUnits = QStringLiteral("R=x;0=V");
    EXPECT_THROW(own.GetValueUnit(), EConvertError);
}

TEST(Register, ChangedFlagsAndAccess)
{
    TRegisters regs(nullptr);
    TRegister& r = regs.Add();
    EXPECT_FALSE(r.Changed()); // both empty
    r.SetDeviceRawValue(u16(0));
    r.SetCurrentRawValue(TRawValue());
    EXPECT_TRUE(r.Changed()); // empty differs from 0
    r.SetCurrentRawValue(u16(5));
    r.SetDeviceRawValue(u16(7));
    EXPECT_FALSE(r.Changed()); // a device value replaces the edit
    r.SetCurrentRawValue(u16(9));
    r.RevertChanged();
    EXPECT_FALSE(r.Changed());
    EXPECT_EQ(TRawValue::Make(TRawKind::Signed32, 5), u16(5)); // same number, other kind
    // Both hold the same 16 bits, but the numbers are -1 and 65535.
    EXPECT_NE(s16(-1), u16(0xFFFF));

    // Bit 7 locks item 3 alone, and the register then counts as partly read-only. Bit 0 locks the
    // whole register, which does not count as partly read-only unless bit 1 is set too.
    r.RWAccessMask = 1u << 7;
    EXPECT_TRUE(r.IsReadOnlyCheckbox(3));
    EXPECT_FALSE(r.IsReadOnlyCheckbox(2));
    EXPECT_TRUE(r.IsIncludeReadOnly());
    r.RWAccessMask = 1;
    EXPECT_TRUE(r.IsReadOnly());
    EXPECT_FALSE(r.IsIncludeReadOnly());
    r.RWAccessMask = 3;
    EXPECT_TRUE(r.IsIncludeReadOnly());
}

TEST(Registers, LookupsAndOrder)
{
    TRegisters regs(nullptr);
    const struct
    {
        int id, prio;
        quint16 regNo;
        quint64 mask;
    } defs[] = {{1, 5, 0x200, 0}, {2, 10, 0x100, 0xFF00}, {3, 5, 0x100, 0x00FF}, {4, 10, 0x050, 0}};
    for (const auto& d : defs) {
        TRegister& r = regs.Add();
        r.ID = d.id;
        r.RegTypeID = d.id * 10;
        r.UpdPriority = d.prio;
        r.RegNo = d.regNo;
        r.Mask = d.mask;
    }
    // Mask 0 in a search accepts any mask, so the first register added at the address is found.
    EXPECT_EQ(regs.FindRegisterByRegNo(0x100, 0)->ID, 2);
    EXPECT_EQ(regs.FindRegisterByRegNo(0x100, 0x00FF)->ID, 3);
    // A mask has to match exactly: 0x0F00 lies within the 0xFF00 of register 2 but does not find
    // it.
    EXPECT_EQ(regs.FindRegisterByRegNo(0x100, 0x0F00), nullptr);
    EXPECT_EQ(regs.FindRegistersByRegNo(0x100, 0).size(), 2u);
    EXPECT_EQ(regs.FindRegisterByRegTypeID(30)->ID, 3);
    regs.SortByUpdPriorityDesc();
    std::vector<int> order;
    for (int i = 0; i < regs.Count(); ++i)
        order.push_back(regs.Items(i).ID);
    // Registers 4 and 2 have priority 10, 3 and 1 have 5; within a priority the lower address
    // comes first. The sort changes the positions that Items uses.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    regs.SortByIDAsc();
    EXPECT_EQ(regs.Items(0).ID, 1);
}

// Floats show as the device holds them (or rounded to the decimals given), take what is typed
// without rounding to an integer, and keep their limits in steps of their decimals.
TEST(ValueFormat, FloatsShowTakeAndCheckTheirValues)
{
    const LocaleScope german(QLocale(QLocale::German));
    TRegisters regs(nullptr);
    TRegister& f = regs.Add();
    f.RegFormat = rfFloat32;
    f.RegCount = 2;
    // Limits at both ends of the 64-bit range mean that there are none, so TryLimitTexts below has
    // nothing to give.
    f.MinValue = std::numeric_limits<qint64>::min();
    f.MaxValue = std::numeric_limits<qint64>::max();
    // The nearest float to 0.1 is slightly larger; the text must not show those extra digits.
    EXPECT_EQ(f.RawToStr(FloatRawValue(0.1, rfFloat32), false), QStringLiteral("0,1"));
    EXPECT_EQ(f.RawToStr(FloatRawValue(-230.25, rfFloat32), false), QStringLiteral("-230,25"));
    EXPECT_EQ(f.StrToRaw(QStringLiteral("12,5")), FloatRawValue(12.5, rfFloat32));
    EXPECT_EQ(f.StrToRaw(QStringLiteral("12,5")).Kind(), TRawKind::Unsigned32);
    EXPECT_DOUBLE_EQ(f.RawToNumber(FloatRawValue(2.5, rfFloat32)), 2.5);
    EXPECT_TRUE(f.StrToRaw(QStringLiteral("abc")).IsEmpty());

    TRawValue raw;
    QString error, minText, maxText;
    EXPECT_FALSE(f.TryLimitTexts(&minText, &maxText, &error)); // no limits to tell
    EXPECT_TRUE(ValueFromText(f, QStringLiteral("1e30"), &raw, &error)) << error.toStdString();
    EXPECT_FALSE(ValueFromText(f, QStringLiteral("1e40"), &raw, &error)); // beyond a float

    TRegister& d = regs.Add();
    d.RegFormat = rfFloat64;
    d.RegCount = 4;
    d.Point = -2;
    d.MinValue = -1050; // -10.50
    d.MaxValue = 9999;  // 99.99
    EXPECT_EQ(d.RawToStr(FloatRawValue(3.14159, rfFloat64), false), QStringLiteral("3,14"));
    EXPECT_TRUE(d.TryLimitTexts(&minText, &maxText, &error));
    EXPECT_EQ(minText, QStringLiteral("-10,50"));
    EXPECT_EQ(maxText, QStringLiteral("99,99"));
    // The limits themselves are allowed, so -10.5 passes, while -10.51, one step lower, is refused
    // below.
    EXPECT_TRUE(ValueFromText(d, QStringLiteral("-10,5"), &raw, &error)) << error.toStdString();
    EXPECT_EQ(raw, FloatRawValue(-10.5, rfFloat64));
    EXPECT_FALSE(ValueFromText(d, QStringLiteral("100"), &raw, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("-10,50"))) << error.toStdString();
    EXPECT_FALSE(ValueFromText(d, QStringLiteral("-10,51"), &raw, &error));
}

TEST(ValueFormat, DefaultsAreZeroOrTheLowerLimit)
{
    TRegisters regs(nullptr);
    // The reference return type is needed: without it the lambda would try to return a copy of the
    // register.
    const auto reg = [&](TRegFormat format, qint64 min, qint64 max, int point = 0) -> TRegister& {
        TRegister& r = regs.Add();
        r.RegFormat = format;
        r.RegCount = format == rfFloat32 ? 2 : 1;
        r.MinValue = min;
        r.MaxValue = max;
        r.Point = point;
        return r;
    };
    EXPECT_EQ(reg(rfSigned16, -100, 100).DefaultRawValue(), s16(0));
    // Zero lies below the range, so the lower limit is the default.
    EXPECT_EQ(reg(rfUnsigned16, 5, 100).DefaultRawValue(), s16(5));
    EXPECT_EQ(reg(rfUnsigned16, 0, -1).DefaultRawValue(), s16(0)); // no limits
    // A float's limits are counted in steps of its decimals, so 15 with Point -1 is 1.5. In the
    // next check the range from -1.5 to 30 includes 0, and the default is 0.
    EXPECT_EQ(reg(rfFloat32, 15, 300, -1).DefaultRawValue(), FloatRawValue(1.5, rfFloat32));
    EXPECT_EQ(reg(rfFloat32, -15, 300, -1).DefaultRawValue(), FloatRawValue(0, rfFloat32));
}
