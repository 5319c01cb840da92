/*
 * Checks which type an ini file's ForcedTypes section gives for a number, overwriting one file for
 * each case and looking it up again.
 */
#include "testhome.h"
#include "core/workers/forcedtypes.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ForcedTypes, FirstMatchingKeyInFileOrderWins)
{
    TestHome home;
    const QString path = home.File(QStringLiteral("ForcedTypes.ini"));
    const auto write = [&](const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    EXPECT_FALSE(ForcedType(path, 100).has_value()); // no file
    write("[Other]\n100=1\n[ForcedTypes]\n100=1234\nALL=77\nabc=5\n");
    EXPECT_EQ(ForcedType(path, 100), 1234);
    // 4660 has no line of its own, so ALL decides.
    EXPECT_EQ(ForcedType(path, 4660), 77);
    write("[ForcedTypes]\nall=77\n100=1234\n");
    // Now all comes first and beats the exact key.
    EXPECT_EQ(ForcedType(path, 100), 77);
    write("[ForcedTypes]\n$1234=0x10\n");
    // Keys take a $ for hex, values 0x.
    EXPECT_EQ(ForcedType(path, 0x1234), 16);
    EXPECT_FALSE(ForcedType(path, 1).has_value());
    write("[ForcedTypes]\nxyz=9\n"); // a key that is no number counts as 0
    EXPECT_EQ(ForcedType(path, 0), 9);
}
