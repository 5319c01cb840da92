/*
 * Looks up port numbers in a home folder's "ports" links and opens a terminal device for exclusive
 * use, checking what a caller gets on success and on each failure. The lookup test needs links
 * alone, with no real device behind them. The opening test takes one pseudo-terminal through a
 * fixed order: open, refused while held, closed, held by another object, then free again.
 */
#include "qport/portmap.h"
#include "portholder.h"
#include "pty.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {
QString mapped(const QString& folder, int number)
{
    char path[4096];
    const QByteArray f = folder.toLocal8Bit();
    // The buffer is read after a zero result only, as a failed call may leave it unset.
    return qport_path(f.constData(), number, path, sizeof path) == 0 ? QString::fromLocal8Bit(path)
                                                                      : QStringLiteral("<none>");
}
} // namespace

TEST(PortMap, ExplicitLinksMapNumbersToDevices)
{
    TestHome home;
    QDir(home.Path()).mkdir(QStringLiteral("ports"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/pts/9"), home.File(QStringLiteral("ports/COM3"))));
    ASSERT_EQ(::symlink("relative-target", home.File(QStringLiteral("ports/COM4")).toLocal8Bit().constData()), 0);

    EXPECT_EQ(mapped(home.Path(), 3), QStringLiteral("/dev/pts/9"));
    // A relative target is joined to the folder that holds the link, and the target itself need
    // not exist.
    EXPECT_EQ(mapped(home.Path(), 4), home.File(QStringLiteral("ports/relative-target")));
    // With the folder present, only its links count.
    EXPECT_EQ(mapped(home.Path(), 1), QStringLiteral("<none>"));
    EXPECT_EQ(mapped(home.Path(), 0), QStringLiteral("<none>"));
    EXPECT_EQ(mapped(home.Path(), 101), QStringLiteral("<none>"));

    // "/dev/pts/9" needs 10 characters and a terminator, 11 bytes in all, so 8 bytes must give an
    // error and not a shortened path.
    char tiny[8];
    EXPECT_EQ(qport_path(home.Path().toLocal8Bit().constData(), 3, tiny, sizeof tiny), -1);
}

TEST(PortMap, ExclusiveOpen)
{
    TestHome home;
    TestPty pty;
    ASSERT_TRUE(pty.IsOpen());
    const QByteArray slave = pty.SlavePath().toLocal8Bit();

    const int fd = qport_open_exclusive(slave.constData());
    ASSERT_GE(fd, 0);
    // Cleared so that EBUSY below can't be left over from an earlier call.
    errno = 0;
    EXPECT_EQ(qport_open_exclusive(slave.constData()), -1);
    EXPECT_EQ(errno, EBUSY);
    ::close(fd);

    {
        // The scope ends the holder before the device is opened again below.
        PortHolder other(pty.SlavePath());
        ASSERT_TRUE(other.Holding());
        EXPECT_EQ(qport_open_exclusive(slave.constData()), -1);
        EXPECT_EQ(errno, EBUSY);
    }
    // Succeeds only if neither the refused attempts nor the holder left the device locked.
    const int again = qport_open_exclusive(slave.constData());
    EXPECT_GE(again, 0);
    ::close(again);

    QFile plain(home.File(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(qport_open_exclusive(plain.fileName().toLocal8Bit().constData()), -1);
    EXPECT_EQ(errno, ENOTTY);
    EXPECT_EQ(qport_open_exclusive(home.File(QStringLiteral("missing")).toLocal8Bit().constData()), -1);
    EXPECT_EQ(errno, ENOENT);
}
