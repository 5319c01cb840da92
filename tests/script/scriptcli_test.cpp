// quillon-cli script, run as a catalogue author runs it.
#include "testhome.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {
struct TCliRun
{
    int Code;
    QString Out, Err;
};

// Each call runs the program in a process of its own, with a TestHome that lives until the process
// has ended, so no run sees what another left behind.
TCliRun runCli(const QStringList& args)
{
    TestHome home;
    QProcess p;
    p.start(qEnvironmentVariable("QUILLON_BIN_DIR") + QStringLiteral("/quillon-cli"),
            QStringList{QStringLiteral("script")} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

TEST(ScriptCli, PrintsTheResultWithItsType)
{
    // The input fills R[0] and the first source R[1]: 7 * 10 / 3 + 5 gives 28.33..., and the
    // division makes it a Double.
    const TCliRun r = runCli({QStringLiteral("R[0] * 10 / 3 + R[1]"), QStringLiteral("--input"),
                              QStringLiteral("7"), QStringLiteral("--src"), QStringLiteral("5")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out.toStdString(), "28.3333333333333 (Double)\n");

    // Sources fill R[1], R[2] and on, separated by commas. Neither 'none' nor 'empty' stops the
    // script; together they add just '0' after the slash.
    const TCliRun id =
        runCli({QStringLiteral("IntToStr(FVer) + '/' + VarToStr(R[1]) + IntToStr(R[2])"),
                QStringLiteral("--ident"), QStringLiteral("FVer=123"), QStringLiteral("--src"),
                QStringLiteral("none,empty"), QStringLiteral("--show-unit")});
    EXPECT_EQ(id.Code, 0) << id.Err.toStdString();
    EXPECT_TRUE(id.Out.contains(QStringLiteral("IsRep := True;\r\nFVer := 123;")))
        << id.Out.toStdString();
    EXPECT_TRUE(id.Out.endsWith(QStringLiteral("123/0 (String)\n"))) << id.Out.toStdString();

    // A leading minus makes no option, neither in the script nor in a value.
    const TCliRun negative =
        runCli({QStringLiteral("-R[0] * 2"), QStringLiteral("--input"), QStringLiteral("-7")});
    // Minus of -7 is 7, times 2 is 14, so both signs were taken as part of the values.
    EXPECT_EQ(negative.Code, 0) << negative.Err.toStdString();
    EXPECT_EQ(negative.Out.toStdString(), "14 (Integer)\n");
}

TEST(ScriptCli, ErrorsShowTheLineAndFail)
{
    // Exit code 1 means that the script failed. A command line that cannot be used, with an
    // unknown identifier or no script, gives 2.
    const TCliRun r = runCli(
        {QStringLiteral("Result := R[0] / 10"), QStringLiteral("--input"), QStringLiteral("50")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Err.startsWith(QStringLiteral("Error in unit 'CalcValue' on line 1 : ")))
        << r.Err.toStdString();

    EXPECT_EQ(
        runCli({QStringLiteral("1"), QStringLiteral("--ident"), QStringLiteral("Colour=3")}).Code,
        2);
    EXPECT_EQ(runCli({}).Code, 2);
}
