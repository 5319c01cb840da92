#pragma once
// Backups of a device's settings before a change that cannot be undone: a factory reset, a
// firmware update, a template written over them. A backup is a template of the values as last
// read from the device, in backups/ of the program folder, named by type, serial number and time.
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <vector>

class TDevice;
class TRegister;

class TDeviceBackup
{
    Q_DECLARE_TR_FUNCTIONS(TDeviceBackup)
public:
    // "UMX-200_0012P3456_20261215-013000.qtf": characters that a file name cannot hold become "_".
    static QString FileName(const TDevice& device, const QDateTime& now);
    // Writes the backup before the change the text names ("a factory reset") and names the file
    // in the event log. changing lists the registers the change will write; none means every
    // setting (a reset, a firmware update). The file's path; empty, with the reason in error,
    // when one of those registers was not read from the device at its last read (the backup
    // could not bring it back) or the file could not be written: the change must not start then.
    static QString Write(TDevice& device, const QString& change, QString* error,
                         const std::vector<TRegister*>* changing = nullptr,
                         const QDateTime& now = QDateTime::currentDateTime());
    // The settings among changing (every setting without it) whose value the device did not
    // give at its last read; a register it refused with an exception holds nothing to keep.
    static std::vector<const TRegister*> Unread(TDevice& device,
                                                const std::vector<TRegister*>* changing);
};
