#pragma once
#include "core/platform/programfolder.h"
#include "core/related/siteproducts.h"

#include <QLocale>
#include <QMutex>
#include <QThread>
#include <functional>

struct TRelatedLookupOptions
{
    QUrl Site;       // see RelatedSiteUrl
    QString Caption; // the main window's caption, for the user agent
    // Both are made the user's alone; nothing in them is followed through a symbolic link.
    QString PageCacheFolder = ProgramFile(QStringLiteral("_pages"));
    QString PictureCacheFolder = ProgramFile(QStringLiteral("_cache"));
    // Pictures unused for longer, and the least recently used beyond the size, leave the cache.
    int PictureCacheMaxAgeDays = 30;
    qint64 PictureCacheMaxBytes = 64 * 1024 * 1024;
    QLocale Locale = QLocale::system(); // Polish asks the Polish search page as well
    int ConnectTimeoutMs = 3000;
    int SearchLimitMs = 30000; // one search with all its pages and pictures
    // A hostile or broken site cannot flood the lookup or the column.
    qint64 MaxPageBytes = 512 * 1024;
    qint64 MaxPictureBytes = 4 * 1024 * 1024;
    int MaxProducts = 30;
    // Decodes a picture on the lookup thread (so the window never does it); a null result means
    // the data is no picture: the product is dropped and the file leaves the cache. Without a
    // loader every downloaded file counts as a picture and Image stays null.
    std::function<QVariant(const QByteArray& data)> LoadPicture;
};

// The background lookup of related products. It runs searches until no further search text is
// waiting, and keeps the products of the last one. Nothing in it fails loudly: a search that
// goes wrong yields the products found so far, possibly none. Only a picture cache that cannot
// be written is told once in the event log; its products are shown all the same. Each lookup
// ends by pruning the picture cache.
class TDeviceResGetterThr : public QThread
{
    Q_OBJECT
public:
    TDeviceResGetterThr(const QString& searchText, TRelatedLookupOptions options,
                        QObject* parent = nullptr);
    // Waits for the thread: only a stopped lookup may be destroyed without a long wait.
    ~TDeviceResGetterThr() override;

    // Any thread: search this text once the running search ends (a later call replaces it).
    void SetNextSearchText(const QString& text);
    // Any thread: abort the running request and start no further search; returns at once.
    void Stop();

    // The text of the last search and its products; read them after the thread has finished.
    QString SearchText() const { return FSearchText; }
    const TSiteProducts& SiteProducts() const { return FSiteProducts; }

protected:
    void run() override;

private:
    TRelatedLookupOptions FOptions;
    QMutex FNextLock;
    QString FNextSearchText;
    QString FSearchText;
    TSiteProducts FSiteProducts;
};
