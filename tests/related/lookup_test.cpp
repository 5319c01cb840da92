// The background lookup against a fixture server on the loopback address.
#include "fixtureserver.h"
#include "qtapp.h"
#include "recordinglog.h"
#include "core/related/deviceresgetterthr.h"
#include "core/related/relatedcaches.h"
#include "testhome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Pictures of these tests are short texts; the real loader decodes images in the window.
QVariant testPicture(const QByteArray& data)
{
    // An invalid QVariant is the loader's way to reject bytes. Any body that does not begin with
    // "PIC", such as an HTML error text, therefore counts as a broken picture, while an accepted
    // one comes back as its own bytes for comparing.
    return data.startsWith("PIC") ? QVariant(data) : QVariant();
}

// A file that is missing, cannot be opened or is empty gives the same empty array, so tests check
// existence separately where it matters.
QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList titles(const TSiteProducts& products)
{
    QStringList list;
    for (const TSiteProduct& product : products)
        list << product.Title;
    return list;
}

// Surroundings of one test: cache folders, server and options. Members are built in the order they
// are declared, so Server starts after App, and Options is filled in the constructor body once
// Home, Pages and Server can give their paths and address.
struct Lookup
{
    explicit Lookup(bool tls = false) : Server(tls)
    {
        Options.Site = RelatedSiteUrl(Server.Site());
        Options.PageCacheFolder = Pages.path();
        // Only the path is set. The folder is not made here, so a test can first put a file, a
        // link or a folder with other permissions in its place.
        Options.PictureCacheFolder = Home.File(QStringLiteral("_cache"));
        // A fixed locale keeps the extra Polish request out of the tests that do not ask for it.
        Options.Locale = QLocale(QLocale::English);
        Options.LoadPicture = testPicture;
    }

    // Runs a lookup to its end.
    std::unique_ptr<TDeviceResGetterThr> Finish(const QString& text)
    {
        auto lookup = std::make_unique<TDeviceResGetterThr>(text, Options);
        lookup->start();
        // Waiting with qWaitFor keeps this thread's events running, which the fixture server needs
        // to answer; a blocking wait on the thread would starve it. EXPECT is used since an ASSERT
        // cannot return from a function with a result.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->isFinished(); }, 30000));
        return lookup;
    }
    // The lookup lives until the end of the full expression, so the products are taken over before
    // it is destroyed.
    TSiteProducts Run(const QString& text) { return Finish(text)->SiteProducts(); }

    // Holds only while Options.PageCacheFolder is left at Pages; tests that set another folder
    // build the path themselves.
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

// The picture paths match those of servePictures, so a test that serves both can count on One, Two
// and Three in this order.
const QByteArray threeProducts = ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One") +
                                            ProductBlock("/p/two", "/img/2.png", "Two") +
                                            ProductBlock("/p/three", "/img/3.gif", "Three"));

// The bodies begin with "PIC", so testPicture accepts them. Tests also call this later on to
// replace broken answers under the same paths.
void servePictures(FixtureServer& server)
{
    server.Serve("/img/1.jpg", "PIC one");
    server.Serve("/img/2.png", "PIC two");
    server.Serve("/img/3.gif", "PIC three");
}

// Writes a file whose last change lies `ageSecs` back.
void writeFile(const QString& path, const QByteArray& data, qint64 ageSecs = 0)
{
    QFile file(path);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
    file.flush(); // a later write would set the time again
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs),
                                 QFileDevice::FileModificationTime));
}

