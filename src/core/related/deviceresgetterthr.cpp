#include "core/related/deviceresgetterthr.h"
#include "core/base/eventlog.h"
#include "core/platform/privatefiles.h"
#include "core/related/httpget.h"
#include "core/related/relatedcaches.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSet>

namespace {
const QString searchPath = QStringLiteral("/search_product/searchTextfield/");
const QString polishSearchPath = QStringLiteral("/szukaj_produktu/searchTextfield/");
constexpr qint64 pageLifetimeSecs = 24 * 60 * 60;
constexpr qint64 usedMarkSecs = 24 * 60 * 60;

bool stopRequested()
{
    return QThread::currentThread()->isInterruptionRequested();
}

// Says once per folder and run why pictures cannot be kept: the products are shown all the same,
// so one entry is enough to explain the downloads.
void reportPictureCache(const QString& folder, const QString& why)
{
    // Both statics are shared by all lookup threads of the process, hence the lock around the set.
    static QMutex lock;
    static QSet<QString> reported;
    {
        const QMutexLocker locker(&lock);
        if (reported.contains(folder))
            return;
        reported.insert(folder);
    }
    // The lock is already released here, so a slow log call does not hold up another lookup.
    SendToEventsLog(nullptr,
                    QCoreApplication::translate("TDeviceResGetterThr",
                                                "The pictures of related products cannot be kept "
                                                "in the folder %1 (%2); they are downloaded "
                                                "each time they are shown.")
                        .arg(QDir::toNativeSeparators(folder), why),
                    elcError);
}

// One search: the result page from the page cache or the site, then every product's picture
// from the picture cache or the site.
class TSearch
{
public:
    TSearch(const TRelatedLookupOptions& options, QNetworkAccessManager& manager)
        : FOptions(options), FManager(manager)
    {
        // The clock starts at construction and covers the page and all pictures together: of 30000
        // ms, a page that takes 10 s leaves 20 s for the pictures.
        FDeadline.setRemainingTime(options.SearchLimitMs);
    }

    TSiteProducts Run(const QString& text)
    {
        TSiteProducts found = FindSiteProducts(Page(text), FOptions.Site, FOptions.MaxProducts);
        TSiteProducts products;
        for (TSiteProduct& product : found) {
            if (stopRequested() || FDeadline.hasExpired())
                break;
            // A picture that fails costs only its own product; the loop goes on with the next one.
            if (FetchPicture(product))
                products.push_back(std::move(product));
        }
        return products;
    }

private:
    std::optional<QByteArray> Get(const QUrl& url, qint64 maxBytes)
    {
        return HttpGet(
            FManager, url,
            {RelatedUserAgent(FOptions.Caption), FOptions.ConnectTimeoutMs, FDeadline, maxBytes});
    }

    QByteArray Page(const QString& text)
    {
        const bool cacheReady = MakePrivateFolder(FOptions.PageCacheFolder);
        const QString cacheFile = QDir(FOptions.PageCacheFolder).filePath(PageCacheFileName(text));
        if (cacheReady) {
            // The age is taken without its sign, so a file dated two days ahead by a changed clock
            // is stale too; a plain difference would be negative and pass as fresh.
            const auto cached = ReadPrivateFile(cacheFile);
            if (cached &&
                qAbs(cached->Modified.secsTo(QDateTime::currentDateTime())) < pageLifetimeSecs)
                return cached->Data;
        }

        auto page = Get(SearchPageUrl(FOptions.Site, searchPath, text), FOptions.MaxPageBytes);
        QByteArray content = page.value_or(QByteArray());
        bool received = page.has_value();
        // The second page is asked for only when the first lists no product; a limit of 1 ends
        // that check at the first hit. A failed first request leaves the content empty and so
        // leads here as well.
        if (FOptions.Locale.language() == QLocale::Polish && !stopRequested() &&
            FindSiteProducts(content, FOptions.Site, 1).empty()) {
            auto polish =
                Get(SearchPageUrl(FOptions.Site, polishSearchPath, text), FOptions.MaxPageBytes);
            content += polish.value_or(QByteArray());
            // One failed request is enough to keep the combined content out of the cache.
            received = received && polish.has_value();
        }
        // Only what the site answered is kept for a day; a failure is asked again next time.
        if (received && cacheReady)
            WritePrivateFile(cacheFile, content);
        return content;
    }

