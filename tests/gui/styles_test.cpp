/*
 * Checks the program's looks from three sides: which style a stored name leads to, whether the
 * palettes keep text legible, and what a closed main form hands on to the next one. Style, palette
 * and style sheet belong to the whole application, so the fixture puts the default look back after
 * each test. The tests on the main form play several runs of the program in one process by
 * building, closing and destroying forms in blocks, and then compare the next form with what the
 * earlier one left in the settings.
 */
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "gui/app/styles.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "testhome.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Relative luminance as WCAG defines it: 0 for black and 1 for white, because the three weights
// add up to 1.
double luminance(const QColor& c)
{
    // Undoes the sRGB gamma of one channel, given as 0 to 1. Very dark values lie on a straight
    // line, the others on a power curve: 0.5 becomes about 0.214, not 0.5.
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of two colours (1 to 21); 4.5 is the usual minimum for body text.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // Sorting by luminance makes the order of the arguments irrelevant, and the 0.05 keeps the
    // divisor above zero for black. White on black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

struct StylesTest : ::testing::Test
{
    // Runs after a failed ASSERT too, and before Home is destroyed, so no test starts with the
    // look another one left.
    ~StylesTest() override { Styles::Apply(Styles::IcebergClassico); }
    TestHome Home;
};
} // namespace

TEST_F(StylesTest, StartUpTakesTheStoredStyleOnlyWhenItIsOneOfTheNames)
{
    struct Case
    {
        QString Stored, Active;
    };
    // Names match exactly: other capitals or a missing letter lead to the default. The fourth case
    // follows "Windows", so the fallback has to switch the style and not merely leave it alone.
    const QList<Case> cases{
        {QString(), Styles::IcebergClassico},
        {QStringLiteral("Sapphire Kamri"), Styles::SapphireKamri},
        {QStringLiteral("Windows"), Styles::Platform},
        {QStringLiteral("sapphire kamri"), Styles::IcebergClassico},
        {QStringLiteral("Iceberg Clasico"), Styles::IcebergClassico},
    };
    for (const Case& c : cases) {
        Styles::ApplyAtStart(c.Stored);
        EXPECT_EQ(Styles::Active(), c.Active) << c.Stored.toStdString();
        // The program's own looks carry a style sheet; the platform look has none.
        const bool own = c.Active != Styles::Platform;
        EXPECT_EQ(qApp->styleSheet().isEmpty(), !own) << c.Stored.toStdString();
        // Expected of the platform look as well, so the delay can't depend on the program's own
        // style sheets.
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1000);
    }
}

TEST_F(StylesTest, TheProgramsOwnStylesKeepEveryTextReadable)
{
    // Sapphire Kamri has to come last: the check after the loop reads the palette that the final
    // pass leaves.
    for (const QString& name : {Styles::IcebergClassico, Styles::SapphireKamri}) {
        ASSERT_TRUE(Styles::Apply(name));
        const QPalette p = QApplication::palette();
        const QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs{
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::WindowText, QPalette::Window},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::Link, QPalette::Base}};
        for (const auto& [text, background] : pairs)
            EXPECT_GE(contrast(p.color(text), p.color(background)), 4.5)
                << name.toStdString() << " roles " << text << " on " << background;
        // Disabled text is told apart from enabled text, yet still legible.
        const double disabled =
            contrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Base));
        EXPECT_GE(disabled, 2.0) << name.toStdString();
        EXPECT_LT(disabled, contrast(p.color(QPalette::Text), p.color(QPalette::Base)));
    }
    EXPECT_LT(luminance(QApplication::palette().color(QPalette::Window)), 0.1)
        << "Sapphire Kamri is dark";
}

TEST_F(StylesTest, TheSkinMenuChoiceIsStoredAndStartsTheNextRun)
{
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    {
        // The block is the first run. Its settings and form are gone at the end, so the second run
        // can learn of the choice only from what was stored.
        TAppSettings settings{ProgramCatalogue()};
        settings.LoadSettings();
        Styles::ApplyAtStart(settings.LastGUIStyle);
        ScriptedPresenter presenter;
        TMainForm form(settings, log, presenter);
        EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("mnuiIcebergClassico"))->isChecked());
        QAction* sapphire = form.findChild<QAction*>(QStringLiteral("mnuiSapphireKamri"));
        ASSERT_TRUE(sapphire);
        sapphire->trigger();
        EXPECT_TRUE(sapphire->isChecked());
        EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("mnuiIcebergClassico"))->isChecked());
        // The setting changes with the click, before the form is closed.
        EXPECT_EQ(settings.LastGUIStyle, Styles::SapphireKamri);
        form.close();
    }
    // Back to the default, so that the style found active below can only come from the reloaded
    // settings.
    Styles::Apply(Styles::IcebergClassico);
    TAppSettings next{ProgramCatalogue()};
    next.LoadSettings();
    Styles::ApplyAtStart(next.LastGUIStyle);
    EXPECT_EQ(Styles::Active(), Styles::SapphireKamri);
    ScriptedPresenter presenter;
    TMainForm form(next, log, presenter);
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("mnuiSapphireKamri"))->isChecked());
}

TEST_F(StylesTest, TheWindowComesBackWhereItWasAndOnAScreen)
{
    TAppSettings settings{ProgramCatalogue()};
    settings.LoadSettings();
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect placed;
    {
        ScriptedPresenter presenter;
        TMainForm form(settings, log, presenter);
        // Small, but not below what the window's texts need in the system's font.
        placed = QRect(screen.topLeft() + QPoint(40, 30),
                       form.minimumSizeHint().expandedTo(QSize(720, 480)));
        // The geometry is set before show(), and close() ends the run as a user would.
        form.setGeometry(placed);
        form.show();
        form.close();
    }
    {
        ScriptedPresenter presenter;
        TMainForm form(settings, log, presenter);
        // This form hasn't been shown yet, so its constructor alone must have restored the place.
        EXPECT_EQ(form.geometry().size(), placed.size());
        EXPECT_EQ(form.geometry().topLeft(), placed.topLeft());
        // Placed where no screen is any more (a monitor that was unplugged).
        form.setGeometry(QRect(screen.bottomRight() + QPoint(3000, 2000), placed.size()));
        form.show();
        form.close();
    }
    ScriptedPresenter presenter;
    TMainForm form(settings, log, presenter);
    // An overlap is enough: the window needn't lie wholly on the screen.
    EXPECT_TRUE(screen.intersects(form.geometry())) << "off screen";
}
