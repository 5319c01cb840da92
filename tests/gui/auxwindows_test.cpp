/*
 * Checks the texts that the device list window and the about window show, reading their controls
 * by object name. The list tests compare the boxes with lines built by LineOf from the catalogue,
 * so wording and content are checked apart. Tests that need files put them in a TestHome before
 * they create the window or catalogue that reads them.
 */
#include "buildversion.h"
#include "gui/auxwindows/aboutform.h"
#include "gui/auxwindows/suppdevsform.h"
#include "testhome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {
// QPlainTextEdit has no text(), so the choice has to be made at compile time: a plain if would not
// build for it. A missing control fails the test and yields an empty string instead of a null
// dereference.
template <class T> QString textOf(const QWidget& window, const char* name)
{
    const T* control = window.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(control) << name;
    if constexpr (std::is_same_v<T, QPlainTextEdit>)
        return control ? control->toPlainText() : QString();
    else
        return control ? control->text() : QString();
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The data is on disk on
// return because the QFile closes when it goes out of scope.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}
} // namespace

TEST(SuppDevsForm, ALineIsTheNameWithItsDescriptionAndOptionallyTheModbusID)
{
    struct Case
    {
        TDeviceSimpleInfo Type;
        bool ShowIDs;
        QString Line;
    };
    // The ID is four upper-case hex digits, padded with zeros, so 0x00C8 reads [00C8]. With an
    // empty description the " - " goes too.
    const QList<Case> cases{
        {{0x00C8, QStringLiteral("Meter"), QStringLiteral("Panel meter")},
         false,
         QStringLiteral("Meter - Panel meter")},
        {{0x00C8, QStringLiteral("Meter"), QStringLiteral("Panel meter")},
         true,
         QStringLiteral("[00C8] Meter - Panel meter")},
        {{0xAB0F, QStringLiteral("Relay"), QString()}, false, QStringLiteral("Relay")},
        {{0xAB0F, QStringLiteral("Relay"), QString()}, true, QStringLiteral("[AB0F] Relay")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSuppDevsForm::LineOf(c.Type, c.ShowIDs), c.Line);
}

TEST(SuppDevsForm, ListsTheCataloguesTypesAndShowsTheIDsWhenAsked)
{
    TestHome home;
    // QFile::copy does not overwrite, so this also fails if the home already holds a types.db.
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath(QStringLiteral("types.db")),
        home.File(QStringLiteral("types.db"))));
    TTypesDBMgr catalogue;
    const TDevicesSimpleInfo supported = catalogue.GetSupportedDevices(true);
    const TDevicesSimpleInfo detectable = catalogue.GetDetectableDevices(true);
    ASSERT_FALSE(supported.empty());
    ASSERT_FALSE(detectable.empty());
    // The pair "\r\n" has to be replaced before the lone "\r"; the other way round "a\r\nb" would
    // become "a\n\nb", one line too many.
    auto expected = [](const TDevicesSimpleInfo& types, bool showIDs) {
        QStringList lines;
        for (const TDeviceSimpleInfo& type : types)
            lines << TSuppDevsForm::LineOf(type, showIDs);
        // The box keeps a description's own line breaks as lines.
        return lines.join(QLatin1Char('\n'))
            .replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    };
    TSuppDevsForm form;
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblError"))->isHidden());
    // The plain lines come first because the click toggles the box. The same form is used for both
    // rounds, so the lists must be rebuilt by the click.
    for (const bool showIDs : {false, true}) {
        if (showIDs)
            form.findChild<QCheckBox*>(QStringLiteral("chbShowModbusIDs"))->click();
        EXPECT_EQ(textOf<QPlainTextEdit>(form, "memConfigurable").toStdString(),
                  expected(supported, showIDs).toStdString());
        EXPECT_EQ(textOf<QPlainTextEdit>(form, "memDetectable"), expected(detectable, showIDs));
    }
    // The box is still checked after the loop, so the text has to open with an ID's bracket.
    EXPECT_TRUE(textOf<QPlainTextEdit>(form, "memConfigurable").startsWith(QLatin1Char('[')));
}

TEST(SuppDevsForm, AnEmptyCatalogueGivesEmptyListsAndABrokenOneIsReportedInTheWindow)
{
    TestHome home;
    {
        // This form is gone before the file under it is replaced.
        TSuppDevsForm form;
        EXPECT_TRUE(textOf<QPlainTextEdit>(form, "memConfigurable").isEmpty());
        EXPECT_TRUE(textOf<QPlainTextEdit>(form, "memDetectable").isEmpty());
        EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblError"))->isHidden());
    }
    // The result is not checked, as there may be no file to remove.
    QFile::remove(home.File(QStringLiteral("types.db")));
    writeFile(home.File(QStringLiteral("types.db")), QByteArray(4096, 'x'));
    TSuppDevsForm broken;
    EXPECT_FALSE(broken.findChild<QLabel*>(QStringLiteral("lblError"))->isHidden());
    EXPECT_TRUE(textOf<QLabel>(broken, "lblError")
                    .startsWith(QStringLiteral("The device catalogue cannot be read")));
}

TEST(AboutForm, ShowsVersionMemoryAndTheChecksumsOfTheProgramFile)
{
    TestHome home;
    // These nine digits are the customary check input for CRCs, so the sums expected below are the
    // published ones for CRC-16/ARC and CRC-32.
    writeFile(home.File(QStringLiteral("program")), QByteArrayLiteral("123456789"));
    TAboutForm about(home.File(QStringLiteral("program")), QStringLiteral("en"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quillon"));
    EXPECT_EQ(textOf<QLabel>(about, "lblVersionNo"), QStringLiteral("Version %1.%2.%3.%4")
                                                         .arg(QUILLON_VERSION_MAJOR)
                                                         .arg(QUILLON_VERSION_MINOR)
                                                         .arg(QUILLON_VERSION_PATCH)
                                                         .arg(QUILLON_VERSION_TWEAK));
    EXPECT_EQ(textOf<QLabel>(about, "lblHashes"),
              QStringLiteral("CRC-16: $bb3d / CRC-32: $cbf43926"));
    EXPECT_FALSE(textOf<QLabel>(about, "lblSystemVersion").isEmpty());

    EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("imgAbout"))->pixmap().isNull());
    EXPECT_TRUE(textOf<QLabel>(about, "lblCompanyURL").contains(QStringLiteral("/en/")));

    // A program file that cannot be read still gives a window, with the bare names in place of the
    // sums. The language code ends up in the link's path.
    TAboutForm unreadable(home.File(QStringLiteral("missing")), QStringLiteral("pl"));
    EXPECT_EQ(textOf<QLabel>(unreadable, "lblHashes"), QStringLiteral("CRC16 / CRC32"));
    EXPECT_TRUE(textOf<QLabel>(unreadable, "lblCompanyURL").contains(QStringLiteral("/pl/")));

    EXPECT_EQ(TAboutForm::MemoryText(8ull << 30),
              QStringLiteral("Memory available to the system: 8192 MB"));
    // 700 KB is about 0.68 MB, so the amount is 8192.68 MB and must show as 8193; a division that
    // cuts off the fraction would give 8192.
    EXPECT_EQ(TAboutForm::MemoryText((8ull << 30) + (700ull << 10)),
              QStringLiteral("Memory available to the system: 8193 MB"));
}