// A folder's entries (links included) with their contents.
std::map<std::string, std::string> contents(const QString& folder)
{
    std::map<std::string, std::string> files;
    // QDir::System is needed for links whose target does not exist. A link is recorded by its
    // target instead of the target's content, and a folder gives an empty text. The map sorts by
    // name, so two snapshots can be compared directly.
    for (const QFileInfo& file : QDir(folder).entryInfoList(
             QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        files[file.fileName().toStdString()] =
            (file.isSymLink() ? "-> " + file.symLinkTarget().toUtf8() : content(file.filePath()))
                .toStdString();
    return files;
}

// isDir() follows links, so a link to a private folder has to be ruled out separately. A missing
// folder gives false as well. The owner's own permissions are not looked at.
bool ownerOnly(const QString& folder)
{
    const QFileInfo info(folder);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    return info.isDir() && !info.isSymLink() && !(info.permissions() & others);
}

// The name is made from the full URL, server address included, so it fits only the Lookup it was
// asked for.
QString pictureFile(const Lookup& t, const char* path)
{
    return QDir(t.Options.PictureCacheFolder)
        .filePath(PictureCacheFileName(QUrl(t.Server.Site() + QLatin1String(path))));
}

// In seconds, the unit of writeFile's age: 2 * day is 172800.
constexpr qint64 day = 24 * 60 * 60;
} // namespace

TEST(RelatedLookup, ThreeProductBlocksGiveThreePicturesInPageOrder)
{
    Lookup t;
    t.Server.Serve(SearchPath("UMX+200"), threeProducts);
    servePictures(t.Server);
    // The two spaces are deliberate: the pair turns into the slash of "Quillon/1.2" in the user
    // agent checked at the end.
    t.Options.Caption = QStringLiteral("Quillon  1.2");

    const TSiteProducts products = t.Run(QStringLiteral("UMX 200"));
    ASSERT_EQ(titles(products), QStringList({"One", "Two", "Three"}));
    const QByteArray pictures[] = {"PIC one", "PIC two", "PIC three"};
    // The titles were asserted above, so there are exactly three products to index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(products[i].Image.toByteArray(), pictures[i]);
        EXPECT_TRUE(products[i].ImageFile.startsWith(t.Home.File(QStringLiteral("_cache"))));
        EXPECT_EQ(content(products[i].ImageFile), pictures[i]);
    }
    EXPECT_EQ(products[1].URL.toString(), t.Server.Site() + QStringLiteral("/p/two"));
    // The list holds every request in order of arrival: the page comes first, then one request for
    // each picture in page order, and nothing else.
    EXPECT_EQ(t.Server.Requests,
              QList<QByteArray>({SearchPath("UMX+200"), "/img/1.jpg", "/img/2.png", "/img/3.gif"}));
    EXPECT_EQ(t.Server.LastUserAgent, "Mozilla/5.0 (compatible; Windows) Quillon/1.2");
}

// The picture cache goes by picture URL, not by search text. Search A stores 1.jpg; search B finds
// it there and has to fetch only 2.png, which leaves one request for each.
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
    // One hour on either side of the limit. The cached page and the served page name different
    // products, so the title tells which of them was used.
    for (const int hours : {23, 25}) {
        Lookup t;
        t.Server.Serve(SearchPath("A"), ResultPage(ProductBlock("/p/new", "/img/1.jpg", "New")));
        servePictures(t.Server);
        QFile cached(t.PageFile(QStringLiteral("A")));
        ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
        cached.write(ResultPage(ProductBlock("/p/old", "/img/2.png", "Old")));
        cached.close();
        // The file is closed after writing and opened again, so that no buffered write can follow
        // and renew the time. ReadWrite keeps the content, and setFileTime needs an open file.
        ASSERT_TRUE(cached.open(QIODevice::ReadWrite));
        ASSERT_TRUE(cached.setFileTime(QDateTime::currentDateTime().addSecs(-hours * 3600),
                                       QFileDevice::FileModificationTime));
        cached.close();

        // At 23 hours the cached "Old" is expected with no page request, at 25 hours the served
        // "New" with one.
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
    // The body of an error status must not be stored: a cached "overloaded" would hide the
    // products for a day.
    t.Server.Serve(SearchPath("A"), "overloaded", 503);
    servePictures(t.Server);
    EXPECT_TRUE(t.Run(QStringLiteral("A")).empty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("A"))));

    // The next selection asks again and gets the products.
    t.Server.Serve(SearchPath("A"), threeProducts);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    // One request was answered with 503 and one with the page. Had the failure been cached, the
    // count would have stayed at 1.
    EXPECT_EQ(t.Server.Count(SearchPath("A")), 2);

    // A page without products is an answer all the same: it is not asked again today.
    t.Server.Serve(SearchPath("B"), ResultPage("<p>Nothing found</p>"));
    EXPECT_TRUE(t.Run(QStringLiteral("B")).empty());
    EXPECT_TRUE(t.Run(QStringLiteral("B")).empty());
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 1);
    // Besides the two stored pages no other file may be listed, such as one from the failed
    // request.
    QStringList leftovers = QDir(t.Pages.path()).entryList(QDir::Files);
    leftovers.removeOne(PageCacheFileName(QStringLiteral("A")));
    leftovers.removeOne(PageCacheFileName(QStringLiteral("B")));
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(QLatin1Char(' ')).toStdString();
}

