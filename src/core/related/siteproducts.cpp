#include "related/siteproducts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>

namespace {
const QRegularExpression::PatternOptions scrapeOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

bool isWebLink(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Attribute values and titles come straight from the HTML source; the site escapes the few
// characters that HTML reserves.
QString decodeEntities(QString text)
{
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&#039;", "'"}, {"&apos;", "'"}, {"&amp;", "&"},
    };
    for (const auto& [entity, character] : entities)
        text.replace(QLatin1String(entity), QLatin1String(character), Qt::CaseInsensitive);
    return text;
}
} // namespace

QUrl RelatedSiteUrl(const QString& setting)
{
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    if (!isWebLink(url))
        return {};
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}

QUrl SearchPageUrl(const QUrl& site, const QString& searchPath, const QString& text)
{
    QByteArray segment = QUrl::toPercentEncoding(text, " ");
    segment.replace(' ', '+');
    return QUrl::fromEncoded(site.toEncoded() + searchPath.toUtf8() + segment);
}

TSiteProducts FindSiteProducts(const QByteArray& page, const QUrl& site, int limit)
{
    static const QRegularExpression block(
        QStringLiteral("(?<=<div class=\"foto\">).*?(?=</a>.*</div>)"), scrapeOptions);
    static const QRegularExpression attribute(
        QStringLiteral("(?<=(?:ref=|src=|tle=)['\"]).*?(?=['\"])"), scrapeOptions);

    TSiteProducts products;
    const QString text = QString::fromUtf8(page);
    auto blocks = block.globalMatch(text);
    while (blocks.hasNext() && int(products.size()) < limit) {
        const QString blockText = blocks.next().captured();
        QStringList values;
        auto attributes = attribute.globalMatch(blockText);
        while (attributes.hasNext() && values.size() < 3)
            values << decodeEntities(attributes.next().captured());
        if (values.size() < 3)
            continue;
        TSiteProduct product;
        product.URL = site.resolved(QUrl(values[0]));
        product.ImageURL = site.resolved(QUrl(values[1]));
        product.Title = values[2];
        product.Name =
            QCoreApplication::translate("TSiteProduct", "Click to open \"%1\" webpage...")
                .arg(product.Title);
        if (isWebLink(product.URL) && isWebLink(product.ImageURL))
            products.push_back(std::move(product));
    }
    return products;
}

QString PageCacheFileName(const QString& searchText)
{
    // "." is encoded too: a text "." or ".." must not name a folder.
    return QString::fromLatin1(QUrl::toPercentEncoding(searchText, {}, "."));
}

QString PictureCacheFileName(const QUrl& imageUrl)
{
    const QByteArray key =
        QCryptographicHash::hash(imageUrl.toEncoded(), QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray last = QUrl::toPercentEncoding(imageUrl.fileName()).left(100);
    return QString::fromLatin1(last.isEmpty() ? key : key + '-' + last);
}

QString RelatedUserAgent(const QString& caption)
{
    return QStringLiteral("Mozilla/5.0 (compatible; Windows) ") +
           QString(caption).replace(QLatin1String("  "), QLatin1String("/"));
}