    bool FetchPicture(TSiteProduct& product)
    {
        // This tests whether the folder has been tried at all, not whether it is usable: the
        // optional is empty until the first picture, so the folder is prepared once per search.
        if (!FPictureCacheReady) {
            QString why;
            FPictureCacheReady = MakePrivateFolder(FOptions.PictureCacheFolder, &why);
            if (!*FPictureCacheReady && !stopRequested())
                reportPictureCache(FOptions.PictureCacheFolder, why);
        }
        const QString file =
            QDir(FOptions.PictureCacheFolder).filePath(PictureCacheFileName(product.ImageURL));
        std::optional<QByteArray> data;
        if (*FPictureCacheReady) {
            if (auto cached = ReadPrivateFile(file)) {
                data = std::move(cached->Data);
                // Pruning goes by the time of last use; a day's precision saves the writes.
                if (cached->Modified.secsTo(QDateTime::currentDateTime()) > usedMarkSecs)
                    TouchPrivateFile(file);
                product.ImageFile = file;
            }
        }
        // Remembered now because data is filled either way further on; it later decides between
        // deleting a cached file and writing a new one.
        const bool download = !data;
        if (download && !(data = Get(product.ImageURL, FOptions.MaxPictureBytes)))
            return false;
        // Decoding comes before writing, so that a download which is no picture never reaches the
        // cache.
        if (FOptions.LoadPicture) {
            product.Image = FOptions.LoadPicture(*data);
            if (product.Image.isNull()) {
                // Not a picture (an error page served as one): ask the site again next time.
                if (!download)
                    QFile::remove(file);
                product.ImageFile.clear();
                return false;
            }
        }
        if (download && *FPictureCacheReady) {
            QString why;
            // When writing fails the product is still kept, with its decoded image but an empty
            // ImageFile.
            if (WritePrivateFile(file, *data, &why))
                product.ImageFile = file;
            else if (!stopRequested())
                reportPictureCache(FOptions.PictureCacheFolder, why);
        }
        return true;
    }

    // Options and manager are held by reference and must outlive the search; run() uses each
    // search as a temporary.
    const TRelatedLookupOptions& FOptions;
    QNetworkAccessManager& FManager;
    QDeadlineTimer FDeadline;
    std::optional<bool> FPictureCacheReady;
};
} // namespace

TDeviceResGetterThr::TDeviceResGetterThr(const QString& searchText, TRelatedLookupOptions options,
                                         QObject* parent)
    : QThread(parent), FOptions(std::move(options)), FSearchText(searchText)
{
}

TDeviceResGetterThr::~TDeviceResGetterThr()
{
    // run() works on this object's members, so they may not be destroyed before the thread has
    // ended.
    Stop();
    wait();
}

void TDeviceResGetterThr::SetNextSearchText(const QString& text)
{
    QMutexLocker lock(&FNextLock);
    FNextSearchText = text;
}

void TDeviceResGetterThr::Stop()
{
    // The flag is set before quit(): a thread woken from its event loop must already see it, or it
    // would go on to the next request.
    requestInterruption();
    // Ends the local event loop of the running request and every later one at once.
    quit();
}

void TDeviceResGetterThr::run()
{
    // Created inside run() so that it belongs to the worker thread; the thread object itself lives
    // in the thread that created it.
    QNetworkAccessManager manager;
    QString text = FSearchText;
    for (;;) {
        // The search runs without the lock, so SetNextSearchText does not wait for the network.
        TSiteProducts products = TSearch(FOptions, manager).Run(text);
        QMutexLocker lock(&FNextLock);
        // An empty string means that nothing is waiting, so an empty text cannot be queued. After
        // a stop, a waiting text is ignored.
        if (FNextSearchText.isEmpty() || stopRequested()) {
            FSearchText = text;
            FSiteProducts = std::move(products);
            break;
        }
        // Taking the text also empties the slot, otherwise the same search would repeat forever.
        // The products of the replaced search are dropped.
        text = std::exchange(FNextSearchText, QString());
    }
    // Here rather than at start-up, so that the window never waits for it.
    if (!stopRequested())
        PrunePictureCache(FOptions.PictureCacheFolder,
                          qint64(FOptions.PictureCacheMaxAgeDays) * 24 * 60 * 60,
                          FOptions.PictureCacheMaxBytes);
}
