/*
 * Checks the two checksum functions against fixed results for the nine digits, then uses them as
 * the reference for FileChecksums. The first argument carries the running value, so a sum can be
 * continued from an earlier one.
 */
#include "core/platform/checksums.h"
#include "testhome.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(Checksums, CheckValuesOfBothModels)
{
    const QByteArray check("123456789");
    EXPECT_EQ(Crc16Arc(0, check), 0xBB3D);
    EXPECT_EQ(Crc32(0, check), 0xCBF43926u);
    EXPECT_EQ(Crc16Arc(0, {}), 0);
    EXPECT_EQ(Crc32(0, {}), 0u);
    // Continued over pieces, the same as over the whole.
    EXPECT_EQ(Crc16Arc(Crc16Arc(0, check.left(4)), check.mid(4)), 0xBB3D);
    EXPECT_EQ(Crc32(Crc32(0, check.left(4)), check.mid(4)), 0xCBF43926u);
}

TEST(Checksums, AFileIsReadInPiecesWithTheSameResult)
{
    TestHome home;
    // The odd length cannot be a multiple of an even piece size, so the last read is a partial
    // one.
    QByteArray data(200 * 1024 + 17, Qt::Uninitialized); // more than three reading pieces
    QRandomGenerator random(7);
    for (char& c : data)
        c = char(random.bounded(256));
    QFile file(home.File(QStringLiteral("quillon")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    const auto sums = FileChecksums(file.fileName());
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->Crc16, Crc16Arc(0, data));
    EXPECT_EQ(sums->Crc32, Crc32(0, data));

    // Reopening with Truncate leaves an existing file of zero bytes, which gives no result, just
    // like a missing one.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    EXPECT_FALSE(FileChecksums(file.fileName())) << "empty file";
    EXPECT_FALSE(FileChecksums(home.File(QStringLiteral("missing"))));
}
