/*
 * Answers HTTP requests from a table of routes and notes each request's path. A new connection
 * goes to Accept(), which gathers bytes until the header is complete and then passes the socket to
 * Answer(), or parks it if the path is held, until Release() answers it. Routes are looked up when
 * the answer is sent, so a test may change them between two lookups. All of this runs in one
 * thread's event loop, so the maps need no lock. The functions at the end build the pages and
 * paths that tests serve.
 */
#pragma once
// A tiny HTTP server on the loopback address that serves fixture pages and pictures to the
// related products lookup; over TLS with the self-signed certificate of LoopbackCertificate(). It
// runs on the test's thread: wait for the lookup with an event loop (QSignalSpy::wait,
// QTest::qWaitFor) so that it is served.
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

// The connected lambdas keep a pointer to this object, so it must not be moved once constructed.
class FixtureServer
{
public:
    explicit FixtureServer(bool tls = false)
    {
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            // A copy of the default configuration: the client side does not come to trust the
            // certificate through this.
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(LoopbackCertificate());
            config.setPrivateKey(QSslKey(fixture("loopback.key"), QSsl::Rsa));
            server->setSslConfiguration(config);
            FServer = std::move(server);
        } else {
            FServer = std::make_unique<QTcpServer>();
        }
        // With no port given the system picks a free one, which Site() then reads from the server.
        FServer->listen(QHostAddress::LocalHost);
        // A TLS connection is pending only once its handshake is done.
        QObject::connect(FServer.get(), &QTcpServer::pendingConnectionAvailable, FServer.get(),
                         [this] {
                             // One signal may stand for several waiting connections, so the queue
                             // is emptied.
                             while (QTcpSocket* socket = FServer->nextPendingConnection())
                                 Accept(socket);
                         });
        FTls = tls;
    }

    static QSslCertificate LoopbackCertificate()
    {
        return QSslCertificate(fixture("loopback.crt"));
    }

    QString Site() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(FTls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(FServer->serverPort());
    }

    // Serving a path again replaces its former answer; the requests noted so far stay.
    void Serve(const QByteArray& path, const QByteArray& body, int status = 200)
    {
        FRoutes[path] = {status, body, {}};
    }
    // The location is sent as given, so a bare path such as "/moved/A" reaches the client as a
    // relative redirect.
    void Redirect(const QByteArray& path, const QByteArray& location)
    {
        FRoutes[path] = {302, {}, location};
    }
    // Requests for the path get no answer until Release().
    void Hold(const QByteArray& path) { FHeld[path]; }
    void Release(const QByteArray& path)
    {
        // Taking the entry out also ends the hold, so later requests for the path are answered at
        // once. A pointer is null when its client has closed and the socket was deleted meanwhile.
        const QList<QPointer<QTcpSocket>> waiting = FHeld.take(path);
        for (const QPointer<QTcpSocket>& socket : waiting)
            if (socket)
                Answer(socket, path);
    }
    // Connections whose request is held and that the client has not closed.
    int OpenHeld() const
    {
        int open = 0;
        // Each held socket adds 1 or 0; a deleted one fails the first half of the condition.
        for (const auto& sockets : FHeld)
            for (const QPointer<QTcpSocket>& socket : sockets)
                open += socket && socket->state() == QAbstractSocket::ConnectedState;
        return open;
    }

    // Includes requests that are held or that got a 404.
    int Count(const QByteArray& path) const { return int(Requests.count(path)); }

    QList<QByteArray> Requests; // request paths in order of arrival
    QByteArray LastUserAgent;

private:
    struct Route
    {
        int Status;
        QByteArray Body;
        QByteArray Location;
    };

    // Gives an empty array if the file can't be read, which then makes a null certificate or key.
    static QByteArray fixture(const char* name)
    {
        QFile file(qEnvironmentVariable("QUILLON_SOURCE_DIR") + "/tests/related/fixtures/" +
                   QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Accept(QTcpSocket* socket)
    {
        // As a child of the server, a connection still open at the end of a test is deleted with
        // it. One that closes earlier deletes itself.
        socket->setParent(FServer.get());
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces, so the bytes are kept for each socket until the
            // blank line that ends the header.
            QByteArray& buffer = FBuffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // For "GET /img/1.jpg HTTP/1.1" the second word is the path. Splitting at the line
            // feed leaves a carriage return on the lines, which trimmed() removes from the user
            // agent.
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            // From here on `buffer` refers to a removed entry and must not be used.
            FBuffers.remove(socket);
            const QByteArray path = lines.value(0).split(' ').value(1);
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    LastUserAgent = line.mid(11).trimmed();
            // Noted before the hold is looked at, so that a test can wait with Count() until a
            // held request has arrived.
            Requests << path;
            if (FHeld.contains(path))
                FHeld[path] << socket;
            else
                Answer(socket, path);
        });
    }

    void Answer(QTcpSocket* socket, const QByteArray& path)
    {
        // A path without a route gets a 404 with a short body.
        const Route route = FRoutes.value(path, {404, "not here", {}});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.Status) + " Fixture\r\n";
        if (!route.Location.isEmpty())
            head += "Location: " + route.Location + "\r\n";
        // Each connection carries one request, and the client is told so.
        head += "Content-Length: " + QByteArray::number(route.Body.size()) +
                "\r\nConnection: close\r\n\r\n";
        socket->write(head + route.Body);
        // Closes only after the written bytes have been sent.
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> FServer;
    bool FTls = false;
    QMap<QByteArray, Route> FRoutes;
    // A path is held as soon as it has an entry, even while its list is empty.
    QMap<QByteArray, QList<QPointer<QTcpSocket>>> FHeld;
    // Header bytes received so far, by connection.
    QMap<QTcpSocket*, QByteArray> FBuffers;
};

// A product block of the site's result page.
inline QByteArray ProductBlock(const QByteArray& page, const QByteArray& picture,
                               const QByteArray& title)
{
    // The texts are put in unescaped, so they must not contain quotes or markup.
    return "<div class=\"product\"><div class=\"foto\"><a href=\"" + page + "\"><img src=\"" +
           picture + "\" title=\"" + title + "\"></a></div></div>\n";
}

// Given a plain paragraph in place of product blocks, it makes a valid page without products.
inline QByteArray ResultPage(const QByteArray& blocks)
{
    return "<html><body><div id=\"results\">\n" + blocks + "</div></body></html>\n";
}

// The text must be encoded as the lookup sends it, since routes are compared byte by byte: "UMX
// 200" is "UMX+200" here.
inline QByteArray SearchPath(const QByteArray& encodedText)
{
    return "/search_product/searchTextfield/" + encodedText;
}
