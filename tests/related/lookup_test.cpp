// The background lookup against a fixture server on the loopback address.
#include "fixtureserver.h"
#include "qtapp.h"
#include "related/deviceresgetterthr.h"
#include "testhome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Pictures of these tests are short texts; the real loader decodes images in the window.
QVariant testPicture(const QString& file)
{
    QFile f(file);
    const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return data.startsWith("PIC") ? QVariant(data) : QVariant();
}

QStringList titles(const TSiteProducts& products)
{
    QStringList list;
    for (const TSiteProduct& product : products)
        list << product.Title;
    return list;
}

struct Lookup
{
    explicit Lookup(bool tls = false) : Server(tls)
    {
        Options.Site = RelatedSiteUrl(Server.Site());
        Options.PageCacheFolder = Pages.path();
        Options.PictureCacheFolder = Home.File(QStringLiteral("_cache"));
        Options.Locale = QLocale(QLocale::English);
        Options.LoadPicture = testPicture;
    }

    // Runs a lookup to its end.
    std::unique_ptr<TDeviceResGetterThr> Finish(const QString& text)
    {
        auto lookup = std::make_unique<TDeviceResGetterThr>(text, Options);
        lookup->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->isFinished(); }, 30000));
        return lookup;
    }
    TSiteProducts Run(const QString& text) { return Finish(text)->SiteProducts(); }

    QString PageFile(const QString& text) const
    {
        return QDir(Pages.path()).filePath(PageCacheFileName(text));
    }

    // The server's socket needs the application's event dispatcher: made first.
    QCoreApplication& App = TestApp();
    TestHome Home;
    QTemporaryDir Pages;
    FixtureServer Server;
    TRelatedLookupOptions Options;
};

const QByteArray threeProducts = ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One") +
                                            ProductBlock("/p/two", "/img/2.png", "Two") +
                                            ProductBlock("/p/three", "/img/3.gif", "Three"));

void servePictures(FixtureServer& server)
{
    server.Serve("/img/1.jpg", "PIC one");
    server.Serve("/img/2.png", "PIC two");
    server.Serve("/img/3.gif", "PIC three");
}
} // namespace

TEST(RelatedLookup, ThreeProductBlocksGiveThreePicturesInPageOrder)
{
    Lookup t;
    t.Server.Serve(SearchPath("UMX+200"), threeProducts);
    servePictures(t.Server);
    t.Options.Caption = QStringLiteral("Quillon  1.2");

    const TSiteProducts products = t.Run(QStringLiteral("UMX 200"));
    ASSERT_EQ(titles(products), QStringList({"One", "Two", "Three"}));
    const QByteArray pictures[] = {"PIC one", "PIC two", "PIC three"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(products[i].Image.toByteArray(), pictures[i]);
        EXPECT_TRUE(products[i].ImageFile.startsWith(t.Home.File(QStringLiteral("_cache"))));
        EXPECT_EQ(testPicture(products[i].ImageFile), pictures[i]);
    }
    EXPECT_EQ(products[1].URL.toString(), t.Server.Site() + QStringLiteral("/p/two"));
    EXPECT_EQ(t.Server.Requests,
              QList<QByteArray>({SearchPath("UMX+200"), "/img/1.jpg", "/img/2.png", "/img/3.gif"}));
    EXPECT_EQ(t.Server.LastUserAgent, "Mozilla/5.0 (compatible; Windows) Quillon/1.2");
}

TEST(RelatedLookup, PictureInTheCacheIsNotFetchedAgainEvenForAnotherSearch)
{
    Lookup t;
    t.Server.Serve(SearchPath("A"), ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One")));
    t.Server.Serve(SearchPath("B"), ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One") +
                                               ProductBlock("/p/two", "/img/2.png", "Two")));
    servePictures(t.Server);

    EXPECT_EQ(titles(t.Run(QStringLiteral("A"))), QStringList({"One"}));
    EXPECT_EQ(titles(t.Run(QStringLiteral("B"))), QStringList({"One", "Two"}));
    EXPECT_EQ(t.Server.Count("/img/1.jpg"), 1);
    EXPECT_EQ(t.Server.Count("/img/2.png"), 1);
}

