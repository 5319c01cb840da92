/*
 * Hands log entries from whichever thread raises them to one installed sink, on the thread the
 * sink lives on. The sink pointer is atomic, so installing and sending may happen on different
 * threads; the sink's lifetime remains its owner's duty.
 */
#include "core/base/eventlog.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {
std::atomic<TEventLogSink*> installedSink{nullptr};
}

QString EventLogCategoryText(TEventLogCategory category)
{
    switch (category) {
    case elcNone:
        return QString();
    case elcInfo:
    case elcImportantInfo:
        return QCoreApplication::translate("EventLog", "Information");
    case elcOperation:
        return QCoreApplication::translate("EventLog", "Operation");
    case elcError:
        return QCoreApplication::translate("EventLog", "Error");
    case elcCritical:
        return QCoreApplication::translate("EventLog", "Critical Error");
    }
    return QString();
}

void InstallEventLogSink(TEventLogSink* sink)
{
    installedSink.store(sink);
}

void SendToEventsLog(QObject* Sender, const QString& Desc, TEventLogCategory Category,
                     const QDateTime& TimeStamp)
{
    // Loaded once, so the null test and the calls below use the same pointer.
    TEventLogSink* sink = installedSink.load();
    if (!sink)
        return;
    const TEventsLogStruct entry{Sender, TimeStamp, Category, Desc};
    // A blocking queued call to the current thread would wait for itself forever, so here the sink
    // is called directly. Across threads the lambda may hold entry by reference, because this call
    // does not return before it has run.
    if (sink->thread() == QThread::currentThread())
        sink->AddToLog(entry);
    else
        QMetaObject::invokeMethod(
            sink, [sink, &entry] { sink->AddToLog(entry); }, Qt::BlockingQueuedConnection);
}
