#pragma once
#include <QByteArray>
#include <QString>

// Stand-in for the machine-wide registry that the program writes a few values into
// (HKEY_LOCAL_MACHINE). The values live in "registry.ini" in the program folder: a key path
// with backslashes, value names and binary data. Every operation reports whether it reached the
// file; none throws.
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

    static QString StoreFile();

private:
    QString valueKey(const QString& valueName) const;

    QString FKey;
    bool FOpen = false;
};
