#pragma once
// The address of a network line: "tcp://HOST:PORT" for Modbus TCP, "rtu+tcp://HOST:PORT" for RTU
// frames over a raw TCP connection (a serial device server). HOST is a name, an IPv4 address or
// an IPv6 address in brackets.
#include <QString>
#include <optional>

struct TLineUrl
{
    bool Rtu = false; // RTU frames over TCP; else Modbus TCP
    QString Host;
    quint16 Port = 0;

    // "HOST:PORT", an IPv6 address in brackets.
    QString Address() const;
    QString Text() const;
};

// The URL read from a text; none with the reason when it is no network line's address.
std::optional<TLineUrl> ParseLineUrl(const QString& text, QString* why = nullptr);
// Whether the text names a network line rather than a serial port (it has a scheme).
bool LooksLikeLineUrl(const QString& text);
