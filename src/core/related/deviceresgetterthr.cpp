#include "related/deviceresgetterthr.h"
#include "related/httpget.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSaveFile>

namespace {
const QString searchPath = QStringLiteral("/search_product/searchTextfield/");
const QString polishSearchPath = QStringLiteral("/szukaj_produktu/searchTextfield/");
constexpr qint64 pageLifetimeSecs = 24 * 60 * 60;

bool stopRequested()
{
    return QThread::currentThread()->isInterruptionRequested();
}

// Written beside the target and renamed over it, so a broken write never looks like a cached
// file.
bool writeWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

std::optional<QByteArray> readFresh(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() ||
        qAbs(info.lastModified().secsTo(QDateTime::currentDateTime())) >= pageLifetimeSecs)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// One search: the result page from the page cache or the site, then every product's picture
// from the picture cache or the site.
class TSearch
{
public:
    TSearch(const TRelatedLookupOptions& options, QNetworkAccessManager& manager)
        : FOptions(options), FManager(manager)
    {
        FDeadline.setRemainingTime(options.SearchLimitMs);
    }

    TSiteProducts Run(const QString& text)
    {
        TSiteProducts found = FindSiteProducts(Page(text), FOptions.Site, FOptions.MaxProducts);
        TSiteProducts products;
        for (TSiteProduct& product : found) {
            if (stopRequested() || FDeadline.hasExpired())
                break;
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
        QDir().mkpath(FOptions.PageCacheFolder);
        const QString cacheFile = QDir(FOptions.PageCacheFolder).filePath(PageCacheFileName(text));
        if (auto cached = readFresh(cacheFile))
            return *cached;

        auto page = Get(SearchPageUrl(FOptions.Site, searchPath, text), FOptions.MaxPageBytes);
        QByteArray content = page.value_or(QByteArray());
        bool received = page.has_value();
        if (FOptions.Locale.language() == QLocale::Polish && !stopRequested() &&
            FindSiteProducts(content, FOptions.Site, 1).empty()) {
            auto polish =
                Get(SearchPageUrl(FOptions.Site, polishSearchPath, text), FOptions.MaxPageBytes);
            content += polish.value_or(QByteArray());
            received = received && polish.has_value();
        }
        // Only what the site answered is kept for a day; a failure is asked again next time.
        if (received)
            writeWhole(cacheFile, content);
        return content;
    }

    bool FetchPicture(TSiteProduct& product)
    {
        QDir().mkpath(FOptions.PictureCacheFolder);
        product.ImageFile =
            QDir(FOptions.PictureCacheFolder).filePath(PictureCacheFileName(product.ImageURL));
        if (!QFileInfo::exists(product.ImageFile)) {
            const auto picture = Get(product.ImageURL, FOptions.MaxPictureBytes);
            if (!picture || !writeWhole(product.ImageFile, *picture))
                return false;
        }
        if (!FOptions.LoadPicture)
            return true;
        product.Image = FOptions.LoadPicture(product.ImageFile);
        if (product.Image.isNull()) {
            // Not a picture (an error page served as one): ask the site again next time.
            QFile::remove(product.ImageFile);
            return false;
        }
        return true;
    }

    const TRelatedLookupOptions& FOptions;
    QNetworkAccessManager& FManager;
    QDeadlineTimer FDeadline;
};
} // namespace

TDeviceResGetterThr::TDeviceResGetterThr(const QString& searchText, TRelatedLookupOptions options,
                                         QObject* parent)
    : QThread(parent), FOptions(std::move(options)), FSearchText(searchText)
{
}

TDeviceResGetterThr::~TDeviceResGetterThr()
{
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
    requestInterruption();
    // Ends the local event loop of the running request and every later one at once.
    quit();
}

void TDeviceResGetterThr::run()
{
    QNetworkAccessManager manager;
    QString text = FSearchText;
    for (;;) {
        TSiteProducts products = TSearch(FOptions, manager).Run(text);
        QMutexLocker lock(&FNextLock);
        if (FNextSearchText.isEmpty() || stopRequested()) {
            FSearchText = text;
            FSiteProducts = std::move(products);
            return;
        }
        text = std::exchange(FNextSearchText, QString());
    }
}
