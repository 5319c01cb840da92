#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TSysView;

struct TPortHolder
{
    qint64 Pid = 0;
    QString Name;
};

// What the port check found out about one serial port.
struct TPortCheck
{
    QString ComName;
    QString DevicePath; // as the port map gives it
    QString Device;     // with its links followed, e.g. /dev/ttyUSB0
    bool Exists = false;
    QStringList StableNames; // under /dev/serial/by-id, which name the adapter, not the slot
    QString Driver;
    QString UsbVendor, UsbProduct; // hexadecimal ids, empty when not a USB adapter
    bool MayOpen = false;
    QString Group; // the group that owns the device node
    bool GroupMayOpen = false;
    QList<TPortHolder> Holders; // other processes that have the device open
    // Services known to grab USB adapters whose open files this user cannot see.
    QList<TPortHolder> Suspects;
    bool UsedHere = false; // this program has it open
    int LatencyMs = -1;    // FTDI latency timer; -1 when the adapter has none
};

TPortCheck CheckPort(const TSysView& sys, const QString& comName, const QString& devicePath);

// Every port of the port map of programFolder, or only comName when given.
QList<TPortCheck> CheckPorts(const TSysView& sys, const QString& programFolder,
                             const QString& comName = QString());

// One line: name, device, stable name, driver and the verdict.
QString PortSummary(const TPortCheck& check);
// What is wrong and the commands that fix it; empty when the port is fine.
QStringList PortAdvice(const TPortCheck& check);