TEST(RelatedLookup, PolishLocaleAsksThePolishPageWhenTheFirstHasNoProducts)
{
    // German is the counterpart: a locale that is merely not English must not lead to the second
    // request.
    for (const QLocale::Language language : {QLocale::Polish, QLocale::German}) {
        Lookup t;
        t.Options.Locale = QLocale(language);
        t.Server.Serve(SearchPath("Miernik"), ResultPage("<p>No results</p>"));
        // Only this page has a product, so the title "Jeden" proves that the result came from the
        // second request.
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
    // The server takes the request for A but keeps back its answer, which leaves the lookup busy
    // while the next texts are set.
    t.Server.Hold(SearchPath("A"));

    TDeviceResGetterThr lookup(QStringLiteral("A"), t.Options);
    lookup.start();
    // The texts may be changed only after the request has arrived. Otherwise the lookup might
    // start directly with a later text, and A would not be counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Server.Count(SearchPath("A")) == 1; }, 10000));
    lookup.SetNextSearchText(QStringLiteral("B"));
    // There is room for one waiting text: C replaces B, so B is not requested at all.
    lookup.SetNextSearchText(QStringLiteral("C"));
    t.Server.Release(SearchPath("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.isFinished(); }, 30000));

    EXPECT_EQ(t.Server.Count(SearchPath("A")), 1);
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 0);
    EXPECT_EQ(t.Server.Count(SearchPath("C")), 1);
    // After a redirected run the search text and the products both belong to C, so a caller can
    // tell which text the products are for.
    EXPECT_EQ(lookup.SearchText(), QStringLiteral("C"));
    EXPECT_EQ(titles(lookup.SiteProducts()), QStringList({"Product C"}));
}

TEST(RelatedLookup, BrokenPicturesAreDroppedAndLeaveNothingInTheCache)
{
    Lookup t;
    t.Server.Serve(SearchPath("A"), threeProducts);
    // Two kinds of failure: this answer arrives with a good status but is refused by testPicture,
    // while 3.gif fails by its status. In both cases the product is dropped, not listed without a
    // picture.
    t.Server.Serve("/img/1.jpg", "<html>Error</html>");
    t.Server.Serve("/img/2.png", "PIC two");
    t.Server.Serve("/img/3.gif", "gone", 404);

    EXPECT_EQ(titles(t.Run(QStringLiteral("A"))), QStringList({"Two"}));
    EXPECT_EQ(QDir(t.Options.PictureCacheFolder).entryList(QDir::Files),
              QStringList({PictureCacheFileName(QUrl(t.Server.Site() + "/img/2.png"))}));
    // Fixed on the site, the pictures arrive with the next search.
    servePictures(t.Server);
    // The page and 2.png are cached by now; the other two pictures can be fetched again because
    // their failures left no file behind.
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
}

TEST(RelatedLookup, RedirectsAreFollowedButALoopEndsWithoutProducts)
{
    Lookup t;
    t.Server.Redirect(SearchPath("A"), "/moved/A");
    t.Server.Serve("/moved/A", threeProducts);
    t.Server.Redirect(SearchPath("Loop"), "/loop/1");
    // The two addresses point at each other, so the chain has no end of its own and the lookup has
    // to give up. No page was received, hence none is cached.
    t.Server.Redirect("/loop/1", "/loop/2");
    t.Server.Redirect("/loop/2", "/loop/1");
    servePictures(t.Server);

    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    EXPECT_TRUE(t.Run(QStringLiteral("Loop")).empty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("Loop"))));
}

