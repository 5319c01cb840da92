#pragma once
#include <QByteArray>
#include <QString>

// The machine-wide registry that the program writes a few values into (HKEY_LOCAL_MACHINE): on
// Windows the registry itself, which only an administrator may write; elsewhere a stand-in,
// "registry.ini" in the program folder, with the same key paths, value names and binary data.
// Every operation reports whether it reached the store; none throws.
class TRegistryKey
{
public:
    // Opens (and with create, creates) the key "SYSTEM\...\..." under the local machine.
    TRegistryKey(const QString& keyPath, bool create);

    bool IsOpen() const { return FOpen; }
    bool WriteBinary(const QString& valueName, const QByteArray& data);
    // Deleting a value that does not exist succeeds.
    bool DeleteValue(const QString& valueName);
    bool ValueExists(const QString& valueName) const;
    QByteArray ReadBinary(const QString& valueName) const;

    // Where the values are kept, as the user is told: the registry's key or the stand-in's file.
    QString StoreName() const;
    // Why the last operation failed, in the user's words; empty after one that succeeded.
    QString LastError() const { return FError; }

    ~TRegistryKey();
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;

private:
    QString FKey;            // the stand-in's group, or the registry's key path
    void* FHandle = nullptr; // the registry's open key (HKEY)
    bool FOpen = false;
    mutable QString FError;
};
