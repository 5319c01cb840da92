// The serial port check on Windows reads what the registry tells of each COM port; a fixture key
// stands for HKEY_LOCAL_MACHINE, as Windows fills it for an FTDI adapter.
#include "core/doctor/portdoctor.h"
#include "core/doctor/sysview.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {
// All keys of the fixture lie below this one, so deleting this tree removes everything the tests
// wrote. The longer paths below repeat it in full and must change with it.
const wchar_t* const Root = L"SOFTWARE\\QuillonDoctorTest";

// RegCreateKeyExW also creates the missing parent keys, so a deep path can be given at once. A
// failed ASSERT leaves this helper, not the test that called it.
void SetText(const wchar_t* key, const wchar_t* name, const wchar_t* value)
{
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and includes the terminating zero: L"COM7" is 5 characters of 2 bytes,
    // so 10.
    RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   DWORD((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
}

void SetNumber(const wchar_t* key, const wchar_t* name, DWORD value)
{
    HKEY h;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
}

// The fixture's registry, with the COM device held by another program or free.
struct FixtureView : TSysView
{
    // The base class gets the fixture's key as its root, so the lookups go to the test's copy and
    // not to the machine's own entries.
    explicit FixtureView(bool held) : TSysView(QStringLiteral("SOFTWARE/QuillonDoctorTest")), Held(held) {}
    // Answers from the flag without opening a port, so COM7 need not exist on the machine that
    // runs the test.
    bool MayOpen(const QString&) const override { return !Held; }
    bool Held;
};

class WinDoctor : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an aborted run may have left, since old values could satisfy the checks.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, Root);
        // In SERIALCOMM the value's name is the device and its data is the COM name, so a port is
        // found by its data.
        SetText(L"SOFTWARE\\QuillonDoctorTest\\HARDWARE\\DEVICEMAP\\SERIALCOMM", L"\\Device\\VCP0", L"COM7");
        // The vendor and product ids the test expects, 0403 and 6001, appear in this key's name
        // and in no value.
        const wchar_t* instance =
            L"SOFTWARE\\QuillonDoctorTest\\SYSTEM\\CurrentControlSet\\Enum\\FTDIBUS\\VID_0403+PID_6001+A10K3XYZA\\0000";
        SetText(instance, L"Service", L"FTDIBUS");
        // PortName ties this adapter to COM7. The latency timer lies beside it, one level below
        // the key that holds the driver's name.
        const std::wstring parameters = std::wstring(instance) + L"\\Device Parameters";
        SetText(parameters.c_str(), L"PortName", L"COM7");
        SetNumber(parameters.c_str(), L"LatencyTimer", 16);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, Root); }
};
} // namespace

TEST_F(WinDoctor, AnAdapterIsNamedWithItsDriverIdsAndLatencyAndAHolderIsSaid)
{
    const TPortCheck free = CheckPort(FixtureView(false), QStringLiteral("COM7"), QStringLiteral("\\\\.\\COM7"));
    EXPECT_TRUE(free.Exists);
    EXPECT_EQ(free.Device, QStringLiteral("\\Device\\VCP0"));
    EXPECT_EQ(free.Driver, QStringLiteral("FTDIBUS"));
    EXPECT_EQ(free.UsbVendor, QStringLiteral("0403"));
    EXPECT_EQ(free.UsbProduct, QStringLiteral("6001"));
    EXPECT_EQ(free.LatencyMs, 16);
    EXPECT_TRUE(PortSummary(free).endsWith(QStringLiteral("slow adapter (16 ms)"))) << PortSummary(free).toStdString();
    EXPECT_TRUE(PortAdvice(free).join('\n').contains(QStringLiteral("Latency Timer")));

    // The registry is the same as before, with its 16 ms, yet the summary now ends with the
    // holder: a held port comes before a slow adapter.
    const TPortCheck held = CheckPort(FixtureView(true), QStringLiteral("COM7"), QStringLiteral("\\\\.\\COM7"));
    EXPECT_TRUE(PortSummary(held).endsWith(QStringLiteral("held by another program"))) << PortSummary(held).toStdString();
    EXPECT_TRUE(PortAdvice(held).join('\n').contains(QStringLiteral("one program at a time")));

    // COM8 has no entry in the fixture's SERIALCOMM, which is what makes it missing. The view
    // would let it be opened.
    const TPortCheck missing = CheckPort(FixtureView(false), QStringLiteral("COM8"), QStringLiteral("\\\\.\\COM8"));
    EXPECT_FALSE(missing.Exists);
    EXPECT_TRUE(PortSummary(missing).endsWith(QStringLiteral("missing")));
    EXPECT_TRUE(PortAdvice(missing).join('\n').contains(QStringLiteral("Device Manager")));
}
