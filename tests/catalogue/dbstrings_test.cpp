// Macro texts of the catalogue: escapes and @-tokens.
#include "core/catalogue/catalogueerror.h"
#include "core/catalogue/dbstrings.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Runs with the locale's decimal separator set to the one given.
class DBStrings : public ::testing::Test
{
protected:
    // Runs after each test in this fixture, passed or failed, so a locale set through useLocale
    // never outlives its test.
    void TearDown() override { QLocale::setDefault(FSaved); }
    void useLocale(QLocale::Language language, QLocale::Territory territory)
    {
        QLocale::setDefault(QLocale(language, territory));
    }

private:
    // Default-constructed, so it holds the default locale as it stood when the fixture was built,
    // before a test calls useLocale.
    QLocale FSaved;
};

std::string expand(const char* text)
{
    return ExpandDBStrings(QString::fromUtf8(text)).toStdString();
}
} // namespace

TEST_F(DBStrings, TokensBecomeTheirWordings)
{
    useLocale(QLocale::English, QLocale::UnitedStates);
    const std::string rd16 = "Decimal point position.\r\nChange is possible for \"mV\" type input "
                             "only (see 10h register).";
    // A closing @ is swallowed: "x @LD2@y" gives "x ONy". Leading zeros don't count, so @RD016 is
    // @RD16. @RD82 has no wording and stays as written, while @RD13 turns into empty text.
    const struct
    {
        const char* Text;
        std::string Expected;
    } cases[] = {
        {"@RD16", rd16},
        {"@rd16@", rd16},
        {"@RD13", ""},
        {"@RD40", ""},
        {"@RD82 @LD0 @XX1 @RD", "@RD82 @LD0 @XX1 @RD"},
        {"@LD1 and @LD1", "OFF and OFF"},
        {"x @LD2@y", "x ONy"},
        {"@LD23", "time constant ca. 0.2 sec."},
        {"@RD24", "Shift of measurement scale. Precision for RTD input up to 0.1°C and for TC "
                  "input up to 1°C."},
        {"@DD1", "@DD1"}, // untranslated it stays
        {"@LD-1", "@LD-1"},
        {"@RD016", rd16},
        {"plain text", "plain text"},
        {"a\\nb\\Nc", "a\n\rb\n\rc"},
        {"@LD53\\n", "RS-485 interface\n\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(expand(c.Text), c.Expected);
    }
}

TEST_F(DBStrings, DecimalSeparatorFollowsTheLocale)
{
    useLocale(QLocale::Polish, QLocale::Poland);
    EXPECT_EQ(expand("@LD23"), "time constant ca. 0,2 sec.");
    EXPECT_EQ(expand("@CM0"), ",");
    // The second @ ends the token. Without it the 5 would be read as a further digit of the
    // token's number.
    EXPECT_EQ(expand("@cm0@5"), ",5");
}

TEST_F(DBStrings, TokenNumberBeyond32BitsIsAnError)
{
    // 99999999999 is above 4294967295. Such a number throws, whereas a small one without a
    // wording, such as @RD82, is left in the text.
    EXPECT_THROW(ExpandDBStrings(QStringLiteral("@RD99999999999")), ECatalogueError);
}
