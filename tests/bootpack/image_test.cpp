// Choosing a built-in image by device name, and what the loaded image reports.
#include "bootpack.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

namespace {
// The demo store: 0x0001 (default slot) 1.00 b.1, 0x00C8 1.10 b.7, 0x0120 2.05 b.12, 0x0130 not
// valid, 0x0140 1.10 b.7 for one series of serial numbers.
struct NameCase
{
    const char* name;
    uint16_t result;
    uint8_t verHi, verLo;
};

const NameCase nameCases[] = {
    {"UMX-200", 0, 0x01, 0x00}, // no prefix: the default slot
    {"kvC8", 0, 0x01, 0x00},    // the prefix is case-sensitive
    {"KVC8", 0, 0x01, 0x10},
    {"KV00c8", 0, 0x01, 0x10},
    {"KVC8 rev.2", 0, 0x01, 0x10}, // the number ends at the blank
    {"KV120.1", 0, 0x02, 0x05},    // ... and at the dot
    {"KV  +120", 0, 0x02, 0x05},   // leading blanks and a sign
    {"KV1", 0, 0x01, 0x00},
    {"KV", 1, 0, 0},      // no digits read as 0, which is not in the table
    {"KV12", 1, 0, 0},    // unknown model number
    {"KV1200", 1, 0, 0},  // hexadecimal letters and digits directly after count: 0x1200
    {"KVC8A", 1, 0, 0},   // 0xC8A
    {"KV-C8", 1, 0, 0},   // negative
    {"KV10001", 1, 0, 0}, // past 16 bits, not the model 0x0001
    {"KV130", 1, 0, 0},   // slot not valid
};
} // namespace

TEST(BootpackImage, NameSelectsSlot)
{
    for (const NameCase& c : nameCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0); // a valid image before
        EXPECT_EQ(SxL_Load(SXL_LOAD_BUILTIN, c.name, nullptr), c.result);
        TProgInfoR info{};
        if (c.result != 0) {
            EXPECT_EQ(SxL_GetProgInfo(&info), SXL_NOT_LOADED) << "a failed load leaves no image";
            continue;
        }
        ASSERT_EQ(SxL_GetProgInfo(&info), 0);
        EXPECT_EQ(info.Flags, 3);
        EXPECT_EQ(info.Ver_Hi, c.verHi);
        EXPECT_EQ(info.Ver_Lo, c.verLo);
    }
}

TEST(BootpackImage, BuiltInImageMatchesItsHexSourceAndCopiesThePageMap)
{
    std::vector<uint8_t> builtinMap(SXL_PAGES, 0xEE), hexMap(SXL_PAGES, 0xEE);
    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", builtinMap.data()), 0);
    TProgInfoR info{};
    ASSERT_EQ(SxL_GetProgInfo(&info), 0);
    EXPECT_EQ(+info.Build, 7);
    EXPECT_EQ(QString::fromLatin1(info.Name), QStringLiteral("Demo UMX-200 firmware 1.10"));
    EXPECT_EQ(+info.MaxSerial, 0x99999999u);

    const QString hex =
        qEnvironmentVariable("QUILLON_SOURCE_DIR") + "/data/firmware/umx200_110.hex";
    ASSERT_EQ(SxL_Load(SXL_LOAD_HEX, hex.toLocal8Bit().constData(), hexMap.data()), 0);
    EXPECT_EQ(builtinMap, hexMap) << "the store keeps the page map as read from the file";
    int used = 0;
    for (uint8_t m : builtinMap)
        used += m != 0;
    EXPECT_EQ(used, 25); // 24 code pages and the info page
    EXPECT_EQ(builtinMap[1019], 1);
    SxL_Close();
}

TEST(BootpackImage, ArgumentErrors)
{
    SxL_Close();
    EXPECT_EQ(SxL_GetProgInfo(nullptr), SXL_ARGUMENT) << "also when nothing is loaded";
    EXPECT_EQ(SxL_GetDevInfo(nullptr), SXL_ARGUMENT) << "also when nothing is connected";
    TProgInfoR prog{};
    TDevInfoR dev{};
    EXPECT_EQ(SxL_GetProgInfo(&prog), SXL_NOT_LOADED);
    EXPECT_EQ(SxL_GetDevInfo(&dev), SXL_NOT_CONNECTED);

    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
    EXPECT_EQ(SxL_Load(2, "KVC8", nullptr), SXL_ARGUMENT);
    EXPECT_EQ(SxL_GetProgInfo(&prog), SXL_NOT_LOADED);
    EXPECT_EQ(SxL_Load(SXL_LOAD_BUILTIN, nullptr, nullptr), SXL_NO_IMAGE);
    EXPECT_EQ(SxL_Load(SXL_LOAD_HEX, nullptr, nullptr), SXL_NO_IMAGE);
    EXPECT_EQ(SxL_Load(SXL_LOAD_HEX, "/nonexistent/firmware.hex", nullptr), SXL_NO_IMAGE);

    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KVC8", nullptr), 0);
    EXPECT_EQ(SxL_Close(), 0);
    EXPECT_EQ(SxL_GetProgInfo(&prog), SXL_NOT_LOADED) << "closing invalidates the image";
}
