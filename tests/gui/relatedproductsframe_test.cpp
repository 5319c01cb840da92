// The related products column against a fixture web server on the loopback address.
#include "core/app/appsettings.h"
#include "gui/app/guieventlog.h"
#include "gui/app/mainform.h"
#include "fixtureserver.h"
#include "core/model/device.h"
#include "programcatalogue.h"
#include "scriptedpresenter.h"
#include "scriptedquestions.h"
#include "core/related/siteproducts.h"
#include "gui/auxwindows/relatedproductsframe.h"
#include "testhome.h"
#include "core/workers/modbusthr.h"
#include "gui/devices/registerstreeframe.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// Stands in for the web browser: while one of these lives, http addresses that the program opens
// through QDesktopServices land in Opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by this name through the meta-object, so Open has to stay a slot with
    // one QUrl parameter, and the class needs Q_OBJECT and the moc include further down.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open"); }
    // QDesktopServices would otherwise keep pointing at a destroyed object.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// Encodes a plain one-colour image in memory. The buffer writes straight into data, so nothing has
// to be copied out after the save.
QByteArray picture(QSize size, const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// Fills just the two fields these tests need. With netInfo left empty the lookup goes by the type
// name; otherwise by netInfo.
TDeviceType deviceType(const char* name, const char* netInfo = "")
{
    TDeviceType type;
    type.FName = QString::fromUtf8(name);
    type.FNetInfo = QString::fromUtf8(netInfo);
    return type;
}

// Walks the layout rather than the child list, so the buttons come in the order they are laid out
// and tests can address them by index. Layout items that are not tool buttons are passed over.
QList<QToolButton*> pictures(const TRelatedProductsFrame& frame)
{
    QList<QToolButton*> list;
    const QLayout* flow = frame.findChild<QWidget*>(QStringLiteral("pnlFlow"))->layout();
    for (int i = 0; i < flow->count(); ++i)
        if (auto* button = qobject_cast<QToolButton*>(flow->itemAt(i)->widget()))
            list << button;
    return list;
}

// What a tooltip shows: Qt takes a text that looks like markup for rich text.
QString shownText(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The accessible name carries the bare product title, without the sentence the tooltip puts around
// it.
QStringList names(const TRelatedProductsFrame& frame)
{
    QStringList list;
    for (const QToolButton* button : pictures(frame))
        list << button->accessibleName();
    return list;
}

// A frame with its own server, settings and page folder. Settings is declared before Frame and
// must outlive it, as the frame works with the settings made global here.
struct Column
{
    Column()
    {
        // The site address and the global settings are in place before the frame is built.
        Settings.RelatedProductsSite = Server.Site();
        SetAppSettings(&Settings);
        Frame = std::make_unique<TRelatedProductsFrame>();
        // A temporary folder for each Column keeps pages cached by one test from answering the
        // searches of another.
        Frame->LookupOptions().PageCacheFolder = Pages.path();
        Frame->LookupOptions().Locale = QLocale(QLocale::English);
        // The first picture is larger than the 100 pixels a side that pictures are shrunk to; the
        // other two fit as they are.
        Server.Serve("/img/a.png", picture(QSize(300, 150)));
        Server.Serve("/img/b.png", picture(QSize(40, 30)));
        Server.Serve("/img/c.png", picture(QSize(60, 60)));
        // Gives each of the three names a result page with one product. For "A" that is the link
        // /p/A, the picture /img/a.png and the title "Product A".
        for (const QByteArray text : {"A", "B", "C"})
            Server.Serve(SearchPath(text),
                         ResultPage(ProductBlock("/p/" + text, "/img/" + text.toLower() + ".png",
                                                 "Product " + text)));
    }
    ~Column()
    {
        // The frame goes first, while the global settings are still valid. The pointer is then
        // cleared before the Settings member itself is destroyed.
        Frame.reset();
        SetAppSettings(nullptr);
    }

    // The spy counts only signals sent from here on, so a lookup that ended earlier is missed and
    // the wait runs its full 30 seconds. Tests that let the event loop run before calling this
    // hold the page at the server meanwhile.
    bool WaitForLookup()
    {
        QSignalSpy finished(Frame.get(), &TRelatedProductsFrame::LookupFinished);
        return finished.wait(30000);
    }

    TestHome Home;
    QTemporaryDir Pages;
    FixtureServer Server;
    TAppSettings Settings{ProgramCatalogue()};
    std::unique_ptr<TRelatedProductsFrame> Frame;
};
} // namespace

TEST(RelatedProductsFrame, ShowsTheDevicesProductsAndAClickOpensItsPage)
{
    Column c;
    c.Server.Serve(SearchPath("UMX200"),
                   ResultPage(ProductBlock("/p/meter", "/img/a.png", "Meter &amp; display") +
                              ProductBlock("/p/broken", "/img/error.png", "Broken picture") +
                              ProductBlock("/p/relay", "/img/b.png", "Relay")));
    // This picture's address answers with HTML, which doesn't decode, so its product is left out:
    // three products on the page, two in the column.
    c.Server.Serve("/img/error.png", "<html>Internal error</html>");
    EXPECT_TRUE(c.Frame->isHidden());

    // The asterisks in a type name are dropped for the search, so "UMX*200*" is looked up as
    // UMX200.
    const TDeviceType type = deviceType("UMX*200*");
    c.Frame->SetDevice(&type);
    EXPECT_EQ(c.Frame->CurrentDeviceName(), QStringLiteral("UMX200"));
    ASSERT_TRUE(c.WaitForLookup());

    EXPECT_FALSE(c.Frame->isHidden());
    EXPECT_EQ(c.Server.Requests.value(0), SearchPath("UMX200"));
    ASSERT_EQ(names(*c.Frame), QStringList({"Meter & display", "Relay"}));
    const QList<QToolButton*> shown = pictures(*c.Frame);
    EXPECT_EQ(shownText(shown[0]->toolTip()),
              QStringLiteral("Click to open \"Meter & display\" webpage..."));
    EXPECT_EQ(shown[0]->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(shown[1]->icon().isNull());

    UrlCatcher browser;
    // With the broken product gone, index 1 is the relay. Its link on the page is only a path and
    // has to be opened as a full address on the site.
    QTest::mouseClick(shown[1], Qt::LeftButton);
    EXPECT_EQ(browser.Opened, QList<QUrl>({QUrl(c.Server.Site() + QStringLiteral("/p/relay"))}));

    // The catalogue's network name is searched instead of the type name.
    const TDeviceType named = deviceType("UMX*200*", "A");
    c.Frame->SetDevice(&named);
    ASSERT_TRUE(c.WaitForLookup());
    EXPECT_EQ(c.Server.Count(SearchPath("A")), 1);
    EXPECT_EQ(names(*c.Frame), QStringList({"Product A"}));
}

TEST(RelatedProductsFrame, TextsFromTheSiteAreShownAsPlainText)
{
    Column c;
    // A picture of the user's that markup in a title could make the tooltip load.
    const QString local = c.Home.File(QStringLiteral("local.png"));
    // The picture really exists and decodes, so a tooltip treated as markup would have something
    // to load.
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture(QSize(8, 8)));
    file.close();
    // Each case pairs a title as the page writes it with the text to be shown. Entities are
    // decoded exactly once, so "&amp;amp;" becomes "&amp;" and not "&". Real tags such as <i> are
    // dropped, while escaped ones stay as visible text.
    const struct
    {
        QByteArray html;
        QString title;
    } cases[] = {
        {"&lt;img src=&quot;" + local.toUtf8() + "&quot;&gt;",
         QStringLiteral("<img src=\"%1\">").arg(local)},
        {"&lt;b&gt;Bold&lt;/b&gt; &amp;amp; <i>italic</i>",
         QStringLiteral("<b>Bold</b> &amp; <i>italic</i>")},
        {"Line&lt;br&gt;break", QStringLiteral("Line<br>break")},
    };
    QByteArray blocks;
    QStringList titles;
    for (const auto& product : cases) {
        // The size is read before the title is appended, which numbers the links /p/0, /p/1 and
        // /p/2.
        blocks +=
            ProductBlock("/p/" + QByteArray::number(titles.size()), "/img/a.png", product.html);
        titles << product.title;
    }
    c.Server.Serve(SearchPath("A"), ResultPage(blocks));
    const TDeviceType a = deviceType("A");
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(c.WaitForLookup());

    EXPECT_EQ(names(*c.Frame), titles);
    const QList<QToolButton*> shown = pictures(*c.Frame);
    // The tooltip goes through the same guess Qt makes. A title left unescaped would lose its tags
    // there and no longer match.
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shownText(shown[i]->toolTip()).toStdString(),
                  QStringLiteral("Click to open \"%1\" webpage...").arg(titles[i]).toStdString());
}