TEST(RelatedLookup, ErrorOrOversizedAnswerIsNoPageAndIsNotCached)
{
    // With 1048576 bytes of filler after the three blocks the page is longer than one mebibyte.
    // The products stand in front, so a lookup that read just the beginning of the page would
    // still find them and fail the test.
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
        // The refused answer and the good one make two requests; a single one would mean that the
        // refused page had been cached.
        EXPECT_EQ(t.Server.Count(SearchPath("A")), 2) << c.what;
    }
}

TEST(RelatedLookup, ServerThatNeverAnswersEndsTheSearchAtItsLimit)
{
    Lookup t;
    // Far below the 30 seconds that Finish waits, so an unanswered request has to end by this
    // limit for the test to pass.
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
    // The port stays 0, so the kernel picks a free one; getsockname reads it back below in network
    // byte order, and ntohs turns it round for the URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 2; ++i) {
        // Non-blocking, since a connect that finds the queue full would otherwise hold up the test
        // itself. The results are not checked, as such a connection may still be under way.
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
    // Gives the kernel time to put the fillers in the queue before the lookup tries to connect.
    QTest::qWait(100);
    t.Options.Site = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port)));
    t.Options.ConnectTimeoutMs = 200;
    t.Options.SearchLimitMs = 120000;

    auto lookup = std::make_unique<TDeviceResGetterThr>(QStringLiteral("A"), t.Options);
    lookup->start();
    // Far below the search limit: only the connect timeout can have ended it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->isFinished(); }, 20000));
    EXPECT_TRUE(lookup->SiteProducts().empty());
    // The lookup is stopped and destroyed before the sockets are closed, so that closing them
    // cannot influence its connection attempt.
    lookup->Stop();
    lookup.reset();
    for (const int fd : fillers)
        close(fd);
    close(listener);
}

TEST(RelatedLookup, StopEndsARunningRequestAtOnce)
{
    Lookup t;
    // Two minutes, while the test waits 20 seconds at most: an end within that time comes from
    // Stop and not from the search limit.
    t.Options.SearchLimitMs = 120000;
    t.Server.Hold(SearchPath("A"));
    TDeviceResGetterThr lookup(QStringLiteral("A"), t.Options);
    // A text is already waiting when Stop comes. It must not be searched for afterwards, which the
    // count of B checks.
    lookup.SetNextSearchText(QStringLiteral("B"));
    lookup.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.Server.Count(SearchPath("A")) == 1; }, 10000));
    lookup.Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup.isFinished(); }, 20000));
    EXPECT_TRUE(lookup.SiteProducts().empty());
    EXPECT_EQ(t.Server.Count(SearchPath("B")), 0);
    // The request has to be ended on the connection too, not just given up by the thread. The
    // server learns of the closing through its events, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.Server.OpenHeld() == 0; }, 10000));
}

TEST(RelatedLookup, HttpsSiteIsAskedOnlyWhenItsCertificateIsTrusted)
{
    Lookup t(true);
    t.Server.Serve(SearchPath("A"), threeProducts);
    servePictures(t.Server);
    ASSERT_TRUE(t.Options.Site.scheme() == QLatin1String("https"));
    // A server without a certificate would also give no products, and the first half of the test
    // would pass for the wrong reason.
    ASSERT_FALSE(FixtureServer::LoopbackCertificate().isNull());

    EXPECT_TRUE(t.Run(QStringLiteral("A")).empty());
    // The connection is refused during the handshake, so not even the search text reaches the
    // server.
    EXPECT_TRUE(t.Server.Requests.isEmpty());
    EXPECT_FALSE(QFile::exists(t.PageFile(QStringLiteral("A"))));

    // The default configuration belongs to the whole process and is put back at the end, or later
    // tests would trust the fixture's certificate too. The check in between is an EXPECT, so that
    // a failure does not skip the restoring line.
    const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = system;
    trusting.addCaCertificate(FixtureServer::LoopbackCertificate());
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
    QSslConfiguration::setDefaultConfiguration(system);
}

