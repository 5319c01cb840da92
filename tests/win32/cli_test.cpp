// quillon-cli.exe finds, reads and writes the simulator's demo meter through a Wine COM port and
// over RTU over TCP, as a Windows user runs it.
#include "devsimlines.h"
#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class WinCli : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // A program folder of the test's own, with the catalogue and the master library of the
        // tree (a folder named by QUILLON_HOME is a portable one).
        for (const char* file : {"types.db", "modbus.dll"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_TEST_BIN_DIR "/") + QLatin1String(file),
                                    Home.filePath(QLatin1String(file))));
        Serial = std::string(GetParam()) == "serial";
        Line = QString::fromStdString(Serial ? DevsimCom() : DevsimRtuTcp());
        ASSERT_FALSE(Line.isEmpty()) << "the simulator's lines, from the fixture";
    }
    ProgramRun Cli(const QStringList& args) const
    {
        return runProgram(QStringLiteral(QUILLON_TEST_BIN_DIR "/quillon-cli.exe"), args,
                          environmentWithHome(QDir::toNativeSeparators(Home.path())));
    }
    // The demo meter: address 1 on the serial port, 5 on the network line.
    QString Meter() const { return Serial ? QStringLiteral("1") : QStringLiteral("5"); }

    QTemporaryDir Home;
    bool Serial = false;
    QString Line;
};

TEST_P(WinCli, DetectsReadsAndWritesTheMeter)
{
    const ProgramRun detect = Cli({QStringLiteral("detect"), QStringLiteral("--port"), Line,
                               QStringLiteral("--range"), QStringLiteral("1-8")});
    ASSERT_EQ(detect.code, 0) << detect.out.toStdString() << detect.err.toStdString();
    EXPECT_TRUE(detect.out.contains(
        QRegularExpression(QStringLiteral("\\s%1\\s+\\$00C8\\s+UMX-200\\s").arg(Meter()))))
        << detect.out.toStdString();

    const QStringList device{QStringLiteral("--port"), Line, QStringLiteral("--addr"), Meter()};
    const ProgramRun write = Cli(QStringList{QStringLiteral("write")} + device +
                             QStringList{QStringLiteral("Filter=time constant ca. 0.4 sec.")});
    ASSERT_EQ(write.code, 0) << write.out.toStdString() << write.err.toStdString();

    const ProgramRun read = Cli(QStringList{QStringLiteral("read")} + device);
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.contains(
        QRegularExpression(QStringLiteral("Filter[^\\n]*time constant ca\\. 0\\.4 sec\\."))))
        << read.out.toStdString();
    // What it wrote is in the program folder it was given, never beside the program.
    EXPECT_TRUE(QFile::exists(Home.filePath(QStringLiteral("main.db"))));
}

INSTANTIATE_TEST_SUITE_P(Lines, WinCli, testing::Values("serial", "network"));
} // namespace