TEST(RelatedProductsFrame, ThreeQuickSelectionsShowOnlyTheLastOnesProducts)
{
    Column c;
    // Holding A's page keeps the first lookup busy. Waiting for its request makes sure that lookup
    // is under way before B and C are selected.
    c.Server.Hold(SearchPath("A"));
    const TDeviceType a = deviceType("A"), b = deviceType("B"), cType = deviceType("C");
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Server.Count(SearchPath("A")) == 1; }, 10000));
    c.Frame->SetDevice(&b);
    c.Frame->SetDevice(&cType);
    c.Server.Release(SearchPath("A"));
    // One finished signal covers the whole run: the busy lookup goes on with the newest name when
    // A's page is in. B was replaced before that, so it is never requested.
    ASSERT_TRUE(c.WaitForLookup());

    EXPECT_FALSE(c.Frame->LookupRunning());
    EXPECT_EQ(c.Server.Count(SearchPath("B")), 0);
    EXPECT_EQ(c.Server.Count(SearchPath("C")), 1);
    EXPECT_EQ(names(*c.Frame), QStringList({"Product C"}));
}

TEST(RelatedProductsFrame, ProductsOfADeviceNoLongerSelectedAreNotShown)
{
    Column c;
    c.Server.Hold(SearchPath("A"));
    const TDeviceType a = deviceType("A");
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Server.Count(SearchPath("A")) == 1; }, 10000));
    c.Frame->SetDevice(nullptr); // a port node
    EXPECT_EQ(c.Frame->CurrentDeviceName(), QString());
    // A's page arrives after the selection has gone. The lookup still ends with its signal, but
    // its products are thrown away and the column stays hidden.
    c.Server.Release(SearchPath("A"));
    ASSERT_TRUE(c.WaitForLookup());
    EXPECT_TRUE(pictures(*c.Frame).isEmpty());
    EXPECT_TRUE(c.Frame->isHidden());
}

