/*
 * Answers the port checks from a file tree, with Local putting the root in front of a path unless
 * the root is the live system. Resolve follows links one step at a time through ReadLink, so an
 * absolute target is looked up below the same root, while CanonicalFolder lets the disk resolve
 * the links and then takes the root off again.
 */
#include "core/doctor/sysview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// Canonical, so that paths found by following links on disk can be told apart from the root.
TSysView::TSysView(const QString& root) : FRoot(QFileInfo(root).canonicalFilePath()) {}

TSysView::~TSysView() = default;

QString TSysView::Local(const QString& path) const
{
    return FRoot == QLatin1String("/") ? path : FRoot + path;
}

QString TSysView::ReadText(const QString& path) const
{
    QFile f(Local(path));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readLine(4096)).trimmed();
}

QString TSysView::ReadLink(const QString& path) const
{
    char target[4096];
    // readlink writes no terminating zero, so the returned length marks the end; it is -1 on
    // failure, which gives the empty text.
    const ssize_t n = ::readlink(Local(path).toLocal8Bit().constData(), target, sizeof target - 1);
    return n > 0 ? QString::fromLocal8Bit(target, n) : QString();
}

QString TSysView::Resolve(const QString& path) const
{
    QString p = QDir::cleanPath(path);
    // The limit ends a circle of links. A link /dev/serial/by-id/x to ../../ttyUSB0 is joined to
    // its own folder and cleaned to /dev/ttyUSB0.
    for (int hops = 0; hops < 16; ++hops) {
        const QString target = ReadLink(p);
        if (target.isEmpty())
            break;
        p = QDir::cleanPath(target.startsWith(QLatin1Char('/'))
                                ? target
                                : p.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + target);
    }
    return p;
}

QString TSysView::CanonicalFolder(const QString& path) const
{
    const QString real = QFileInfo(Local(path)).canonicalFilePath();
    if (real.isEmpty() || FRoot == QLatin1String("/"))
        return real;
    // The added slash keeps a root /tmp/fix from matching /tmp/fix2; /tmp/fix/sys/a comes back as
    // /sys/a.
    return real.startsWith(FRoot + QLatin1Char('/')) ? real.mid(FRoot.size()) : QString();
}

QStringList TSysView::List(const QString& folder) const
{
    // Without QDir::System device nodes would be left out of the list.
    return QDir(Local(folder))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool TSysView::Exists(const QString& path) const
{
    struct stat st;
    return ::stat(Local(path).toLocal8Bit().constData(), &st) == 0;
}

bool TSysView::Owner(const QString& path, TFileOwner& owner) const
{
    struct stat st;
    if (::stat(Local(path).toLocal8Bit().constData(), &st) != 0)
        return false;
    // The mask drops the file type and keeps the permission bits: 020660 of a character device
    // becomes 0660.
    owner = {st.st_gid, st.st_mode & 07777};
    return true;
}

QString TSysView::GroupName(uint gid) const
{
    const group* g = ::getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

bool TSysView::MayOpen(const QString& path) const
{
    return ::access(Local(path).toLocal8Bit().constData(), R_OK | W_OK) == 0;
}

qint64 TSysView::OwnProcessId() const
{
    return QCoreApplication::applicationPid();
}
