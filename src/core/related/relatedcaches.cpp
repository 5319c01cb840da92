/*
 * Lists a folder's regular files, tests each name against the lookup's naming patterns and deletes
 * those that match. Both entry points return at once for a folder that IsPrivateFolder rejects,
 * and failed deletions go unreported.
 */
#include "core/related/relatedcaches.h"
#include "core/platform/privatefiles.h"
#include "core/related/siteproducts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {
constexpr qint64 partialLifetimeSecs = 24 * 60 * 60;

// Regular files only: links, folders and devices are never listed.
QFileInfoList regularFiles(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
}

bool staleLeftover(const QFileInfo& file, const QDateTime& now)
{
    // A modification time ahead of the clock gives a negative age, so such a file never counts as
    // stale.
    return IsPartialPrivateFile(file.fileName()) &&
           file.lastModified().secsTo(now) > partialLifetimeSecs;
}
} // namespace

void RemovePageCache(const QString& folder)
{
    if (!IsPrivateFolder(folder))
        return;
    for (const QFileInfo& file : regularFiles(folder))
        if (IsPageCacheFileName(file.fileName()) || IsPartialPrivateFile(file.fileName()))
            QFile::remove(file.filePath());
    // rmdir removes only an empty folder, so one file with another name keeps it.
    QDir().rmdir(folder);
}

void PrunePictureCache(const QString& folder, qint64 maxAgeSecs, qint64 maxBytes)
{
    if (!IsPrivateFolder(folder))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    qint64 kept = 0;
    bool full = false;
    // Most recently used first: once the size is reached, everything older goes.
    for (const QFileInfo& file : regularFiles(folder)) {
        if (staleLeftover(file, now)) {
            QFile::remove(file.filePath());
            continue;
        }
        if (!IsPictureCacheFileName(file.fileName()))
            continue;
        // With a limit of 100 and sizes 60, 50 and 10, the second file sets the flag, and the
        // third goes too.
        full = full || kept + file.size() > maxBytes;
        if (full || file.lastModified().secsTo(now) > maxAgeSecs)
            QFile::remove(file.filePath());
        else
            kept += file.size();
    }
}
