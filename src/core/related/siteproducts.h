#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <QVariant>
#include <vector>

// A product of the maker's web site related to a device.
struct TSiteProduct
{
    QString Title;     // the product's name as the site gives it
    QString Name;      // the hint: "Click to open "<title>" webpage..."
    QUrl URL;          // the product page
    QUrl ImageURL;     // its picture
    QString ImageFile; // the picture in the picture cache; empty when it could not be kept there
    QVariant Image;    // the picture as the lookup's picture loader decoded it
};
using TSiteProducts = std::vector<TSiteProduct>;

// The site address of the setting: an http or https URL with a host, reduced to scheme, host and
// port. Anything else (empty, "0", a bare word) gives an empty URL, which switches the lookup off.
QUrl RelatedSiteUrl(const QString& setting);

// The site's search page for a text under `searchPath` ("/search_product/searchTextfield/"):
// the text percent-encoded as one path segment, spaces as "+".
QUrl SearchPageUrl(const QUrl& site, const QString& searchPath, const QString& text);

// The product blocks of a search result page, in the page's order: what lies between each
// `<div class="foto">` and the next `</a>`, provided a `</div>` follows later (tags in any case).
// Linear in the page's length, so a hostile page costs no more than an ordinary one.
QList<QStringView> ProductBlocks(QStringView page);

// The products a search result page lists, in the page's order, at most `limit` of them. Links
// resolve against the site; a product whose page or picture is not an http(s) link is skipped.
// ImageFile and Image stay empty.
TSiteProducts FindSiteProducts(const QByteArray& page, const QUrl& site, int limit);

// The page cache file of a search: the text percent-encoded, so any text is one safe file name.
QString PageCacheFileName(const QString& searchText);

// The picture cache file of a picture: unique per URL (two sites' "1.jpg" differ), ending in the
// URL's last path component so that the folder stays readable.
QString PictureCacheFileName(const QUrl& imageUrl);

// Whether a file name is one that PageCacheFileName or PictureCacheFileName gives: only such files
// are removed from the caches.
bool IsPageCacheFileName(const QString& name);
bool IsPictureCacheFileName(const QString& name);

// The user agent of the lookup: the browser-like prefix and the caption of the main window with
// every pair of spaces turned into "/".
QString RelatedUserAgent(const QString& caption);