TEST(RelatedProductsFrame, SelectionThatTheEndingLookupMissedIsLookedUpAfterIt)
{
    Column c;
    c.Server.Hold(SearchPath("A"));
    const TDeviceType a = deviceType("A");
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Server.Count(SearchPath("A")) == 1; }, 10000));
    // B selected just after the lookup took its last look for a further search.
    c.Frame->SetCurrentDeviceName(QStringLiteral("B"));
    c.Server.Release(SearchPath("A"));
    ASSERT_TRUE(c.WaitForLookup());
    EXPECT_TRUE(pictures(*c.Frame).isEmpty());
    // On ending, the frame has to notice that its current name was not looked up and start again
    // by itself. Without that second lookup the next wait would just time out.
    ASSERT_TRUE(c.Frame->LookupRunning());
    ASSERT_TRUE(c.WaitForLookup());
    EXPECT_EQ(names(*c.Frame), QStringList({"Product B"}));
}

TEST(RelatedProductsFrame, WithoutASiteAddressTheColumnStaysHiddenAndAsksNothing)
{
    Column c;
    const TDeviceType a = deviceType("A");
    // A normal lookup first, so that the hidden and empty column below is a real change and not
    // the starting state.
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(c.WaitForLookup());
    ASSERT_FALSE(c.Frame->isHidden());

    // An empty address comes back from the settings store as "0".
    c.Settings.RelatedProductsSite.clear();
    ASSERT_TRUE(c.Settings.SaveSettings());
    // A second settings object reads the store back, so the frame meets the address as a restarted
    // program would.
    TAppSettings reloaded{ProgramCatalogue()};
    reloaded.LoadSettings();
    SetAppSettings(&reloaded);
    const int asked = c.Server.Requests.size();
    c.Frame->SetDevice(&a);
    EXPECT_FALSE(c.Frame->LookupRunning());
    EXPECT_TRUE(c.Frame->isHidden());
    EXPECT_TRUE(pictures(*c.Frame).isEmpty());
    // Gives a request sent in error time to reach the server before the count is compared.
    QTest::qWait(50);
    EXPECT_EQ(c.Server.Requests.size(), asked);
    // The reloaded settings are destroyed before the Column, whose frame still needs valid global
    // settings while it is taken down.
    SetAppSettings(&c.Settings);
}

