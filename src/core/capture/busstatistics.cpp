/*
 * Keeps running counts per line and per device address from a stream of captured frames. A request
 * sets its line's pending address; the next outcome on that line is booked to that address and
 * clears it, so frames have to be added in the order they passed. Discarded frames belong to no
 * device and leave the pending request waiting. Queries return copies of the counts, merging the
 * devices when a whole line is asked for, and the text methods format such copies.
 */
#include "core/capture/busstatistics.h"
#include "core/capture/framedecode.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

double TBusCounts::MeanResponseMs() const
{
    if (ResponseUs.empty())
        return 0;
    // The start value 0.0 makes the sum a double; an int 0 would add up in int and could overflow
    // with thousands of times in microseconds.
    return std::accumulate(ResponseUs.begin(), ResponseUs.end(), 0.0) / double(ResponseUs.size()) /
           1000.0;
}

double TBusCounts::P95ResponseMs() const
{
    if (ResponseUs.empty())
        return 0;
    // Sorting works on a copy, because ResponseUs has to stay oldest first for Add() to drop the
    // oldest times.
    std::vector<int> sorted = ResponseUs;
    // The nearest-rank percentile: the smallest time that 95 % of the answers do not exceed.
    const size_t rank = (sorted.size() * 95 + 99) / 100;
    // Adding 99 rounds the division up, so rank lies between 1 and the size: 20 times give 1999 /
    // 100 = 19, thus index 18, and a single time gives rank 1, index 0. nth_element puts just that
    // one element in its sorted place, which is cheaper than a full sort.
    std::nth_element(sorted.begin(), sorted.begin() + long(rank - 1), sorted.end());
    return sorted[rank - 1] / 1000.0;
}

void TBusCounts::Merge(const TBusCounts& Other)
{
    Requests += Other.Requests;
    Answers += Other.Answers;
    Exceptions += Other.Exceptions;
    Timeouts += Other.Timeouts;
    CrcErrors += Other.CrcErrors;
    BadAnswers += Other.BadAnswers;
    Discarded += Other.Discarded;
    // The times are appended device after device, so a merged list is no longer in order of time
    // and may hold more than MaxSamples.
    ResponseUs.insert(ResponseUs.end(), Other.ResponseUs.begin(), Other.ResponseUs.end());
}

void TBusStatistics::Add(const TBusFrame& Frame)
{
    TLineState& line = FLines[Frame.Line];
    if (Frame.IsRequest()) {
        // A request that follows another without an outcome takes over the pending place; the
        // earlier one stays counted as a request with no result.
        line.PendingAddress = PduOf(Frame).Address;
        ++line.Devices[line.PendingAddress].Requests;
        return;
    }
    // Tested before the pending address and without clearing it: a late answer may pass between a
    // request and its real answer, which must still find its device.
    if (Frame.Outcome == TFrameOutcome::Discarded) {
        ++line.Discards.Discarded;
        return;
    }
    if (line.PendingAddress < 0)
        return; // an outcome whose request went before the capture began
    TBusCounts& device = line.Devices[line.PendingAddress];
    switch (Frame.Outcome) {
    case TFrameOutcome::Answer:
        ++device.Answers;
        break;
    case TFrameOutcome::Exception:
        ++device.Exceptions;
        break;
    case TFrameOutcome::CrcError:
        ++device.CrcErrors;
        break;
    case TFrameOutcome::Bad:
        ++device.BadAnswers;
        break;
    case TFrameOutcome::Timeout:
        ++device.Timeouts;
        break;
    default:
        break;
    }
    if (Frame.Outcome == TFrameOutcome::Answer || Frame.Outcome == TFrameOutcome::Exception) {
        // A tenth is dropped at once, because erasing at the front of a vector moves all the rest.
        // At 10000 times the oldest 1000 go, and the next 1000 answers need no erasing.
        if (device.ResponseUs.size() == MaxSamples)
            device.ResponseUs.erase(device.ResponseUs.begin(),
                                    device.ResponseUs.begin() + MaxSamples / 10);
        device.ResponseUs.push_back(Frame.WaitUs);
    }
    // The request has its outcome now; another one before the next request is not counted.
    line.PendingAddress = -1;
}

