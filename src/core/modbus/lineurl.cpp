/*
 * Converts the address of a network line between text and its parts. ParseLineUrl takes scheme,
 * host and port in turn and stops at the first that does not fit, leaving the reason in why when
 * the caller passed one. Text writes the form that ParseLineUrl reads, with brackets put back
 * around an IPv6 host.
 */
#include "core/modbus/lineurl.h"

#include <QCoreApplication>

namespace {
const QLatin1String tcpScheme("tcp://");
const QLatin1String rtuScheme("rtu+tcp://");
} // namespace

QString TLineUrl::Address() const
{
    // A colon in Host marks an IPv6 address: ::1 with port 502 becomes [::1]:502, as without
    // brackets the port would look like a part of the address.
    const QString host =
        Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host;
    return host + QLatin1Char(':') + QString::number(Port);
}

QString TLineUrl::Text() const
{
    return (Rtu ? QString(rtuScheme) : QString(tcpScheme)) + Address();
}

bool LooksLikeLineUrl(const QString& text)
{
    return text.contains(QLatin1String("://"));
}

std::optional<TLineUrl> ParseLineUrl(const QString& text, QString* why)
{
    const auto fail = [why](const QString& reason) -> std::optional<TLineUrl> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString trimmed = text.trimmed();
    TLineUrl url;
    QString rest;
    if (trimmed.startsWith(rtuScheme, Qt::CaseInsensitive)) {
        url.Rtu = true;
        rest = trimmed.mid(rtuScheme.size());
    } else if (trimmed.startsWith(tcpScheme, Qt::CaseInsensitive)) {
        rest = trimmed.mid(tcpScheme.size());
    } else {
        return fail(QCoreApplication::translate("TLineUrl",
                                                "a network line starts with tcp:// or rtu+tcp://"));
    }
    // One closing slash is accepted; anything more after the port stays in the port's text and
    // fails as no number.
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    int colon = -1;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = rest.indexOf(QLatin1Char(']'));
        // mid gives an empty string past the end, so a text that stops at the bracket is refused
        // as well. For [::1]:502 close is 4, the host is the three characters ::1 and colon is 5.
        if (close < 0 || rest.mid(close + 1, 1) != QLatin1String(":"))
            return fail(QCoreApplication::translate(
                "TLineUrl", "an IPv6 address is written in brackets, followed by :PORT"));
        url.Host = rest.mid(1, close - 1);
        colon = close + 1;
    } else {
        // The last colon starts the port. Another one left in the host means an IPv6 address
        // without brackets, where the port cannot be told apart.
        colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            return fail(QCoreApplication::translate("TLineUrl", "the port is missing (HOST:PORT)"));
        url.Host = rest.left(colon);
        if (url.Host.contains(QLatin1Char(':')))
            return fail(QCoreApplication::translate(
                "TLineUrl", "an IPv6 address is written in brackets, followed by :PORT"));
    }
    if (url.Host.isEmpty())
        return fail(QCoreApplication::translate("TLineUrl", "the host is missing (HOST:PORT)"));
    // What the master library takes: a name of letters, digits, '-', '.' and '_', or an IPv6
    // address (with its zone after '%').
    const bool ipv6 = url.Host.contains(QLatin1Char(':'));
    // The limit of 128 keeps out letters and digits of other scripts, which isLetterOrNumber
    // accepts.
    for (const QChar c : url.Host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
            c != QLatin1Char('.') && c != QLatin1Char('_') &&
            !(ipv6 && (c == QLatin1Char(':') || c == QLatin1Char('%'))))
            return fail(
                QCoreApplication::translate("TLineUrl", "the host \"%1\" is no name or address")
                    .arg(url.Host));
    bool ok = false;
    // Read as a wider type, so that 70000 meets the range test instead of being cut to 16 bits by
    // the cast below.
    const uint port = rest.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return fail(
            QCoreApplication::translate("TLineUrl", "the port must be a number from 1 to 65535"));
    url.Port = quint16(port);
    return url;
}
