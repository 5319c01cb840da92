#include "core/platform/registry.h"
#include "core/platform/programfolder.h"

#include <QFileInfo>
#include <QSettings>

namespace {
// Key paths keep their backslashes as group separators of the store.
QString groupOf(const QString& keyPath)
{
    // The path `A\B` becomes "HKEY_LOCAL_MACHINE/A/B", since "/" is what QSettings splits groups
    // on.
    QString g = keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("HKEY_LOCAL_MACHINE/") + g;
}

bool synced(QSettings& s)
{
    // setValue() and remove() change only memory at first; without sync() the status would not yet
    // show a failed write.
    s.sync();
    return s.status() == QSettings::NoError;
}
} // namespace

QString TRegistryKey::StoreFile()
{
    return ProgramFile(QStringLiteral("registry.ini"));
}

TRegistryKey::TRegistryKey(const QString& keyPath, bool create) : FKey(groupOf(keyPath))
{
    // A key exists as soon as the store does; whether it can be written shows on the first write.
    FOpen = create || QFileInfo::exists(StoreFile());
}

QString TRegistryKey::valueKey(const QString& valueName) const
{
    return FKey + QLatin1Char('/') + valueName;
}

bool TRegistryKey::WriteBinary(const QString& valueName, const QByteArray& data)
{
    if (!FOpen)
        return false;
    QSettings s(StoreFile(), QSettings::IniFormat);
    s.setValue(valueKey(valueName), data);
    return synced(s);
}

bool TRegistryKey::DeleteValue(const QString& valueName)
{
    if (!FOpen)
        return false;
    QSettings s(StoreFile(), QSettings::IniFormat);
    if (!s.contains(valueKey(valueName)))
        return true;
    s.remove(valueKey(valueName));
    return synced(s);
}

bool TRegistryKey::ValueExists(const QString& valueName) const
{
    return QSettings(StoreFile(), QSettings::IniFormat).contains(valueKey(valueName));
}

QByteArray TRegistryKey::ReadBinary(const QString& valueName) const
{
    // An absent value also gives an empty array; ValueExists tells it from a stored empty one.
    return QSettings(StoreFile(), QSettings::IniFormat).value(valueKey(valueName)).toByteArray();
}
