/*
 * Builds the list of speed and format pairs that a sweep tries, works out how long to wait for an
 * answer at each, and reads comma-separated lists of rates and formats. The parsers accept only
 * table rates and known format names and give up at the first bad word. An empty text gives an
 * empty list, which SweepOrder takes as no restriction.
 */
#include "core/modbus/linesetting.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
// What most installations use, in the order they are met.
constexpr quint32 commonBauds[] = {9600, 19200, 115200, 38400, 57600};
// No parity, then even, then odd.
constexpr TComDataFormat formatOrder[] = {cff8N1, cff8N2, cff8E1, cff8O1};
// A register read: 8 bytes out, 7 back.
constexpr int probeBytes = 8 + 7;
} // namespace

QString TLineSetting::Text() const
{
    return QStringLiteral("%1 %2").arg(Baud).arg(ComDataFormatName(Format));
}

int TLineSetting::BitsPerChar() const
{
    switch (Format) {
    case cff8N1:
        return 10;
    case cff8N2:
    case cff8E1:
    case cff8O1:
        return 11;
    }
    // Only a value outside the enumeration gets here; 11 bits makes the wait longer rather than
    // too short.
    return 11;
}

std::vector<TLineSetting> SweepOrder(const std::vector<quint32>& bauds,
                                     const std::vector<TComDataFormat>& formats)
{
    std::vector<quint32> rates;
    const auto wanted = [&](quint32 b) {
        return bauds.empty() || std::find(bauds.begin(), bauds.end(), b) != bauds.end();
    };
    // The common rates go in first, then the second loop adds the rest of the table without
    // repeating any. With bauds of 1200 and 19200 the result is 19200, then 1200. Order and
    // duplicates in bauds have no effect.
    for (quint32 b : commonBauds)
        if (wanted(b))
            rates.push_back(b);
    for (quint32 b : TComPortItem::Baudrates)
        if (wanted(b) && std::find(rates.begin(), rates.end(), b) == rates.end())
            rates.push_back(b);
    std::vector<TLineSetting> order;
    for (quint32 b : rates)
        for (TComDataFormat f : formatOrder)
            if (formats.empty() || std::find(formats.begin(), formats.end(), f) != formats.end())
                order.push_back({b, f});
    return order;
}

int ProbeTimeoutMs(const TLineSetting& setting, int answerAllowanceMs)
{
    // At 9600 8N1 this is 1000 * 15 * 10 / 9600 = 15.6 ms, rounded up to 16 before the allowance,
    // which counts as at least 1 ms, is added. Baud must not be 0.
    const double wireMs = 1000.0 * probeBytes * setting.BitsPerChar() / setting.Baud;
    return int(std::ceil(wireMs)) + std::max(answerAllowanceMs, 1);
}

std::optional<std::vector<quint32>> ParseBaudList(const QString& text, QString* why)
{
    std::vector<quint32> bauds;
    // Empty parts are skipped, so "9600,,38400" gives two rates; a part of blanks is not empty and
    // fails as no number.
    for (const QString& word : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 baud = word.trimmed().toUInt(&ok);
        if (!ok || TComPortItem::GetBaudrateIndex(baud) < 0) {
            if (why)
                *why = QCoreApplication::translate("TLineSetting",
                                                   "%1 is no baud rate of the table").arg(word.trimmed());
            return std::nullopt;
        }
        bauds.push_back(baud);
    }
    return bauds;
}

std::optional<std::vector<TComDataFormat>> ParseFormatList(const QString& text, QString* why)
{
    std::vector<TComDataFormat> formats;
    const QStringList names = ComDataFormatNames();
    for (const QString& word : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The position in the name list is the enumeration's ordinal, which is why it can be cast
        // below: "8e1" is found at 2, cff8E1.
        const qsizetype i = names.indexOf(word.trimmed().toUpper());
        if (i < 0) {
            if (why)
                *why = QCoreApplication::translate("TLineSetting",
                                                   "%1 is no data format (8N1, 8N2, 8E1 or 8O1)")
                           .arg(word.trimmed());
            return std::nullopt;
        }
        formats.push_back(TComDataFormat(i));
    }
    return formats;
}
