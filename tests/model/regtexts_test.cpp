// The texts that name a register in the window: address, bits and limits.
#include "fixturecatalogue.h"
#include "core/model/device.h"
#include "core/model/regtexts.h"
#include "core/model/valuecheck.h"
#include "programcatalogue.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The address is hexadecimal with at least two digits, and the count is added just when it is
// above 1. Set bits are grouped into runs from the highest down, so 0xFF0F gives "15…8,3…0", and a
// mask of 0 adds nothing.
TEST(RegisterTexts, AddressCountAndBits)
{
    const struct
    {
        quint16 regNo;
        quint16 count;
        quint64 mask;
        const char* text;
    } cases[] = {
        {0x20, 1, 0x00F0, "[20h] bits 7…4"},
        {0x20, 1, 0x0001, "[20h] bit 0"},
        {0x1A, 2, 0, "[1Ah]:2"},
        {0x05, 1, 0x20, "[05h] bit 5"},
        {0x100, 1, 0xFF0F, "[100h] bits 15…8,3…0"},
        {0xFFF0, 4, 0x8000000000000001ull, "[FFF0h]:4 bits 63,0"},
        {0x30, 4, 0xC000000000000000ull, "[30h]:4 bits 63…62"},
    };
    for (const auto& c : cases) {
        TRegister reg(nullptr);
        reg.RegNo = c.regNo;
        reg.RegCount = c.count;
        reg.Mask = c.mask;
        // The expected texts contain an ellipsis character outside ASCII, hence fromUtf8.
        EXPECT_EQ(RegisterAddressText(reg), QString::fromUtf8(c.text));
    }
}

// List items are found by their value, not their position: the fourth item of the baud rate list
// holds 16, so a maximum of 3 finds no description.
TEST(RegisterTexts, RangeShowsTheLimitsAsValues)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TDevices devices;
    TDevice* device = devices.AddInitialized(1, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    EXPECT_EQ(RangeText(*device->Regs().FindRegisterByID(1)), QStringLiteral("Min. value: 1\nMax. value: 247"));
    // A list register names its first and last value by their descriptions (its maximum, 3, is
    // in no item of the list).
    EXPECT_EQ(RangeText(*device->Regs().FindRegisterByID(2)).toStdString(), "First value: 9600 bit/s\nLast value: ");
}

// The demo panel meter's measured value: one signed 16-bit register with limits -19999 and 99999
// in the built catalogue. The upper one is wider than the register and once showed cut to its
// low 16 bits (-31073, with the meter's decimal -3107.3).
TEST(RegisterTexts, RangeKeepsALimitWiderThanTheRegister)
{
    TestHome home;
    const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
    ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("types.db")), home.File(QStringLiteral("types.db"))));
    TDevices devices;
    TDevice* device = devices.AddInitialized(1, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    TRegister* measured = device->Regs().FindRegisterByRegTypeID(101);
    ASSERT_TRUE(measured);
    // Its decimals come from another register, unread here: none.
    EXPECT_EQ(RangeText(*measured).toStdString(), "Min. value: -19999\nMax. value: 99999");

    // Limits within the register's width, read signed or unsigned, stay the register's bits.
    const struct
    {
        TRegFormat format;
        qint64 min, max;
        const char* text;
    } cases[] = {
        {rfSigned16, -32768, 65535, "Min. value: -32768\nMax. value: -1"},
        {rfUnsigned16, -1, 70000, "Min. value: 65535\nMax. value: 70000"},
        {rfSigned32, -5000000000LL, 4294967295LL, "Min. value: -5000000000\nMax. value: -1"},
    };
    TRegisters& regs = device->Regs();
    for (const auto& c : cases) {
        TRegister& r = regs.Add();
        r.RegFormat = c.format;
        r.RegCount = c.format == rfSigned32 ? 2 : 1;
        r.MinValue = c.min;
        r.MaxValue = c.max;
        EXPECT_EQ(RangeText(r).toStdString(), c.text);
    }
}

// The checks come in order: is the text a number, does it fit into 16 bits, does it lie within the
// limits. So "-1" is reported as not fitting, although it is below the minimum as well, while "0"
// fits and fails on the range.
TEST(ValueCheck, TypedValuesMustFitTheRegisterAndItsLimits)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TDevices devices;
    TDevice* device = devices.AddInitialized(1, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    TRegister& address = *device->Regs().FindRegisterByID(1); // unsigned 16 bits, 1…247
    const struct
    {
        const char* text;
        bool ok;
        const char* error;
    } cases[] = {
        {"5", true, ""},
        {" 247 ", true, ""},
        {"248", false, "The value is out of range; the value must lie between 1 and 247"},
        {"0", false, "The value is out of range; the value must lie between 1 and 247"},
        // Too wide for 16 bits: 70000 would be written as 4464, -1 as 65535.
        {"70000", false, "'70000' does not fit into the register; the value must lie between 1 and 247"},
        {"-1", false, "'-1' does not fit into the register; the value must lie between 1 and 247"},
        {"abc", false, "'abc' is not a valid value"},
        {"", false, "'' is not a valid value"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from one case can't show up in the next;
        // accepted values must leave error empty.
        TRawValue raw;
        QString error;
        EXPECT_EQ(ValueFromText(address, QString::fromUtf8(c.text), &raw, &error), c.ok) << c.text;
        EXPECT_EQ(error.toStdString(), c.error) << c.text;
        // The raw value is compared for accepted texts alone; for a rejected one the test expects
        // nothing of it.
        if (c.ok) {
            // Blanks around the number are allowed in the input, so " 247 " has to arrive as 247.
            EXPECT_EQ(raw.ToInt64(), QString::fromUtf8(c.text).trimmed().toLongLong());
        }
    }
}

TEST(ValueCheck, EqualLimitsSetNoRange)
{
    TestHome home;
    WriteFixtureCatalogue(home);
    TDevices devices;
    TDevice* device = devices.AddInitialized(1, 0x00C8, ProgramCatalogue());
    ASSERT_TRUE(device);
    // As a catalogue row without MinValue and MaxValue leaves it.
    TRegister& address = *device->Regs().FindRegisterByID(1);
    address.MinValue = address.MaxValue = 0;
    address.MinValueCode.clear();
    address.MaxValueCode.clear();
    for (const char* text : {"7", "0", "65535"}) {
        TRawValue raw;
        QString error;
        EXPECT_TRUE(ValueFromText(address, QString::fromUtf8(text), &raw, &error)) << text << error.toStdString();
    }
}
