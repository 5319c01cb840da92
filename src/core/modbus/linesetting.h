#pragma once
// A line's speed and character format, as a sweep tries them one after the other.
#include "core/modbus/comports.h"

#include <QString>
#include <optional>
#include <vector>

struct TLineSetting
{
    quint32 Baud = 9600;
    TComDataFormat Format = cff8N1;

    // "38400 8E1".
    QString Text() const;
    // Bits per character on the wire: start, 8 data, parity, stop.
    int BitsPerChar() const;
    bool operator==(const TLineSetting&) const = default;
};

// The settings a sweep tries, the common ones first: the rates 9600, 19200, 115200, 38400, 57600
// before the others (those in table order), and at each rate no parity before even before odd.
// Empty lists stand for every rate of the table and every format.
std::vector<TLineSetting> SweepOrder(const std::vector<quint32>& bauds,
                                     const std::vector<TComDataFormat>& formats);

// How long a probe (a read of one register) at the setting waits for its answer: the request and
// the longest answer it can get on the wire, plus the time a device takes to begin answering.
// A sweep and the automatic wait of accelerated detection use it.
int ProbeTimeoutMs(const TLineSetting& setting, int answerAllowanceMs);

// "9600,38400" into rates of the table; none, with why set, for a rate the table lacks or a word
// that is no number.
std::optional<std::vector<quint32>> ParseBaudList(const QString& text, QString* why);
// "8N1,8E1" into formats; none, with why set, for a name that is no format.
std::optional<std::vector<TComDataFormat>> ParseFormatList(const QString& text, QString* why);
