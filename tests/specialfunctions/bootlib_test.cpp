// The binding of loader libraries: lookup by name, binding, speeds and the program info texts.
#include "firmwarebus.h"
#include "core/specialfunctions/bootlib.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <cstring>

namespace {
QString bin(const char* file)
{
    return QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QLatin1String(file));
}
} // namespace

// A Windows name keeps its stem, letter case included, and gains the "lib" prefix and ".so"
// ending. The result is a path even where no such file exists.
TEST(BootLib, FirmwareFileTakesWindowsNames)
{
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("Firmwares"));
    const QString firmwares = home.File(QStringLiteral("Firmwares"));
    EXPECT_EQ(TBootLib::FirmwareFile(QStringLiteral("bootpack.dll")), firmwares + "/libbootpack.so");
    EXPECT_EQ(TBootLib::FirmwareFile(QStringLiteral("BOOTPACK.DLL")), firmwares + "/libBOOTPACK.so");
    EXPECT_EQ(TBootLib::FirmwareFile(QStringLiteral("libbootpack.so")), firmwares + "/libbootpack.so");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. A file
    // that exists under the very name asked for wins over the translated name.
    QFile(firmwares + "/present.dll").open(QIODevice::WriteOnly);
    EXPECT_EQ(TBootLib::FirmwareFile(QStringLiteral("present.dll")), firmwares + "/present.dll");
}

TEST(BootLib, BindsOnlyLibrariesWithAllSixExports)
{
    TestHome home;
    const QString text = home.File(QStringLiteral("notalibrary.so"));
    // A file that exists but cannot be loaded, which is a different failure from the missing path
    // and from a real library that lacks the exports.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("text");
    f.close();

    TBootLib lib;
    EXPECT_FALSE(lib.SetLibraryPath(home.File(QStringLiteral("missing.so"))));
    EXPECT_FALSE(lib.SetLibraryPath(text));
    EXPECT_FALSE(lib.SetLibraryPath(bin("libmbmaster.so"))) << "a library without the loader's exports";
    // None of the failed attempts may leave a half-made binding or a remembered path behind.
    EXPECT_FALSE(lib.Bound());
    EXPECT_TRUE(lib.LibraryPath().isEmpty());
    EXPECT_FALSE(lib.GetProgInfo("KVC8"));

    // Unbound, the calls a worker makes at its end are harmless.
    TDevInfoR dev{};
    EXPECT_EQ(lib.Disconnect(), 0);
    EXPECT_EQ(lib.GetDevInfo(dev), SXL_NOT_CONNECTED);
    EXPECT_EQ(lib.UpdatePage(0), SXL_NOT_CONNECTED);
    EXPECT_EQ(lib.Connect(1, 19200, false), SXL_PORT);

    ASSERT_TRUE(lib.SetLibraryPath(bin("Firmwares/libbootpack.so")));
    EXPECT_EQ(lib.LibraryPath(), bin("Firmwares/libbootpack.so"));
    // The path is spelled differently but leads to the library already bound, and binding it again
    // must succeed. The lookup after it shows the binding still works.
    EXPECT_TRUE(lib.SetLibraryPath(bin("Firmwares/../Firmwares/libbootpack.so"))) << "the same file again";
    ASSERT_TRUE(lib.GetProgInfo("KV120"));
    EXPECT_EQ(ProgInfoVersionText(lib.ProgInfoR), QStringLiteral("2.05 (b.12)"));
    // A null path releases the binding and counts as success.
    EXPECT_TRUE(lib.SetLibraryPath(QString()));
    EXPECT_FALSE(lib.Bound());
}