TEST(RelatedLookup, CachedPageIsUsedForADay)
{
    for (const int hours : {23, 25}) {
        Lookup t;
        t.Server.Serve(SearchPath("A"), ResultPage(ProductBlock("/p/new", "/img/1.jpg", "New")));
        servePictures(t.Server);
        QFile cached(t.PageFile(QStringLiteral("A")));
        ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
        cached.write(ResultPage(ProductBlock("/p/old", "/img/2.png", "Old")));
        cached.close();
        ASSERT_TRUE(cached.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cached.setFileTime(QDateTime::currentDateTime().addSecs(-hours * 3600),
                                       QFileDevice::FileModificationTime));
        cached.close();

        const bool fresh = hours < 24;
        EXPECT_EQ(titles(t.Run(QStringLiteral("A"))),
                  QStringList({fresh ? QStringLiteral("Old") : QStringLiteral("New")}))
            << hours << " hours";
        EXPECT_EQ(t.Server.Count(SearchPath("A")), fresh ? 0 : 1) << hours << " hours";
    }
}

TEST(RelatedLookup, OnlyAReceivedPageIsCached)
{
    Lookup t;
    t.Server.Serve(SearchPath("A"), "overloaded", 503);
    servePictures(t.Server);
    EXPECT_TRUE(t.Run(QStringLiteral("A")).empty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("A"))));

    // The next selection asks again and gets the products.
    t.Server.Serve(SearchPath("A"), threeProducts);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    EXPECT_EQ(t.Server.Count(SearchPath("A")), 2);

    // A page without products is an answer all the same: it is not asked again today.
    t.Server.Serve(SearchPath("B"), ResultPage("<p>Nothing found</p>"));
    EXPECT_TRUE(t.Run(QStringLiteral("B")).empty());
    EXPECT_TRUE(t.Run(QStringLiteral("B")).empty());
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 1);
    QStringList leftovers = QDir(t.Pages.path()).entryList(QDir::Files);
    leftovers.removeOne(PageCacheFileName(QStringLiteral("A")));
    leftovers.removeOne(PageCacheFileName(QStringLiteral("B")));
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(QLatin1Char(' ')).toStdString();
}

TEST(RelatedLookup, PolishLocaleAsksThePolishPageWhenTheFirstHasNoProducts)
{
    for (const QLocale::Language language : {QLocale::Polish, QLocale::German}) {
        Lookup t;
        t.Options.Locale = QLocale(language);
        t.Server.Serve(SearchPath("Miernik"), ResultPage("<p>No results</p>"));
        t.Server.Serve("/szukaj_produktu/searchTextfield/Miernik",
                       ResultPage(ProductBlock("/pl/p/one", "/img/1.jpg", "Jeden")));
        servePictures(t.Server);
        const bool polish = language == QLocale::Polish;
        EXPECT_EQ(titles(t.Run(QStringLiteral("Miernik"))),
                  polish ? QStringList({"Jeden"}) : QStringList());
        EXPECT_EQ(t.Server.Count("/szukaj_produktu/searchTextfield/Miernik"), polish ? 1 : 0);
    }
    // With products on the first page the Polish one is not needed.
    Lookup t;
    t.Options.Locale = QLocale(QLocale::Polish);
    t.Server.Serve(SearchPath("A"), threeProducts);
    servePictures(t.Server);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    EXPECT_EQ(t.Server.Count("/szukaj_produktu/searchTextfield/A"), 0);
}

TEST(RelatedLookup, LaterSelectionsRedirectTheRunningLookupToTheLastOne)
{
    Lookup t;
    for (const QByteArray text : {"A", "B", "C"})
        t.Server.Serve(SearchPath(text),
                       ResultPage(ProductBlock("/p/" + text, "/img/1.jpg", "Product " + text)));
    servePictures(t.Server);
    t.Server.Hold(SearchPath("A"));

    TDeviceResGetterThr lookup(QStringLiteral("A"), t.Options);
    lookup.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Server.Count(SearchPath("A")) == 1; }, 10000));
    lookup.SetNextSearchText(QStringLiteral("B"));
    lookup.SetNextSearchText(QStringLiteral("C"));
    t.Server.Release(SearchPath("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.isFinished(); }, 30000));

    EXPECT_EQ(t.Server.Count(SearchPath("A")), 1);
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 0);
    EXPECT_EQ(t.Server.Count(SearchPath("C")), 1);
    EXPECT_EQ(lookup.SearchText(), QStringLiteral("C"));
    EXPECT_EQ(titles(lookup.SiteProducts()), QStringList({"Product C"}));
}