TEST(RelatedProductsFrame, DestroyingTheFrameStopsItsLookup)
{
    Column c;
    // Two minutes is far beyond the 10 seconds waited below, so the held request can't end through
    // the search's own time limit.
    c.Frame->LookupOptions().SearchLimitMs = 120000;
    c.Server.Hold(SearchPath("A"));
    const TDeviceType a = deviceType("A");
    c.Frame->SetDevice(&a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.Server.OpenHeld() == 1; }, 10000));
    // Destroying the frame has to drop the open connection, which the server sees as no held
    // request left. The Column's destructor resets the empty pointer again, which does nothing.
    c.Frame.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.Server.OpenHeld() == 0; }, 10000));
}

TEST(RelatedProductsFrame, PicturesAreDecodedByContentAndShrunkToFit)
{
    // Pictures keep their proportions and the longer side is cut to 100: 300x150 becomes 100x50,
    // and 40x400 becomes 10x100. Smaller ones are not enlarged. Data that is no picture gives a
    // null value, written here as an empty QSize.
    const struct
    {
        QByteArray data;
        QSize size;
    } cases[] = {
        {picture(QSize(300, 150)), QSize(100, 50)},
        {picture(QSize(40, 400)), QSize(10, 100)},
        {picture(QSize(40, 30)), QSize(40, 30)},
        {picture(QSize(200, 200), "JPG"), QSize(100, 100)},
        {picture(QSize(20, 20), "BMP"), QSize(20, 20)},
        {"<html>Not found</html>", QSize()},
        {QByteArray(), QSize()},
    };
    for (const auto& c : cases) {
        const QVariant image = TRelatedProductsFrame::LoadProductPicture(c.data);
        EXPECT_EQ(image.isNull() ? QSize() : image.value<QImage>().size(), c.size)
            << c.data.left(8).toHex().toStdString();
    }
}

#include "relatedproductsframe_test.moc"

TEST(RelatedProductsInTheWindow, SelectingADeviceShowsItsProductsBesideItsPages)
{
    Column c;
    const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
    // The types table has to be in the home folder before the window is made.
    ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("types.db")),
                            c.Home.File(QStringLiteral("types.db"))));
    c.Server.Serve(SearchPath("UMX200"),
                   ResultPage(ProductBlock("/p/relay", "/img/a.png", "Relay module") +
                              ProductBlock("/p/psu", "/img/b.png", "Power supply")));
    // One detected device at address 1. Its type code has to resolve to UMX200, the name the page
    // above is served under.
    c.Settings.COMPorts().Add(1).SetDetectedDevices(QStringLiteral("1=$00C8"));
    ScriptedQuestions logQuestions;
    TGuiEventLog log{logQuestions};
    ScriptedPresenter presenter;
    TMainForm form(c.Settings, log, presenter);
    form.show();
    // This is the window's own frame, not the one in the Column, so its page folder is set
    // separately.
    TRelatedProductsFrame& related = *form.Workspace()->RelatedProducts();
    related.LookupOptions().PageCacheFolder = c.Pages.path();
    QTreeView* tree = form.Workspace()->DevicesTree();
    const QModelIndex port = tree->model()->index(0, 0);
    // Set up before the selection, so the finished signal can't be missed.
    QSignalSpy finished(&related, &TRelatedProductsFrame::LookupFinished);
    tree->setCurrentIndex(tree->model()->index(0, 0, port));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(related.isVisible());
    EXPECT_EQ(names(related),
              (QStringList{QStringLiteral("Relay module"), QStringLiteral("Power supply")}));
    UrlCatcher browser;
    QTest::mouseClick(pictures(related).first(), Qt::LeftButton);
    EXPECT_EQ(browser.Opened, QList<QUrl>({QUrl(c.Server.Site() + QStringLiteral("/p/relay"))}));
    // A port: no device, no products.
    tree->setCurrentIndex(port);
    EXPECT_TRUE(pictures(related).isEmpty());
    // Worker threads are waited for before the window, the log and the settings go out of scope.
    EXPECT_TRUE(QTest::qWaitFor([] { return TMBThreads::Instance().Count() == 0; }, 20000));
}

