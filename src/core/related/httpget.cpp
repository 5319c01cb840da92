#include "core/related/httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

std::optional<QByteArray> HttpGet(QNetworkAccessManager& manager, const QUrl& url,
                                  const THttpGetLimits& limits)
{
    if (limits.Deadline.hasExpired())
        return std::nullopt;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, limits.UserAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);

    QEventLoop loop;
    QTimer connectTimer;
    QTimer deadlineTimer;
    connectTimer.setSingleShot(true);
    deadlineTimer.setSingleShot(true);
    // The caller of get() owns the reply; this deletes it on every way out.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QByteArray body;
    bool cut = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // From here on only the deadline limits the transfer, so a slow answer is not taken for a
    // failed connection.
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(&connectTimer, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(&deadlineTimer, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (body.size() > limits.MaxBytes) {
            body.truncate(limits.MaxBytes);
            // With a limit of 10 bytes, a body that reaches 12 sets the flag, and the whole result
            // is refused rather than returned shortened.
            cut = true;
            reply->abort();
        }
    });
    connectTimer.start(limits.ConnectTimeoutMs);
    // An endless deadline reports -1 and gets no timer. One that ran out since the first check
    // still gets 1 ms, so that the abort happens inside the loop.
    if (!limits.Deadline.isForever())
        deadlineTimer.start(int(std::max<qint64>(limits.Deadline.remainingTime(), 1)));
    // exec() returns at once when the thread was asked to quit; the reply is still running then.
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        return std::nullopt;
    }
    // Half a page is no page, and an error page is no answer, whatever its size.
    if (cut || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return body + reply->readAll();
}
