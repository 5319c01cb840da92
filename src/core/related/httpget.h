#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;

struct THttpGetLimits
{
    QString UserAgent;
    int ConnectTimeoutMs = 3000; // until the request is on its way
    QDeadlineTimer Deadline;     // for the whole transfer, redirects included
    qint64 MaxBytes = 0;         // a longer body is a failure; reading stops here
};

// Fetches a URL, following up to five redirects that stay as safe as the original link. Blocks
// the calling worker thread in a local event loop; QThread::quit() on that thread ends it at
// once. The body, or nothing for every kind of failure: no connection, an HTTP error status, a
// timeout, a redirect loop, a body over the limit, the thread asked to quit.
std::optional<QByteArray> HttpGet(QNetworkAccessManager& manager, const QUrl& url,
                                  const THttpGetLimits& limits);