TEST(RelatedLookup, LinksPlantedInTheCachesAreNeitherReadNorWrittenThrough)
{
    Lookup t;
    QTemporaryDir outside;
    const QString fakePage = outside.filePath(QStringLiteral("page"));
    const QString usersFile = outside.filePath(QStringLiteral("mine"));
    const QString fakePicture = outside.filePath(QStringLiteral("picture"));
    // Fresh enough to be used if the lookup followed the link; the title "Fake" would then give it
    // away.
    writeFile(fakePage, ResultPage(ProductBlock("/p/fake", "/img/1.jpg", "Fake")));
    // Old enough that a cache would fetch the page again and store it.
    writeFile(usersFile, "the user's own text", 2 * day);
    writeFile(fakePicture, "PIC fake");
    // Taken before the runs and compared after them. It shows changed contents as well as new
    // files, such as "new page" created through a dangling link.
    const auto before = contents(outside.path());
    // The links need an existing folder to lie in. Pages exists already, as QTemporaryDir makes
    // its folder.
    ASSERT_TRUE(QDir().mkpath(t.Options.PictureCacheFolder));
    const struct
    {
        QString link;
        QString target;
    } links[] = {
        {t.PageFile(QStringLiteral("Fresh")), fakePage},
        {t.PageFile(QStringLiteral("Stale")), usersFile},
        {t.PageFile(QStringLiteral("Dangling")), outside.filePath(QStringLiteral("new page"))},
        {pictureFile(t, "/img/1.jpg"), fakePicture},
        {pictureFile(t, "/img/2.png"), outside.filePath(QStringLiteral("new picture"))},
    };
    for (const auto& link : links)
        ASSERT_TRUE(QFile::link(link.target, link.link));
    servePictures(t.Server);

    for (const char* text : {"Fresh", "Stale", "Dangling"}) {
        t.Server.Serve(SearchPath(text), threeProducts);
        const TSiteProducts products = t.Run(QString::fromUtf8(text));
        EXPECT_EQ(titles(products).join(' ').toStdString(), "One Two Three") << text;
        // The title check above does not end the test, so an empty list must not be indexed here.
        // "PIC fake" would mean that the planted picture had been read.
        EXPECT_EQ(products.empty() ? QByteArray() : products[0].Image.toByteArray(), "PIC one")
            << text;
    }
    EXPECT_EQ(contents(outside.path()), before);
    // The links made way for the lookup's own files.
    for (const auto& link : links) {
        // A link has to be replaced by a regular file, not just passed over; its content then is a
        // page or a picture from the server.
        EXPECT_FALSE(QFileInfo(link.link).isSymLink()) << link.link.toStdString();
        EXPECT_TRUE(content(link.link).startsWith("<html>") || content(link.link).startsWith("PIC"))
            << link.link.toStdString();
    }
}

TEST(RelatedLookup, CacheFoldersAreMadeTheUsersAlone)
{
    // The empty set stands for folders that do not exist yet. In Qt's flags the hex digits are
    // owner, user, group and others: 0x7777 lets everybody write, 0x7755 lets group and others
    // read and enter.
    for (const QFile::Permissions existing :
         {QFile::Permissions(), QFile::Permissions(0x7777), QFile::Permissions(0x7755)}) {
        Lookup t;
        // Pages cannot serve here, since its folder exists from the start; this path is still
        // free.
        t.Options.PageCacheFolder = t.Home.File(QStringLiteral("pages"));
        if (existing) {
            for (const QString& folder :
                 {t.Options.PageCacheFolder, t.Options.PictureCacheFolder}) {
                ASSERT_TRUE(QDir().mkpath(folder));
                ASSERT_TRUE(QFile::setPermissions(folder, existing));
                // Makes sure that the folder really starts out open to others, or the check after
                // the run would prove nothing.
                ASSERT_FALSE(ownerOnly(folder));
            }
        }
        t.Server.Serve(SearchPath("A"), threeProducts);
        servePictures(t.Server);
        EXPECT_EQ(t.Run(QStringLiteral("A")).size(), 3u);
        EXPECT_TRUE(ownerOnly(t.Options.PageCacheFolder)) << existing;
        EXPECT_TRUE(ownerOnly(t.Options.PictureCacheFolder)) << existing;
        EXPECT_TRUE(
            QFileInfo(
                QDir(t.Options.PageCacheFolder).filePath(PageCacheFileName(QStringLiteral("A"))))
                .isFile());
    }
}