TEST(RelatedLookup, BrokenPicturesAreDroppedAndLeaveNothingInTheCache)
{
    Lookup t;
    t.Server.Serve(SearchPath("A"), threeProducts);
    t.Server.Serve("/img/1.jpg", "<html>Error</html>");
    t.Server.Serve("/img/2.png", "PIC two");
    t.Server.Serve("/img/3.gif", "gone", 404);

    EXPECT_EQ(titles(t.Run(QStringLiteral("A"))), QStringList({"Two"}));
    EXPECT_EQ(QDir(t.Options.PictureCacheFolder).entryList(QDir::Files),
              QStringList({PictureCacheFileName(QUrl(t.Server.Site() + "/img/2.png"))}));
    // Fixed on the site, the pictures arrive with the next search.
    servePictures(t.Server);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
}

TEST(RelatedLookup, RedirectsAreFollowedButALoopEndsWithoutProducts)
{
    Lookup t;
    t.Server.Redirect(SearchPath("A"), "/moved/A");
    t.Server.Serve("/moved/A", threeProducts);
    t.Server.Redirect(SearchPath("Loop"), "/loop/1");
    t.Server.Redirect("/loop/1", "/loop/2");
    t.Server.Redirect("/loop/2", "/loop/1");
    servePictures(t.Server);

    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    EXPECT_TRUE(t.Run(QStringLiteral("Loop")).empty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("Loop"))));
}

TEST(RelatedLookup, ErrorOrOversizedAnswerIsNoPageAndIsNotCached)
{
    const QByteArray filler(1024 * 1024, 'x');
    const struct
    {
        const char* what;
        QByteArray body;
        int status;
    } cases[] = {
        {"page over the limit", ResultPage(threeProducts + filler), 200},
        {"error page over the limit", ResultPage(threeProducts + filler), 500},
        {"error page", threeProducts, 404},
    };
    for (const auto& c : cases) {
        Lookup t;
        t.Server.Serve(SearchPath("A"), c.body, c.status);
        servePictures(t.Server);
        EXPECT_TRUE(t.Run(QStringLiteral("A")).empty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(t.PageFile(QStringLiteral("A")))) << c.what;
        // Not taken for a day: the next selection asks again.
        t.Server.Serve(SearchPath("A"), threeProducts);
        EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u) << c.what;
        EXPECT_EQ(t.Server.Count(SearchPath("A")), 2) << c.what;
    }
}

TEST(RelatedLookup, ServerThatNeverAnswersEndsTheSearchAtItsLimit)
{
    Lookup t;
    t.Options.SearchLimitMs = 500;
    t.Server.Hold(SearchPath("A"));
    EXPECT_TRUE(t.Run(QStringLiteral("A")).empty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("A"))));
}

TEST(RelatedLookup, ConnectionThatIsNeverAcceptedEndsAtTheConnectTimeout)
{
    Lookup t;
    // A listening socket whose backlog is full: the kernel drops further connection requests,
    // so a client waits for its connection until it gives up.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 2; ++i) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
    QTest::qWait(100);
    t.Options.Site = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port)));
    t.Options.ConnectTimeoutMs = 200;
    t.Options.SearchLimitMs = 120000;

    auto lookup = std::make_unique<TDeviceResGetterThr>(QStringLiteral("A"), t.Options);
    lookup->start();
    // Far below the search limit: only the connect timeout can have ended it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->isFinished(); }, 20000));
    EXPECT_TRUE(lookup->SiteProducts().empty());
    lookup->Stop();
    lookup.reset();
    for (const int fd : fillers)
        close(fd);
    close(listener);
}

TEST(RelatedLookup, StopEndsARunningRequestAtOnce)
{
    Lookup t;
    t.Options.SearchLimitMs = 120000;
    t.Server.Hold(SearchPath("A"));
    TDeviceResGetterThr lookup(QStringLiteral("A"), t.Options);
    lookup.SetNextSearchText(QStringLiteral("B"));
    lookup.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Server.Count(SearchPath("A")) == 1; }, 10000));
    lookup.Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup.isFinished(); }, 20000));
    EXPECT_TRUE(lookup.SiteProducts().empty());
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Server.OpenHeld() == 0; }, 10000));
}

TEST(RelatedLookup, HttpsSiteIsAskedOnlyWhenItsCertificateIsTrusted)
{
    Lookup t(true);
    t.Server.Serve(SearchPath("A"), threeProducts);
    servePictures(t.Server);
    ASSERT_TRUE(t.Options.Site.scheme() == QLatin1String("https"));
    ASSERT_FALSE(FixtureServer::LoopbackCertificate().isNull());

    EXPECT_TRUE(t.Run(QStringLiteral("A")).empty());
    EXPECT_TRUE(t.Server.Requests.isEmpty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("A"))));

    const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = system;
    trusting.addCaCertificate(FixtureServer::LoopbackCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    QSslConfiguration::setDefaultConfiguration(system);
}
