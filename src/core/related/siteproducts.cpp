#include "core/related/siteproducts.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringMatcher>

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

QList<QStringView> ProductBlocks(QStringView page)
{
    static constexpr QStringView blockTag = u"<div class=\"foto\">";
    static constexpr QStringView linkTag = u"</a>";
    static const QStringMatcher blockStart(blockTag, Qt::CaseInsensitive);
    static const QStringMatcher linkEnd(linkTag, Qt::CaseInsensitive);

    QList<QStringView> blocks;
    // A block must be followed by a closing div somewhere: one look from the back decides that
    // for every block end at once.
    const qsizetype lastDivStart = page.lastIndexOf(u"</div>", -1, Qt::CaseInsensitive);
    // The first link end after `from` that a closing div follows, or -1. Once one fails, every
    // later one does too, so the scan can stop there.
    const auto blockEnd = [&](qsizetype from) {
        const qsizetype end = linkEnd.indexIn(page, from);
        return end >= 0 && end + linkTag.size() <= lastDivStart ? end : -1;
    };
    qsizetype from = 0;
    for (;;) {
        // A block may begin right where the last one ended, its tag inside the last one.
        const qsizetype tag = blockStart.indexIn(page, qMax<qsizetype>(0, from - blockTag.size()));
        if (tag < 0)
            break;
        const qsizetype start = tag + blockTag.size();
        const qsizetype end = blockEnd(start);
        if (end < 0)
            break;
        blocks << page.sliced(start, end - start);
        from = end;
        if (end == start) {
            // An empty block: like a regular expression search, take the longer one that starts
            // there as well, if any.
            const qsizetype longer = blockEnd(start + 1);
            if (longer < 0)
                break;
            blocks << page.sliced(start, longer - start);
            from = longer;
        }
    }
    return blocks;
}

TSiteProducts FindSiteProducts(const QByteArray& page, const QUrl& site, int limit)
{
    static const QRegularExpression attribute(
        QStringLiteral("(?<=(?:ref=|src=|tle=)['\"]).*?(?=['\"])"), scrapeOptions);

    TSiteProducts products;
    const QString text = QString::fromUtf8(page);
    for (const QStringView blockText : ProductBlocks(text)) {
        if (int(products.size()) >= limit)
            break;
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

bool IsPageCacheFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[A-Za-z0-9_~-]|%[0-9A-F]{2})+$"));
    return pattern.match(name).hasMatch();
}

bool IsPictureCacheFileName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{16}(?:-[A-Za-z0-9%._~-]{1,100})?$"));
    return pattern.match(name).hasMatch();
}

QString RelatedUserAgent(const QString& caption)
{
    return QStringLiteral("Mozilla/5.0 (compatible; Windows) ") +
           QString(caption).replace(QLatin1String("  "), QLatin1String("/"));
}
