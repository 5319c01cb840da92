// The registry as the program writes it on Windows: binary values under HKEY_LOCAL_MACHINE.
#include "core/platform/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(WinRegistry, ValuesAreWrittenReadAndDeletedAndAMissingKeyIsNotOpen)
{
    const QString path = QStringLiteral("SOFTWARE\\QuillonRegistryTest\\UsbFlags");
    // Removes what an earlier run left, so the next line really meets a missing key. Opening with
    // false must not create it.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\QuillonRegistryTest");
    EXPECT_FALSE(TRegistryKey(path, false).IsOpen());
    {
        // The block closes this key before the value is read through a second object.
        TRegistryKey key(path, true);
        ASSERT_TRUE(key.IsOpen()) << key.LastError().toStdString();
        // The length is given because the bytes contain a zero, which would end a plain C string
        // after the first byte.
        EXPECT_TRUE(key.WriteBinary(QStringLiteral("IgnoreHWSerNum04036001"), QByteArray("\x01\x00\xff", 3)));
        EXPECT_EQ(key.StoreName(), QStringLiteral("HKEY_LOCAL_MACHINE\\") + path);
    }
    TRegistryKey key(path, false);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.ReadBinary(QStringLiteral("IgnoreHWSerNum04036001")), QByteArray("\x01\x00\xff", 3));
    EXPECT_TRUE(key.DeleteValue(QStringLiteral("IgnoreHWSerNum04036001")));
    EXPECT_FALSE(key.ValueExists(QStringLiteral("IgnoreHWSerNum04036001")));
    // Deleting a value that does not exist counts as done and leaves no error text.
    EXPECT_TRUE(key.DeleteValue(QStringLiteral("NeverWritten")));
    EXPECT_TRUE(key.LastError().isEmpty());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\QuillonRegistryTest");
}