TEST(RelatedLookup, CacheFoldersThatAreLinksAreNotUsed)
{
    Lookup t;
    RecordingLog log;
    QTemporaryDir outside;
    // The planted page has the very name that the lookup would look for, so following the folder
    // link would give "Fake" instead of the three products.
    writeFile(QDir(outside.path()).filePath(PageCacheFileName(QStringLiteral("A"))),
              ResultPage(ProductBlock("/p/fake", "/img/1.jpg", "Fake")));
    const auto before = contents(outside.path());
    t.Options.PageCacheFolder = t.Home.File(QStringLiteral("pages"));
    ASSERT_TRUE(QFile::link(outside.path(), t.Options.PageCacheFolder));
    ASSERT_TRUE(QFile::link(outside.path(), t.Options.PictureCacheFolder));
    t.Server.Serve(SearchPath("A"), threeProducts);
    servePictures(t.Server);

    const TSiteProducts products = t.Run(QStringLiteral("A"));
    ASSERT_EQ(titles(products), QStringList({"One", "Two", "Three"}));
    EXPECT_EQ(products[2].Image.toByteArray(), "PIC three");
    // A picture that was not stored is still shown from memory, and an empty ImageFile tells that
    // there is no file for it.
    EXPECT_TRUE(products[2].ImageFile.isEmpty());
    // Clearing must not go through the link either, or it would delete the planted page outside.
    RemovePageCache(t.Options.PageCacheFolder);
    EXPECT_EQ(contents(outside.path()), before);
    // Only the pictures are worth a word: their folder is named.
    ASSERT_EQ(log.Entries.size(), 1);
    EXPECT_TRUE(log.Entries[0].Description.contains(t.Options.PictureCacheFolder));
}