void TBusStatistics::Add(const std::vector<TBusFrame>& Frames)
{
    for (const TBusFrame& f : Frames)
        Add(f);
}

void TBusStatistics::Clear()
{
    FLines.clear();
}

TBusCounts TBusStatistics::Of(const QString& Line, int Address) const
{
    // Looked up with find, as an unknown line or address must give zero counts without creating an
    // entry.
    const auto line = FLines.find(Line);
    if (line == FLines.end())
        return {};
    if (Address >= 0) {
        const auto device = line->second.Devices.find(Address);
        return device == line->second.Devices.end() ? TBusCounts() : device->second;
    }
    // Discards holds nothing but the Discarded count, so it serves as the start of the sum over
    // the devices.
    TBusCounts all = line->second.Discards;
    for (const auto& [address, counts] : line->second.Devices)
        all.Merge(counts);
    return all;
}

std::vector<QString> TBusStatistics::Lines() const
{
    std::vector<QString> lines;
    for (const auto& [name, state] : FLines)
        lines.push_back(name);
    return lines;
}

std::vector<int> TBusStatistics::Addresses(const QString& Line) const
{
    std::vector<int> addresses;
    if (const auto line = FLines.find(Line); line != FLines.end())
        for (const auto& [address, counts] : line->second.Devices)
            addresses.push_back(address);
    return addresses;
}

namespace {
// "0.4", "0,4": the user's decimal separator, as the grid writes numbers.
QString millisecondsText(double ms)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(ms, 'f', 1);
}
} // namespace

QString TBusStatistics::Text(const TBusCounts& c)
{
    QString text = tr("requests %1, answers %2, timeouts %3, CRC errors %4, exceptions %5, "
                      "wrong answers %6, thrown away %7")
                       .arg(c.Requests)
                       .arg(c.Answers)
                       .arg(c.Timeouts)
                       .arg(c.CrcErrors)
                       .arg(c.Exceptions)
                       .arg(c.BadAnswers)
                       .arg(c.Discarded);
    if (!c.ResponseUs.empty())
        text += tr(", response %1 ms mean, %2 ms at 95 %")
                    .arg(millisecondsText(c.MeanResponseMs()), millisecondsText(c.P95ResponseMs()));
    return text;
}

QString TBusStatistics::ShortText(const TBusCounts& c)
{
    QStringList parts{tr("requests %1").arg(c.Requests), tr("answers %1").arg(c.Answers)};
    // QT_TR_NOOP only marks the texts for the translation tools; the translation itself happens at
    // tr(text) below, for the counts that are not zero.
    const std::pair<qint64, const char*> failures[] = {
        {c.Timeouts, QT_TR_NOOP("timeouts %1")},
        {c.CrcErrors, QT_TR_NOOP("CRC errors %1")},
        {c.Exceptions, QT_TR_NOOP("exceptions %1")},
        {c.BadAnswers, QT_TR_NOOP("wrong answers %1")},
        {c.Discarded, QT_TR_NOOP("thrown away %1")}};
    for (const auto& [count, text] : failures)
        if (count)
            parts << tr(text).arg(count);
    QString result = parts.join(QLatin1String(", "));
    if (!c.ResponseUs.empty())
        result += tr("; %1 ms mean, %2 ms at 95 %")
                      .arg(millisecondsText(c.MeanResponseMs()), millisecondsText(c.P95ResponseMs()));
    return result;
}

QString TBusStatistics::Report() const
{
    QString report;
    for (const QString& line : Lines()) {
        // Both texts go into one arg() call, so a "%2" inside a line's name is not taken for a
        // placeholder.
        report += tr("%1: %2").arg(line, Text(Of(line))) + QLatin1Char('\n');
        for (int address : Addresses(line))
            report += tr("  address %1: %2").arg(address).arg(Text(Of(line, address))) +
                      QLatin1Char('\n');
    }
    return report;
}
