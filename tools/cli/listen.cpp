// quillon-cli listen: the frames on a line that another master drives, as they are heard.
#include "core/app/appsettings.h"
#include "core/base/integertext.h"
#include "core/capture/tracefile.h"
#include "clibus.h"
#include "commands.h"
#include "core/modbus/comports.h"
#include "cliquestions.h"
#include "core/workers/portactivity.h"
#include "core/workers/modbusthr.h"
#include "core/workspace/listentool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

int CmdListen(TAppSettings& settings, const CliArgs& args)
{
    const QString name = args.value(QStringLiteral("port"));
    if (name.isEmpty())
        return fail(QCoreApplication::translate("cli", "give the line to listen to with --port COMn."), 2);
    // Empty means no time limit. A value that is given but wrong is refused instead of being taken
    // as none: 0, -3 and "abc" all end with 2.
    std::optional<qint64> seconds;
    if (args.isSet(QStringLiteral("seconds"))) {
        seconds = IntegerFromText(args.value(QStringLiteral("seconds")));
        if (!seconds || *seconds <= 0)
            return fail(QCoreApplication::translate("cli", "--seconds takes a whole number of seconds above 0, not \"%1\".")
                            .arg(args.value(QStringLiteral("seconds"))),
                        2);
    }
    TComPortItem* port = findPort(settings, name);
    if (!port)
        return 2;
    if (port->IsNetwork())
        return fail(QCoreApplication::translate("cli", "%1 is a network line; listening needs a serial port.").arg(port->Name()), 2);
    // The window's listening: it sends nothing and hands every frame to the capture.
    TPortActivity ports(TMBThreads::Instance());
    TCliQuestions questions(false);
    TListenTool listen(settings, ports, questions);
    bool ended = false;
    QString failure;
    QObject::connect(&listen, &TListenTool::Ended, [&](const QString& why) {
        failure = why;
        ended = true;
    });
    TBusCapture& capture = TBusCapture::Instance();
    // Printing begins after the last frame captured so far. The number is taken before Start, so
    // no frame of this run is passed over.
    quint64 seen = capture.LastSeq();
    // Each call prints what came after seen and moves seen on to the last frame's number. An empty
    // take leaves it as it is, since there is no last frame to ask.
    const auto printHeard = [&] {
        const TBusCapture::TTake take = capture.Since(seen);
        if (take.Lost)
            out() << QCoreApplication::translate("cli", "(%1 frames lost)").arg(take.Lost) << '\n';
        for (const TBusFrame& f : take.Frames)
            out() << TTraceFile::TextLine(f) << '\n';
        out().flush();
        if (!take.Frames.empty())
            seen = take.Frames.back().Seq;
    };
    QTextStream(stderr) << QCoreApplication::translate("cli", "Listening to %1...").arg(port->Name())
                        << Qt::endl;
    if (!listen.Start(*port))
        return 1;
    // Without --seconds the deadline does not expire; with --seconds 10 it is 10000 ms away.
    const QDeadlineTimer deadline = seconds ? QDeadlineTimer(*seconds * 1000) : QDeadlineTimer::Forever;
    bool stopping = false;
    // Ctrl+C stops the worker as the time running out does.
    runEventsUntil([&] {
        printHeard();
        // stopping keeps this to a single Stop. The loop goes on until Ended has arrived, and
        // still prints frames that come in meanwhile.
        if (!ended && !stopping && deadline.hasExpired()) {
            listen.Stop();
            stopping = true;
        }
        return ended;
    });
    // Takes the frames that may have come between the last pass and the end.
    printHeard();
    // An empty reason from Ended is a normal end and gives 0; any other text is the error message.
    return failure.isEmpty() ? 0 : fail(failure);
}
