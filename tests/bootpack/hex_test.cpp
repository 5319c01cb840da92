// Reading Intel HEX firmware files.
#include "bootpack.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

namespace {
// Page data as the library has it after a load; read back through a fresh built-in load would
// not show it, so the tests look at the page map and at what a HEX load reports.
struct HexCase
{
    const char* what;
    std::string text;
    uint16_t result;
    std::vector<int> pages; // pages the map marks, when the load succeeds
};

const std::string end = ":00000001FF\n";
// The checksum is the two's complement of the byte sum: 02 + 10 + 12 + 34 = 58 hex, which gives
// A8.
const std::string data2 = ":020010001234A8\n"; // 12 34 at 0x0010

// A page is 256 bytes: address 0x1100 lies in page 17, and 0x30000 + 0xFFFF = 0x3FFFF is the last
// byte of page 1023. Segment 0x4000 starts at 0x40000, the first address past the image. The
// records of types 04 and 03 carry correct checksums, so their result 3 comes from the type alone.
const HexCase hexCases[] = {
    {"plain data", data2 + end, 0, {0}},
    {"lower-case digits and CR LF", ":02001000abcd76\r\n:00000001ff\r\n", 0, {0}},
    {"other lines are skipped", "; comment\n\n" + data2 + "garbage\n" + end, 0, {0}},
    {"byte count 0 changes nothing", ":00010000FF\n" + end, 0, {}},
    {"segment base", ":020000020100FB\n:02010000ABCD85\n" + end, 0, {17}}, // segment 0x0100 * 16 + address 0x0100
    {"last byte of the image", ":020000023000CC\n:01FFFF00AA57\n" + end, 0, {1023}},
    {"data checksum", ":020010001234A9\n" + end, 2, {}},
    {"segment checksum", ":020000020100FC\n" + end, 2, {}},
    {"end checksum", ":00000001FE\n", 2, {}},
    {"record cut short", ":0400100012345A\n" + end, 2, {}},
    {"not hexadecimal", ":02001000123GA8\n" + end, 2, {}},
    {"extended linear address", ":020000040001F9\n" + end, 3, {}},
    {"start segment address", ":0400000300000000F9\n" + end, 3, {}},
    {"no end record", data2, 13, {}},
    {"empty file", "", 13, {}},
    {"data past the image", ":020000024000BC\n:01000000AA55\n" + end, 14, {}},
    {"record running past the image", ":020000023000CC\n:02FFFF00AABB9B\n" + end, 14, {}},
    {"largest segment and address", ":02000002FFFFFE\n:01FFFF00AA57\n" + end, 14, {}},
};

// Each call overwrites the same file, so a case sees just its own text. Without the Text flag the
// CR LF endings reach the loader unchanged.
std::string writeFile(const TestHome& home, const std::string& text)
{
    const QString path = home.File(QStringLiteral("fw.hex"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.data(), qint64(text.size()));
    return path.toStdString();
}
} // namespace

TEST(BootpackHex, RecordsAndErrors)
{
    TestHome home;
    for (const HexCase& c : hexCases) {
        SCOPED_TRACE(c.what);
        // The filler 0xEE differs from both 0 and 1, so a map left alone can be told from one
        // written with zeros.
        std::vector<uint8_t> map(SXL_PAGES, 0xEE);
        EXPECT_EQ(SxL_Load(SXL_LOAD_HEX, writeFile(home, c.text).c_str(), map.data()), c.result);
        TProgInfoR info{};
        if (c.result != 0) {
            EXPECT_EQ(SxL_GetProgInfo(&info), SXL_NOT_LOADED);
            EXPECT_EQ(map, std::vector<uint8_t>(SXL_PAGES, 0xEE)) << "no map after a failure";
            continue;
        }
        ASSERT_EQ(SxL_GetProgInfo(&info), 0);
        // A successful load writes the whole map, with 0 for the pages without data, so no 0xEE
        // may remain.
        std::vector<uint8_t> expected(SXL_PAGES, 0);
        for (int p : c.pages)
            expected[p] = 1;
        EXPECT_EQ(map, expected);
        SxL_Close();
    }
}

TEST(BootpackHex, LongLinesAreCutAt99Characters)
{
    TestHome home;
    // 44 data bytes make a 99-character record; 45 need 101 characters, so its checksum is cut off.
    auto record = [](int count) {
        // Address and record type are zero and add nothing to the sum, which therefore starts at
        // the count. For 44 bytes it reaches 88 (58 hex), and the checksum is A8.
        std::string r = ":" + QString::asprintf("%02X000000", count).toStdString();
        int sum = count;
        for (int i = 0; i < count; ++i) {
            r += "01";
            sum += 1;
        }
        return r + QString::asprintf("%02X\n", (-sum) & 255).toStdString();
    };
    EXPECT_EQ(SxL_Load(SXL_LOAD_HEX, writeFile(home, record(44) + end).c_str(), nullptr), 0);
    // The colon, 8 header digits and 90 data digits fill the 99 characters exactly.
    EXPECT_EQ(SxL_Load(SXL_LOAD_HEX, writeFile(home, record(45) + end).c_str(), nullptr), 2);
    SxL_Close();
}

TEST(BootpackHex, HexLoadReportsValidWithoutVersionAndKeepsEarlierFields)
{
    TestHome home;
    TProgInfoR info{};
    // The built-in load fills in version 2.05 build 12 first. The HEX load after it sets Flags to
    // 1, where a built-in image has 3, and leaves those version fields standing.
    ASSERT_EQ(SxL_Load(SXL_LOAD_BUILTIN, "KV120", nullptr), 0);
    ASSERT_EQ(SxL_Load(SXL_LOAD_HEX, writeFile(home, data2 + end).c_str(), nullptr), 0);
    ASSERT_EQ(SxL_GetProgInfo(&info), 0);
    EXPECT_EQ(info.Flags, 1);
    EXPECT_EQ(info.Ver_Hi, 2);
    EXPECT_EQ(+info.Build, 12);
    SxL_Close();
}
