#pragma once
// A tiny HTTP server on the loopback address that serves fixture pages and pictures to the
// related products lookup. It runs on the test's thread: wait for the lookup with an event loop
// (QSignalSpy::wait, QTest::qWaitFor) so that it is served.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class FixtureServer
{
public:
    FixtureServer()
    {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                Accept(socket);
        });
    }

    QString Site() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort()); }

    void Serve(const QByteArray& path, const QByteArray& body, int status = 200)
    {
        FRoutes[path] = {status, body, {}};
    }
    void Redirect(const QByteArray& path, const QByteArray& location)
    {
        FRoutes[path] = {302, {}, location};
    }
    // Requests for the path get no answer until Release().
    void Hold(const QByteArray& path) { FHeld[path]; }
    void Release(const QByteArray& path)
    {
        const QList<QPointer<QTcpSocket>> waiting = FHeld.take(path);
        for (const QPointer<QTcpSocket>& socket : waiting)
            if (socket)
                Answer(socket, path);
    }
    // Connections whose request is held and that the client has not closed.
    int OpenHeld() const
    {
        int open = 0;
        for (const auto& sockets : FHeld)
            for (const QPointer<QTcpSocket>& socket : sockets)
                open += socket && socket->state() == QAbstractSocket::ConnectedState;
        return open;
    }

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

    void Accept(QTcpSocket* socket)
    {
        socket->setParent(&FServer);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& buffer = FBuffers[socket];
            buffer += socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            FBuffers.remove(socket);
            const QByteArray path = lines.value(0).split(' ').value(1);
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    LastUserAgent = line.mid(11).trimmed();
            Requests << path;
            if (FHeld.contains(path))
                FHeld[path] << socket;
            else
                Answer(socket, path);
        });
    }

    void Answer(QTcpSocket* socket, const QByteArray& path)
    {
        const Route route = FRoutes.value(path, {404, "not here", {}});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.Status) + " Fixture\r\n";
        if (!route.Location.isEmpty())
            head += "Location: " + route.Location + "\r\n";
        head += "Content-Length: " + QByteArray::number(route.Body.size()) +
                "\r\nConnection: close\r\n\r\n";
        socket->write(head + route.Body);
        socket->disconnectFromHost();
    }

    QTcpServer FServer;
    QMap<QByteArray, Route> FRoutes;
    QMap<QByteArray, QList<QPointer<QTcpSocket>>> FHeld;
    QMap<QTcpSocket*, QByteArray> FBuffers;
};

// A product block of the site's result page.
inline QByteArray ProductBlock(const QByteArray& page, const QByteArray& picture,
                               const QByteArray& title)
{
    return "<div class=\"product\"><div class=\"foto\"><a href=\"" + page + "\"><img src=\"" +
           picture + "\" title=\"" + title + "\"></a></div></div>\n";
}

inline QByteArray ResultPage(const QByteArray& blocks)
{
    return "<html><body><div id=\"results\">\n" + blocks + "</div></body></html>\n";
}

inline QByteArray SearchPath(const QByteArray& encodedText)
{
    return "/search_product/searchTextfield/" + encodedText;
}