TEST(BootLib, ConnectNeedsPortAndBaudrate)
{
    FirmwareBus bus(Umx200Device());
    // The simulated device is put into its bootloader first, so the refusals below come from the
    // arguments and not from a device that fails to answer.
    bus.Device([](SimDevice& d) { d.EnterBootloader(); });
    TBootLib lib;
    ASSERT_TRUE(lib.SetLibraryPath(TBootLib::FirmwareFile(QStringLiteral("bootpack.dll"))));
    EXPECT_EQ(lib.Connect(0, 19200, false), SXL_PORT);
    EXPECT_EQ(lib.Connect(1, 0, false), SXL_PORT) << "the bootloader is there: the library was not called";
    EXPECT_FALSE(lib.Connected());
    ASSERT_EQ(lib.Connect(1, 19200, false), 0);
    EXPECT_TRUE(lib.Connected());
    TDevInfoR dev{};
    ASSERT_EQ(lib.GetDevInfo(dev), 0);
    // The unary plus hands EXPECT_EQ a plain value instead of a reference to the field.
    EXPECT_EQ(+dev.Serial, 0x00123456u);
    EXPECT_EQ(dev.ProgInfo.Ver_Lo, 0x02);
    EXPECT_EQ(lib.Disconnect(), 0);
    EXPECT_FALSE(lib.Connected());
    // The state is read inside the callback and asserted after it. Disconnect must have taken the
    // device out of its bootloader, not just closed the port.
    bool quit = false;
    bus.Device([&](SimDevice& d) { quit = !d.InBootloader(); });
    EXPECT_TRUE(quit);
}

TEST(BootLib, SpeedMapping)
{
    struct Case
    {
        quint32 baud;
        bool slowdown;
        quint8 speed;
    } cases[] = {{9600, false, 2},   {19200, false, 2},  {38400, false, 2}, {57600, false, 1},
                 {115200, false, 0}, {256000, false, 0}, {115200, true, 2}};
    // A lower index means a faster limit: 0 from 115200 up, 1 at 57600, 2 for the slower rates.
    // Slowdown forces 2 even at 115200.
    for (const Case& c : cases)
        EXPECT_EQ(TBootLib::BaudrateToMaxSpeed(c.baud, c.slowdown), c.speed) << c.baud << " " << c.slowdown;
    // This is not the inverse of the mapping above: 9600 maps to 2, and 2 maps back to 38400. An
    // index outside the table, such as 9, gives 38400 too.
    EXPECT_EQ(TBootLib::MaxSpeedToBaudrate(0), 115200u);
    EXPECT_EQ(TBootLib::MaxSpeedToBaudrate(1), 57600u);
    EXPECT_EQ(TBootLib::MaxSpeedToBaudrate(2), 38400u);
    EXPECT_EQ(TBootLib::MaxSpeedToBaudrate(3), 19200u);
    EXPECT_EQ(TBootLib::MaxSpeedToBaudrate(9), 38400u);
    EXPECT_EQ(TBootLib::uCToMaxPageIdx(QStringLiteral("2561")), 1019);
    EXPECT_EQ(TBootLib::uCToMaxPageIdx(QStringLiteral("other")), 1019);
}

