// Decoding of the two identification records.
#include "core/model/devinforecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A plausible record for the tests to start from; each changes just the fields it is about.
TReportSlaveIDR Report()
{
    TReportSlaveIDR r{};
    r.State = 0xFF;
    r.SoftVerMajorBCD = 0x01;
    r.SoftVerMinorBCD2 = 0x23;
    r.SoftVerBuild = 456;
    r.SerialNrHiBCD = 0x0012;
    r.SerialNrLoBCD = 0x3456;
    r.BootVerMajorBCD = 0x02;
    r.BootVerMinorBCD2 = 0x07;
    return r;
}

TEST(ReportSlave, VersionsAndSerialNumber)
{
    TReportSlaveIDR r = Report();
    TReportSlave s(r);
    EXPECT_TRUE(s.IsWorking());
    EXPECT_EQ(s.SoftVer(), "1.23 (b.456)");
    // The digits of build 456 are appended to 1.23.
    EXPECT_DOUBLE_EQ(s.SoftVerNum(), 1.23456);
    EXPECT_EQ(s.SerialNumber(), "0012P3456");
    EXPECT_EQ(s.BootloaderVer(), "2.07");
    EXPECT_DOUBLE_EQ(s.BootloaderVerNum(), 2.07);

    r.State = 0xFE;
    r.SoftVerMajorBCD = 0x1A; // not BCD: the version is no number
    r.SoftVerMinorBCD2 = 0x05;
    r.SoftVerBuild = 0;
    TReportSlave odd(r);
    EXPECT_FALSE(odd.IsWorking());
    // The text shows the byte's hex digits as they are, so a version that has no numeric value can
    // still be displayed.
    EXPECT_EQ(odd.SoftVer(), "1A.05 (b.0)");
    EXPECT_EQ(odd.SoftVerNum(), 0);

    r.SoftVerMajorBCD = 0x02;
    EXPECT_DOUBLE_EQ(TReportSlave(r).SoftVerNum(), 2.05);
}

TEST(ReportSlave, TextFieldsEndAtZeroAndAreTrimmed)
{
    TReportSlaveIDR r = Report();
    // A field of blanks without any zero must trim down to nothing.
    std::memset(r.DeviceName, ' ', sizeof r.DeviceName);
    // The length is given because the literal contains a zero: "XY" behind it must be copied too,
    // to show that reading stops at the zero. The tab in front is trimmed.
    std::memcpy(r.ManufacturerName, "\tQU\0XY", 6);
    std::memcpy(r.BootloadStr, "BOOTLD", 6); // no zero at all
    TReportSlave s(r);
    EXPECT_EQ(s.DeviceName(), "");
    EXPECT_EQ(s.ManufacturerName(), "QU");
    EXPECT_EQ(s.BootloaderStr(), "BOOTLD");
    std::memcpy(r.DeviceName, "AB\0\0\0\0\0\0", 8);
    EXPECT_EQ(TReportSlave(r).DeviceName(), "AB");
}

TEST(ReportSlave, InputAndOutputDescriptions)
{
    // Input type 41 and output type 5 take their text from the extension byte, high half first:
    // 0x12 gives "UN + DT". Equal halves are merged, 0x33 into "2xIp 4-20mA". A half without a
    // text drops out, as in 0x02, and one outside the known values reads "(Unknown)". With the
    // other types in the table the extension is 0.
    const struct
    {
        uint8_t in, inExt, out, outExt;
        const char *inputs, *outputs;
    } cases[] = {
        {0, 0, 0, 0, "[NONE]", "[NONE]"},
        {2, 0, 4, 0, "PT-100 [16-bit]", "Voltage active 0-10V"},
        {41, 0x12, 5, 0x33, "UN + DT", "2xIp 4-20mA"},
        {41, 0x02, 5, 0x11, "DT", "2x"},
        {41, 0x00, 5, 0x24, "", "Ia 0-20mA + U 0-10V"},
        {41, 0x70, 5, 0x00, "(Unknown)", "[NONE]"},
        {41, 0x34, 5, 0x01, "DTH + DAF", ""},
        {129, 0, 5, 0x92, "Current [12-bit]", "(Unknown) + Ia 0-20mA"},
        {17, 0, 6, 0, "", ""},
    };
    for (const auto& c : cases) {
        // A new record for each case, so no type or extension is left over from the one before.
        TReportSlaveIDR r = Report();
        r.InputType = c.in;
        r.InputTypeExt = c.inExt;
        r.OutputType = c.out;
        r.OutputTypeExt = c.outExt;
        TReportSlave s(r);
        EXPECT_EQ(s.InputsDescr(), c.inputs) << int(c.in) << "/" << int(c.inExt);
        EXPECT_EQ(s.OutputsDescr(), c.outputs) << int(c.out) << "/" << int(c.outExt);
    }
}

TEST(HiRegsDevInfo, EmptyBlockAndVersions)
{
    THiRegsDevInfo empty(THiRegsDevInfoR{});
    EXPECT_EQ(empty.SoftVer(), "");
    // No version at all is -1, in contrast to the 0 that a version with non-BCD digits gives in a
    // slave report.
    EXPECT_EQ(empty.SoftVerNum(), -1);
    EXPECT_EQ(empty.SerialNumber(), "");

    THiRegsDevInfoR r{};
    r.SoftVerMajor_BCD = 0x02;
    r.SoftVerMinor_BCD2 = 0x05;
    r.SerialLo_BCD = 0x0001;
    EXPECT_EQ(THiRegsDevInfo(r).SoftVer(), "2.05 (b.0)");
    EXPECT_DOUBLE_EQ(THiRegsDevInfo(r).SoftVerNum(), 2.05);
    // One nonzero half is enough for a serial number; the other is printed as zeros.
    EXPECT_EQ(THiRegsDevInfo(r).SerialNumber(), "0000P0001");
    r.SoftVerBuild = 12;
    EXPECT_DOUBLE_EQ(THiRegsDevInfo(r).SoftVerNum(), 2.0512);
    // Register 0xFFF3 holds major in its high byte, minor in its low byte.
    const uint16_t regs[7] = {0, 0, 0, 0x0110, 3, 0, 0};
    // The registers are laid over the record as raw memory, so its fields must keep the order of
    // the registers. Word 3, 0x0110, becomes version 1.10, and word 4 the build.
    std::memcpy(&r, regs, sizeof r);
    EXPECT_EQ(THiRegsDevInfo(r).SoftVer(), "1.10 (b.3)");
}

} // namespace