TEST(RelatedProductsInTheWindow, ClosingRemovesTheCachedPagesAndNothingElse)
{
    const auto write = [](const QString& path, const QByteArray& data) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    // Lists everything below the folder, hidden files and dangling links included. The iterator
    // promises no order, hence the sort.
    const auto listing = [](const QString& folder) {
        QStringList names;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        return names;
    };
    // Run twice: with a real cache folder, and with a link to a folder elsewhere in its place.
    for (const bool folderIsALink : {false, true}) {
        Column c;
        const QDir bin(qEnvironmentVariable("QUILLON_BIN_DIR"));
        ASSERT_TRUE(QFile::copy(bin.filePath(QStringLiteral("types.db")),
                                c.Home.File(QStringLiteral("types.db"))));
        QTemporaryDir outside;
        const QString usersFile = outside.filePath(QStringLiteral("mine"));
        ASSERT_TRUE(write(usersFile, "the user's"));
        ScriptedQuestions logQuestions;
        TGuiEventLog log{logQuestions};
        ScriptedPresenter presenter;
        // Held by pointer so that the window can be destroyed in mid-test, with the files still
        // there to be checked.
        auto form = std::make_unique<TMainForm>(c.Settings, log, presenter);
        const QString folder =
            form->Workspace()->RelatedProducts()->LookupOptions().PageCacheFolder;
        const QDir pages(folder);
        const QString page = pages.filePath(PageCacheFileName(QStringLiteral("A")));
        QStringList kept;
        if (folderIsALink) {
            ASSERT_TRUE(write(QDir(outside.path()).filePath(PageCacheFileName("A")), "page"));
            ASSERT_TRUE(QFile::link(outside.path(), folder));
        } else {
            // Making the subfolder makes the cache folder too.
            ASSERT_TRUE(QDir().mkpath(pages.filePath(QStringLiteral("sub"))));
            ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner));
            ASSERT_TRUE(write(page, "page"));
            // An unfinished download counts as the cache's own: it is not in the kept list, so it
            // has to go along with the page.
            ASSERT_TRUE(write(pages.filePath(QStringLiteral(".partial-a1B2c3")), "half a page"));
            // What has to survive: a file whose name is not a page's, a page name one level down,
            // and a link at the top level that bears a page name.
            kept = {pages.filePath(QStringLiteral("notes.txt")),
                    pages.filePath(QStringLiteral("sub/") + PageCacheFileName("B")),
                    pages.filePath(PageCacheFileName(QStringLiteral("C")))};
            ASSERT_TRUE(write(kept[0], "the user's notes"));
            ASSERT_TRUE(write(kept[1], "page"));
            ASSERT_TRUE(QFile::link(usersFile, kept[2]));
            // The listing names folders as well, so the subfolder itself belongs in the list.
            kept << pages.filePath(QStringLiteral("sub"));
            kept.sort();
        }
        const QStringList outsideBefore = listing(outside.path());

        // The clean-up happens while the window is destroyed.
        form.reset();
        // In the link round the outside folder holds a file with a proper page name. It has to
        // stay, so the clean-up may not follow the link.
        EXPECT_EQ(listing(outside.path()), outsideBefore) << folderIsALink;
        QFile mine(usersFile);
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
        EXPECT_EQ(mine.readAll(), "the user's");
        if (folderIsALink)
            EXPECT_TRUE(QFileInfo(folder).isSymLink());
        else
            EXPECT_EQ(listing(folder), kept);
    }
}
