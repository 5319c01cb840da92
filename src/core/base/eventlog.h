#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

enum TEventLogCategory { elcNone, elcInfo, elcImportantInfo, elcOperation, elcError, elcCritical };

// The category's text in the log ("Information", "Error", ...), translated; empty for elcNone.
QString EventLogCategoryText(TEventLogCategory category);

// One log entry as it travels from a worker to the thread that shows and files it.
struct TEventsLogStruct
{
    QObject* Sender = nullptr;
    QDateTime TimeStamp; // null: the time at which the entry is added
    TEventLogCategory Category = elcNone;
    QString Description;
};

// Receives log entries on the thread it lives on. The GUI, the command line and tests install
// one; it shows the entry and appends it to the log file.
class TEventLogSink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void AddToLog(const TEventsLogStruct& entry) = 0;
};

// Installs the sink that SendToEventsLog delivers to (nullptr: entries are dropped).
// The sink must outlive every sender; uninstall it before destroying it.
void InstallEventLogSink(TEventLogSink* sink);

// Delivers one entry to the installed sink and returns once the sink has handled it. From another
// thread the call blocks until the sink's thread has run AddToLog, so that thread must keep
// processing events while it waits for workers. Without a sink the entry is dropped.
void SendToEventsLog(QObject* Sender, const QString& Desc, TEventLogCategory Category,
                     const QDateTime& TimeStamp = QDateTime());
