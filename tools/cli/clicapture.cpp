#include "clicapture.h"
#include "clibus.h"
#include "cliparser.h"

#include <QDir>
#include <QCoreApplication>

TCliCapture::TCliCapture(const CliArgs& args)
    : FTracePath(args.value(QStringLiteral("trace"))), FStats(args.isSet(QStringLiteral("stats")))
{
}

TCliCapture::~TCliCapture()
{
    TBusCapture::Instance().SetEnabled(false);
}

bool TCliCapture::Start()
{
    if (FTracePath.isEmpty() && !FStats)
        return true;
    QString error;
    // Opened before the capture is switched on, so a failure leaves it off.
    if (!FTracePath.isEmpty() && !FTrace.Open(FTracePath, error)) {
        fail(error, 2);
        return false;
    }
    FSeen = TBusCapture::Instance().LastSeq();
    TBusCapture::Instance().SetEnabled(true);
    FOn = true;
    // Long commands (detect --readdress runs until Ctrl+C) would outrun the ring.
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Drain(); });
    FTimer.start(200);
    return true;
}

void TCliCapture::Drain()
{
    TBusCapture::TTake take = TBusCapture::Instance().Since(FSeen);
    if (!take.Frames.empty())
        FSeen = take.Frames.back().Seq;
    if (FTrace.IsOpen()) {
        FTrace.WriteLost(take.Lost);
        FTrace.Write(take.Frames);
    }
    FStatistics.Add(take.Frames);
}

int TCliCapture::Finish(int code)
{
    if (!FOn)
        return code;
    FTimer.stop();
    Drain();
    TBusCapture::Instance().SetEnabled(false);
    FOn = false;
    if (FStats)
        QTextStream(stderr) << FStatistics.Report();
    // Wireshark shows the lines as networks 10.L: which is which.
    if (const QString lines = FTrace.PcapLines(); !lines.isEmpty())
        QTextStream(stderr) << QCoreApplication::translate("cli", "Lines in %1: %2")
                                   .arg(QDir::toNativeSeparators(FTracePath), lines)
                            << '\n';
    QString error;
    if (FTrace.IsOpen() && !FTrace.Close(error))
        return code ? code : fail(error);
    return code;
}
