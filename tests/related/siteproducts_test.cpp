/*
 * Checks the text functions behind the product lookup without any network: a setting becomes a
 * site address, a search text a URL, a result page a list of products, and a text or picture URL a
 * cache file name. Most tests walk through a table of inputs and expected results. The block
 * scanner is also compared with a regular expression that defines what a block is, first on
 * written cases and then on random pages. The tests do not depend on each other or on their order.
 */
#include "buildversion.h"
#include "fixtureserver.h"
#include "core/related/siteproducts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

namespace {
// The expression the product blocks were once found with: slow on hostile pages, but the
// yardstick of what a block is.
std::vector<std::string> expressionBlocks(const QString& page)
{
    // The opening tag is only looked back at and the link's end only looked ahead to, so neither
    // is part of a block. The lazy middle stops at the first link end that has a closing div
    // somewhere after it, line breaks included.
    static const QRegularExpression block(
        QStringLiteral("(?<=<div class=\"foto\">).*?(?=</a>.*</div>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    std::vector<std::string> blocks;
    // After an empty match the iteration tries for a longer one at the same place before it moves
    // on. That is why one opening tag can give two blocks, which the scanner has to reproduce.
    auto matches = block.globalMatch(page);
    while (matches.hasNext())
        blocks.push_back(matches.next().captured().toStdString());
    return blocks;
}

// Copies the views into strings of their own, so the result does not depend on the page's lifetime
// and gtest can print differences as text.
std::vector<std::string> scannedBlocks(const QString& page)
{
    std::vector<std::string> blocks;
    for (const QStringView block : ProductBlocks(page))
        blocks.push_back(block.toString().toStdString());
    return blocks;
}
} // namespace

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
    // A space becomes a plus, so a real plus has to become %2B to stay distinct. A slash becomes
    // %2F, or the text would fall into two path segments. Letters outside ASCII go as their UTF-8
    // bytes: "ł" gives %C5%82.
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
    // Compared in encoded form, because the readable form of a URL may show some of the escapes
    // decoded.
    for (const auto& c : cases)
        EXPECT_EQ(SearchPageUrl(site, QStringLiteral("/search_product/searchTextfield/"),
                                QString::fromUtf8(c.text))
                      .toEncoded(),
                  QByteArray(c.url));
}

TEST(RelatedSite, ProductBlocksGiveProductsInPageOrder)
{
    // Five blocks have the right class, but only three give products: one has no picture and one
    // links to a script. The second of the three varies letter case, quotes, entities and a
    // relative picture path.
    const QByteArray page = R"html(<html><body>
<div class="foto"><a href="/en/product/meter-200"><img src="/img/200.jpg" title="Meter 200"></a></div>
<div class="other"><a href="/en/ignored"><img src="/img/x.jpg" title="Not a product"></a></div>
<DIV CLASS="FOTO"><a HREF='http://shop.example.com/relay?id=1&amp;l=en'>
  <img SRC='pictures/relay.png' TITLE='Relay &quot;R&quot; &amp; more'></a></DIV>
<div class="foto"><a href="/en/product/no-picture">text only</a></div>
<div class="foto"><a href="javascript:alert(1)"><img src="/img/js.jpg" title="Script"></a></div>
<div class="foto"><a href="/en/product/conv"><img src="https://cdn.example.com/c.gif" title="Converter"></a></div>
</body></html>)html";
    // The limit of 10 lies above the number of products, so nothing is cut off here; the last
    // check repeats the search with 2.
    const TSiteProducts products =
        FindSiteProducts(page, QUrl(QStringLiteral("https://www.example.com")), 10);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].Title, QStringLiteral("Meter 200"));
    EXPECT_EQ(products[0].Name, QStringLiteral("Click to open \"Meter 200\" webpage..."));
    EXPECT_EQ(products[0].URL.toString(),
              QStringLiteral("https://www.example.com/en/product/meter-200"));
    EXPECT_EQ(products[0].ImageURL.toString(),
              QStringLiteral("https://www.example.com/img/200.jpg"));
    // Entities are decoded in attribute values, in the title as well as in the link below, where
    // "&amp;l=en" has to become a second query parameter.
    EXPECT_EQ(products[1].Title, QStringLiteral("Relay \"R\" & more"));
    EXPECT_EQ(products[1].URL.toString(),
              QStringLiteral("http://shop.example.com/relay?id=1&l=en"));
    // The path has no leading slash and is resolved against the site, not against the other host
    // that the product links to.
    EXPECT_EQ(products[1].ImageURL.toString(),
              QStringLiteral("https://www.example.com/pictures/relay.png"));
    EXPECT_EQ(products[2].Title, QStringLiteral("Converter"));
    EXPECT_EQ(products[2].ImageURL.toString(), QStringLiteral("https://cdn.example.com/c.gif"));

    EXPECT_EQ(FindSiteProducts(page, QUrl(QStringLiteral("https://www.example.com")), 2).size(),
              2u);
}