TEST(BootLib, ProgramInfoTexts)
{
    struct Case
    {
        uint8_t flags, hi, lo;
        uint16_t build;
        const char* text;
        double number;
    } cases[] = {{3, 0x01, 0x02, 3, "1.02 (b.3)", 1.023},
                 {3, 0x12, 0x34, 456, "12.34 (b.456)", 12.34456},
                 {3, 0x01, 0x0A, 3, "1.0A (b.3)", 0},
                 {1, 0x01, 0x02, 3, "", -1}};
    // The build digits are appended to the version's decimals: 12.34 with build 456 becomes
    // 12.34456. A version byte that is not decimal, as 0x0A, still shows in the text but makes the
    // number 0. With flags of 1 there is no version at all, giving an empty text and -1.
    for (const Case& c : cases) {
        TProgInfoR info{};
        info.Flags = c.flags;
        info.Ver_Hi = c.hi;
        info.Ver_Lo = c.lo;
        info.Build = c.build;
        EXPECT_EQ(ProgInfoVersionText(info), QLatin1String(c.text));
        EXPECT_DOUBLE_EQ(ProgInfoVersionNum(info), c.number) << c.text;
    }
    // The question before an update names both versions and says which is newer.
    TProgInfoR image{};
    image.Flags = 3;
    image.Ver_Hi = 0x01;
    image.Ver_Lo = 0x10;
    image.Build = 7;
    const struct
    {
        const char* device;
        double number;
        const char* text;
    } versus[] = {{"1.23 (b.1)", 1.231, "The device runs 1.23 (b.1); the image holds 1.10 (b.7), an older version."},
                  {"1.10 (b.7)", 1.107, "The device runs 1.10 (b.7); the image holds 1.10 (b.7), the same version."},
                  {"1.02 (b.3)", 1.023, "The device runs 1.02 (b.3); the image holds 1.10 (b.7), a newer version."},
                  {"", -1, "The device runs an unknown version; the image holds 1.10 (b.7)."}};
    // The verdict compares numbers: the image counts as 1.107, so a device at 1.231 makes it older
    // and one at 1.023 newer. At -1 the verdict is left out.
    for (const auto& c : versus)
        EXPECT_EQ(ProgInfoVersusDevice(image, QLatin1String(c.device), c.number), QLatin1String(c.text));

    TProgInfoR info{};
    // The 21 bytes include the text behind the NUL. The name must end at that NUL, and the 0xFF
    // byte is dropped.
    std::memcpy(info.Name, "Demo\xFF firmware\0hidden", 21);
    EXPECT_EQ(ProgInfoNameText(info), QStringLiteral("Demo firmware"));
    // Fills the whole field, so the read has to stop at the field's size instead of searching on
    // for an end mark.
    std::memset(info.Name, 'x', sizeof info.Name);
    EXPECT_EQ(ProgInfoNameText(info).size(), 40) << "a full field has no NUL";
}

TEST(BootLib, LookupDuringProgrammingLeavesTheImageAlone)
{
    TestHome home;
    // Both objects bind the same file and so share one loaded library with one current image.
    // Looking up another device through either would replace that image.
    TBootLib worker, display;
    const QString path = bin("Firmwares/libbootpack.so");
    ASSERT_TRUE(worker.SetLibraryPath(path));
    ASSERT_TRUE(display.SetLibraryPath(path));
    ASSERT_TRUE(display.GetProgInfo("KV120")); // seen before the update starts

    // From here until the worker disconnects, the display may answer just from what it has already
    // looked up.
    ASSERT_TRUE(worker.ReserveForProgramming());
    EXPECT_FALSE(display.ReserveForProgramming()) << "one update at a time per library";
    // The holder of the reservation can still look up, and this selects the image to be
    // programmed.
    ASSERT_TRUE(worker.GetProgInfo("KVC8"));
    EXPECT_FALSE(worker.GetProgInfo("")) << "a device without a name gets no default image";
    EXPECT_TRUE(display.GetProgInfo("KV120")) << "answered from the earlier lookup";
    EXPECT_EQ(display.ProgInfoR.Ver_Hi, 2);
    EXPECT_FALSE(display.GetProgInfo("KV1")) << "never looked up: not answered while programming";
    // The library's own view of its image, through the same loaded instance.
    const auto getProgInfo = reinterpret_cast<decltype(&SxL_GetProgInfo)>(QLibrary(path).resolve("SxL_GetProgInfo"));
    ASSERT_NE(getProgInfo, nullptr);
    TProgInfoR loaded{};
    ASSERT_EQ(getProgInfo(&loaded), 0);
    // 0x10 belongs to the KVC8 image, so neither of the display's lookups has switched the library
    // back to KV120 or on to KV1.
    EXPECT_EQ(loaded.Ver_Lo, 0x10) << "the worker's image is still the loaded one";

    EXPECT_EQ(display.Disconnect(), 0);
    ASSERT_EQ(getProgInfo(&loaded), 0) << "another binding's disconnect leaves the update alone";
    // Disconnecting the worker also gives up the reservation: the lookup refused before now works,
    // and the display can reserve the library itself.
    worker.Disconnect();
    EXPECT_TRUE(display.GetProgInfo("KV1"));
    EXPECT_TRUE(display.ReserveForProgramming());
}
