#include "core/model/devinforecords.h"
#include "core/model/convert.h"
#include "rawvalues.h"
#include "core/model/device.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Meter
{
    TDevice device{nullptr};
    // Tests keep the returned reference while adding more registers, so Add must not move the ones
    // that exist.
    TRegister& add(int typeId, quint16 regNo)
    {
        TRegister& r = device.Regs().Add();
        r.RegTypeID = typeId;
        r.RegNo = regNo;
        r.RegFormat = rfUnsigned16;
        return r;
    }
};
} // namespace

TEST(RegisterScript, SourcesAndIdentificationReachTheScript)
{
    // Fixes the decimal separator, so the expected texts don't depend on the machine's settings.
    QLocale::setDefault(QLocale::c());
    Meter m;
    TRegister& point = m.add(20, 0x03);
    point.SetCurrentRawValue(u16(2));
    TRegister& value = m.add(10, 0x01);
    // R[0] is the register's own value, and R[1] onwards follow this list. Type 99 doesn't exist,
    // which makes R[2] empty, unlike a register that exists but was never read.
    value.SrcRegsTypeID = {20, 99, 21};
    m.add(21, 0x04); // never read: R[3] is 0
    value.ReadCode = QStringLiteral("if VarIsEmpty(R[2]) then Result := R[0] * 100 + R[1] * 10 + R[3] else Result := -1");
    // 7 * 100 + 2 * 10 + 0 = 720.
    EXPECT_EQ(value.RawToStr(u16(7), false), QStringLiteral("720"));

    // Without identification only IsRep is set.
    value.ReadCode = QStringLiteral("if IsRep then Result := 1 else Result := 2");
    EXPECT_EQ(value.RawToStr(u16(7), false), QStringLiteral("2"));

    TReportSlaveIDR report{};
    report.SoftVerMajorBCD = 0x01;
    report.SoftVerMinorBCD2 = 0x05;
    report.InputType = 13;
    report.RelaysCount = 2;
    m.device.SetReportSlave(std::make_unique<TReportSlave>(report));
    THiRegsDevInfoR info{};
    info.Channels = 4;
    m.device.SetDevInfo(std::make_unique<THiRegsDevInfo>(info));
    value.ReadCode = QStringLiteral("FVer * 1000 + IType * 10 + RelN + ChanN * 100000");
    // FVer is the version without its point, 105 for 1.05: 105000 + 130 + 2 + 400000 = 505132.
    EXPECT_EQ(value.RawToStr(u16(0), false), QStringLiteral("505132"));
}

TEST(RegisterScript, EveryScriptKindAndFailuresGiveTheInputBack)
{
    QLocale::setDefault(QLocale::c());
    Meter m;
    TRegister& r = m.add(1, 0x10);
    r.ReadCode = QStringLiteral("R[0] / 10"); // an expression becomes the Result
    r.Point = 0;
    EXPECT_EQ(r.RawToStr(u16(125), false), QStringLiteral("13")); // 12.5 shows away from zero
    r.ReadCode = QStringLiteral("Result := R[0] / 10"); // taken as an expression: does not compile
    EXPECT_EQ(r.RawToStr(u16(125), false), QStringLiteral("125"));
    // The leading blank makes the difference: this text is run as a statement, the one above was
    // not.
    r.ReadCode = QStringLiteral(" Result := R[0] / 10");
    EXPECT_EQ(r.RawToStr(u16(125), false), QStringLiteral("13"));
    r.ReadCode.clear();

    r.WriteCode = QStringLiteral("R[0] * 2");
    EXPECT_EQ(r.StrToRaw(QStringLiteral("21")), u16(42));
    r.WriteCode = QStringLiteral("R[0] +"); // syntax error: the typed value is written
    EXPECT_EQ(r.StrToRaw(QStringLiteral("21")), u16(21));
    r.WriteCode.clear();

    r.PointCode = QStringLiteral("-2");
    EXPECT_EQ(r.RawToStr(u16(1234), false), QStringLiteral("12.34"));
    // Showing the value also stored the script's result in Point.
    EXPECT_EQ(r.Point, -2);
    r.PointCode = QStringLiteral("raise");
    r.UpdatePointFromCode();
    EXPECT_EQ(r.Point, -2); // a failing point script keeps the exponent

    EXPECT_FALSE(r.IsHidden());
    r.HideCode = QStringLiteral("True");
    EXPECT_TRUE(r.IsHidden());
    r.HideCode = QStringLiteral("Result := ");
    // A broken hide script leaves the register visible.
    EXPECT_FALSE(r.IsHidden());

    r.RegFormat = rfUndefined;
    r.RegFormatCode = QStringLiteral("if R[0] = 0 then Result := 4 else Result := 2");
    // No current value was ever set, so R[0] is 0 and the script picks format 4.
    EXPECT_EQ(r.GetRegFormat(), rfSigned32);

    r.MinValue = -5;
    r.MinValueCode = QStringLiteral("R[0] * 2");
    r.MaxValue = 100;
    // In a limit's script R[0] is the limit itself: -5 * 2 = -10. The maximum has no script yet
    // and stays as set.
    EXPECT_EQ(r.GetMinValue(), -10);
    EXPECT_EQ(r.GetMaxValue(), 100);
    r.MaxValueCode = QStringLiteral("'many'");
    EXPECT_THROW(r.GetMaxValue(), EConvertError); // a text where a number is needed
}
