#include "core/platform/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const QLatin1String partialPrefix(".partial-");

// The reasons a folder or file is refused, as the user reads them in the event log.
struct PrivateFiles
{
    Q_DECLARE_TR_FUNCTIONS(PrivateFiles)
};

bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

#ifdef Q_OS_UNIX
// An open descriptor, closed when it goes out of scope.
struct TFd
{
    explicit TFd(int fd) : Fd(fd) {}
    ~TFd()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Fd;
};

int openNoFollow(const QString& path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC);
}

// Checks and narrows an open folder; its descriptor cannot be swapped under us.
bool checkFolder(int fd, bool narrow, QString* why)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return fail(why, qt_error_string(errno));
    if (!S_ISDIR(info.st_mode))
        return fail(why, PrivateFiles::tr("it is not a folder"));
    if (info.st_uid != ::geteuid())
        return fail(why, PrivateFiles::tr("it belongs to another user"));
    if ((info.st_mode & 077) == 0)
        return true;
    if (narrow && ::fchmod(fd, 0700) == 0)
        return true;
    return fail(why, PrivateFiles::tr("other users may open it"));
}

bool privateFolder(const QString& folder, bool make, QString* why)
{
    const QByteArray name = QFile::encodeName(folder);
    if (make && ::mkdir(name.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(folder).absolutePath());
        ::mkdir(name.constData(), 0700);
    }
    const TFd dir(openNoFollow(folder, O_RDONLY | O_DIRECTORY));
    if (dir.Fd < 0) {
        if (errno == ELOOP)
            return fail(why, PrivateFiles::tr("it is a symbolic link"));
        if (errno == ENOTDIR)
            return fail(why, PrivateFiles::tr("it is not a folder"));
        return fail(why, qt_error_string(errno));
    }
    return checkFolder(dir.Fd, make, why);
}
#endif
} // namespace

bool MakePrivateFolder(const QString& folder, QString* why)
{
    if (folder.isEmpty())
        return fail(why, PrivateFiles::tr("no folder is set"));
#ifdef Q_OS_UNIX
    return privateFolder(folder, true, why);
#else
    // The user's own profile folders are private there; links are refused all the same.
    if (QFileInfo(folder).isSymLink())
        return fail(why, PrivateFiles::tr("it is a symbolic link"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return fail(why, PrivateFiles::tr("it cannot be created"));
    return true;
#endif
}

bool IsPrivateFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    return privateFolder(folder, false, nullptr);
#else
    const QFileInfo info(folder);
    return !info.isSymLink() && info.isDir();
#endif
}

std::optional<TPrivateFile> ReadPrivateFile(const QString& path)
{
#ifdef Q_OS_UNIX
    // Non-blocking, so that a planted pipe cannot hold the open.
    const int fd = openNoFollow(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 +
                                                              info.st_mtim.tv_nsec / 1000000);
#else
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QDateTime modified = info.lastModified();
#endif
    TPrivateFile result;
    result.Modified = modified;
    result.Data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return result;
}

bool WritePrivateFile(const QString& path, const QByteArray& data, QString* why)
{
    const QFileInfo target(path);
    // A new file of its own (created exclusively, so nothing planted is opened), named so that
    // it is known as a leftover should the program die before the rename.
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + partialPrefix +
                        QStringLiteral("XXXXXX"));
    if (!file.open())
        return fail(why, file.errorString());
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        return fail(why, reason);
    }
    file.close();
    // A rename replaces the name itself: a symbolic link there goes, its target stays.
    std::error_code error;
    std::filesystem::rename(file.filesystemFileName(), QFile(path).filesystemFileName(), error);
    if (error)
        return fail(why, QString::fromLocal8Bit(error.message()));
    file.setAutoRemove(false);
    return true;
}

bool TouchPrivateFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const TFd fd(openNoFollow(path, O_RDONLY | O_NONBLOCK));
    struct stat info;
    if (fd.Fd < 0 || ::fstat(fd.Fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    return ::futimens(fd.Fd, nullptr) == 0;
#else
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
#endif
}

bool IsPartialPrivateFile(const QString& name)
{
    return name.startsWith(partialPrefix);
}
