/*
 * Stores binary values under registry-like key paths and reads them back through a second key
 * object. The second argument of TRegistryKey tells whether a key that does not exist may be
 * created.
 */
#include "core/platform/registry.h"
#include "testhome.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(RegistryStandIn, ValuesAreWrittenReadAndDeleted)
{
    TestHome home;
    const QString keyPath = QStringLiteral("SYSTEM\\CurrentControlSet\\Control\\UsbFlags");
    {
        TRegistryKey key(keyPath, true);
        ASSERT_TRUE(key.IsOpen());
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        EXPECT_TRUE(key.WriteBinary(QStringLiteral("IgnoreHWSerNum04036001"), QByteArray("\x01\x00\xff", 3)));
    }
    TRegistryKey key(keyPath, false);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.ReadBinary(QStringLiteral("IgnoreHWSerNum04036001")), QByteArray("\x01\x00\xff", 3));
    EXPECT_FALSE(TRegistryKey(QStringLiteral("SYSTEM\\Other"), false).ValueExists(QStringLiteral("IgnoreHWSerNum04036001")));
    EXPECT_TRUE(key.DeleteValue(QStringLiteral("IgnoreHWSerNum04036001")));
    EXPECT_FALSE(key.ValueExists(QStringLiteral("IgnoreHWSerNum04036001")));
    // Deleting a value that was never there counts as success.
    EXPECT_TRUE(key.DeleteValue(QStringLiteral("NeverWritten")));
}

TEST(RegistryStandIn, KeyNotCreatedIsNotOpenAndUnwritableStoreFails)
{
    TestHome home;
    EXPECT_FALSE(TRegistryKey(QStringLiteral("SYSTEM\\X"), false).IsOpen());
    // A folder in the place of the store's file makes writing impossible, and WriteBinary has to
    // report that.
    ASSERT_TRUE(QDir(home.Path()).mkdir(QStringLiteral("registry.ini")));
    TRegistryKey key(QStringLiteral("SYSTEM\\X"), true);
    EXPECT_FALSE(key.WriteBinary(QStringLiteral("V"), QByteArray(1, '\x01')));
}