TEST(RelatedLookup, PicturesThatCannotBeKeptAreShownAndTheLogSaysWhyOnce)
{
    // Two obstacles: the folder cannot be made because a file has its name, or the folder is there
    // but no picture can be put in its place.
    for (const bool folderIsAFile : {true, false}) {
        Lookup t;
        RecordingLog log;
        if (folderIsAFile) {
            writeFile(t.Options.PictureCacheFolder, "not a folder");
        } else {
            // Each picture's name is taken by a folder.
            for (const char* path : {"/img/1.jpg", "/img/2.png", "/img/3.gif"})
                ASSERT_TRUE(QDir().mkpath(pictureFile(t, path)));
        }
        t.Server.Serve(SearchPath("A"), threeProducts);
        t.Server.Serve(SearchPath("B"), threeProducts);
        servePictures(t.Server);

        for (const char* text : {"A", "B"}) {
            const TSiteProducts products = t.Run(QString::fromUtf8(text));
            ASSERT_EQ(titles(products), QStringList({"One", "Two", "Three"})) << folderIsAFile;
            EXPECT_EQ(products[1].Image.toByteArray(), "PIC two") << folderIsAFile;
            EXPECT_TRUE(products[1].ImageFile.isEmpty()) << folderIsAFile;
        }
        // Nothing was kept, so the second search has to fetch the picture again.
        EXPECT_EQ(t.Server.Count("/img/2.png"), 2) << folderIsAFile;
        // Three pictures fail in each of two lookups, yet a single entry is expected: the report
        // is not repeated by the next lookup object.
        ASSERT_EQ(log.Entries.size(), 1) << folderIsAFile;
        EXPECT_EQ(log.Entries[0].Category, elcError);
        EXPECT_TRUE(log.Entries[0].Description.contains(t.Options.PictureCacheFolder));
        // Hidden files are listed as well, so a half-written file with a leading dot would be
        // noticed.
        EXPECT_EQ(QDir(t.Options.PictureCacheFolder).entryList(QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

TEST(RelatedLookup, PictureCacheKeepsWhatWasUsedLatelyWithinItsSize)
{
    Lookup t;
    t.Server.Serve(SearchPath("A"), ResultPage(ProductBlock("/p/one", "/img/1.jpg", "One")));
    t.Server.Serve(SearchPath("None"), ResultPage("<p>Nothing found</p>"));
    servePictures(t.Server);
    // The first run makes the folder and caches the page and its picture; the files are then given
    // the ages the test needs.
    ASSERT_EQ(t.Run(QStringLiteral("A")).size(), 1u);
    const QDir cache(t.Options.PictureCacheFolder);
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("old"));
    writeFile(outsideFile, "the user's", 40 * day);

    const QString used = pictureFile(t, "/img/1.jpg");
    writeFile(used, "PIC one", 40 * day);
    const QString unused = pictureFile(t, "/img/unused.jpg");
    // 31 days here and 29 days for the next file enclose the age at which an unused picture is
    // removed.
    writeFile(unused, "PIC unused", 31 * day);
    const QString recent = pictureFile(t, "/img/recent.jpg");
    writeFile(recent, "PIC recent", 29 * day);
    const QString leftover = cache.filePath(QStringLiteral(".partial-a1B2c3"));
    writeFile(leftover, "PIC half", 2 * day);
    const QString notOurs = cache.filePath(QStringLiteral("notes.txt"));
    // Older than the removed picture, but its name is not one that the cache gives, so cleaning
    // has to leave it alone.
    writeFile(notOurs, "the user's notes", 40 * day);
    const QString link = pictureFile(t, "/img/link.jpg");
    // Link and folder bear names of cached pictures but are no regular files: both have to stay,
    // and so does the link's target.
    ASSERT_TRUE(QFile::link(outsideFile, link));
    const QString folder = pictureFile(t, "/img/folder.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));

    // A search that uses a picture, and one that uses none.
    ASSERT_EQ(t.Run(QStringLiteral("A")).size(), 1u);
    // The picture is 40 days old and still comes from the cache. Its use in this search is what
    // saves it from the cleaning that removes the 31-day-old one.
    EXPECT_EQ(t.Server.Count("/img/1.jpg"), 1);
    EXPECT_TRUE(QFile::exists(used));
    EXPECT_FALSE(QFile::exists(unused));
    EXPECT_TRUE(QFile::exists(recent));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(notOurs));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(content(outsideFile), "the user's");

    // Above its size the least recently used pictures go first.
    writeFile(used, "PIC one", 3600);
    writeFile(recent, "PIC recent", 2 * 3600);
    const QString older = pictureFile(t, "/img/older.jpg");
    writeFile(older, "PIC older", 3 * 3600);
    // 7 + 10 = 17 bytes are allowed, while the three pictures take 26. Removing the 9 bytes of the
    // oldest gives exactly 17, which is still within the size. The notes do not count: with their
    // 16 bytes more pictures would have to go.
    t.Options.PictureCacheMaxBytes = QFileInfo(used).size() + QFileInfo(recent).size();
    // A search without products uses no picture, so it changes none of the ages, but it has to
    // trim the cache all the same.
    EXPECT_TRUE(t.Run(QStringLiteral("None")).empty());
    EXPECT_TRUE(QFile::exists(used));
    EXPECT_TRUE(QFile::exists(recent));
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_TRUE(QFile::exists(notOurs));
    EXPECT_EQ(content(outsideFile), "the user's");
}
