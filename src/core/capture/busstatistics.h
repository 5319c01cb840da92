#pragma once
// Counts of what happened on the bus, per device (line and address) and per line, made from
// captured frames in the order they passed: each answer, exception, error or silence is paired
// with the request that went before it on its line.
#include "core/modbus/buscapture.h"

#include <QCoreApplication>
#include <QString>

#include <map>
#include <vector>

struct TBusCounts
{
    qint64 Requests = 0;
    qint64 Answers = 0; // good ones
    qint64 Exceptions = 0;
    qint64 Timeouts = 0;
    qint64 CrcErrors = 0;
    qint64 BadAnswers = 0;
    qint64 Discarded = 0; // late answers and noise thrown away
    std::vector<int> ResponseUs; // of the answers and exceptions, the latest ones

    // Mean and 95th percentile of the response times in ms; 0 without any.
    double MeanResponseMs() const;
    double P95ResponseMs() const;
    void Merge(const TBusCounts& Other);
};

class TBusStatistics
{
    Q_DECLARE_TR_FUNCTIONS(TBusStatistics)
public:
    // Response times kept per device; older ones are dropped.
    static constexpr size_t MaxSamples = 10000;

    void Add(const TBusFrame& Frame);
    void Add(const std::vector<TBusFrame>& Frames);
    void Clear();

    // Address -1: the line as a whole (its devices, and what was thrown away on it).
    TBusCounts Of(const QString& Line, int Address = -1) const;
    std::vector<QString> Lines() const;
    std::vector<int> Addresses(const QString& Line) const;

    // "requests 12, answers 11, timeouts 1, CRC errors 0, exceptions 0, late/noise 0,
    //  response 12.3 ms mean, 20.1 ms 95%"
    static QString Text(const TBusCounts& Counts);
    // The same in few words, for a narrow place: only the kinds of failure that happened.
    // "requests 19, answers 18, timeouts 1; 0.3 ms mean, 1.5 ms at 95 %"
    static QString ShortText(const TBusCounts& Counts);
    // A line per line and per device, for the command line.
    QString Report() const;

private:
    struct TLineState
    {
        int PendingAddress = -1; // the address of the request awaiting its outcome
        TBusCounts Discards;     // what was thrown away on the line, by no device
        std::map<int, TBusCounts> Devices;
    };
    std::map<QString, TLineState> FLines;
};
