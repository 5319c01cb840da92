// The window program's command line: Qt's own options pass, its own are --help, --version and
// one template file, and anything else ends it with exit code 2 before a window opens. No
// display is needed.
#include "programrun.h"
#include "testhome.h"

#include <gtest/gtest.h>

namespace {
ProgramRun window(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Still running after 20 s: the window opened and would stay.
    return runProgram(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon"), args, env, 20000);
}
} // namespace

TEST(WindowCommandLine, WrongArgumentsAreNamedAndNoWindowOpens)
{
    TestHome home;
    const QString existing = qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/README.md");
    const struct
    {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"--bogus"}, "bogus"},
        {{"meter.qtf"}, "\"meter.qtf\""}, // no such file
        {{existing, "second.qtf"}, "\"second.qtf\""}, // one template at a time
        {{"-platform", "offscreen", "--verbose"}, "verbose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = window(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.named))) << r.err.toStdString();
    }
}

TEST(WindowCommandLine, HelpAndVersion)
{
    TestHome home;
    const ProgramRun version = window({"--version"});
    EXPECT_EQ(version.code, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Quillon "))) << version.out.toStdString();
    const ProgramRun help = window({"-platform", "offscreen", "--help"});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
}
