// quillon-cli listen on the simulator's tap while mbpoll, an independent master, drives the line.
#include "clirun.h"
#include "devsim.h"
#include "simscenario.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Starts the command line as a passive listener on COM9, the tap of simulated line COM1, lets
// mbpoll run four exchanges on COM1 one after another and compares what the listener printed with
// the expected pairs of request and answer. The listener must be up before the first poll, or that
// poll would be missed. It stops by itself when its --seconds are over, so its output is collected
// only after it has exited. Frames come on standard output, the start message and the statistics
// on standard error.
TEST(CliListen, PairsEveryRequestOfAnotherMasterWithItsAnswer)
{
    TestHome home;
    DevSim bus(ParseScenario(R"({"ports": [{"com": 1, "tap": 9, "devices": [
                   {"address": 1, "registers": {"100": [10, 11, 12]}}]}]})",
                             home.Path()),
               home.Path());
    ASSERT_TRUE(QFile::link(QDir(qEnvironmentVariable("QUILLON_BIN_DIR")).filePath("libmbmaster.so"),
                            home.File("libmbmaster.so")));
    QProcess listener;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUILLON_HOME", home.Path());
    listener.setProcessEnvironment(env);
    listener.start(qEnvironmentVariable("QUILLON_BIN_DIR") + "/quillon-cli",
                   {"listen", "--port", "COM9", "--seconds", "6", "--stats"});
    // waitForReadyRead watches only the current read channel, standard output by default; the
    // start message comes on standard error and would not end the wait without this.
    listener.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(listener.waitForReadyRead(20000));
    ASSERT_TRUE(listener.readAllStandardError().startsWith("Listening to COM9"));

    // Reads, a write of two registers and a read of a register the device lacks.
    const QString line = bus.PortPath(1);
    const QStringList polls[] = {{"-r", "100", "-c", "3"}, {"-r", "101", line, "4660", "22"},
                                 {"-r", "100", "-c", "3"}, {"-r", "500"}};
    // Only the write names the line itself, because mbpoll takes the values to write after the
    // port; the other polls get the port appended here.
    for (QStringList poll : polls) {
        if (!poll.contains(line))
            poll << line;
        QProcess mbpoll;
        mbpoll.start("mbpoll", QStringList{"-m", "rtu", "-b", "9600", "-P", "none", "-a", "1", "-0",
                                           "-1", "-o", "1"} + poll);
        ASSERT_TRUE(mbpoll.waitForFinished(30000));
    }
    ASSERT_TRUE(listener.waitForFinished(30000));
    EXPECT_EQ(listener.exitCode(), 0);
    const QStringList heard = QString::fromUtf8(listener.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList frames;
    // Fields are parted by two spaces, so the single spaces inside "Read holding 0064h ×3" do not
    // split it. Fields 0 and 1 are left out of the comparison.
    for (const QString& h : heard)
        frames << h.section("  ", 2, 4); // address, direction, what it says
    EXPECT_EQ(frames, (QStringList{
                          "1  ->  Read holding 0064h ×3", "1  <-  3 values",
                          "1  ->  Write 0065h ×2", "1  <-  Written 0065h ×2",
                          "1  ->  Read holding 0064h ×3", "1  <-  3 values",
                          "1  ->  Read holding 01F4h ×1", "1  <-  exception 02h - Illegal register address"}))
        << heard.join('\n').toStdString();
    const QString stats = QString::fromUtf8(listener.readAllStandardError());
    // Four polls give three answers and one exception (register 500, 01F4h): an exception is
    // counted apart from the answers and is no timeout.
    EXPECT_TRUE(stats.contains("address 1: requests 4, answers 3, timeouts 0, CRC errors 0, exceptions 1"))
        << stats.toStdString();
}

} // namespace
