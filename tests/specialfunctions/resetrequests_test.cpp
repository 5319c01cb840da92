// The factory reset's two service requests and the version rule that withholds it.
#include "core/model/devinforecords.h"
#include "core/base/deviceconventions.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "core/specialfunctions/resetdevice.h"
#include "testhome.h"

#include <gtest/gtest.h>

namespace {
// A device of a type whose reset function has that first parameter, identified as running
// firmware 1.02 (b.3) with serial number 0012P3456.
class ResetDevice : public ::testing::Test
{
protected:
    // Adds a device of type 0x0777 to Devices and returns a reference into it; param becomes the
    // reset function's first parameter, read either as an access code or as a lowest version.
    TDevice& Device(const QString& param, bool identified = true)
    {
        TDevice& d = *Devices.AddInitialized(5, 0x0777, ProgramCatalogue());
        TDevFunction reset;
        reset.ID = ResetFunctionID;
        reset.Params[0] = param;
        // Replaces the whole function list, so the reset is the only function that
        // ResetFunctionParam can find.
        d.DevFunctions = {reset};
        // Without a report the device has neither serial number nor version, which is what the two
        // refusal checks rely on.
        if (identified) {
            TReportSlaveIDR report{};
            report.SoftVerMajorBCD = 0x01;
            report.SoftVerMinorBCD2 = 0x02;
            report.SoftVerBuild = 3;
            // The halves are BCD, so their hex digits read as the decimal number: 0x0012 and
            // 0x3456 give 0012P3456, and both words return unchanged in the second request.
            report.SerialNrHiBCD = 0x0012;
            report.SerialNrLoBCD = 0x3456;
            d.SetReportSlave(std::make_unique<TReportSlave>(report));
        }
        return d;
    }

    TestHome Home;
    TDevices Devices;
};
} // namespace

TEST_F(ResetDevice, UnlockWithTheAccessCodeThenResetWithTheSerialNumber)
{
    struct Case
    {
        const char* param;
        quint16 code;
    } cases[] = {
        {"A5C3", 0xA5C3},
        {" b7e1 ", 0xB7E1},
        {"", ServiceCodes::ResetAccessCode}, // none in the catalogue: the built-in default
        {"1.05", 0},                         // no hexadecimal number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        TDevice& d = Device(QString::fromLatin1(c.param));
        const std::optional<TRawAsks> asks =
            PrepareResetQuery(d, ResetAccessCode(ResetFunctionParam(d)));
        // Must stop here on failure, because the optional is dereferenced below.
        ASSERT_TRUE(asks);
        ASSERT_EQ(asks->size(), 2u);
        EXPECT_EQ((*asks)[0].Buffer, (TBuffer{c.code, ServiceCodes::ResetCheckPattern, 0x8000}));
        EXPECT_EQ((*asks)[1].Buffer, (TBuffer{0x0012, 0x3456, 0x0500}));
        // Both requests write three words from 0xFFFD, that is up to 0xFFFF, and neither names
        // another as its condition.
        for (const TRawAsk& a : *asks) {
            EXPECT_EQ(a.RegTypeID, -1);
            EXPECT_EQ(a.RegNo, 0xFFFD);
            EXPECT_EQ(a.Count, 3);
            EXPECT_TRUE(a.Separated);
            EXPECT_EQ(a.Mask, 0u);
            EXPECT_EQ(a.AskType, atTriggerControl);
            EXPECT_TRUE(a.DoIfRegTypeIDsOK.empty());
        }
    }
}

TEST_F(ResetDevice, UnknownSerialNumberPreparesNothing)
{
    QString error;
    // The access code is given, so the missing serial number alone has to cause the refusal.
    EXPECT_FALSE(PrepareResetQuery(Device(QString(), false), 0x1234, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot prepare the reset query because can not be recognized "
                                    "the serial number of the device!"));
}

TEST_F(ResetDevice, LowestVersionRule)
{
    struct Case
    {
        const char* param;
        // Compared with 1.023, which is major 1, minor 02 and build 3 as the third decimal.
        bool allowed;
    } cases[] = {
        {"", true},                        // no limit
        {"1.02", true},                    // the device runs 1.023
        {"1.023", true},                   // the same version
        {"1.0231", false},                 // just above it
        {"1.05", false},   {"A5C3", true}, // an access code reads as version 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(ResetAllowedForVersion(Device(QString::fromLatin1(c.param))), c.allowed);
    }
    // 1.00 would pass for the identified device, so only the missing version can refuse it.
    EXPECT_FALSE(ResetAllowedForVersion(Device(QStringLiteral("1.00"), false)))
        << "a device of unknown version is below every version";
}
