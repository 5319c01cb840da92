#include "related/siteproducts.h"

#include <gtest/gtest.h>

TEST(RelatedSite, OnlyAnHttpAddressWithAHostSwitchesTheLookupOn)
{
    const struct
    {
        const char* setting;
        const char* site;
    } cases[] = {
        {"", ""},
        // What an empty text reads back as from the settings store.
        {"0", ""},
        {"www.example.com", ""},
        {"ftp://www.example.com", ""},
        {"https://", ""},
        {"https://www.example.com", "https://www.example.com"},
        {" https://www.example.com/en/index.html?x=1 ", "https://www.example.com"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelatedSiteUrl(QString::fromUtf8(c.setting)).toString(),
                  QString::fromUtf8(c.site))
            << c.setting;
}

TEST(RelatedSite, SearchTextIsOnePercentEncodedSegmentWithSpacesAsPlus)
{
    const QUrl site(QStringLiteral("https://www.example.com"));
    const struct
    {
        const char* text;
        const char* url;
    } cases[] = {
        {"UMX 200", "https://www.example.com/search_product/searchTextfield/UMX+200"},
        {"A/B+C?#%", "https://www.example.com/search_product/searchTextfield/A%2FB%2BC%3F%23%25"},
        {"Miernik łącza", "https://www.example.com/search_product/searchTextfield/"
                          "Miernik+%C5%82%C4%85cza"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchPageUrl(site, QStringLiteral("/search_product/searchTextfield/"),
                                QString::fromUtf8(c.text))
                      .toEncoded(),
                  QByteArray(c.url));
}

TEST(RelatedSite, ProductBlocksGiveProductsInPageOrder)
{
    const QByteArray page = R"html(<html><body>
<div class="foto"><a href="/en/product/meter-200"><img src="/img/200.jpg" title="Meter 200"></a></div>
<div class="other"><a href="/en/ignored"><img src="/img/x.jpg" title="Not a product"></a></div>
<DIV CLASS="FOTO"><a HREF='http://shop.example.com/relay?id=1&amp;l=en'>
  <img SRC='pictures/relay.png' TITLE='Relay &quot;R&quot; &amp; more'></a></DIV>
<div class="foto"><a href="/en/product/no-picture">text only</a></div>
<div class="foto"><a href="javascript:alert(1)"><img src="/img/js.jpg" title="Script"></a></div>
<div class="foto"><a href="/en/product/conv"><img src="https://cdn.example.com/c.gif" title="Converter"></a></div>
</body></html>)html";
    const TSiteProducts products =
        FindSiteProducts(page, QUrl(QStringLiteral("https://www.example.com")), 10);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].Title, QStringLiteral("Meter 200"));
    EXPECT_EQ(products[0].Name, QStringLiteral("Click to open \"Meter 200\" webpage..."));
    EXPECT_EQ(products[0].URL.toString(),
              QStringLiteral("https://www.example.com/en/product/meter-200"));
    EXPECT_EQ(products[0].ImageURL.toString(),
              QStringLiteral("https://www.example.com/img/200.jpg"));
    EXPECT_EQ(products[1].Title, QStringLiteral("Relay \"R\" & more"));
    EXPECT_EQ(products[1].URL.toString(),
              QStringLiteral("http://shop.example.com/relay?id=1&l=en"));
    EXPECT_EQ(products[1].ImageURL.toString(),
              QStringLiteral("https://www.example.com/pictures/relay.png"));
    EXPECT_EQ(products[2].Title, QStringLiteral("Converter"));
    EXPECT_EQ(products[2].ImageURL.toString(), QStringLiteral("https://cdn.example.com/c.gif"));

    EXPECT_EQ(FindSiteProducts(page, QUrl(QStringLiteral("https://www.example.com")), 2).size(),
              2u);
}

TEST(RelatedSite, CacheFileNamesAreSafeAndPicturesUniquePerUrl)
{
    for (const char* text : {".", "..", "a/b", "../x", "UMX 200*"}) {
        const QString name = PageCacheFileName(QString::fromUtf8(text));
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << text;
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << text;
    }
    EXPECT_NE(PageCacheFileName(QStringLiteral("a b")), PageCacheFileName(QStringLiteral("a+b")));

    const QUrl one(QStringLiteral("http://one.example.com/img/1.jpg"));
    const QUrl other(QStringLiteral("http://other.example.com/img/1.jpg"));
    EXPECT_NE(PictureCacheFileName(one), PictureCacheFileName(other));
    EXPECT_EQ(PictureCacheFileName(one), PictureCacheFileName(QUrl(one.toString())));
    EXPECT_TRUE(PictureCacheFileName(one).endsWith(QLatin1String("1.jpg")));
    EXPECT_NE(PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/p.php?id=1"))),
              PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/p.php?id=2"))));
    EXPECT_FALSE(PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/a%2F..%2Fb")))
                     .contains(QLatin1Char('/')));
}

TEST(RelatedSite, UserAgentCarriesTheCaptionWithPairsOfSpacesAsSlashes)
{
    EXPECT_EQ(RelatedUserAgent(QStringLiteral("Quillon  0.1.0")),
              QStringLiteral("Mozilla/5.0 (compatible; Windows) Quillon/0.1.0"));
}