TEST(RelatedSite, ProductBlocksAreThoseTheExpressionFinds)
{
    // Trace of the case with three blocks: the first runs from the outer tag to the first link end
    // and so includes the inner tag. The search goes on right behind that tag, finds an empty
    // block there, and then the longer "</a>b" up to the second link end.
    const struct
    {
        const char* page;
        std::vector<std::string> blocks;
    } cases[] = {
        {"<div class=\"foto\"><a href=\"/p\">x</a></div>", {"<a href=\"/p\">x"}},
        // The closing div may come anywhere later, even after further blocks.
        {"<div class=\"foto\">a</a><div class=\"foto\">b</a> </p></div>", {"a", "b"}},
        {"<DIV CLASS=\"FOTO\">a</A></DIV>", {"a"}},
        // No closing div after a block's end: that block and all later ones are void.
        {"<div class=\"foto\">a</a></div><div class=\"foto\">b</a>", {"a"}},
        {"<div class=\"foto\">a</a>", {}},
        {"</div><div class=\"foto\">a</a>", {}},
        {"<div class=\"foto\">a</div>", {}},
        // Nested blocks: the outer one ends at the first link end, the inner one is inside it.
        {"<div class=\"foto\"><div class=\"foto\">in</a>out</a></div>", {"<div class=\"foto\">in"}},
        // The inner tag ends where the outer block does: a block starts there as well.
        {"<div class=\"foto\">a<div class=\"foto\"></a>b</a></div>",
         {"a<div class=\"foto\">", "", "</a>b"}},
        // An empty block, then the longer block that starts at the same place.
        {"<div class=\"foto\"></a>x</a></div>", {"", "</a>x"}},
        {"<div class=\"foto\"></a></div>", {""}},
        {"<div class='foto'>a</a></div><div class=foto>b</a></div>", {}},
        {"", {}},
    };
    // The scanner and the expression are both held against the written result, so an error they
    // had in common would show as well.
    for (const auto& c : cases) {
        const QString page = QString::fromUtf8(c.page);
        EXPECT_EQ(scannedBlocks(page), c.blocks) << c.page;
        EXPECT_EQ(expressionBlocks(page), c.blocks) << c.page;
    }

    const QString results =
        QString::fromUtf8(ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One") +
                                     ProductBlock("/p/two", "/img/2.png", "Two &amp; more")));
    // Without this count, two empty lists would pass the comparison below.
    EXPECT_EQ(scannedBlocks(results).size(), 2u);
    EXPECT_EQ(scannedBlocks(results), expressionBlocks(results));

    // Random pages of the tags that matter, in both cases, with text between them.
    const char* const pieces[] = {"<div class=\"foto\">",
                                  "<DIV Class=\"Foto\">",
                                  "</a>",
                                  "</A>",
                                  "</div>",
                                  "</DIV>",
                                  "x",
                                  "<a href=\"/p\">",
                                  "\n"};
    // A fixed seed makes a failing page come back on the next run.
    std::mt19937 random(20240611);
    // Both bounds are inclusive, hence the minus one for the index. A length of 0 gives an empty
    // page, which is a valid input too.
    std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1), length(0, 24);
    for (int i = 0; i < 3000; ++i) {
        QString page;
        // The length is drawn once for each page; only the piece is drawn anew in each step.
        for (int n = length(random); n > 0; --n)
            page += QLatin1String(pieces[piece(random)]);
        // Stops at the first difference and prints the page, which can then be added to the table
        // above.
        ASSERT_EQ(scannedBlocks(page), expressionBlocks(page)) << page.toStdString();
    }
}

TEST(RelatedSite, CacheFileNamesAreSafeAndPicturesUniquePerUrl)
{
    // A slash would lead out of the cache folder or into a subfolder, and a leading dot would give
    // a hidden file or, for "." and "..", a folder.
    for (const char* text : {".", "..", "a/b", "../x", "UMX 200*"}) {
        const QString name = PageCacheFileName(QString::fromUtf8(text));
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << text;
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << text;
    }
    // In the search URL a space is written as a plus, but the two texts are different searches and
    // must not share a page.
    EXPECT_NE(PageCacheFileName(QStringLiteral("a b")), PageCacheFileName(QStringLiteral("a+b")));

    const QUrl one(QStringLiteral("http://one.example.com/img/1.jpg"));
    const QUrl other(QStringLiteral("http://other.example.com/img/1.jpg"));
    EXPECT_NE(PictureCacheFileName(one), PictureCacheFileName(other));
    // The name depends only on the URL's value, so a URL that was turned into text and read again
    // still finds its file.
    EXPECT_EQ(PictureCacheFileName(one), PictureCacheFileName(QUrl(one.toString())));
    EXPECT_TRUE(PictureCacheFileName(one).endsWith(QLatin1String("1.jpg")));
    // The query is part of the identity: one script can deliver many pictures under the same path.
    EXPECT_NE(PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/p.php?id=1"))),
              PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/p.php?id=2"))));
    // The slashes are escaped in the URL; decoding its last part without a further check would
    // bring them back into the file name.
    EXPECT_FALSE(PictureCacheFileName(QUrl(QStringLiteral("http://a.example.com/a%2F..%2Fb")))
                     .contains(QLatin1Char('/')));
}

TEST(RelatedSite, UserAgentCarriesTheCaptionWithPairsOfSpacesAsSlashes)
{
    // Put together from the build's own version numbers, so the test need not change with a
    // release. Only the pair of spaces before the version becomes a slash.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(QUILLON_VERSION_MAJOR)
                                .arg(QUILLON_VERSION_MINOR)
                                .arg(QUILLON_VERSION_PATCH);
    EXPECT_EQ(RelatedUserAgent(QStringLiteral("Quillon  ") + version),
              QStringLiteral("Mozilla/5.0 (compatible; Windows) Quillon/") + version);
}
